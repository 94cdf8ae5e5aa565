#include "core/ObjectServices.h"

#include <windows.h>

#include <algorithm>
#include <optional>

#include "core/PageDialogStack.h"
#include "core/PageDialogWnd.h"
#include "core/RuntimeDoc.h"
#include "core/RuntimeView.h"
#include "core/ScriptBinding.h"
#include "core/ScriptLocation.h"
#include "objects/BaseObject.h"
#include "objects/ButtonObject.h"
#include "objects/EditFieldObject.h"
#include "objects/ImageObject.h"
#include "objects/MenuPage.h"
#include "objects/ParagraphObject.h"
#include "objects/ProgressObject.h"
#include "objects/RadioButtonObject.h"
#include "objects/TextObject.h"
#include "platform/classlib/wintypes.h"

namespace {

// The kinds whose control window takes the focus in the automatic tab order.
bool IsFocusableKind(int nKind)
{
    switch (nKind) {
    case kKindInput:
    case kKindListBox:
    case kKindComboBox:
    case kKindTree:
    case kKindRadioButton:
    case kKindRichText:
    case kKindCheckBox:
    case kKindGrid:
    case kKindPDF:
    case kKindQuickTime:
    case kKindxButton:
    case kKindPlugin:
        return true;
    default:
        return false;
    }
}

CWnd* LiveControl(CKivoraBaseObject* pObject)
{
    CWnd* pWnd = GetObjectControlWnd(pObject);
    return pWnd != nullptr && pWnd->IsWindow() ? pWnd : nullptr;
}

CRect UnionOf(const CRect& a, const CRect& b)
{
    return CRect(std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                 std::max(a.bottom, b.bottom));
}

bool IsRedrawEnabled()
{
    return g_pRuntimeDoc != nullptr && g_pRuntimeDoc->IsRedrawEnabled();
}

void PlaceControl(CKivoraBaseObject* pObject)
{
    if (CWnd* pWnd = LiveControl(pObject))
        pWnd->MoveWindow(pObject->m_rect.left, pObject->m_rect.top, pObject->m_rect.Width(), pObject->m_rect.Height());
}

}  // namespace

CKivoraBaseObject* FindObjectInList(const CObList& objects, const char* pszName, int nKind)
{
    for (POSITION pos = objects.GetHeadPosition(); pos;) {
        auto* pObject = static_cast<CKivoraBaseObject*>(objects.GetNext(pos));
        if (pObject != nullptr && pObject->m_nKind == nKind && pObject->m_strObjectName == pszName)
            return pObject;
    }
    return nullptr;
}

CKivoraBaseObject* FindObject(const char* pszName, int nKind)
{
    if (g_pRuntimeDoc == nullptr || pszName == nullptr)
        return nullptr;
    // The document's own state: inside a coroutine the library's state is another one.
    const CString strOwner = GetCallerOwnerName(g_pRuntimeDoc->GetLuaState());
    if (CPageDialogWnd* pCanvas = GetPageDialogWndByName(strOwner))
        return pCanvas->FindObject(pszName, nKind);
    const CKivoraMenuPage* pPage = g_pRuntimeDoc->GetCurrentPage();
    return pPage != nullptr ? FindObjectInList(pPage->m_ObjectList, pszName, nKind) : nullptr;
}

CWnd* GetObjectControlWnd(CKivoraBaseObject* pObject)
{
    if (pObject == nullptr || !(g_WindowedKinds.Contains(pObject->m_nKind) || pObject->m_nKind == kKindPlugin))
        return nullptr;
    return pObject->GetWnd(true);
}

int SetObjectPos(const char* pszName, int nKind, int x, int y, bool bRedraw)
{
    CKivoraBaseObject* pObject = FindObject(pszName, nKind);
    if (pObject == nullptr)
        return kStatusObjectNotFound;
    const CRect rectOld = pObject->m_rect;
    const CPoint offset = GetViewPageOffset();
    const int nLeft = ClampCoordinate(static_cast<long long>(x) + offset.x);
    const int nTop = ClampCoordinate(static_cast<long long>(y) + offset.y);
    const int nWidth = ClampCoordinate(static_cast<long long>(rectOld.right) - rectOld.left);
    const int nHeight = ClampCoordinate(static_cast<long long>(rectOld.bottom) - rectOld.top);
    pObject->m_rect = CRect(nLeft, nTop, nLeft + nWidth, nTop + nHeight);
    pObject->RememberLayout();
    if (IsRedrawEnabled()) {
        if (bRedraw)
            RedrawActiveRect(UnionOf(rectOld, pObject->m_rect));
        // A plug-in's window stays where the plug-in put it.
        if (nKind != kKindPlugin)
            PlaceControl(pObject);
    }
    return kStatusSuccess;
}

