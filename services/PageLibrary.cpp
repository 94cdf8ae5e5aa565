// The Page script library: page changes and the page history, page timers, the events and keys of
// plug-in objects, redrawing an object, the automatic tab order and the view's size.
#include "services/PageLibrary.h"

#include <windows.h>

#include <lua.hpp>

#include "core/ActivePluginObjects.h"
#include "core/MainFrame.h"
#include "core/ObjectServices.h"
#include "core/PageDialogStack.h"
#include "core/PageDialogWnd.h"
#include "core/PlayerMessages.h"
#include "core/RuntimeDoc.h"
#include "core/RuntimeView.h"
#include "core/LibraryCall.h"
#include "core/ScriptTraceback.h"
#include "objects/MenuDialog.h"
#include "objects/MenuPage.h"
#include "objects/PluginObject.h"
#include "platform/classlib/winapp.h"
#include "scriptlib/objects/ObjectLibraryFrame.h"
#include "services/ObjectOperations.h"
#include "util/EventPrefix.h"

namespace {

// Navigation modes.
enum : int { kNavFirst = 0, kNavLast = 1, kNavNext = 2, kNavPrevious = 3, kNavBack = 4, kNavForward = 5 };

// What a jump request leaves to its caller once every C++ object is gone.
struct JumpOutcome {
    // Success unless a check below fails.
    int nStatus = kStatusSuccess;
    // Set only when a jump or navigation was requested and the document does not keep the script
    // running after a jump.
    bool bEndScript = false;
};

// Ends the calling script silently. Nothing with a destructor may be alive in the caller.
[[noreturn]] void EndCallingScript(lua_State* L)
{
    // lua_error does not return normally, so no C++ destructor between here and the protected call
    // would run; that is why Jump and Navigate keep only plain data alive and let RequestJump and
    // RequestNavigation destroy their CStrings before returning.
    lua_pushstring(L, kSilentStopMessage);
    lua_error(L);
    __builtin_unreachable();
}

void ShowPreviewNotice(const char* pszText)
{
    // The box is owned by the main window when there is one, else by no window; it waits until the
    // user closes it.
    CWnd* pMain = AfxGetMainWnd();
    ::MessageBoxA(pMain != nullptr ? pMain->GetSafeHwnd() : nullptr, pszText, "Notice", MB_OK | MB_ICONINFORMATION);
}

HWND GetViewHandle(const CRuntimeDoc& doc)
{
    const CRuntimeView* pView = doc.GetPageView();
    return pView != nullptr ? pView->GetSafeHwnd() : nullptr;
}

// A jump from the page's "On Preload" or the project's "On Startup" changes the page at once,
// before the page is shown; any other waits for the calling script to end.
bool IsJumpImmediate(CRuntimeDoc& doc)
{
    // The engine's current event name decides; the comparison ignores case.
    const CString& strEvent = doc.GetEngine().GetEventName();
    return strEvent.CompareNoCase("On Preload") == 0 || strEvent.CompareNoCase("On Startup") == 0;
}

// A jump to the page already shown adds no history entry; any other name pushes the current page
// onto the back list and clears the forward list.
JumpOutcome RequestJump(CRuntimeDoc& doc, const char* pszName)
{
    JumpOutcome outcome;
    const bool bNoExit = doc.IsNoExitScriptOnPageJump();
    // The history changes before every check, so a refused or failed jump still leaves it.
    if (CKivoraMenuPage* pCurrent = doc.GetCurrentPage(); pCurrent != nullptr &&
                                                          pCurrent->m_strPageName.Compare(pszName) != 0) {
        doc.GetBackList().AddTail(pCurrent->m_strPageName);
        doc.GetForwardList().RemoveAll();
    }
    // In preview the call returns success and the script keeps running, with the history already
    // changed.
    if (doc.IsPagePreview()) {
        ShowPreviewNotice("Page.Jump does not work during a Page Preview");
        return outcome;
    }
    // An open page dialog refuses the jump; the history change above stays.
    if (GetTopPageDialogWnd() != nullptr) {
        outcome.nStatus = kStatusDialogOpen;
        return outcome;
    }
    const int nIndex = doc.FindPageIndex(pszName);
    if (nIndex < 0) {
        outcome.nStatus = kStatusNoSuchPage;
        return outcome;
    }
    // SendMessage changes the page before it returns, while PostMessage leaves the change to the
    // message loop once the script has ended.
    const bool bNow = IsJumpImmediate(doc);
    if (HWND hView = GetViewHandle(doc)) {
        if (bNow)
            ::SendMessageA(hView, WM_JUMPTOPAGE, static_cast<WPARAM>(nIndex), 1);
        else
            ::PostMessageA(hView, WM_JUMPTOPAGE, static_cast<WPARAM>(nIndex), 1);
    }
    // The script is ended even when there is no view window to receive the message.
    outcome.bEndScript = !bNoExit;
    return outcome;
}

int Jump(lua_State* L, CScriptArgs args)
{
    const char* pszName = args.Text(1);
    JumpOutcome outcome;
    if (CRuntimeDoc* pDoc = GetRuntimeDoc(L))
        outcome = RequestJump(*pDoc, pszName);
    else
        outcome.nStatus = kStatusNoSuchPage;
    if (outcome.bEndScript)
        EndCallingScript(L);
    return outcome.nStatus;
}

// The page index a navigation goes to, -1 for none.
int NavigationTarget(CRuntimeDoc& doc, int nMode, const CString& strTarget)
{
    // Next and previous stay inside the list: with 5 pages and page 4 shown, Next gives -1, and
    // with page 0 shown, Previous gives -1.
    const int nCount = doc.GetPageCount();
    const int nCurrent = doc.GetCurrentPageIndex();
    switch (nMode) {
    case kNavFirst: return nCount > 0 ? 0 : -1;
    case kNavLast: return nCount > 0 ? nCount - 1 : -1;
    case kNavNext: return nCurrent + 1 <= nCount - 1 ? nCurrent + 1 : -1;
    case kNavPrevious: return nCurrent - 1 >= 0 ? nCurrent - 1 : -1;
    case kNavBack:
    // Back and forward go to the name taken from the history list; an empty name, from an empty
    // list, gives -1.
    case kNavForward: return strTarget.IsEmpty() ? -1 : doc.FindPageIndex(strTarget);
    default: return -1;
    }
}

JumpOutcome RequestNavigation(CRuntimeDoc& doc, int nMode)
{
    JumpOutcome outcome;
    const bool bNoExit = doc.IsNoExitScriptOnPageJump();
    // Unlike Jump, an open dialog refuses the navigation before any history changes.
    if (GetTopPageDialogWnd() != nullptr) {
        outcome.nStatus = kStatusDialogOpen;
        return outcome;
    }
    CStringList& back = doc.GetBackList();
    CStringList& forward = doc.GetForwardList();
    CKivoraMenuPage* pCurrent = doc.GetCurrentPage();
    bool bAppendedBack = false;
    bool bAppendedForward = false;
    CString strTarget;
    if (pCurrent != nullptr) {
        const CString& strName = pCurrent->m_strPageName;
        if (nMode == kNavBack) {
            forward.AddTail(strName);
            bAppendedForward = true;
            // The target is taken off the end of the back list, which holds the most recent page.
            if (!back.IsEmpty())
                strTarget = back.RemoveTail();
        } else if (nMode == kNavForward) {
            back.AddTail(strName);
            bAppendedBack = true;
            if (!forward.IsEmpty())
                strTarget = forward.RemoveTail();
        } else {
            back.AddTail(strName);
            bAppendedBack = true;
            // First, last, next and previous clear the forward history, as a jump does.
            forward.RemoveAll();
        }
    }
    const int nTarget = NavigationTarget(doc, nMode, strTarget);
    // In preview the history changes above are kept and success is returned.
    if (doc.IsPagePreview()) {
        ShowPreviewNotice("Page.Navigate does not work during a Page Preview");
        return outcome;
    }
    // With no target only the entry appended for the current page is taken back; the script keeps
    // running and the status is success.
    if (nTarget < 0) {
        if (bAppendedForward)
            forward.RemoveTail();
        else if (bAppendedBack)
            back.RemoveTail();
        return outcome;
    }
    // Navigating to the page already shown leaves no history.
    if (nMode >= kNavFirst && nMode <= kNavPrevious && bAppendedBack) {
        CKivoraMenuPage* pTarget = doc.GetPage(nTarget);
        if (pTarget != nullptr && pTarget->m_strPageName.Compare(pCurrent->m_strPageName) == 0)
            back.RemoveTail();
    }
    // Navigation always posts, so the page changes after the calling script ends, even from "On
    // Preload".
    if (HWND hView = GetViewHandle(doc))
        ::PostMessageA(hView, WM_JUMPTOPAGE, static_cast<WPARAM>(nTarget), 1);
    outcome.bEndScript = !bNoExit;
    return outcome;
}

int Navigate(lua_State* L, CScriptArgs args)
{
    const int nMode = args.Integer(1);
    JumpOutcome outcome;
    if (CRuntimeDoc* pDoc = GetRuntimeDoc(L))
        outcome = RequestNavigation(*pDoc, nMode);
    // With no runtime document the outcome stays at its defaults: success, and the script keeps
    // running.
    if (outcome.bEndScript)
        EndCallingScript(L);
    return outcome.nStatus;
}

// Null when there is no main window or it is not the main frame; the timer functions then do
// nothing and still report success.
CMainFrame* GetMainFrame() { return dynamic_cast<CMainFrame*>(AfxGetMainWnd()); }

// A timer id argument: 0 or absent gives the default page timer.
UINT TimerIdArg(CScriptArgs args, int n)
{
    const int nID = args.IntegerIfPresent(n, 0);
    // A script's 0 maps to the default timer, so the default id itself is always given by 0 or no
    // argument.
    return nID == 0 ? CMainFrame::kDefaultPageTimer : static_cast<UINT>(nID);
}

int StartTimer(lua_State*, CScriptArgs args)
{
    // An interval of 0, a negative one or none gives 1000 ms: StartTimer(-5) runs every second.
    const int nInterval = args.IntegerIfPresent(1, 0);
    const UINT nID = TimerIdArg(args, 2);
    if (CMainFrame* pFrame = GetMainFrame())
        pFrame->StartPageTimer(nID, nInterval > 0 ? static_cast<UINT>(nInterval) : 1000u);
    return kStatusSuccess;
}

int StopTimer(lua_State*, CScriptArgs args)
{
    const UINT nID = TimerIdArg(args, 1);
    if (CMainFrame* pFrame = GetMainFrame())
        pFrame->StopPageTimer(nID);
    return kStatusSuccess;
}

// Runs the event of the plug-in object whose plug-in object has the key. The prefix sets `this` to
// the object's name (escaped) and then takes the plug-in's argument text, which is Lua source that
// declares the event's e_ locals, with its trailing ";" reduced to one.
void FirePluginEvent(CRuntimeDoc& doc, std::uintptr_t nKey, const char* pszEvent, const char* pszArguments)
{
    CKivoraMenuPage* pContainer = nullptr;
    CKivoraPluginObject* pObject = FindActivePluginObjectByKey(doc, nKey, &pContainer);
    // An unknown key does nothing and FireEvent still reports success.
    if (pObject == nullptr)
        return;
    CString strArguments = pszArguments;
    CEventPrefix prefix = CEventPrefix::This(pObject->m_strObjectName);
    if (!strArguments.IsEmpty()) {
        // Trailing semicolons are stripped so the format below adds exactly one: "local e_X=1;;"
        // becomes "local e_X=1" then "local e_X=1;".
        strArguments.TrimRight(';');
        // Text made only of semicolons is empty after trimming and keeps the prefix that sets only
        // this.
        if (!strArguments.IsEmpty())
            prefix = CEventPrefix("local this=\"%s\";%s;",
                                  {pObject->m_strObjectName, CEventPrefix::Statements(strArguments)});
    }
    // The event runs in the container the lookup reported, the page or dialog that holds the
    // object.
    doc.RunEvent(*pContainer, pObject, pszEvent, prefix);
}

int FireEvent(lua_State* L, CScriptArgs args)
{
    const std::uintptr_t nKey = GetAddressArg(L, 1);
    const char* pszEvent = args.Text(2);
    const char* pszArguments = args.TextIfGiven(3, "");
    int nStatus = kStatusSuccess;
    // Plug-ins call this from their own code: nothing of C++ may unwind into them.
    try {
        if (CRuntimeDoc* pDoc = GetRuntimeDoc(L))
            FirePluginEvent(*pDoc, nKey, pszEvent, pszArguments);
    } catch (...) {
        // Any C++ exception from the lookup or the event becomes a failure status instead of
        // crossing into the plug-in's code.
        nStatus = kStatusFailure;
    }
    return nStatus;
}

int GetPluginObjectPtr(lua_State* L, CScriptArgs args)
{
    const char* pszName = args.Text(1);
    const CRuntimeDoc* pDoc = GetRuntimeDoc(L);
    const CKivoraPluginObject* pObject =
        pDoc != nullptr ? FindActivePluginObjectByName(*pDoc, pszName, nullptr) : nullptr;
    // An unknown name pushes nothing and still reports success.
    if (pObject != nullptr)
        PushAddressNumber(L, GetPluginObjectKey(*pObject));
    return kStatusSuccess;
}

int RedrawObject(lua_State* L, CScriptArgs args)
{
    const char* pszName = args.Text(1);
    CKivoraBaseObject* pObject = nullptr;
    // The active definition of the topmost page dialog is searched first, so a dialog object hides
    // a page object of the same name.
    if (CPageDialogWnd* pCanvas = GetTopPageDialogWnd()) {
        if (CKivoraMenuDialog* pDefinition = pCanvas->GetActiveDefinition())
            pObject = FindObjectByExactName(*pDefinition, pszName);
    }
    const CRuntimeDoc* pDoc = GetRuntimeDoc(L);
    if (pObject == nullptr && pDoc != nullptr && pDoc->GetCurrentPage() != nullptr)
        pObject = FindObjectByExactName(*pDoc->GetCurrentPage(), pszName);
    if (pObject != nullptr) {
        const CRect& rect = pObject->m_rect;
        // The rectangle is grown by 10 pixels on each side: (20,30,120,80) is redrawn as
        // (10,20,130,90).
        RedrawObjectRect(*pObject, CRect(rect.left - 10, rect.top - 10, rect.right + 10, rect.bottom + 10));
    }
    return kStatusSuccess;
}

int DoAutoTabFunction(lua_State* L, CScriptArgs args)
{
    // Boolean(1) chooses the direction passed to DoAutoTab.
    const bool bForward = args.Boolean(1);
    if (CRuntimeDoc* pDoc = GetRuntimeDoc(L))
        DoAutoTab(*pDoc, bForward);
    return kStatusSuccess;
}

int GetSize(lua_State* L, CScriptArgs)
{
    const CRuntimeDoc* pDoc = GetRuntimeDoc(L);
    HWND hView = pDoc != nullptr ? GetViewHandle(*pDoc) : nullptr;
    // A missing document, view or view window reports object not found and pushes nothing.
    if (hView == nullptr || !::IsWindow(hView))
        return kStatusObjectNotFound;
    RECT rc = {};
    ::GetClientRect(hView, &rc);
    lua_newtable(L);
    // The client rectangle's left and top are 0, so the width and height are its right and bottom.
    SetTableNumber(L, "Width", rc.right - rc.left);
    SetTableNumber(L, "Height", rc.bottom - rc.top);
    return kStatusSuccess;
}

}  // namespace

// The null pair ends the table, as luaL_register requires.
const luaL_Reg g_PageLibrary[] = {
    {"Jump", LibraryFunction<Jump, 1>},
    {"Navigate", LibraryFunction<Navigate, 1>},
    {"StartTimer", LibraryFunction<StartTimer, 0>},
    {"StopTimer", LibraryFunction<StopTimer, 0>},
    {"FireEvent", LibraryFunction<FireEvent, 2>},
    {"GetPluginObjectPtr", LibraryFunction<GetPluginObjectPtr, 1, PushNil>},
    {"RedrawObject", LibraryFunction<RedrawObject, 1>},
    {"DoAutoTab", LibraryFunction<DoAutoTabFunction, 1>},
    {"GetSize", LibraryFunction<GetSize, 0, PushNil>},
    {nullptr, nullptr},
};

// With a null library name luaL_register adds the functions to the table on top of the stack
// instead of creating a global table.
void AddPageLibraryGroups(lua_State* L) { luaL_register(L, nullptr, g_PageObjectFunctions); }
