// The object operations the Page and DialogEx libraries share.
#include "services/ObjectOperations.h"

#include <windows.h>

#include <lua.hpp>

#include <vector>

#include "core/EventRoad.h"
#include "core/LibraryCall.h"
#include "core/ObjectServices.h"
#include "core/RuntimeDoc.h"
#include "objects/BaseObject.h"
#include "objects/MenuPage.h"
#include "objects/ObjectHost.h"
#include "objects/RadioButtonObject.h"
#include "platform/classlib/winapp.h"
#include "platform/classlib/wintypes.h"
#include "platform/classlib/wnd.h"
#include "util/EventPrefix.h"

namespace {

// Both a null pointer and a wrapper whose handle no longer names an existing window count as not
// live, so the callers below never send calls to a window that has been destroyed.
bool IsLive(CWnd* pWnd) { return pWnd != nullptr && ::IsWindow(pWnd->GetSafeHwnd()); }

// Hides a deleted object's control window; the focus it holds goes to the container's window, so
// that no key reaches the control of an object that is gone.
void HideDeletedControl(CWnd& wnd, CKivoraMenuPage& container)
{
    // The focus moves only when it sits on the control window itself or on one of its descendants;
    // focus anywhere else is left where it is.
    const HWND hFocus = ::GetFocus();
    if (hFocus != nullptr && (hFocus == wnd.GetSafeHwnd() || ::IsChild(wnd.GetSafeHwnd(), hFocus))) {
        // With no host window this passes null to SetFocus, which takes the keyboard focus away
        // from the thread's windows instead of leaving it on the dead control.
        CWnd* pHostWnd = container.GetHostWnd();
        ::SetFocus(pHostWnd != nullptr ? pHostWnd->GetSafeHwnd() : nullptr);
    }
    // The window is hidden and disabled rather than destroyed, so it takes no further mouse or
    // keyboard input while the script that may be running from it finishes.
    wnd.ShowWindow(SW_HIDE);
    ::EnableWindow(wnd.GetSafeHwnd(), FALSE);
}

// The control window the focus operations reach: a progress bar or a video player window never
// takes the focus from a script.
CWnd* FocusableControl(CKivoraBaseObject* pObject)
{
    // Returning null here makes SetFocusToObject fall back to the container, and makes
    // GetFocusedObjectName never report these kinds.
    if (pObject->m_nKind == kKindProgress || pObject->m_nKind == kKindVideo)
        return nullptr;
    return GetObjectControlWnd(pObject);
}

// Radio modes outside 0..2 count as 0.
int RadioMode(int nMode) { return nMode >= 0 && nMode <= 2 ? nMode : 0; }

}  // namespace

// The flags invalidate and erase the whole client area and paint it, children too, before the call
// returns, rather than waiting for a queued WM_PAINT.
void RedrawWindowNow(CWnd* pWnd)
{
    if (IsLive(pWnd))
        ::RedrawWindow(pWnd->GetSafeHwnd(), nullptr, nullptr,
                       RDW_INVALIDATE | RDW_INTERNALPAINT | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW |
                           RDW_ERASENOW);
}

bool EnumerateObjectNames(const CKivoraMenuPage& container, lua_State* L)
{
    // With an empty list nothing is pushed, so the Lua stack is left as it was.
    if (container.m_ObjectList.IsEmpty())
        return false;
    lua_newtable(L);
    int nIndex = 0;
    for (POSITION pos = container.m_ObjectList.GetHeadPosition(); pos;) {
        auto* pObject = static_cast<CKivoraBaseObject*>(container.m_ObjectList.GetNext(pos));
        // A null entry is skipped without using up an index, so the table stays a sequence: a list
        // of A, null, B gives {[1]="A", [2]="B"}.
        if (pObject == nullptr)
            continue;
        lua_pushstring(L, pObject->m_strObjectName);
        // The index is raised before each store, so the first name lands at 1, as Lua sequences
        // expect.
        lua_rawseti(L, -2, ++nIndex);
    }
    return true;
}

int GetObjectTypeByName(const CKivoraMenuPage& container, int& nKind, const char* pszName)
{
    CKivoraBaseObject* pObject = FindObjectByExactName(container, pszName);
    nKind = pObject != nullptr ? pObject->m_nKind : -1;
    // 1100 is the status for no object of that name; the kind is then -1.
    return pObject != nullptr ? 0 : 1100;
}

