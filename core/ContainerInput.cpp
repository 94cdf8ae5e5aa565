/*
 * Helpers that the page view and the dialog canvases share for wheel, mouse-leave and key input
 * over a container's object list. A wheel event first finds the topmost visible, enabled paragraph
 * under the point and scrolls it one line, while MouseWheelPrefix builds the script locals for the
 * wheel event. A key-down goes first to the Web object whose browser window holds the target
 * window.
 */
#include "core/ContainerInput.h"

#include "objects/BaseObject.h"
#include "objects/MenuPage.h"
#include "objects/ParagraphObject.h"
#include "objects/WebObject.h"
#include "platform/classlib/wintypes.h"

std::vector<CKivoraBaseObject*> TopmostFirst(const CKivoraMenuPage& container)
{
    std::vector<CKivoraBaseObject*> objects;
    // Walking from the tail with GetPrev fills the vector topmost first; the vector is a snapshot,
    // so later changes to the list do not reach it.
    for (POSITION pos = container.m_ObjectList.GetTailPosition(); pos != nullptr;)
        objects.push_back(static_cast<CKivoraBaseObject*>(container.m_ObjectList.GetPrev(pos)));
    return objects;
}

CKivoraParagraphObject* AsShownParagraph(CKivoraBaseObject* pObject)
{
    if (pObject == nullptr || pObject->m_nKind != kKindParagraph || !pObject->m_nVisible || !pObject->m_nEnabled)
        return nullptr;
    return static_cast<CKivoraParagraphObject*>(pObject);
}

void ScrollParagraphAt(HWND hWnd, const CKivoraMenuPage& container, CPoint point, short zDelta)
{
    for (CKivoraBaseObject* pObject : TopmostFirst(container)) {
        CKivoraParagraphObject* pParagraph = AsShownParagraph(pObject);
        if (pParagraph == nullptr || !pParagraph->m_rect.PtInRect(point))
            continue;
        // Only the sign of the delta counts: any non-negative delta, 0 included, moves up one
        // line, a negative one moves down one line, whatever its size.
        pParagraph->SetScrollPos(true, pParagraph->GetScrollPos(true) + (zDelta >= 0 ? -1 : 1));
        const RECT rect = ToRECT(pParagraph->m_rect);
        ::InvalidateRect(hWnd, &rect, TRUE);
        // Only the first hit scrolls; paragraphs beneath it are left alone.
        return;
    }
}

CEventPrefix MouseWheelPrefix(UINT nFlags, short zDelta, CPoint point, const CString& strName)
{
    return CEventPrefix("local e_Flags = {};e_Flags.ctrl=%s;e_Flags.shift=%s;e_Flags.LButton=%s;e_Flags.MButton=%s;"
                        "e_Flags.RButton=%s;local e_Delta = %d; local e_X = %d; local e_Y = %d;local this=\"%s\";",
                        {(nFlags & MK_CONTROL) != 0, (nFlags & MK_SHIFT) != 0, (nFlags & MK_LBUTTON) != 0,
                         (nFlags & MK_MBUTTON) != 0, (nFlags & MK_RBUTTON) != 0, zDelta, point.x, point.y, strName});
}

CKivoraWebObject* FindBrowserHolding(const CKivoraMenuPage& container, HWND hWnd)
{
    for (POSITION pos = container.m_ObjectList.GetHeadPosition(); pos != nullptr;) {
        auto* pObject = static_cast<CKivoraBaseObject*>(container.m_ObjectList.GetNext(pos));
        if (pObject->m_nKind != kKindWeb)
            continue;
        // The kind field is checked first, and dynamic_cast then skips any object of that kind
        // that is not a Web object.
        auto* pWeb = dynamic_cast<CKivoraWebObject*>(pObject);
        if (pWeb != nullptr && pWeb->HoldsWindow(hWnd))
            return pWeb;
    }
    return nullptr;
}

bool IsMouseOutside(HWND hWnd)
{
    POINT cursor{};
    // When the cursor position can't be read, the mouse counts as outside.
    if (!::GetCursorPos(&cursor))
        return true;
    const HWND hUnder = ::WindowFromPoint(cursor);
    return hUnder != hWnd && !::IsChild(hWnd, hUnder);
}

bool OfferKeyToBrowser(const CKivoraMenuPage& container, MSG* pMsg)
{
    if (pMsg->message != WM_KEYDOWN)
        return false;
    CKivoraWebObject* pWeb = FindBrowserHolding(container, pMsg->hwnd);
    return pWeb != nullptr && pWeb->TranslateKey(pMsg);
}
