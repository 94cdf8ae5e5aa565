// The Application library: the status-code mechanism of every script library (the last error,
// reset and set by every library call) and the functions that act on the running program as a
// whole. Its page, dialog, keyword and menu functions live beside it (ApplicationPageFunctions.cpp,
// ApplicationDialogFunctions.cpp, ApplicationMenuFunctions.cpp).
#include "services/ApplicationLibrary.h"

#include <windows.h>

#include <lua.hpp>

#include "core/KoLUALoadModule.h"
#include "core/LibraryCall.h"
#include "core/LuaEngine.h"
#include "core/MainFrame.h"
#include "core/RuntimeApp.h"
#include "core/RuntimeDoc.h"
#include "core/RuntimeView.h"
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
int Exit(lua_State* L, CScriptArgs)
{
    if (lua_isnumber(L, 1))
        g_nExitCode = TruncateToInt(lua_tonumber(L, 1));
    CMainFrame* pFrame = GetMainFrame();
    if (pFrame == nullptr)
        return kStatusSuccess;
    if (CRuntimeDoc* pDoc = GetRuntimeDoc(L)) pDoc->RequestExit();
    pFrame->PostMessage(WM_CLOSE);
    RaiseSilentStop(L);
}

// Application.ExitScript (): ends the calling script silently; no status is touched.
int ExitScript(lua_State* L) { RaiseSilentStop(L); }

int LoadValue(lua_State* L, CScriptArgs args)
{
    const char* pszApplication = args.Text(1);
    const char* pszName = args.Text(2);
    CString strValue;
    const bool bRead = CSavedValues::Load(pszApplication, pszName, strValue);
    PushText(L, strValue);
    return bRead ? kStatusSuccess : kStatusValueNotRead;
}

int SaveValue(lua_State*, CScriptArgs args)
{
    const char* pszApplication = args.Text(1);
    const char* pszName = args.Text(2);
    const char* pszValue = args.Text(3);
    return CSavedValues::Save(pszApplication, pszName, pszValue) ? kStatusSuccess : kStatusValueNotSaved;
}

// Application.Sleep (milliseconds): waits with messages flowing and the user's input withheld.
int Sleep(lua_State* L, CScriptArgs args)
{
    const double dMilliseconds = args.Number(1);
    // A script that runs during the wait may sleep too: the inner wait leaves the flag set.
    CRuntimeDoc* pDoc = GetRuntimeDoc(L);
    const bool bWasInSleep = pDoc != nullptr && pDoc->IsInSleep();
    if (pDoc != nullptr) pDoc->SetInSleep(true);
    WaitWithMessages(dMilliseconds);
    // The document outlives every script of its interpreter, this one too.
    if (pDoc != nullptr) pDoc->SetInSleep(bWasInSleep);
    return kStatusSuccess;
}

int GetWndHandle(lua_State* L, CScriptArgs)
{
    const CMainFrame* pFrame = GetMainFrame();
    if (pFrame == nullptr)
        return kStatusNoMainWindow;
    lua_pushnumber(L, static_cast<double>(reinterpret_cast<INT_PTR>(pFrame->GetSafeHwnd())));
    return kStatusSuccess;
}

// Application.RunScriptFile (path) through `dofile` and Application.LoadScript (path) through
// `require`: 1000 when the path resolves to no file.
template <int (*Run)(lua_State*, const char*)>
int RunResolvedScript(lua_State* L, CScriptArgs args)
{
    const char* pszPath = args.Text(1);
    const CString strResolved = ResolveScriptPath(L, pszPath);
    return strResolved.IsEmpty() ? kStatusFileNotFound : Run(L, strResolved);
}

// Application.LoadActionPlugin (path): loads one more action plug-in; a plug-in of the same path
// is loaded once.
int LoadActionPlugin(lua_State* L, CScriptArgs args)
{
    const char* pszPath = args.Text(1);
    const CString strResolved = ResolveScriptPath(L, pszPath);
    if (strResolved.IsEmpty())
        return kStatusFileNotFound;
    CLUAEngine* pEngine = CLUAEngine::FromState(L);
    const int nResult = pEngine != nullptr ? pEngine->GetActionPluginLoader().LoadModule(strResolved)
                                           : CKoLUALoadModule::kLoadFailed;
    return nResult == CKoLUALoadModule::kLoaded       ? kStatusSuccess
           : nResult == CKoLUALoadModule::kOldVersion ? kStatusPluginTooOld
                                                      : kStatusPluginNotLoaded;
}

// Application.SetRedraw ([enabled]): switches page drawing; switching it on redraws the page
// view and then the whole main window at once.
int SetRedraw(lua_State* L, CScriptArgs args)
{
    const bool bEnabled = args.BooleanIfGiven(1, true);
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
    return kStatusSuccess;
}