void SetFocusToObject(const CKivoraMenuPage& container, const char* pszName)
{
    for (POSITION pos = container.m_ObjectList.GetHeadPosition(); pos;) {
        auto* pObject = static_cast<CKivoraBaseObject*>(container.m_ObjectList.GetNext(pos));
        // Hidden objects are passed over, so a later visible object with the same name can still
        // take the focus.
        if (pObject == nullptr || pObject->m_nVisible == 0 || pObject->m_strObjectName.Compare(pszName) != 0)
            continue;
        CWnd* pControl = FocusableControl(pObject);
        if (IsLive(pControl)) {
            pControl->SetFocus();
            return;
        }
        // The first visible match ends the search even when it has no live focusable control;
        // later objects of the same name are not tried.
        break;
    }
    // The container's own window, else the main window.
    CWnd* pFallback = container.GetHost() != nullptr ? container.GetHost()->GetFocusWnd() : nullptr;
    // The host's focus window is tried first; the main window is used only when that is null or no
    // longer a window.
    if (!IsLive(pFallback))
        pFallback = AfxGetMainWnd();
    if (IsLive(pFallback))
        pFallback->SetFocus();
}

CString GetFocusedObjectName(const CKivoraMenuPage& container)
{
    // The container's name is the default answer for every path that finds no focused object.
    CString strName = container.m_strPageName;
    // No host window means the container is not on screen, so none of its controls can hold the
    // focus.
    if (container.GetHostWnd() == nullptr)
        return strName;
    const HWND hFocus = ::GetFocus();
    if (hFocus == nullptr)
        return strName;
    for (POSITION pos = container.m_ObjectList.GetHeadPosition(); pos;) {
        auto* pObject = static_cast<CKivoraBaseObject*>(container.m_ObjectList.GetNext(pos));
        if (pObject == nullptr || pObject->m_nVisible == 0)
            continue;
        CWnd* pControl = FocusableControl(pObject);
        // Only the control's own handle is compared, so focus on a child window inside a control
        // gives the container's name.
        if (pControl != nullptr && pControl->GetSafeHwnd() == hFocus)
            return pObject->m_strObjectName;
    }
    return strName;
}

int ClickObjectByName(CRuntimeDoc& doc, const CKivoraMenuPage& container, const char* pszName)
{
    CKivoraBaseObject* pObject = FindObjectByExactName(container, pszName);
    if (pObject == nullptr)
        return 1100;
    // The script may change the object list; nothing is touched after it.
    RunEvent(doc.GetEngine(), container, pObject, "On Click", CEventPrefix::This(pObject->m_strObjectName));
    // The status is 0 once the object is found, whatever the script itself does.
    return 0;
}

int GetObjectEventScript(const CKivoraMenuPage& container, const char* pszName, const char* pszEvent,
                         CString& strScript)
{
    // Emptied first, so every failure leaves the output empty.
    strScript.Empty();
    CKivoraBaseObject* pObject = FindObjectByExactName(container, pszName);
    if (pObject == nullptr)
        return 1100;
    CKoEvent* pEvent = pObject->FindEvent(pszEvent);
    // The object exists but has no event of that name, which gets its own status, distinct from
    // 1100.
    if (pEvent == nullptr)
        return kStatusEventNotFound;
    strScript = pEvent->m_strScript;
    return 0;
}

int SetObjectEventScript(const CKivoraMenuPage& container, const char* pszName, const char* pszEvent,
                         const char* pszScript)
{
    CKivoraBaseObject* pObject = FindObjectByExactName(container, pszName);
    if (pObject == nullptr)
        return 1100;
    CKoEvent* pEvent = pObject->FindEvent(pszEvent);
    if (pEvent == nullptr)
        return kStatusEventNotFound;
    // Only the text of an existing event changes; the object's list of events is left as it was.
    pEvent->m_strScript = pszScript;
    return 0;
}

int SetObjectZOrder(int nType, CKivoraMenuPage& container, const char* pszName, const char* pszReference)
{
    bool bFound = false;
    switch (nType) {
    case 0: bFound = container.BringObjectToFront(pszName); break;
    case 1: bFound = container.SendObjectToBack(pszName); break;
    case 2: bFound = container.BringObjectForward(pszName); break;
    case 3: bFound = container.SendObjectBackward(pszName); break;
    case 4: bFound = container.PlaceObjectAfter(pszName, pszReference); break;
    case 5: bFound = container.PlaceObjectBefore(pszName, pszReference); break;
    // An unknown type returns before the container is touched; the reference name is only read by
    // types 4 and 5.
    default: return kStatusBadZOrder;
    }
    // The container's false, meaning a name it could not find, becomes 1100.
    return bFound ? 0 : 1100;
}