int SetObjectSize(const char* pszName, int nKind, int nWidth, int nHeight, bool bRedraw)
{
    CKivoraBaseObject* pObject = FindObject(pszName, nKind);
    if (pObject == nullptr)
        return kStatusObjectNotFound;
    const CRect rectOld = pObject->m_rect;
    if (rectOld.Width() == nWidth && rectOld.Height() == nHeight)
        return kStatusSuccess;
    pObject->m_rect.right = ClampCoordinate(rectOld.left) + ClampCoordinate(nWidth);
    pObject->m_rect.bottom = ClampCoordinate(rectOld.top) + ClampCoordinate(nHeight);
    pObject->RememberLayout();
    if (IsRedrawEnabled()) {
        // An image's prepared pictures have the old size; the next paint prepares them again.
        if (nKind == kKindImage)
            static_cast<CKivoraImageObject*>(pObject)->ReleaseImages();
        PlaceControl(pObject);
        if (bRedraw)
            RedrawActiveRect(UnionOf(rectOld, pObject->m_rect));
    }
    return kStatusSuccess;
}

int SetObjectVisible(const char* pszName, int nKind, bool bVisible, bool bRedraw)
{
    CKivoraBaseObject* pObject = FindObject(pszName, nKind);
    if (pObject == nullptr)
        return kStatusObjectNotFound;
    if ((pObject->m_nVisible != 0) == bVisible)
        return kStatusSuccess;
    pObject->m_nVisible = bVisible ? 1 : 0;
    if (IsRedrawEnabled()) {
        if (CWnd* pWnd = LiveControl(pObject))
            pWnd->ShowWindow(bVisible ? SW_SHOW : SW_HIDE);
        if (bRedraw)
            RedrawActiveRect(pObject->m_rect);
    }
    return kStatusSuccess;
}

int SetObjectEnabled(const char* pszName, int nKind, bool bEnabled, bool bRedraw)
{
    CKivoraBaseObject* pObject = FindObject(pszName, nKind);
    if (pObject == nullptr)
        return kStatusObjectNotFound;
    if ((pObject->m_nEnabled != 0) == bEnabled)
        return kStatusSuccess;
    pObject->m_nDrawState = bEnabled ? EnabledDrawState(pObject->m_nDrawState) : DisabledDrawState(pObject->m_nDrawState);
    pObject->m_nEnabled = bEnabled ? 1 : 0;
    if (IsRedrawEnabled()) {
        if (CWnd* pWnd = LiveControl(pObject)) {
            ::EnableWindow(pWnd->GetSafeHwnd(), bEnabled ? TRUE : FALSE);
            // A disabled hosted control must not keep the keyboard.
            if (!bEnabled && (nKind == kKindFlash || nKind == kKindWeb) && g_pRuntimeView != nullptr)
                g_pRuntimeView->SetFocus();
        }
        if (bRedraw)
            RedrawActiveRect(pObject->m_rect);
    }
    return kStatusSuccess;
}

int IsObjectVisible(const char* pszName, int nKind, bool& bVisible)
{
    const CKivoraBaseObject* pObject = FindObject(pszName, nKind);
    bVisible = pObject != nullptr && pObject->m_nVisible != 0;
    return pObject != nullptr ? kStatusSuccess : kStatusObjectNotFound;
}

int IsObjectEnabled(const char* pszName, int nKind, bool& bEnabled)
{
    const CKivoraBaseObject* pObject = FindObject(pszName, nKind);
    bEnabled = pObject != nullptr && pObject->m_nEnabled != 0;
    return pObject != nullptr ? kStatusSuccess : kStatusObjectNotFound;
}

