#include "services/ApplicationLibrary.h"

#include <windows.h>

#include <lua.hpp>


#include "core/KoLUALoadModule.h"
#include "core/LuaEngine.h"
#include "core/MainFrame.h"
#include "core/RuntimeApp.h"
#include "core/RuntimeDoc.h"
#include "core/RuntimeView.h"
#include "core/ScriptBinding.h"
#include "core/ScriptTraceback.h"
#include "platform/classlib/winapp.h"
#include "services/ErrorMessages.h"
#include "services/MessageWait.h"
#include "services/SavedValues.h"
#include "services/ScriptFiles.h"

namespace {

// The interpreter's context keeps the last-error code for as long as the interpreter lives.
void StoreLastErrorCode(lua_State* L, int nCode)
{
    if (CScriptContext* pContext = CScriptContext::FromState(L))
        pContext->SetLastErrorCode(nCode);
}

// The application's main window when it is the main frame and a window; null otherwise.
CMainFrame* GetMainFrame()
{
    CMainFrame* pFrame = DYNAMIC_DOWNCAST(CMainFrame, AfxGetMainWnd());
    return pFrame != nullptr && ::IsWindow(pFrame->GetSafeHwnd()) ? pFrame : nullptr;
}

// Ends the calling script silently. Nothing with a destructor may be alive in the caller.
[[noreturn]] void RaiseSilentStop(lua_State* L)
{
    lua_pushstring(L, kSilentStopMessage);
    lua_error(L);
    __builtin_unreachable();
}

// What Application.SetLastError prints in trace mode: the code with its text from
// _tblErrorMessages.
void TraceLastErrorCode(lua_State* L, int nCode)
{
    if (CallDebugGetTraceMode(L))
        CallDebugPrint(L, FormatLastErrorTrace(nCode, GetErrorMessageText(L, nCode)));
}

// Application.SetLastError (code): stores the code and, in trace mode, prints it. Reports no
// status itself. A script's own call reads the scripts' Debug.GetTraceMode as it is now (a Debug
// table put in place of the library's, for one).
int SetLastError(lua_State* L)
{
    const int nCode = TruncateToInt(lua_tonumber(L, 1));
    CScriptContext* pContext = CScriptContext::FromState(L);
    if (pContext != nullptr) {
        pContext->CheckTraceFunction(L);
        pContext->SetLastErrorCode(nCode);
    }
    // While tracing cannot be on, the trace mode is false without asking.
    if (pContext == nullptr || pContext->CanTrace())
        TraceLastErrorCode(L, nCode);
    return 0;
}

// Application.ResetLastError (): the code back to 0; prints nothing, also in trace mode.
int ResetLastError(lua_State* L)
{
    StoreLastErrorCode(L, 0);
    return 0;
}

// Application.GetLastError () -> the last-error code, left as it is.
int GetLastError(lua_State* L)
{
    lua_pushnumber(L, GetLastErrorCode(L));
    return 1;
}

// Application.Exit ([code]): keeps a numeric code as the program's exit code, asks the main frame
// to close and ends the calling script silently. Without a main frame it only reports 0.
int Exit(lua_State* L)
{
    CallAppResetLastError(L);
    if (lua_gettop(L) >= 1 && lua_isnumber(L, 1)) g_nExitCode = TruncateToInt(lua_tonumber(L, 1));
    CMainFrame* pFrame = GetMainFrame();
    if (pFrame == nullptr) {
        CallAppSetLastError(L, kStatusSuccess);
        return 0;
    }
    if (CRuntimeDoc* pDoc = GetRuntimeDoc(L)) pDoc->RequestExit();
    pFrame->PostMessage(WM_CLOSE);
    RaiseSilentStop(L);
}

// Application.ExitScript (): ends the calling script silently; no status is touched.
int ExitScript(lua_State* L) { RaiseSilentStop(L); }

// Application.LoadValue (application, name) -> the saved text, empty with 2801 when it cannot
// be read.
int LoadValue(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 2);
    const char* pszApplication = GetStringArg(L, 1);
    const char* pszName = GetStringArg(L, 2);
    bool bRead = false;
    {
        CString strValue;
        bRead = CSavedValues::Load(pszApplication, pszName, strValue);
        lua_pushlstring(L, strValue, static_cast<size_t>(strValue.GetLength()));
    }
    CallAppSetLastError(L, bRead ? kStatusSuccess : kStatusValueNotRead);
    return 1;
}

// Application.SaveValue (application, name, value): stored as a string value; 2802 on failure.
int SaveValue(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 3);
    const char* pszApplication = GetStringArg(L, 1);
    const char* pszName = GetStringArg(L, 2);
    const char* pszValue = GetStringArg(L, 3);
    const bool bSaved = CSavedValues::Save(pszApplication, pszName, pszValue);
    CallAppSetLastError(L, bSaved ? kStatusSuccess : kStatusValueNotSaved);
    return 0;
}

