// The Progress object's part in play: its bar window.
#include "objects/ProgressObject.h"

#include <windows.h>

#include <commctrl.h>

#include "controls/KoProgressCtrl.h"
#include "objects/MenuPage.h"

void CKivoraProgressObject::Draw(CWnd*, CDC*, CToolTipCtrl*, int)
{
    // A live window is only moved and shown or hidden. The settings reach the window only when it
    // is created, so later changes to these fields do not reach an existing bar.
    if (CKoProgressCtrl* pControl = GetControl()) {
        pControl->PlaceAt(m_rect);
        ShowControlWindow(m_nVisible != 0);
        return;
    }
    // A control object whose window is gone (GetControl gave null) is deleted here before a new
    // one is made.
    ReleaseWindow();
    // With no container there is no parent window, and Create is then given null.
    CWnd* pHostWnd = GetContainer() != nullptr ? GetContainer()->GetHostWnd() : nullptr;
    DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_BORDER;
    if (m_nStyle == 1)
        dwStyle |= PBS_SMOOTH;
    if (m_nOrientation == 1)
        dwStyle |= PBS_VERTICAL;
    // Enabled is not applied: a disabled bar still gets an enabled window.
    m_pControl = new CKoProgressCtrl(this, m_bUseCustomColors);
    // After a failed Create the half-made control is deleted, so m_pControl is null again.
    if (!m_pControl->Create(dwStyle, m_rect, pHostWnd, GetControlIDPool())) {
        ReleaseWindow();
        return;
    }
    m_pControl->SetOwnerFont(m_font);
    // The bounds go to the window as 16-bit words.
    m_pControl->SendMessage(PBM_SETRANGE, 0, MAKELPARAM(m_nMinRange & 0xFFFF, m_nMaxRange & 0xFFFF));
    m_pControl->SendMessage(PBM_SETSTEP, static_cast<WPARAM>(m_nStep));
    m_pControl->SetColors(m_crTextColor, m_crBackgroundColor);
    m_pControl->m_crBar = m_crBarColor;
    m_pControl->m_bGradient = m_nXPStyle != 0;
    m_pControl->m_strText = m_strText;
    // WS_VISIBLE is in the style, so the window appears when it is created and is hidden here when
    // Visible is 0.
    ShowControlWindow(m_nVisible != 0);
}

void CKivoraProgressObject::ReleaseWindow()
{
    delete m_pControl;  // destroys the window, which gives its ID back
    m_pControl = nullptr;
}

CWnd* CKivoraProgressObject::GetWnd(bool bMustExist)
{
    // With bMustExist the pointer is given only while its window exists. Without it, the control
    // object is given even if its window is gone.
    return bMustExist ? GetControl() : m_pControl;
}

void CKivoraProgressObject::OnPageResized(int nPageWidth, int nPageHeight)
{
    // The window is moved only when the base anchoring actually changed the rectangle.
    const CRect rectBefore = m_rect;
    CKivoraBaseObject::OnPageResized(nPageWidth, nPageHeight);
    if (m_rect != rectBefore) {
        if (CKoProgressCtrl* pControl = GetControl())
            pControl->PlaceAt(m_rect);
    }
}

CKoProgressCtrl* CKivoraProgressObject::GetControl() const
{
    // A control object whose window was destroyed counts as none.
    return m_pControl != nullptr && m_pControl->IsWindow() ? m_pControl : nullptr;
}

void CKivoraProgressObject::SetText(const CString& strText)
{
    m_strText = strText;
    if (CKoProgressCtrl* pControl = GetControl())
        pControl->ShowText(m_strText);
}

void CKivoraProgressObject::ShowControlWindow(bool bShow)
{
    if (CKoProgressCtrl* pControl = GetControl())
        pControl->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
}
