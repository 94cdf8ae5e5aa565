// The object operations the Page and DialogEx libraries share.
#include "services/ObjectOperations.h"

#include <windows.h>

#include <lua.hpp>

#include <vector>

#include "core/ObjectServices.h"
#include "core/RuntimeDoc.h"
#include "core/RuntimeView.h"
#include "core/ScriptLocation.h"
#include "objects/BaseObject.h"
#include "objects/MenuPage.h"
#include "objects/RadioButtonObject.h"
#include "platform/classlib/winapp.h"
#include "platform/classlib/wnd.h"

namespace {

bool IsLive(CWnd* pWnd) { return pWnd != nullptr && ::IsWindow(pWnd->GetSafeHwnd()); }

// Radio modes outside 0..2 count as 0.
int RadioMode(int nMode) { return nMode >= 0 && nMode <= 2 ? nMode : 0; }

// Deleted objects wait here until no script runs: the script that deletes an object may be that
// object's own event, whose caller goes on using the object after the script returns.
std::vector<CKivoraBaseObject*>& DeletedObjects()
{
    static std::vector<CKivoraBaseObject*> s_objects;
    return s_objects;
}
UINT_PTR g_nDeleteTimer = 0;

void CALLBACK FreeDeletedObjects(HWND, UINT, UINT_PTR, DWORD)
{
    if (g_pRuntimeDoc != nullptr && g_pRuntimeDoc->GetEngine().GetNestingDepth() > 0)
        return;
    ::KillTimer(nullptr, g_nDeleteTimer);
    g_nDeleteTimer = 0;
    std::vector<CKivoraBaseObject*> objects;
    objects.swap(DeletedObjects());
    for (CKivoraBaseObject* pObject : objects)
        delete pObject;
}

// Destroys the object once the message loop runs with no script on the stack.
void DestroyWhenIdle(CKivoraBaseObject* pObject)
{
    DeletedObjects().push_back(pObject);
    if (g_nDeleteTimer == 0)
        g_nDeleteTimer = ::SetTimer(nullptr, 0, 0, FreeDeletedObjects);
    if (g_nDeleteTimer == 0)
        FreeDeletedObjects(nullptr, 0, 0, 0);
}

}  // namespace

CKivoraBaseObject* FindObjectByExactName(const CKivoraMenuPage& container, const char* pszName)
{
    for (POSITION pos = container.m_ObjectList.GetHeadPosition(); pos;) {
        auto* pObject = static_cast<CKivoraBaseObject*>(container.m_ObjectList.GetNext(pos));
        if (pObject != nullptr && pObject->m_strObjectName.Compare(pszName) == 0)
            return pObject;
    }
    return nullptr;
}

void RedrawWindowNow(CWnd* pWnd)
{
    if (IsLive(pWnd))
        ::RedrawWindow(pWnd->GetSafeHwnd(), nullptr, nullptr,
                       RDW_INVALIDATE | RDW_INTERNALPAINT | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW |
                           RDW_ERASENOW);
}

bool EnumerateObjectNames(const CKivoraMenuPage& container, lua_State* L)
{
    if (container.m_ObjectList.IsEmpty())
        return false;
    lua_newtable(L);
    int nIndex = 0;
    for (POSITION pos = container.m_ObjectList.GetHeadPosition(); pos;) {
        auto* pObject = static_cast<CKivoraBaseObject*>(container.m_ObjectList.GetNext(pos));
        if (pObject == nullptr)
            continue;
        lua_pushstring(L, pObject->m_strObjectName);
        lua_rawseti(L, -2, ++nIndex);
    }
    return true;
}

int GetObjectTypeByName(const CKivoraMenuPage& container, int& nKind, const char* pszName)
{
    CKivoraBaseObject* pObject = FindObjectByExactName(container, pszName);
    nKind = pObject != nullptr ? pObject->m_nKind : -1;
    return pObject != nullptr ? 0 : 1100;
}