// Application.Sleep (milliseconds): waits with messages flowing and the user's input withheld.
int Sleep(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 1);
    const double dMilliseconds = GetNumberArg(L, 1);
    // A script that runs during the wait may sleep too: the inner wait leaves the flag set.
    CRuntimeDoc* pDoc = GetRuntimeDoc(L);
    const bool bWasInSleep = pDoc != nullptr && pDoc->IsInSleep();
    if (pDoc != nullptr) pDoc->SetInSleep(true);
    WaitWithMessages(dMilliseconds);
    // The document outlives every script of its interpreter, this one too.
    if (pDoc != nullptr) pDoc->SetInSleep(bWasInSleep);
    CallAppSetLastError(L, kStatusSuccess);
    return 0;
}

// Application.GetWndHandle () -> the main window's handle as a number, -1 with 2803 without one.
int GetWndHandle(lua_State* L)
{
    CallAppResetLastError(L);
    const CMainFrame* pFrame = GetMainFrame();
    lua_pushnumber(L, pFrame != nullptr ? static_cast<double>(reinterpret_cast<INT_PTR>(pFrame->GetSafeHwnd())) : -1.0);
    CallAppSetLastError(L, pFrame != nullptr ? kStatusSuccess : kStatusNoMainWindow);
    return 1;
}

// Runs a script file or module named by argument 1 through the runner function; 1000 when the
// path resolves to no file.
int RunResolvedScript(lua_State* L, int (*pfnRun)(lua_State*, const char*))
{
    CallAppResetLastError(L);
    CheckArgCount(L, 1);
    const char* pszPath = GetStringArg(L, 1);
    int nStatus = kStatusFileNotFound;
    {
        const CString strResolved = ResolveScriptPath(L, pszPath);
        if (!strResolved.IsEmpty()) nStatus = pfnRun(L, strResolved);
    }
    CallAppSetLastError(L, nStatus);
    return 0;
}

// Application.RunScriptFile (path): runs the file through `dofile`.
int RunScriptFile(lua_State* L) { return RunResolvedScript(L, RunScriptFileInState); }

// Application.LoadScript (path): loads the module through `require`.
int LoadScript(lua_State* L) { return RunResolvedScript(L, LoadScriptInState); }

// Application.LoadActionPlugin (path): loads one more action plug-in; a plug-in of the same path
// is loaded once.
int LoadActionPlugin(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 1);
    const char* pszPath = GetStringArg(L, 1);
    int nStatus = kStatusFileNotFound;
    {
        const CString strResolved = ResolveScriptPath(L, pszPath);
        CLUAEngine* pEngine = CLUAEngine::FromState(L);
        if (!strResolved.IsEmpty()) {
            const int nResult = pEngine != nullptr ? pEngine->GetActionPluginLoader().LoadModule(strResolved)
                                                   : CKoLUALoadModule::kLoadFailed;
            nStatus = nResult == CKoLUALoadModule::kLoaded       ? kStatusSuccess
                      : nResult == CKoLUALoadModule::kOldVersion ? kStatusPluginTooOld
                                                                 : kStatusPluginNotLoaded;
        }
    }
    CallAppSetLastError(L, nStatus);
    return 0;
}

