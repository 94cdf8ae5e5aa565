/*
 * Finds the page objects a Lua script names and changes their position, size, visibility and
 * enabled state. It keeps each object's rectangle and flags, its control window and the host's
 * repaint in step. The caller's container comes from the script's owner: an open dialog, the
 * current page, or the topmost page dialog; an object is found there by exact kind and name. Each
 * change updates the object's fields first and touches windows and repaints only while its
 * container allows redraw. The Set functions return the not-found status when no object matches,
 * and success otherwise.
 */
#include "core/ObjectServices.h"

#include <windows.h>

#include <algorithm>

#include "core/PageDialogStack.h"
#include "core/PageDialogWnd.h"
#include "core/RuntimeDoc.h"
#include "core/ScriptBinding.h"
#include "objects/BaseObject.h"
#include "objects/ButtonObject.h"
#include "objects/CheckBoxObject.h"
#include "objects/EditFieldObject.h"
#include "objects/ImageObject.h"
#include "objects/MenuDialog.h"
#include "objects/ObjectPlay_win.h"
#include "objects/ParagraphObject.h"
#include "objects/ProgressObject.h"
#include "objects/RadioButtonObject.h"
#include "objects/TextObject.h"
#include "objects/VideoObject.h"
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

// Returns the object's control window only when it exists as a real window, so callers can use it
// without checking again.
CWnd* LiveControl(CKivoraBaseObject* pObject)
{
    CWnd* pWnd = GetObjectControlWnd(pObject);
    return pWnd != nullptr && pWnd->IsWindow() ? pWnd : nullptr;
}

// Gives the smallest rectangle covering both, used to repaint the old and new places in one call;
// for example, (0,0,10,10) and (5,5,20,20) give (0,0,20,20).
CRect UnionOf(const CRect& a, const CRect& b)
{
    return CRect(std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                 std::max(a.bottom, b.bottom));
}

// Moves the object's control window where the object's rectangle places it, when it stands
// elsewhere.
void PlaceControl(CKivoraBaseObject& object)
{
    if (CWnd* pWnd = LiveControl(&object)) {
        const CRect rect = object.GetControlRect();
        // Moves the window only when its rectangle in the parent differs from the object's control
        // rectangle.
        if (WindowRectInParent(*pWnd) != rect)
            pWnd->MoveWindow(rect.left, rect.top, rect.Width(), rect.Height());
    }
}

// Runs the operation on the object of the caller's container; 1100 when there is none.
template <class Operation>
int OnFoundObject(lua_State* L, const char* pszName, int nKind, Operation operation)
{
    // Looks for the object in the caller's container by name and kind; the operation does not run
    // when nothing matches.
    CKivoraBaseObject* pObject = FindObject(L, pszName, nKind);
    if (pObject == nullptr)
        return kStatusObjectNotFound;
    operation(*pObject);
    return kStatusSuccess;
}

}  // namespace

bool IsObjectRedrawEnabled(const CKivoraBaseObject& object)
{
    // With no container, or with host redraw off, the object's fields still change but no window
    // work or repaint happens.
    return object.GetContainer() != nullptr && object.GetContainer()->IsHostRedrawEnabled();
}

bool IsObjectShown(const CKivoraBaseObject& object)
{
    // An object counts as shown only when its container has a host window.
    return object.GetContainer() != nullptr && object.GetContainer()->GetHostWnd() != nullptr;
}

void RedrawObjectRect(const CKivoraBaseObject& object, const CRect& rect)
{
    if (object.GetContainer() != nullptr)
        object.GetContainer()->RedrawRect(rect);
}

CKivoraBaseObject* FindObjectInList(const CObList& objects, const char* pszName, int nKind)
{
    for (POSITION pos = objects.GetHeadPosition(); pos;) {
        auto* pObject = static_cast<CKivoraBaseObject*>(objects.GetNext(pos));
        // The first object with both the kind and the exact name wins; null entries are skipped.
        if (pObject != nullptr && pObject->m_nKind == nKind && pObject->m_strObjectName == pszName)
            return pObject;
    }
    return nullptr;
}

CKivoraMenuPage* GetCallerContainer(lua_State* L)
{
    CRuntimeDoc* pDoc = GetRuntimeDoc(L);
    if (pDoc == nullptr)
        return nullptr;
    const CScriptOwner& owner = pDoc->GetEngine().GetScriptOwner();
    switch (owner.kind) {
    case CScriptOwner::Kind::Container:
        // A dialog's script works on its own dialog while it is open and finds nothing after it
        // closed; a page's works on the current page.
        if (CPageDialogWnd* pCanvas = GetPageDialogStack().FindShowing(owner.pContainer))
            return pCanvas->GetActiveDefinition();
        // A caller container that is not showing gives null when its type is 2, so nothing is
        // found; otherwise the current page is used.
        return owner.pContainer != nullptr && owner.pContainer->GetContainerType() == 2 ? nullptr : pDoc->GetCurrentPage();
    case CScriptOwner::Kind::Project:
        return pDoc->GetCurrentPage();
    case CScriptOwner::Kind::None:
        break;
    }
    // With no owner, the active container is used: the topmost page dialog if there is one, else
    // the current page.
    return GetActiveObjectContainer(*pDoc);
}