int GetObjectText(const char* pszName, int nKind, CString& strText)
{
    strText.Empty();
    CKivoraBaseObject* pObject = FindObject(pszName, nKind);
    if (pObject == nullptr)
        return kStatusObjectNotFound;
    switch (nKind) {
    case kKindButton:
        strText = static_cast<CKivoraButtonObject*>(pObject)->m_strText;
        break;
    case kKindLabel:
        strText = static_cast<CKivoraTextObject*>(pObject)->m_strText;
        break;
    case kKindParagraph:
        strText = static_cast<CKivoraParagraphObject*>(pObject)->m_strText;
        break;
    case kKindInput:
        strText = static_cast<CKivoraEditFieldObject*>(pObject)->m_strText;
        break;
    case kKindProgress:
        strText = static_cast<CKivoraProgressObject*>(pObject)->m_strText;
        break;
    case kKindRadioButton:
        strText = static_cast<CKivoraRadioButtonObject*>(pObject)->m_strText;
        break;
    case kKindComboBox:
    case kKindRichText:
        if (CWnd* pWnd = LiveControl(pObject))
            strText = pWnd->GetWindowText();
        break;
    default:
        break;
    }
    return kStatusSuccess;
}

CPoint GetViewPageOffset()
{
    return g_pRuntimeView != nullptr ? g_pRuntimeView->GetPageOffset() : CPoint(0, 0);
}

void RedrawActiveRect(const CRect& rect)
{
    // The window scripts draw on: the innermost open dialog's canvas, else the page view.
    CWnd* pWnd = GetTopPageDialogWnd();
    if (pWnd == nullptr)
        pWnd = g_pRuntimeView;
    if (pWnd == nullptr || !pWnd->IsWindow())
        return;
    const RECT area = ToRECT(rect);
    ::RedrawWindow(pWnd->GetSafeHwnd(), &area, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

CString GetActiveContainerName()
{
    if (CPageDialogWnd* pCanvas = GetTopPageDialogWnd())
        return pCanvas->GetActiveDefinitionName();
    const CKivoraMenuPage* pPage = g_pRuntimeDoc != nullptr ? g_pRuntimeDoc->GetCurrentPage() : nullptr;
    return pPage != nullptr ? pPage->m_strPageName : CString();
}

void DoAutoTab(bool bForward)
{
    if (g_pRuntimeDoc == nullptr || g_pRuntimeDoc->GetCurrentPage() == nullptr || !g_pRuntimeDoc->IsAutoTabOrder())
        return;
    const HWND hFocus = ::GetFocus();
    // Project dialogs move their own focus.
    if (hFocus != nullptr && GetPageDialogStack().HoldsWindow(::GetParent(hFocus)))
        return;
    const CKivoraMenuPage& page = *g_pRuntimeDoc->GetCurrentPage();
    if (page.GetMaxTabOrder() < 0)
        return;

    const auto canTake = [](const CKivoraBaseObject& object) {
        return object.m_nVisible && object.m_nEnabled && IsFocusableKind(object.m_nKind) &&
               LiveControl(const_cast<CKivoraBaseObject*>(&object)) != nullptr;
    };
    std::optional<int> nCurrent;
    for (POSITION pos = page.m_ObjectList.GetHeadPosition(); pos && hFocus != nullptr;) {
        auto* pObject = static_cast<CKivoraBaseObject*>(page.m_ObjectList.GetNext(pos));
        if (pObject->m_nTabOrder != -1 && canTake(*pObject) && LiveControl(pObject)->GetSafeHwnd() == hFocus) {
            nCurrent = pObject->m_nTabOrder;
            break;
        }
    }
    if (CKivoraBaseObject* pTarget = page.FindTabTarget(bForward, nCurrent, canTake))
        LiveControl(pTarget)->SetFocus();
}

int SimulateMouseMove()
{
    if (g_pRuntimeView == nullptr || !g_pRuntimeView->IsWindow())
        return 0;
    POINT point{};
    if (!::GetCursorPos(&point) || !::ScreenToClient(g_pRuntimeView->GetSafeHwnd(), &point))
        return 0;
    g_pRuntimeView->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(point.x, point.y));
    return 1;
}

int ClampCoordinate(long long nValue)
{
    constexpr long long kCoordinateLimit = 1 << 26;
    return static_cast<int>(std::clamp(nValue, -kCoordinateLimit, kCoordinateLimit));
}
