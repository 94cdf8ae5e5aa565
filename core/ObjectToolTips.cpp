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
    auto* pCtrl = new CMFCToolTipCtrl;
    pCtrl->SetParams(&params);
    m_pCtrl = pCtrl;
    if (!pCtrl->Create(pOwner, &m_pCtrl)) {
        delete pCtrl;
        m_pCtrl = nullptr;
        return;
    }
    m_pCtrl->Activate(TRUE);
}

void CObjectToolTips::Rebuild(CWnd* pOwner, const CKivoraMenuPage* pContainer)
{
    if (m_pCtrl == nullptr)
        return;
    // Every tool registered here goes, the windows of the last page's controls included; they are
    // all known, so no search of the control's list is needed.
    for (const Tool& tool : m_tools) {
        TOOLINFOA info{};
        info.cbSize = sizeof info;
        info.hwnd = tool.hWnd;
        info.uId = tool.nId;
        m_pCtrl->SendMessage(TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&info));
    }
    m_tools.clear();
    m_nLastToolId = 0;
    if (pContainer != nullptr) {
        for (POSITION pos = pContainer->m_ObjectList.GetHeadPosition(); pos != nullptr;) {
            auto* pObject = static_cast<CKivoraBaseObject*>(pContainer->m_ObjectList.GetNext(pos));
            pObject->m_nTooltipID = -1;
            const int nId = ++m_nLastToolId;
            // A plug-in object takes part only when its plug-in object (made first) wants tool tips.
            if (pObject->m_nKind == kKindPlugin) {
                auto* pPlugin = dynamic_cast<CKivoraPluginObject*>(pObject);
                if (pPlugin == nullptr || !pPlugin->WantsTooltip())
                    continue;
            }
            RegisterObject(pOwner, *pObject, nId);
        }
    }
    m_pCtrl->Activate(TRUE);
}

void CObjectToolTips::AddObject(CWnd* pOwner, CKivoraBaseObject& object)
{
    if (m_pCtrl == nullptr || !m_pCtrl->IsWindow())
        return;
    RegisterObject(pOwner, object, ++m_nLastToolId);
}

void CObjectToolTips::RegisterObject(CWnd* pOwner, CKivoraBaseObject& object, int nId)
{
    bool bAdded = false;
    if (CWnd* pControl = object.GetWnd(false)) {
        bAdded = AddTool(pControl, nullptr, 0);
    } else {
        const RECT rect = ToRECT(object.m_rect);
        bAdded = AddTool(pOwner, &rect, static_cast<UINT_PTR>(nId));
    }
    if (bAdded) {
        object.m_nTooltipID = nId;
        object.m_rcToolRect = object.m_rect;
    }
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
