// The RichText object's part in play: its rich edit window, built from the settings and filled
// with the stored content.
#include "objects/RichTextObject.h"

#include <windows.h>

#include <richedit.h>

#include "objects/KoRichEditCtrl_win.h"
#include "objects/MenuPage.h"
#include "objects/ObjectHost.h"

// A live window is only moved and shown or hidden. Otherwise a new one is built. GetControl also
// returns null while the object still holds a control whose window has gone.
void CKivoraRichTextObject::Draw(CWnd*, CDC*, CToolTipCtrl*, int)
{
    if (CKoRichEditCtrl* pControl = GetControl()) {
        pControl->PlaceAt(m_rect);
        pControl->ShowWindow(m_nVisible != 0 ? SW_SHOW : SW_HIDE);
        return;
    }
    // Deletes any stale control whose window is no longer valid, before the new control takes the
    // pointer.
    ReleaseWindow();
    CObjectHost* pHost = GetHost();
    // Without a host there is no parent window, so nothing is created and a later draw tries
    // again.
    if (pHost == nullptr)
        return;
    m_pControl = new CKoRichEditCtrl(this);
    // The rich edit version comes from the player, and the control ID comes from the object's ID
    // pool.
    if (!m_pControl->Create(pHost->GetPlayer().GetRichEditVersion(), GetWindowStyle(), m_rect, pHost->GetHostWnd(),
                            GetControlIDPool())) {
        ReleaseWindow();  // the next paint tries again
        return;
    }
    m_pControl->SendMessage(EM_SETBKGNDCOLOR, 0, static_cast<LPARAM>(m_crBackgroundColor));
    m_pControl->SendMessage(EM_SETREADONLY, m_nReadOnly != 0 ? TRUE : FALSE);
    m_pControl->SetShowContextMenu(m_nShowContextMenu != 0);
    // Switched off by clearing: toggling would switch it on in a control that starts without it.
    if (m_nWordSelection == 1)
        m_pControl->SendMessage(EM_SETOPTIONS, ECOOP_OR, ECO_AUTOWORDSELECTION);
    else
        m_pControl->SendMessage(EM_SETOPTIONS, ECOOP_AND, static_cast<LPARAM>(~static_cast<DWORD>(ECO_AUTOWORDSELECTION)));
    // The auto-scroll options are only added, and only for the scroll bars that GetWindowStyle
    // also asked for.
    if (m_nVScrollbar != 0)
        m_pControl->SendMessage(EM_SETOPTIONS, ECOOP_OR, ECO_AUTOVSCROLL);
    if (m_nHScrollbar != 0)
        m_pControl->SendMessage(EM_SETOPTIONS, ECOOP_OR, ECO_AUTOHSCROLL);
    // The current mask is read and extended, so change, selection and link notifications are added
    // to whatever the control already requests.
    const auto nMask = static_cast<LPARAM>(m_pControl->SendMessage(EM_GETEVENTMASK));
    m_pControl->SendMessage(EM_SETEVENTMASK, 0, nMask | ENM_CHANGE | ENM_SELCHANGE | ENM_LINK);
    if (m_nAutoDetectURL != 0)
        m_pControl->SendMessage(EM_AUTOURLDETECT, TRUE);
    // A limit of zero asks the control for its default text limit.
    m_pControl->SendMessage(EM_EXLIMITTEXT, 0, 0);
    // A copy: filling the window stores its content back into RawRTF.
    const CString strContent = m_strRawRTF;
    // Plain-text content, which has the flag cleared, is loaded as text instead of being parsed as
    // RTF.
    if (m_bTextIsRTF)
        m_pControl->SetRTFText(strContent);
    else
        m_pControl->SetPlainText(strContent);
    // The extended styles are set after creation. SWP_FRAMECHANGED makes Windows recompute the
    // frame, so the client edge appears. This whole step is skipped when neither style applies.
    if (m_nBorder != 0 || m_nTransparent != 0) {
        const HWND hWnd = m_pControl->GetSafeHwnd();
        LONG nExStyle = ::GetWindowLongA(hWnd, GWL_EXSTYLE);
        if (m_nTransparent != 0)
            nExStyle |= WS_EX_TRANSPARENT;
        if (m_nBorder != 0)
            nExStyle |= WS_EX_CLIENTEDGE;
        ::SetWindowLongA(hWnd, GWL_EXSTYLE, nExStyle);
        ::SetWindowPos(hWnd, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    }
    // The window is shown or hidden only after it has its content and styles.
    m_pControl->ShowWindow(m_nVisible != 0 ? SW_SHOW : SW_HIDE);
}

void CKivoraRichTextObject::ReleaseWindow()
{
    delete m_pControl;  // destroys the window, which gives its ID back
    m_pControl = nullptr;
}

// With bMustExist the control is returned only while its window is valid. Otherwise the stored
// pointer is returned as it is, even when its window has gone.
CWnd* CKivoraRichTextObject::GetWnd(bool bMustExist)
{
    return bMustExist ? GetControl() : m_pControl;
}

void CKivoraRichTextObject::OnPageResized(int nPageWidth, int nPageHeight)
{
    const CRect rectBefore = m_rect;
    CKivoraBaseObject::OnPageResized(nPageWidth, nPageHeight);
    // The window is moved only when the base resize actually changed the rectangle.
    if (m_rect != rectBefore) {
        if (CKoRichEditCtrl* pControl = GetControl())
            pControl->PlaceAt(m_rect);
    }
}

CKoRichEditCtrl* CKivoraRichTextObject::GetControl() const
{
    // A control whose window was destroyed elsewhere counts as absent.
    return m_pControl != nullptr && m_pControl->IsWindow() ? m_pControl : nullptr;
}
