#include "core/ObjectToolTips.h"

#include <commctrl.h>

#include <iterator>

#include "controls/MFCToolTipCtrl.h"
#include "core/TooltipText.h"
#include "objects/BaseObject.h"
#include "objects/MenuPage.h"
#include "objects/PluginObject.h"
#include "platform/classlib/tooltip.h"
#include "platform/classlib/wintypes.h"

void CObjectToolTips::Create(CWnd* pOwner, const CMFCToolTipInfo& params)
{
    if (m_pCtrl != nullptr)
        return;
    m_tools.clear();  // they went with the last control's window
    m_pOwner = pOwner;
    m_params = params;
}

bool CObjectToolTips::MakeCtrl()
{
    if (m_pCtrl != nullptr)
        return m_pCtrl->IsWindow();
    if (m_pOwner == nullptr || !m_pOwner->IsWindow())
        return false;
    m_tools.clear();  // they went with the last control's window
    auto* pCtrl = new CMFCToolTipCtrl;
    pCtrl->SetParams(&m_params);
    m_pCtrl = pCtrl;
    if (!pCtrl->Create(m_pOwner, &m_pCtrl)) {
        delete pCtrl;
        m_pCtrl = nullptr;
        return false;
    }
    m_pCtrl->Activate(TRUE);
    return true;
}

void CObjectToolTips::Rebuild(const CKivoraMenuPage* pContainer)
{
    // Every tool registered here goes, the windows of the last page's controls included; they are
    // all known, so no search of the control's list is needed. The last registered goes first,
    // which the control removes without moving the others.
    if (m_pCtrl != nullptr) {
        for (auto it = m_tools.rbegin(); it != m_tools.rend(); ++it) {
            TOOLINFOA info{};
            info.cbSize = sizeof info;
            info.hwnd = it->hWnd;
            info.uId = it->nId;
            m_pCtrl->SendMessage(TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&info));
        }
    }
    m_tools.clear();
    m_nLastToolId = 0;
    if (pContainer != nullptr) {
        for (POSITION pos = pContainer->m_ObjectList.GetHeadPosition(); pos != nullptr;) {
            auto* pObject = static_cast<CKivoraBaseObject*>(pContainer->m_ObjectList.GetNext(pos));
            pObject->m_nTooltipID = -1;
            if (TakesTool(*pObject))
                RegisterObject(*pObject);
        }
    }
    if (m_pCtrl != nullptr)
        m_pCtrl->Activate(TRUE);
}

void CObjectToolTips::AddObject(CKivoraBaseObject& object)
{
    object.m_nTooltipID = -1;
    if (TakesTool(object))
        RegisterObject(object);
}

void CObjectToolTips::NoteHover(CKivoraBaseObject& object, CPoint point)
{
    if (object.m_nTooltipID != -1 || !TakesTool(object) || !RegisterObject(object))
        return;
    // The control saw this move before the object was a tool: it sees it again.
    MSG msg{};
    msg.message = WM_MOUSEMOVE;
    msg.hwnd = m_pOwner->GetSafeHwnd();
    POINT at = ToPOINT(point);
    if (CWnd* pControl = object.GetWnd(false)) {
        msg.hwnd = pControl->GetSafeHwnd();
        ::MapWindowPoints(m_pOwner->GetSafeHwnd(), msg.hwnd, &at, 1);
    }
    msg.lParam = MAKELPARAM(at.x, at.y);
    msg.time = ::GetMessageTime();
    ::GetCursorPos(&msg.pt);
    m_pCtrl->RelayEvent(&msg);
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

bool CObjectToolTips::RegisterObject(CKivoraBaseObject& object)
{
    if (!MakeCtrl())
        return false;
    const int nId = ++m_nLastToolId;
    bool bAdded = false;
    if (CWnd* pControl = object.GetWnd(false)) {
        bAdded = AddTool(pControl, nullptr, 0);
    } else {
        const RECT rect = ToRECT(object.m_rect);
        bAdded = AddTool(m_pOwner, &rect, static_cast<UINT_PTR>(nId));
    }
    if (bAdded) {
        object.m_nTooltipID = nId;
        object.m_rcToolRect = object.m_rect;
    }
    return bAdded;
}

bool CObjectToolTips::AddTool(CWnd* pWnd, const RECT* pRect, UINT_PTR nId)
{
    if (!m_pCtrl->AddTool(pWnd, LPSTR_TEXTCALLBACKA, pRect, nId))
        return false;
    TOOLINFOA info;
    m_pCtrl->FillToolInfo(info, pWnd, pRect != nullptr ? nId : 0);
    m_tools.push_back({info.hwnd, info.uId});
    return true;
}

bool CObjectToolTips::IsTextRequest(const NMHDR* pHeader) const
{
    return pHeader != nullptr && m_pCtrl != nullptr && pHeader->hwndFrom == m_pCtrl->GetSafeHwnd() &&
           (pHeader->code == TTN_NEEDTEXTA || pHeader->code == TTN_NEEDTEXTW);
}

LRESULT CObjectToolTips::AnswerTextRequest(NMHDR* pHeader, int nStyle, const CString& strText)
{
    const TooltipTextParts parts = SplitTooltipText(nStyle, strText);
    if (nStyle != 0)
        m_pCtrl->SetTitle(parts.strTitle);
    // The control draws the label alone, or the title as the label over the text.
    if (auto* pDrawn = static_cast<CMFCToolTipCtrl*>(m_pCtrl)) {
        if (parts.strTitle.IsEmpty())
            pDrawn->SetTexts(parts.strText, CString());
        else
            pDrawn->SetTexts(parts.strTitle, parts.strText);
    }
    m_szText[0] = '\0';
    m_wszText[0] = L'\0';
    if (!parts.strText.IsEmpty()) {
        lstrcpynA(m_szText, parts.strText, static_cast<int>(std::size(m_szText)));
        ::MultiByteToWideChar(CP_ACP, 0, m_szText, -1, m_wszText, static_cast<int>(std::size(m_wszText)));
        m_wszText[std::size(m_wszText) - 1] = L'\0';
    }
    if (pHeader->code == TTN_NEEDTEXTW)
        reinterpret_cast<NMTTDISPINFOW*>(pHeader)->lpszText = m_wszText;
    else
        reinterpret_cast<NMTTDISPINFOA*>(pHeader)->lpszText = m_szText;
    return 0;
}
