// The xButton object's part in play: its markup button window.
#include "objects/xButtonObject.h"

#include <windows.h>

#include "objects/MenuPage.h"
#include "objects/ObjectHost.h"
#include "objects/ObjectSound.h"
#include "objects/ProjectInfo.h"
#include "objects/xButtonObjectWnd_win.h"

// Releasing here destroys the window and its font together with the object, so the window never
// outlives the object it calls back into.
CKivoraxButtonObject::~CKivoraxButtonObject()
{
    ReleaseWindow();
}

// There are two cases. If the window exists, it is only moved and repainted, and only when its
// rectangle in the parent differs from m_rect. Otherwise a new window is created with styles taken
// from Enabled and Visible, and ApplyToWindow then fills it.
void CKivoraxButtonObject::Draw(CWnd*, CDC*, CToolTipCtrl*, int)
{
    if (CxButton* pButton = GetButton()) {
        if (pButton->GetRectInParent() != m_rect) {
            pButton->MoveWindow(m_rect.left, m_rect.top, m_rect.Width(), m_rect.Height(), FALSE);
            pButton->Invalidate(TRUE);
        }
        return;
    }
    // This clears a CxButton whose window is gone (m_pButton set while GetButton is null) before a
    // new one is made.
    ReleaseWindow();
    // With no container, the window is created with a null parent.
    CWnd* pHostWnd = GetContainer() != nullptr ? GetContainer()->GetHostWnd() : nullptr;
    m_pButton = new CxButton(this);
    DWORD dwStyle = WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_TABSTOP;
    if (!m_nEnabled)
        dwStyle |= WS_DISABLED;
    if (m_nVisible)
        dwStyle |= WS_VISIBLE;
    if (!m_pButton->Create("xWindow", dwStyle, m_rect, pHostWnd, kxButtonControlID)) {
        ReleaseWindow();  // the next paint tries again
        return;
    }
    m_pButton->ClearButtonState();
    ApplyToWindow();
    ShowControl(m_nVisible != 0);
}

void CKivoraxButtonObject::ReleaseWindow()
{
    delete m_pButton;  // destroys the window
    m_pButton = nullptr;
    m_gdiFont.DeleteObject();
}

CWnd* CKivoraxButtonObject::GetWnd(bool bMustExist)
{
    // When bMustExist is false, the CxButton object is returned even if its window is not valid.
    return bMustExist ? GetButton() : m_pButton;
}

CxButton* CKivoraxButtonObject::GetButton() const
{
    return m_pButton != nullptr && m_pButton->IsWindow() ? m_pButton : nullptr;
}

void CKivoraxButtonObject::ApplyToWindow()
{
    CxButton* pButton = GetButton();
    if (pButton == nullptr)
        return;
    pButton->SetWindowText(m_strText);
    // The window lets go of the old font before it is made again.
    pButton->SendMessage(WM_SETFONT, 0, FALSE);
    // If the font cannot be made, the window keeps the null font from the WM_SETFONT above.
    if (CKoFont::CreateCFont(&m_gdiFont, m_font))
        pButton->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_gdiFont.GetSafeHandle()), TRUE);
    pButton->SetTextColor(m_crTextColor);
    pButton->EnableMarkup(m_bEnableMarkup);
    CObjectHost* pHost = GetHost();
    // With a host, the image path is resolved against the player. SetButtonImage, by contrast,
    // passes its path on unchanged.
    pButton->SetImageFile(pHost != nullptr ? pHost->GetPlayer().ResolveRelativePath(m_strButtonImage) : m_strButtonImage,
                          true);
    const HWND hWnd = pButton->GetSafeHwnd();
    const LONG nStyle = ::GetWindowLongA(hWnd, GWL_STYLE);
    ::SetWindowLongA(hWnd, GWL_STYLE, static_cast<LONG>((nStyle & ~0xF00L) | AlignmentStyleBits(m_nTextAlignment)));
    pButton->Invalidate(FALSE);
    pButton->SetImageAlignment(m_nImageAlignment);
    pButton->SetImageTextRelation(m_nImageTextRelation);
    pButton->SetTheme(m_nTheme);
    // Toggle mode is only switched on here, never off; SetStyle is the one that turns it off. Push
    // buttons always get an unchecked state.
    if (m_nStyle == 1) {
        pButton->SetToggleMode(true);
        pButton->SendMessage(BM_SETCHECK, m_nToggleState == 1 ? BST_CHECKED : BST_UNCHECKED);
    } else {
        pButton->SendMessage(BM_SETCHECK, BST_UNCHECKED);
    }
    // Right-to-left reading is only ever added here, never removed.
    if (pHost != nullptr && pHost->GetPlayer().GetProjectInfo().m_nRightToLeft != 0)
        ::SetWindowLongA(hWnd, GWL_EXSTYLE, ::GetWindowLongA(hWnd, GWL_EXSTYLE) | WS_EX_RTLREADING);
}

void CKivoraxButtonObject::SetText(const CString& strText)
{
    m_strText = strText;
    if (CxButton* pButton = GetButton())
        pButton->SetWindowText(strText);
}

void CKivoraxButtonObject::SetButtonImage(const CString& strPath)
{
    m_strButtonImage = strPath;
    if (CxButton* pButton = GetButton())
        pButton->SetImageFile(strPath, true);
}

void CKivoraxButtonObject::SetStyle(int nStyle)
{
    // Any value other than 1 is stored as 0, a push button.
    m_nStyle = NormalizeStyle(nStyle);
    if (CxButton* pButton = GetButton()) {
        pButton->SetToggleMode(m_nStyle == 1);
        if (m_nStyle == 1)
            pButton->SendMessage(BM_SETCHECK, m_nToggleState == 1 ? BST_CHECKED : BST_UNCHECKED);
    }
}

int CKivoraxButtonObject::GetToggleState() const
{
    // The live check state is read from the window while it is in toggle mode. Otherwise the
    // stored value is returned.
    if (CxButton* pButton = GetButton(); pButton != nullptr && pButton->GetToggleMode())
        return pButton->GetCheck() ? 1 : 0;
    return m_nToggleState;
}

void CKivoraxButtonObject::SetToggleState(int nState)
{
    // The value is stored unclamped. Any value other than 1 unchecks the window.
    m_nToggleState = nState;
    if (CxButton* pButton = GetButton(); pButton != nullptr && m_nStyle == 1)
        pButton->SendMessage(BM_SETCHECK, nState == 1 ? BST_CHECKED : BST_UNCHECKED);
}

void CKivoraxButtonObject::ShowControl(bool bShow)
{
    // Visibility is stored even without a window, so the next Draw creates the window shown or
    // hidden to match.
    m_nVisible = bShow ? 1 : 0;
    if (CxButton* pButton = GetButton())
        pButton->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
}

void CKivoraxButtonObject::PlaySound(bool bClick) const
{
    // The flag picks both the sound kind and its file as a pair.
    PlayObjectSound(*this, bClick ? m_nClickSound : m_nHighlightSound,
                    bClick ? m_strClickSoundFile : m_strHighlightSoundFile, bClick);
}