// Application.SetRedraw ([enabled]): switches page drawing; switching it on redraws the page
// view and then the whole main window at once.
int SetRedraw(lua_State* L)
{
    CallAppResetLastError(L);
    const bool bEnabled = GetGivenBooleanArg(L, 1, true);
    CRuntimeDoc* pDoc = GetRuntimeDoc(L);
    if (pDoc != nullptr) pDoc->SetRedrawEnabled(bEnabled);
    if (bEnabled) {
        if (CRuntimeView* pView = pDoc != nullptr ? pDoc->GetPageView() : nullptr; pView != nullptr && pView->IsWindow())
            ::RedrawWindow(pView->GetSafeHwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        // Drawing runs scripts of no kind, but look the main window up after the view's paint.
        if (CWnd* pMain = AfxGetMainWnd(); pMain != nullptr && ::IsWindow(pMain->GetSafeHwnd()))
            ::RedrawWindow(pMain->GetSafeHwnd(), nullptr, nullptr,
                           RDW_INVALIDATE | RDW_INTERNALPAINT | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW |
                               RDW_ERASENOW);
    }
    CallAppSetLastError(L, kStatusSuccess);
    return 0;
}

// Application.Minimize () and Application.Restore (): in tray mode into the tray and back, else
// the window minimised or restored.
int Minimize(lua_State* L)
{
    CallAppResetLastError(L);
    if (CMainFrame* pFrame = GetMainFrame()) {
        if (pFrame->IsInTrayMode())
            pFrame->MinimizeToTray();
        else
            pFrame->ShowWindow(SW_MINIMIZE);
    }
    CallAppSetLastError(L, kStatusSuccess);
    return 0;
}

int Restore(lua_State* L)
{
    CallAppResetLastError(L);
    if (CMainFrame* pFrame = GetMainFrame()) {
        if (pFrame->IsInTrayMode())
            pFrame->RestoreFromTray();
        else
            pFrame->ShowWindow(SW_RESTORE);
    }
    CallAppSetLastError(L, kStatusSuccess);
    return 0;
}

// Application.SetSysTrayIcon (file [, index]): the tray icon from an icon file; an empty name
// gives the project's window icon, else the program's own.
int SetSysTrayIcon(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 1);
    const char* pszFile = GetStringArg(L, 1);
    const int nIndex = IsArgPresent(L, 2) ? TruncateToInt(GetNumberArg(L, 2)) : 0;
    int nStatus = kStatusSuccess;
    bool bSet = false;
    {
        const CString strFile = pszFile[0] != '\0' ? ResolveRelativePath(pszFile) : CString();
        CMainFrame* pFrame = GetMainFrame();
        if (!strFile.IsEmpty() && ::GetFileAttributesA(strFile) == INVALID_FILE_ATTRIBUTES) {
            nStatus = kStatusTrayIconFileMissing;
        } else if (pFrame == nullptr) {
            nStatus = kStatusTrayIconNotSet;
        } else if (!pFrame->IsInTrayMode()) {
            nStatus = kStatusNotInTrayMode;
        } else {
            const CString& strIconFile = strFile.IsEmpty() ? pFrame->GetIconFile() : strFile;
            if (strIconFile.IsEmpty()) {
                bSet = pFrame->GetTrayIcon().SetIconResource(128);
            } else {
                HICON hIcon = ::ExtractIconA(AfxGetInstanceHandle(), strIconFile,
                                             static_cast<UINT>(strFile.IsEmpty() ? 0 : nIndex));
                bSet = hIcon != nullptr && hIcon != reinterpret_cast<HICON>(1) && pFrame->GetTrayIcon().SetIcon(hIcon);
            }
            if (!bSet)
                nStatus = kStatusTrayIconNotSet;
        }
    }
    lua_pushboolean(L, bSet);
    CallAppSetLastError(L, nStatus);
    return 1;
}

// Application.SetSysTrayTooltip (text [, focus]): the tray icon's tip, cut to its capacity.
int SetSysTrayTooltip(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 1);
    const char* pszTip = GetStringArg(L, 1);
    const bool bFocus = GetGivenBooleanArg(L, 2, false);
    int nStatus = kStatusSuccess;
    bool bSet = false;
    CMainFrame* pFrame = GetMainFrame();
    if (pFrame == nullptr)
        nStatus = kStatusTrayIconNotSet;
    else if (!pFrame->IsInTrayMode())
        nStatus = kStatusNotInTrayMode;
    else if (!(bSet = pFrame->GetTrayIcon().SetTooltipText(pszTip, bFocus)))
        nStatus = kStatusTrayTipNotSet;
    lua_pushboolean(L, bSet);
    CallAppSetLastError(L, nStatus);
    return 1;
}

}  // namespace

int GetLastErrorCode(lua_State* L)
{
    const CScriptContext* pContext = CScriptContext::FromState(L);
    return pContext != nullptr ? pContext->GetLastErrorCode() : 0;
}

const luaL_Reg g_ApplicationLibrary[] = {
    {"Exit", Exit},
    {"ExitScript", ExitScript},
    {"LoadValue", LoadValue},
    {"SaveValue", SaveValue},
    {"Sleep", Sleep},
    {"GetWndHandle", GetWndHandle},
    {"RunScriptFile", RunScriptFile},
    {"LoadScript", LoadScript},
    {"LoadActionPlugin", LoadActionPlugin},
    {"SetRedraw", SetRedraw},
    {"GetLastError", GetLastError},
    {"SetLastError", SetLastError},
    {"ResetLastError", ResetLastError},
    {"Minimize", Minimize},
    {"Restore", Restore},
    {"SetSysTrayIcon", SetSysTrayIcon},
    {"SetSysTrayTooltip", SetSysTrayTooltip},
    {nullptr, nullptr},
};

void RegisterApplicationBuiltIns(lua_State* L)
{
    if (CScriptContext* pContext = CScriptContext::FromState(L)) {
        pContext->RegisterBuiltIn(L, CScriptContext::BuiltIn::ResetLastError, ResetLastError);
        pContext->RegisterBuiltIn(L, CScriptContext::BuiltIn::SetLastError, SetLastError);
        pContext->SetStatusTrace(TraceLastErrorCode);
    }
}