CKivoraBaseObject* FindObject(lua_State* L, const char* pszName, int nKind)
{
    // A null name finds nothing, without looking up a container.
    const CKivoraMenuPage* pContainer = pszName != nullptr ? GetCallerContainer(L) : nullptr;
    return pContainer != nullptr ? FindObjectInList(pContainer->m_ObjectList, pszName, nKind) : nullptr;
}

CKivoraMenuPage* GetActiveObjectContainer(const CRuntimeDoc& doc)
{
    if (CPageDialogWnd* pCanvas = GetTopPageDialogWnd())
        return pCanvas->GetActiveDefinition();
    return doc.GetCurrentPage();
}

CString GetActiveContainerName(const CRuntimeDoc& doc)
{
    const CKivoraMenuPage* pContainer = GetActiveObjectContainer(doc);
    return pContainer != nullptr ? pContainer->m_strPageName : CString();
}

CWnd* GetObjectControlWnd(CKivoraBaseObject* pObject)
{
    // Only kinds in the windowed set, plus plug-ins, have a control window; any other kind gives
    // null.
    if (pObject == nullptr || !(g_WindowedKinds.Contains(pObject->m_nKind) || pObject->m_nKind == kKindPlugin))
        return nullptr;
    return pObject->GetWnd(true);
}

void MoveObject(CKivoraBaseObject& object, int x, int y, bool bRedraw)
{
    const CRect rectOld = object.m_rect;
    const CPoint offset = GetObjectPageOffset(object);
    // x and y are relative to the page offset, which is added in 64-bit arithmetic before
    // clamping, so the addition cannot overflow int. Example: x 10, y 20, offset (100, 50) and old
    // rect (20, 30, 120, 90) give the new rect (110, 70, 210, 130), keeping width 100 and height
    // 60.
    const int nLeft = ClampCoordinate(static_cast<long long>(x) + offset.x);
    const int nTop = ClampCoordinate(static_cast<long long>(y) + offset.y);
    const int nWidth = ClampCoordinate(static_cast<long long>(rectOld.right) - rectOld.left);
    const int nHeight = ClampCoordinate(static_cast<long long>(rectOld.bottom) - rectOld.top);
    object.m_rect = CRect(nLeft, nTop, nLeft + nWidth, nTop + nHeight);
    // The new layout is remembered even when redraw is off, before the early return.
    object.RememberLayout();
    if (!IsObjectRedrawEnabled(object))
        return;
    // An object that stays where it was needs no repaint.
    if (bRedraw && object.m_rect != rectOld)
        RedrawObjectRect(object, UnionOf(rectOld, object.m_rect));
    // A plug-in's window stays where the plug-in put it.
    if (object.m_nKind != kKindPlugin)
        PlaceControl(object);
}

void ResizeObject(CKivoraBaseObject& object, int nWidth, int nHeight, bool bRedraw)
{
    const CRect rectOld = object.m_rect;
    // A call with the current size does nothing, not even remembering the layout.
    if (rectOld.Width() == nWidth && rectOld.Height() == nHeight)
        return;
    // The left and top edges stay put; only right and bottom move, each computed from clamped
    // parts.
    object.m_rect.right = ClampCoordinate(rectOld.left) + ClampCoordinate(nWidth);
    object.m_rect.bottom = ClampCoordinate(rectOld.top) + ClampCoordinate(nHeight);
    object.RememberLayout();
    if (!IsObjectRedrawEnabled(object))
        return;
    // Label font fitting, image release, control placement and the video shape all run only when
    // redraw is on. With redraw off, only the rectangle and the remembered layout change.
    if (object.m_nKind == kKindLabel)
        static_cast<CKivoraTextObject&>(object).FitFontToRect();
    // An image's prepared pictures have the old size; the next paint prepares them again.
    if (object.m_nKind == kKindImage)
        static_cast<CKivoraImageObject&>(object).ReleaseImages();
    PlaceControl(object);
    // A shaped player window takes the shape cut at the new size.
    if (object.m_nKind == kKindVideo) {
        auto& video = static_cast<CKivoraVideoObject&>(object);
        if (video.m_nApplyCustomMask && video.GetPlayer() != nullptr)
            video.UpdateWindowShape();
    }
    if (bRedraw)
        RedrawObjectRect(object, UnionOf(rectOld, object.m_rect));
}

