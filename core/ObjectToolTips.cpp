/*
 * Keeps at most one tool-tip tool, for the object under the mouse. Create only records the owner
 * and style, and MakeCtrl builds the control lazily on the first hover over an object that takes a
 * tool. NoteHover swaps the tool as the mouse moves, and every swap goes through DropTool, which
 * resets the previous object's m_nTooltipID to -1. The text is requested through
 * LPSTR_TEXTCALLBACKA, so the owner passes the control's notices to IsTextRequest and
 * AnswerTextRequest, which hand out pointers into member buffers. DropTool writes through
 * m_pToolObject, so Forget has to run before that object goes away.
 */
#include "core/ObjectToolTips.h"

#include <commctrl.h>

#include <iterator>

#include "controls/MFCToolTipCtrl.h"
#include "core/TooltipText.h"
#include "objects/BaseObject.h"
#include "objects/PluginObject.h"
#include "platform/classlib/tooltip.h"
#include "platform/classlib/wintypes.h"

void CObjectToolTips::Create(CWnd* pOwner, const CMFCToolTipInfo& params)
{
    // Once a control exists, a second Create keeps the first owner and parameters.
    if (m_pCtrl != nullptr)
        return;
    m_pOwner = pOwner;
    m_params = params;
}

bool CObjectToolTips::MakeCtrl()
{
    // With a control already held, the answer is whether its window still exists; no second
    // control is made here.
    if (m_pCtrl != nullptr)
        return m_pCtrl->IsWindow();
    if (m_pOwner == nullptr || !m_pOwner->IsWindow())
        return false;
    DropTool();  // it went with the last control's window
    auto* pCtrl = new CMFCToolTipCtrl;
    pCtrl->SetParams(&m_params);
    m_pCtrl = pCtrl;
    // m_pCtrl is set before Create, which receives its address; on failure the object is deleted
    // and the pointer cleared, so a later hover tries again.
    if (!pCtrl->Create(m_pOwner, &m_pCtrl)) {
        delete pCtrl;
        m_pCtrl = nullptr;
        return false;
    }
    m_pCtrl->Activate(TRUE);
    return true;
}

void CObjectToolTips::Reset()
{
    DropTool();
    if (m_pCtrl != nullptr)
        m_pCtrl->Activate(TRUE);
}

void CObjectToolTips::AddObject(CKivoraBaseObject& object)
{
    // The ID is cleared first, so a new object never carries a stale ID even when the mouse is
    // elsewhere.
    object.m_nTooltipID = -1;
    if (m_pOwner == nullptr || !m_pOwner->IsWindow())
        return;
    POINT cursor{};
    if (!::GetCursorPos(&cursor))
        return;
    const HWND hOwner = m_pOwner->GetSafeHwnd();
    const HWND hAt = ::WindowFromPoint(cursor);
    // The point is tested only when the cursor is over the owner or one of its descendants;
    // otherwise another window covers it.
    if (hAt != hOwner && !::IsChild(hOwner, hAt))
        return;
    ::ScreenToClient(hOwner, &cursor);
    const CPoint point(cursor.x, cursor.y);
    if (object.HitTest(point, m_pOwner))
        NoteHover(&object, point);
}

void CObjectToolTips::NoteHover(CKivoraBaseObject* pObject, CPoint point)
{
    if (pObject == nullptr || !TakesTool(*pObject)) {
        DropTool();
        return;
    }
    CWnd* pControl = pObject->GetWnd(true);
    const HWND hControl = pControl != nullptr ? pControl->GetSafeHwnd() : nullptr;
    // Further moves over the same object keep the tool; a different control window for the object
    // forces a new registration.
    if (pObject == m_pToolObject && hControl == m_hToolWnd && m_pCtrl != nullptr)
        return;  // the tool is the object's already
    if (!MakeCtrl())
        return;
    DropTool();
    // A windowed object's tool is its whole control window, a windowless one's its rectangle.
    const int nId = ++m_nLastToolId;
    CWnd* pToolWnd = pControl != nullptr ? pControl : m_pOwner;
    const UINT_PTR nToolId = pControl != nullptr ? 0 : static_cast<UINT_PTR>(nId);
    const RECT rect = ToRECT(pObject->m_rect);
    if (!m_pCtrl->AddTool(pToolWnd, LPSTR_TEXTCALLBACKA, pControl != nullptr ? nullptr : &rect, nToolId))
        return;
    TOOLINFOA info;
    // The record is read back from the control, so DropTool later deletes exactly that tool.
    m_pCtrl->FillToolInfo(info, pToolWnd, nToolId);
    m_tool = {info.hwnd, info.uId};
    m_pToolObject = pObject;
    m_hToolWnd = hControl;
    pObject->m_nTooltipID = nId;
    pObject->m_rcToolRect = pObject->m_rect;

    // The control saw this move before the tool was there: it sees it again, on the tool's window.
    MSG msg{};
    msg.message = WM_MOUSEMOVE;
    msg.hwnd = m_pOwner->GetSafeHwnd();
    POINT at = ToPOINT(point);
    // For a windowed tool the point is mapped from owner to control coordinates, e.g. owner point
    // (120, 40) over a control at (100, 30) becomes (20, 10).
    if (hControl != nullptr) {
        ::MapWindowPoints(msg.hwnd, hControl, &at, 1);
        msg.hwnd = hControl;
    }
    msg.lParam = MAKELPARAM(at.x, at.y);
    msg.time = ::GetMessageTime();
    ::GetCursorPos(&msg.pt);
    m_pCtrl->RelayEvent(&msg);
}