void SetFocusToObject(const CKivoraMenuPage& container, const char* pszName)
{
    for (POSITION pos = container.m_ObjectList.GetHeadPosition(); pos;) {
        auto* pObject = static_cast<CKivoraBaseObject*>(container.m_ObjectList.GetNext(pos));
        if (pObject == nullptr || pObject->m_nVisible == 0 || pObject->m_strObjectName.Compare(pszName) != 0)
            continue;
        CWnd* pControl = GetObjectControlWnd(pObject);
        if (IsLive(pControl)) {
            pControl->SetFocus();
            return;
        }
        break;
    }
    if (CWnd* pMain = AfxGetMainWnd(); IsLive(pMain))
        pMain->SetFocus();
}

CString GetFocusedObjectName(const CKivoraMenuPage& container)
{
    CString strName = container.m_strPageName;
    if (!IsLive(AfxGetMainWnd()))
        return strName;
    const HWND hFocus = ::GetFocus();
    if (hFocus == nullptr)
        return strName;
    for (POSITION pos = container.m_ObjectList.GetHeadPosition(); pos;) {
        auto* pObject = static_cast<CKivoraBaseObject*>(container.m_ObjectList.GetNext(pos));
        if (pObject == nullptr || pObject->m_nVisible == 0)
            continue;
        CWnd* pControl = GetObjectControlWnd(pObject);
        if (pControl != nullptr && pControl->GetSafeHwnd() == hFocus)
            return pObject->m_strObjectName;
    }
    return strName;
}

int ClickObjectByName(const CKivoraMenuPage& container, const char* pszName)
{
    CKivoraBaseObject* pObject = FindObjectByExactName(container, pszName);
    if (pObject == nullptr)
        return 1100;
    const CString strScript = pObject->GetEventScript("On Click");
    if (!strScript.IsEmpty() && g_pRuntimeDoc != nullptr) {
        CString strLocation;
        strLocation.Format("%s -> %s -> %s", static_cast<const char*>(container.m_strPageName),
                           static_cast<const char*>(pObject->m_strObjectName), "On Click");
        CString strPrefix;
        strPrefix.Format("local this=\"%s\";", static_cast<const char*>(EscapeLuaString(pObject->m_strObjectName)));
        // The script may change the object list; nothing is touched after it.
        g_pRuntimeDoc->RunScript(strScript, strLocation, strPrefix);
    }
    return 0;
}

int GetObjectEventScript(const CKivoraMenuPage& container, const char* pszName, const char* pszEvent,
                         CString& strScript)
{
    strScript.Empty();
    CKivoraBaseObject* pObject = FindObjectByExactName(container, pszName);
    if (pObject == nullptr)
        return 1100;
    CKoEvent* pEvent = pObject->FindEvent(pszEvent);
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
    default: return kStatusBadZOrder;
    }
    return bFound ? 0 : 1100;
}

int DeleteObjectByName(CKivoraMenuPage& container, const char* pszName, CWnd* pWnd)
{
    for (POSITION pos = container.m_ObjectList.GetHeadPosition(); pos;) {
        const POSITION posObject = pos;
        auto* pObject = static_cast<CKivoraBaseObject*>(container.m_ObjectList.GetNext(pos));
        if (pObject == nullptr || pObject->m_strObjectName.Compare(pszName) != 0)
            continue;
        const CRect rect = pObject->m_rect;
        container.m_ObjectList.RemoveAt(posObject);
        // A view capture running for the object ends before the object goes.
        if (g_pRuntimeView != nullptr && g_pRuntimeView->GetCaptureObject() == pObject)
            g_pRuntimeView->EndObjectCapture();
        pObject->ReleaseWindow();
        DestroyWhenIdle(pObject);
        if (IsLive(pWnd)) {
            RECT rc = {rect.left, rect.top, rect.right, rect.bottom};
            ::RedrawWindow(pWnd->GetSafeHwnd(), &rc, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        }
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
    switch (RadioMode(nMode)) {
    case 1: strResult = pRadio->m_strObjectName; break;
    case 2: strResult = pRadio->m_strText; break;
    default: strResult = pRadio->m_strValue; break;
    }
    return 0;
}

void SetRadioGroupValue(int nMode, CKivoraMenuPage& container, const char* pszGroup, const char* pszValue)
{
    container.CheckRadioInGroup(pszGroup, pszValue, RadioMode(nMode));
}