int DeleteObjectByName(CRuntimeDoc& doc, CKivoraMenuPage& container, const char* pszName)
{
    for (POSITION pos = container.m_ObjectList.GetHeadPosition(); pos;) {
        // The position is saved before GetNext moves pos on to the next element, because RemoveAt
        // needs the position of the object that was found.
        const POSITION posObject = pos;
        auto* pObject = static_cast<CKivoraBaseObject*>(container.m_ObjectList.GetNext(pos));
        if (pObject == nullptr || pObject->m_strObjectName.Compare(pszName) != 0)
            continue;
        // The rectangle is copied while the object is still in the list, so the repaint at the end
        // does not read the object after the document has taken it.
        const CRect rect = pObject->m_rect;
        // The host forgets the object (a capture it holds, pending presses) before it goes.
        if (CObjectHost* pHost = container.GetHost())
            pHost->ForgetObject(pObject);
        // A control window may be running the script that deletes it: it is hidden now and
        // destroyed with the object once the script has returned.
        if (CWnd* pWnd = pObject->GetWnd(false); IsLive(pWnd))
            HideDeletedControl(*pWnd, container);
        else
            pObject->ReleaseWindow();
        // Only the first object of the name is removed; the return below leaves any later
        // namesakes in the list.
        container.m_ObjectList.RemoveAt(posObject);
        // The object goes to the document for deferred destruction, not deleted here, because its
        // own event script may still be on the stack.
        doc.DestroyObjectWhenIdle(pObject);
        // Repaints the area the object covered, so it disappears from the host window at once.
        container.RedrawRect(rect);
        return 0;
    }
    return 1100;
}

int GetRadioGroupValue(int nMode, const CKivoraMenuPage& container, CString& strResult, const char* pszGroup)
{
    strResult.Empty();
    CKivoraRadioButtonObject* pRadio = container.FindCheckedRadio(pszGroup);
    if (pRadio == nullptr)
        return container.GetContainerType() == 1 ? kStatusNoCheckedRadioOnPage : kStatusNoCheckedRadioInDialog;
    // Mode is normalized first: mode 5 or -1 gives the value, like mode 0.
    switch (RadioMode(nMode)) {
    case 1: strResult = pRadio->m_strObjectName; break;
    case 2: strResult = pRadio->m_strText; break;
    default: strResult = pRadio->m_strValue; break;
    }
    return 0;
}

void SetRadioGroupValue(int nMode, CKivoraMenuPage& container, const char* pszGroup, const char* pszValue)
{
    // The same normalization as in the get keeps set and get in agreement for any mode number.
    container.CheckRadioInGroup(pszGroup, pszValue, RadioMode(nMode));
}

int EnumerateObjectsBinding(lua_State* L, CScriptArgs, ContainerFinder pfnContainer, int nNoContainer)
{
    CKivoraMenuPage* pContainer = pfnContainer(L);
    if (pContainer == nullptr)
        return nNoContainer;
    // The boolean result is ignored: an empty container still gives success, with nothing pushed.
    EnumerateObjectNames(*pContainer, L);
    return kStatusSuccess;
}

int GetObjectTypeBinding(lua_State* L, CScriptArgs args, ContainerFinder pfnContainer, int nNoContainer)
{
    // Arguments are read before the container is looked up.
    const char* pszName = args.Text(1);
    CKivoraMenuPage* pContainer = pfnContainer(L);
    if (pContainer == nullptr)
        return nNoContainer;
    int nKind = -1;
    const int nStatus = GetObjectTypeByName(*pContainer, nKind, pszName);
    // The kind is pushed only on success; a missing object returns 1100 with nothing pushed.
    if (nStatus == kStatusSuccess)
        lua_pushnumber(L, nKind);
    return nStatus;
}

int SetFocusBinding(lua_State* L, CScriptArgs args, ContainerFinder pfnContainer, int nNoContainer)
{
    // The name is optional; the default "" only matches an object named "", so a call with no name
    // usually moves the focus to the fallback window.
    const char* pszName = args.TextIfGiven(1, "");
    CKivoraMenuPage* pContainer = pfnContainer(L);
    if (pContainer == nullptr)
        return nNoContainer;
    SetFocusToObject(*pContainer, pszName);
    return kStatusSuccess;
}

int GetFocusBinding(lua_State* L, CScriptArgs, ContainerFinder pfnContainer, int nNoContainer)
{
    CKivoraMenuPage* pContainer = pfnContainer(L);
    if (pContainer == nullptr)
        return nNoContainer;
    PushText(L, GetFocusedObjectName(*pContainer));
    return kStatusSuccess;
}

int ClickObjectBinding(lua_State* L, CScriptArgs args, ContainerFinder pfnContainer, int nNoContainer)
{
    const char* pszName = args.Text(1);
    CRuntimeDoc* pDoc = GetRuntimeDoc(L);
    CKivoraMenuPage* pContainer = pfnContainer(L);
    // A missing runtime document gives the same status as a missing container.
    if (pContainer == nullptr || pDoc == nullptr)
        return nNoContainer;
    return ClickObjectByName(*pDoc, *pContainer, pszName);
}

