// The Input object's part in play: its edit window.
#include "objects/EditFieldObject.h"

#include <windows.h>

#include "controls/OXMaskedEditModel.h"
#include "objects/MenuPage.h"
#include "objects/QelEditField_win.h"

void CKivoraEditFieldObject::Draw(CWnd*, CDC*, CToolTipCtrl*, int)
{
    // A window that already exists is only moved and shown or hidden: style, colours and font are
    // not applied to it again.
    if (CQelEditField* pControl = GetControl()) {
        pControl->PlaceAt(m_rect);
        pControl->ShowWindow(m_nVisible != 0 ? SW_SHOW : SW_HIDE);
        return;
    }
    // The object may still hold a field whose window has gone; it is deleted first.
    ReleaseWindow();
    // Without a container the window is created with no parent.
    CWnd* pHostWnd = GetContainer() != nullptr ? GetContainer()->GetHostWnd() : nullptr;
    m_pControl = new CQelEditField(this);
    if (!m_pControl->Create(GetExtendedStyle(), GetWindowStyle(), m_rect, pHostWnd, GetControlIDPool())) {
        ReleaseWindow();  // the next paint tries again
        return;
    }
    // A disabled field is disabled before it is first shown.
    if (m_nEnabled == 0)
        ::EnableWindow(m_pControl->GetSafeHwnd(), FALSE);
    m_pControl->SetColors(m_crFontColor, m_crBackgroundColor);
    m_pControl->SetOwnerFont(m_font);
    m_pControl->PlaceAt(m_rect);
    m_pControl->ShowWindow(m_nVisible != 0 ? SW_SHOW : SW_HIDE);
    // The text goes in last, after colours, font and placement.
    ShowText();
}

void CKivoraEditFieldObject::ShowText()
{
    CQelEditField* pControl = GetControl();
    if (pControl == nullptr)
        return;
    // A copy: showing it writes the object's Text back as the window's change arrives.
    const CString strText = m_strText;
    if (m_nInputStyle == 2) {
        // The prompt and the mask go in before the data, which is then shown through them.
        pControl->SetPromptSymbol(COXMaskedEditModel::PromptForPlaceholder(m_strPlaceholder));
        pControl->SetMask(m_strMaskText);
        pControl->SetInputData(strText, true);
    } else {
        pControl->SetWindowText(strText);
    }
}

void CKivoraEditFieldObject::SetText(const CString& strText)
{
    m_strText = strText;
    CQelEditField* pControl = GetControl();
    // Without a mask, a window text that already matches is kept as it is.
    if (pControl != nullptr && m_nInputStyle != 2 && pControl->GetWindowText() == m_strText)
        return;
    ShowText();
}

void CKivoraEditFieldObject::ReleaseWindow()
{
    delete m_pControl;  // destroys the window, which gives its ID back
    m_pControl = nullptr;
}

CWnd* CKivoraEditFieldObject::GetWnd(bool bMustExist)
{
    // With bMustExist only a live window counts; otherwise the field is returned even after its
    // window has gone.
    return bMustExist ? GetControl() : m_pControl;
}

void CKivoraEditFieldObject::OnPageResized(int nPageWidth, int nPageHeight)
{
    const CRect rectBefore = m_rect;
    CKivoraBaseObject::OnPageResized(nPageWidth, nPageHeight);
    // The window moves only when the anchors changed the rectangle.
    if (m_rect != rectBefore) {
        if (CQelEditField* pControl = GetControl())
            pControl->PlaceAt(m_rect);
    }
}

CQelEditField* CKivoraEditFieldObject::GetControl() const
{
    // A field whose window has been destroyed counts as none.
    return m_pControl != nullptr && m_pControl->IsWindow() ? m_pControl : nullptr;
}