// Application.Minimize () and Application.Restore (): in tray mode into the tray and back, else
// the window minimised or restored.
int Minimize(lua_State*, CScriptArgs)
{
    if (CMainFrame* pFrame = GetMainFrame()) {
        if (pFrame->IsInTrayMode())
            pFrame->MinimizeToTray();
        else
            pFrame->ShowWindow(SW_MINIMIZE);
    }
    return kStatusSuccess;
}

int Restore(lua_State*, CScriptArgs)
{
    if (CMainFrame* pFrame = GetMainFrame()) {
        if (pFrame->IsInTrayMode())
            pFrame->RestoreFromTray();
        else
            pFrame->ShowWindow(SW_RESTORE);
    }
    return kStatusSuccess;
}

// Application.SetSysTrayIcon (file [, index]): the tray icon from an icon file; an empty name
// gives the project's window icon, else the program's own.
int SetSysTrayIcon(lua_State* L, CScriptArgs args)
{
    const char* pszFile = args.Text(1);
    const int nIndex = args.IntegerIfPresent(2, 0);
    const CString strFile = pszFile[0] != '\0' ? ResolveRelativePath(pszFile) : CString();
    if (!strFile.IsEmpty() && ::GetFileAttributesA(strFile) == INVALID_FILE_ATTRIBUTES)
        return kStatusTrayIconFileMissing;
    CMainFrame* pFrame = GetMainFrame();
    if (pFrame == nullptr)
        return kStatusTrayIconNotSet;
    if (!pFrame->IsInTrayMode())
        return kStatusNotInTrayMode;
    const CString& strIconFile = strFile.IsEmpty() ? pFrame->GetIconFile() : strFile;
    bool bSet = false;
    if (strIconFile.IsEmpty()) {
        bSet = pFrame->GetTrayIcon().SetIconResource(128);
    } else {
        HICON hIcon = ::ExtractIconA(AfxGetInstanceHandle(), strIconFile,
                                     static_cast<UINT>(strFile.IsEmpty() ? 0 : nIndex));
        bSet = hIcon != nullptr && hIcon != reinterpret_cast<HICON>(1) && pFrame->GetTrayIcon().SetIcon(hIcon);
    }
    if (!bSet)
        return kStatusTrayIconNotSet;
    lua_pushboolean(L, 1);
    return kStatusSuccess;
}

// Application.SetSysTrayTooltip (text [, focus]): the tray icon's tip, cut to its capacity.
int SetSysTrayTooltip(lua_State* L, CScriptArgs args)
{
    const char* pszTip = args.Text(1);
    const bool bFocus = args.BooleanIfGiven(2, false);
    CMainFrame* pFrame = GetMainFrame();
    if (pFrame == nullptr)
        return kStatusTrayIconNotSet;
    if (!pFrame->IsInTrayMode())
        return kStatusNotInTrayMode;
    if (!pFrame->GetTrayIcon().SetTooltipText(pszTip, bFocus))
        return kStatusTrayTipNotSet;
    lua_pushboolean(L, 1);
    return kStatusSuccess;
}

}  // namespace

int GetLastErrorCode(lua_State* L)
{
    const CScriptContext* pContext = CScriptContext::FromState(L);
    return pContext != nullptr ? pContext->GetLastErrorCode() : 0;
}

const luaL_Reg g_ApplicationLibrary[] = {
    {"Exit", LibraryFunction<Exit, 0>},
    {"ExitScript", ExitScript},
    {"LoadValue", LibraryFunction<LoadValue, 2, PushEmptyText>},
    {"SaveValue", LibraryFunction<SaveValue, 3>},
    {"Sleep", LibraryFunction<Sleep, 1>},
    {"GetWndHandle", LibraryFunction<GetWndHandle, 0, PushMinusOne>},
    {"RunScriptFile", LibraryFunction<RunResolvedScript<RunScriptFileInState>, 1>},
    {"LoadScript", LibraryFunction<RunResolvedScript<LoadScriptInState>, 1>},
    {"LoadActionPlugin", LibraryFunction<LoadActionPlugin, 1>},
    {"SetRedraw", LibraryFunction<SetRedraw, 0>},
    {"GetLastError", GetLastError},
    {"SetLastError", SetLastError},
    {"ResetLastError", ResetLastError},
    {"Minimize", LibraryFunction<Minimize, 0>},
    {"Restore", LibraryFunction<Restore, 0>},
    {"SetSysTrayIcon", LibraryFunction<SetSysTrayIcon, 1, PushFalse>},
    {"SetSysTrayTooltip", LibraryFunction<SetSysTrayTooltip, 1, PushFalse>},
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