int GetObjectScriptBinding(lua_State* L, CScriptArgs args, ContainerFinder pfnContainer, int nNoContainer)
{
    const char* pszName = args.Text(1);
    const char* pszEvent = args.Text(2);
    CKivoraMenuPage* pContainer = pfnContainer(L);
    if (pContainer == nullptr)
        return nNoContainer;
    CString strScript;
    const int nStatus = GetObjectEventScript(*pContainer, pszName, pszEvent, strScript);
    // The script is pushed only on success; failure statuses push nothing here.
    if (nStatus == kStatusSuccess)
        PushText(L, strScript);
    return nStatus;
}

int SetObjectScriptBinding(lua_State* L, CScriptArgs args, ContainerFinder pfnContainer, int nNoContainer)
{
    const char* pszName = args.Text(1);
    const char* pszEvent = args.Text(2);
    const char* pszScript = args.Text(3);
    CKivoraMenuPage* pContainer = pfnContainer(L);
    if (pContainer == nullptr)
        return nNoContainer;
    return SetObjectEventScript(*pContainer, pszName, pszEvent, pszScript);
}

int SetObjectZOrderBinding(lua_State* L, CScriptArgs args, ContainerFinder pfnContainer, int nNoContainer)
{
    const char* pszName = args.Text(1);
    const int nMode = args.Integer(2);
    // The reference name is optional because only z-order types 4 and 5 use it.
    const char* pszReference = args.TextIfGiven(3, "");
    CKivoraMenuPage* pContainer = pfnContainer(L);
    if (pContainer == nullptr)
        return nNoContainer;
    return SetObjectZOrder(nMode, *pContainer, pszName, pszReference);
}

int DeleteObjectBinding(lua_State* L, CScriptArgs args, ContainerFinder pfnContainer, int nNoContainer)
{
    const char* pszName = args.Text(1);
    CRuntimeDoc* pDoc = GetRuntimeDoc(L);
    CKivoraMenuPage* pContainer = pfnContainer(L);
    if (pContainer == nullptr || pDoc == nullptr)
        return nNoContainer;
    // The document is required here because deletion hands the object to it.
    return DeleteObjectByName(*pDoc, *pContainer, pszName);
}

int GetRadioValueBinding(lua_State* L, CScriptArgs args, ContainerFinder pfnContainer, int nNoContainer)
{
    const char* pszGroup = args.TextIfGiven(1, "");
    // Group and mode both have defaults, so a call with no arguments reads mode 0 of the group
    // named "".
    const int nMode = args.IntegerIfGiven(2, 0);
    CKivoraMenuPage* pContainer = pfnContainer(L);
    if (pContainer == nullptr)
        return nNoContainer;
    CString strValue;
    const int nStatus = GetRadioGroupValue(nMode, *pContainer, strValue, pszGroup);
    if (nStatus == kStatusSuccess)
        PushText(L, strValue);
    return nStatus;
}

int SetRadioValueBinding(lua_State* L, CScriptArgs args, ContainerFinder pfnContainer, int nNoContainer)
{
    const char* pszValue = args.Text(1);
    const char* pszGroup = args.TextIfPresent(2, "");
    const int nMode = args.IntegerIfPresent(3, 0);
    CKivoraMenuPage* pContainer = pfnContainer(L);
    if (pContainer == nullptr)
        return nNoContainer;
    // Setting reports success even when no radio button of the group matches the value.
    SetRadioGroupValue(nMode, *pContainer, pszGroup, pszValue);
    return kStatusSuccess;
}

int GetContainerScript(lua_State* L, CScriptArgs args, NamedContainerFinder pfnFind, int nNotFound)
{
    const char* pszName = args.Text(1);
    const char* pszEvent = args.Text(2);
    // The finder looks the container up by name, unlike the bindings above, whose finder takes the
    // library's current container.
    const CKivoraMenuPage* pContainer = pfnFind(L, pszName);
    if (pContainer == nullptr)
        return nNotFound;
    const CKoEvent* pEvent = pContainer->FindEvent(pszEvent);
    if (pEvent == nullptr)
        return kStatusEventNotFound;
    // The script is pushed only when both the container and its event are found.
    PushText(L, pEvent->m_strScript);
    return kStatusSuccess;
}

int SetContainerScript(lua_State* L, CScriptArgs args, NamedContainerFinder pfnFind, int nNotFound)
{
    const char* pszName = args.Text(1);
    const char* pszEvent = args.Text(2);
    const char* pszScript = args.Text(3);
    CKivoraMenuPage* pContainer = pfnFind(L, pszName);
    if (pContainer == nullptr)
        return nNotFound;
    CKoEvent* pEvent = pContainer->FindEvent(pszEvent);
    if (pEvent == nullptr)
        return kStatusEventNotFound;
    // As with objects, only an existing event's script is replaced; no event is added.
    pEvent->m_strScript = pszScript;
    return kStatusSuccess;
}