void CObjectToolTips::Forget(const CKivoraBaseObject& object)
{
    if (&object == m_pToolObject)
        DropTool();
}

void CObjectToolTips::DropTool()
{
    if (m_pToolObject == nullptr)
        return;
    // Once the control's window is gone the tool went with it, and only the object's state is
    // cleared.
    if (m_pCtrl != nullptr && m_pCtrl->IsWindow()) {
        TOOLINFOA info{};
        info.cbSize = sizeof info;
        info.hwnd = m_tool.hWnd;
        info.uId = m_tool.nId;
        m_pCtrl->SendMessage(TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&info));
    }
    m_pToolObject->m_nTooltipID = -1;
    m_pToolObject = nullptr;
    m_hToolWnd = nullptr;
    m_tool = {};
}

bool CObjectToolTips::TakesTool(CKivoraBaseObject& object)
{
    if (object.m_strTooltipText.IsEmpty())
        return false;
    // A plug-in object takes part only when its plug-in object (made first) wants tool tips.
    if (object.m_nKind == kKindPlugin) {
        auto* pPlugin = dynamic_cast<CKivoraPluginObject*>(&object);
        return pPlugin != nullptr && pPlugin->WantsTooltip();
    }
    return true;
}

bool CObjectToolTips::IsTextRequest(const NMHDR* pHeader) const
{
    // Both ANSI and wide requests count, since the control may ask in either form.
    return pHeader != nullptr && m_pCtrl != nullptr && pHeader->hwndFrom == m_pCtrl->GetSafeHwnd() &&
           (pHeader->code == TTN_NEEDTEXTA || pHeader->code == TTN_NEEDTEXTW);
}

LRESULT CObjectToolTips::AnswerTextRequest(NMHDR* pHeader, int nStyle, const CString& strText)
{
    const TooltipTextParts parts = SplitTooltipText(nStyle, strText);
    // Style 0 leaves the control's title as it was.
    if (nStyle != 0)
        m_pCtrl->SetTitle(parts.strTitle);
    // The control draws the label alone, or the title as the label over the text.
    if (auto* pDrawn = static_cast<CMFCToolTipCtrl*>(m_pCtrl)) {
        if (parts.strTitle.IsEmpty())
            pDrawn->SetTexts(parts.strText, CString());
        else
            pDrawn->SetTexts(parts.strTitle, parts.strText);
    }
    // The buffers are cleared first, so an empty text answers with empty strings instead of the
    // previous tip.
    m_szText[0] = '\0';
    m_wszText[0] = L'\0';
    if (!parts.strText.IsEmpty()) {
        // The copy truncates to 259 characters plus the terminator; the wide text is converted
        // from that copy, and its last element is forced to zero in case the conversion fills the
        // buffer.
        lstrcpynA(m_szText, parts.strText, static_cast<int>(std::size(m_szText)));
        ::MultiByteToWideChar(CP_ACP, 0, m_szText, -1, m_wszText, static_cast<int>(std::size(m_wszText)));
        m_wszText[std::size(m_wszText) - 1] = L'\0';
    }
    // The pointer stays valid after the return because the buffers are members.
    if (pHeader->code == TTN_NEEDTEXTW)
        reinterpret_cast<NMTTDISPINFOW*>(pHeader)->lpszText = m_wszText;
    else
        reinterpret_cast<NMTTDISPINFOA*>(pHeader)->lpszText = m_szText;
    return 0;
}