void ShowObject(CKivoraBaseObject& object, bool bVisible, bool bRedraw)
{
    // Compares as booleans, so any non-zero visible value counts as shown and a repeated call does
    // nothing.
    if ((object.m_nVisible != 0) == bVisible)
        return;
    object.m_nVisible = bVisible ? 1 : 0;
    if (!IsObjectRedrawEnabled(object))
        return;
    if (CWnd* pWnd = LiveControl(&object))
        pWnd->ShowWindow(bVisible ? SW_SHOW : SW_HIDE);
    if (bRedraw)
        RedrawObjectRect(object, object.m_rect);
}

void EnableObject(CKivoraBaseObject& object, bool bEnabled, bool bRedraw)
{
    if ((object.m_nEnabled != 0) == bEnabled)
        return;
    // The draw state is switched together with the flag; both helpers take the current draw state
    // as input.
    object.m_nDrawState = bEnabled ? EnabledDrawState(object.m_nDrawState) : DisabledDrawState(object.m_nDrawState);
    object.m_nEnabled = bEnabled ? 1 : 0;
    if (!IsObjectRedrawEnabled(object))
        return;
    if (CWnd* pWnd = LiveControl(&object)) {
        ::EnableWindow(pWnd->GetSafeHwnd(), bEnabled ? TRUE : FALSE);
        // A disabled hosted control must not keep the keyboard: it goes to the host window.
        if (!bEnabled && (object.m_nKind == kKindFlash || object.m_nKind == kKindWeb)) {
            if (CWnd* pHostWnd = object.GetContainer()->GetHostWnd())
                pHostWnd->SetFocus();
        }
    }
    if (bRedraw)
        RedrawObjectRect(object, object.m_rect);
}

CPoint GetObjectPageOffset(const CKivoraBaseObject& object)
{
    return object.GetContainer() != nullptr ? object.GetContainer()->GetPageOffset() : CPoint(0, 0);
}

CString GetObjectText(CKivoraBaseObject& object)
{
    // Text kinds return their stored text. Combo boxes and rich text read their control window's
    // current text, which is empty when no live window exists; any other kind gives an empty
    // string.
    switch (object.m_nKind) {
    case kKindButton:
        return static_cast<CKivoraButtonObject&>(object).m_strText;
    case kKindLabel:
        return static_cast<CKivoraTextObject&>(object).m_strText;
    case kKindParagraph:
        return static_cast<CKivoraParagraphObject&>(object).m_strText;
    case kKindInput:
        return static_cast<CKivoraEditFieldObject&>(object).m_strText;
    case kKindProgress:
        return static_cast<CKivoraProgressObject&>(object).m_strText;
    case kKindRadioButton:
        return static_cast<CKivoraRadioButtonObject&>(object).m_strText;
    case kKindCheckBox:
        return static_cast<CKivoraCheckBoxObject&>(object).m_strText;
    case kKindComboBox:
    case kKindRichText:
        if (CWnd* pWnd = LiveControl(&object))
            return pWnd->GetWindowText();
        return CString();
    default:
        return CString();
    }
}

int SetObjectPos(lua_State* L, const char* pszName, int nKind, int x, int y, bool bRedraw)
{
    // Coordinates are passed as given; MoveObject adds the container's page offset.
    return OnFoundObject(L, pszName, nKind, [&](CKivoraBaseObject& object) { MoveObject(object, x, y, bRedraw); });
}

int SetObjectSize(lua_State* L, const char* pszName, int nKind, int nWidth, int nHeight, bool bRedraw)
{
    return OnFoundObject(L, pszName, nKind,
                         [&](CKivoraBaseObject& object) { ResizeObject(object, nWidth, nHeight, bRedraw); });
}

int SetObjectVisible(lua_State* L, const char* pszName, int nKind, bool bVisible, bool bRedraw)
{
    return OnFoundObject(L, pszName, nKind,
                         [&](CKivoraBaseObject& object) { ShowObject(object, bVisible, bRedraw); });
}

int SetObjectEnabled(lua_State* L, const char* pszName, int nKind, bool bEnabled, bool bRedraw)
{
    return OnFoundObject(L, pszName, nKind,
                         [&](CKivoraBaseObject& object) { EnableObject(object, bEnabled, bRedraw); });
}

void DoAutoTab(CRuntimeDoc& doc, bool bForward)
{
    CKivoraMenuPage* pPage = doc.GetCurrentPage();
    // Nothing happens without a current page, or when the document does not use automatic tab
    // order.
    if (pPage == nullptr || !doc.IsAutoTabOrder())
        return;
    // Project dialogs move their own focus.
    const HWND hFocus = ::GetFocus();
    // When the focused window's parent is held by the page dialog stack, that dialog handles its
    // own tabbing.
    if (hFocus != nullptr && GetPageDialogStack().HoldsWindow(::GetParent(hFocus)))
        return;
    // The page moves the focus to the next or previous object whose kind passes IsFocusableKind.
    pPage->TabToNextObject(bForward, IsFocusableKind);
}
