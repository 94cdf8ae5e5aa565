// The painted check box and radio button.
#include "controls/KoRadioButton.h"

#include <windows.h>

#include <algorithm>

#include "controls/ThemedGlyph_win.h"
#include "platform/classlib/wintypes.h"

namespace {

// The timer that watches whether the pointer has left the window. Leaving is noticed only through
// this polling.
constexpr UINT_PTR kHoverTimerID = 1;
constexpr UINT kHoverPollMs = 15;

}  // namespace

// All states but disabled start in the system window-text colour, and disabled in the grey-text
// colour. A height of -13 asks for a character height of 13 pixels.
CKoRadioButton::CKoRadioButton(CKoControlOwner* pOwner, bool bCheckBox)
    : CKoControlWnd(pOwner),
      m_bCheckBox(bCheckBox),
      m_crNormal(::GetSysColor(COLOR_WINDOWTEXT)),
      m_crHighlight(::GetSysColor(COLOR_WINDOWTEXT)),
      m_crDown(::GetSysColor(COLOR_WINDOWTEXT)),
      m_crDisabled(::GetSysColor(COLOR_GRAYTEXT))
{
    m_glyphFont.CreateFont(-13, 0, 0, 0, FW_NORMAL, 0, 0, 0, SYMBOL_CHARSET, OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS,
                           PROOF_QUALITY, 0x54, "Marlett");
}

// Destroys the window if it still exists, so no window outlives its object.
CKoRadioButton::~CKoRadioButton()
{
    if (m_hWnd != nullptr)
        DestroyWindow();
}

// With BS_OWNERDRAW the parent receives WM_DRAWITEM for every paint, and it reaches DrawItem
// through OnChildNotify.
BOOL CKoRadioButton::Create(LPCSTR lpszText, DWORD dwStyle, const CRect& rect, CWnd* pParent,
                            CUniqueWindowIDMgr* pPool)
{
    return CreateControl("BUTTON", lpszText, dwStyle | BS_OWNERDRAW, rect, pParent, pPool);
}

// Unchanged text returns at once, even with bRedraw.
void CKoRadioButton::SetText(const CString& strText, bool bRedraw)
{
    if (strText == m_strText)
        return;
    m_strText = strText;
    if (bRedraw)
        Redraw();
}

void CKoRadioButton::SetRadioGroup(int nOwnID, int nFirstID, int nLastID)
{
    m_nOwnID = nOwnID;
    m_nFirstID = nFirstID;
    m_nLastID = nLastID;
}

// The IsWindow check makes calls on a destroyed window do nothing.
void CKoRadioButton::Redraw()
{
    if (IsWindow())
        ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

// On a click the state is toggled first, so OnClicked receives the new state, read back through
// BM_GETCHECK. WindowProc answers that from m_nChecked. Example: an unchecked check box receives
// BST_CHECKED, m_nChecked becomes 1, and OnClicked(true) follows.
BOOL CKoRadioButton::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    switch (message) {
    case WM_COMMAND:
        if (HIWORD(wParam) != BN_CLICKED)
            return FALSE;
        ToggleCheck();
        OnClicked(SendMessage(BM_GETCHECK) != 0);
        *pResult = 0;
        return TRUE;
    case WM_DRAWITEM:
        DrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        *pResult = TRUE;
        return TRUE;
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORSTATIC:
        *pResult = reinterpret_cast<LRESULT>(::GetStockObject(NULL_BRUSH));
        return TRUE;
    default:
        return FALSE;
    }
}

// The checked state is kept in m_nChecked rather than in the button. BM_SETCHECK is stored here
// and still passed on to the base.
LRESULT CKoRadioButton::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case BM_GETCHECK:
        return m_nChecked;
    case BM_SETCHECK:
        // The state the button shows already needs no paint.
        if (m_nChecked != static_cast<int>(wParam)) {
            m_nChecked = static_cast<int>(wParam);
            Redraw();
        }
        break;
    case WM_GETDLGCODE:
        // Adding DLGC_RADIOBUTTON to the base's answer makes dialog navigation treat the window as
        // a radio button.
        return CKoControlWnd::WindowProc(message, wParam, lParam) | DLGC_RADIOBUTTON;
    default:
        break;
    }
    return CKoControlWnd::WindowProc(message, wParam, lParam);
}

// A zero m_nHoverTimer means the pointer is not being tracked yet. Only the first move inside the
// client area fires OnMouseEnter, starts the timer and redraws; later moves just keep m_bHovering
// set.
void CKoRadioButton::OnMouseMove(UINT nFlags, CPoint point)
{
    CKoControlWnd::OnMouseMove(nFlags, point);
    CRect rectClient;
    GetClientRect(&rectClient);
    if (!rectClient.PtInRect(point))
        return;
    m_bHovering = true;
    if (m_nHoverTimer == 0) {
        OnMouseEnter();
        if (!IsWindow())
            return;  // the event's script released the control
        m_nHoverTimer = SetTimer(kHoverTimerID, kHoverPollMs);
        Redraw();
    }
}

// The cursor and the window rectangle are both in screen coordinates, so they compare directly. On
// leaving, the timer is stopped and the unhovered look is drawn before OnMouseLeave runs.
void CKoRadioButton::OnTimer(UINT_PTR nIDEvent)
{
    POINT cursor{};
    RECT rectWindow{};
    ::GetCursorPos(&cursor);
    ::GetWindowRect(m_hWnd, &rectWindow);
    m_bHovering = ::PtInRect(&rectWindow, cursor) != FALSE;
    if (!m_bHovering) {
        KillTimer(kHoverTimerID);
        m_nHoverTimer = 0;
        Redraw();
        OnMouseLeave();
        // If the window is gone, the base's timer handling is skipped.
        if (!IsWindow())
            return;
    }
    CKoControlWnd::OnTimer(nIDEvent);
}

// Redrawn after the base, so the pressed look shows at once.
void CKoRadioButton::OnLButtonDown(UINT nFlags, CPoint point)
{
    CKoControlWnd::OnLButtonDown(nFlags, point);
    Redraw();
}

void CKoRadioButton::OnLButtonUp(UINT nFlags, CPoint point)
{
    // The button sends BN_CLICKED from here, whose script may release the control.
    CKoControlWnd::OnLButtonUp(nFlags, point);
    // Redraw checks for the window first, which covers a window destroyed during the base's
    // handling.
    Redraw();
}

void CKoRadioButton::OnSetFocus(CWnd* pOldWnd)
{
    CKoControlWnd::OnSetFocus(pOldWnd);
    // The flag is set before the operation and the redraw, so DrawItem draws the focus rectangle.
    m_bFocused = true;
    OnFocusGained(m_nChecked != 0);
    Redraw();
}

void CKoRadioButton::OnKillFocus(CWnd* pNewWnd)
{
    CKoControlWnd::OnKillFocus(pNewWnd);
    // Cleared before the redraw, so the focus rectangle goes away.
    m_bFocused = false;
    OnFocusLost(m_nChecked != 0);
    Redraw();
}

// GetKeyState is negative while Shift is held. Both operations may destroy the window, so the base
// only runs if it still exists.
void CKoRadioButton::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (nChar == VK_TAB)
        OnTabKey(::GetKeyState(VK_SHIFT) < 0);
    else if (nChar == VK_LEFT || nChar == VK_UP || nChar == VK_RIGHT || nChar == VK_DOWN)
        OnArrowKey(nChar);
    if (IsWindow())
        CKoControlWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

// Empty defaults for a kind's control to override.
void CKoRadioButton::OnClicked(bool) {}
void CKoRadioButton::OnFocusLost(bool) {}
void CKoRadioButton::OnFocusGained(bool) {}
void CKoRadioButton::OnTabKey(bool) {}
void CKoRadioButton::OnArrowKey(UINT) {}
void CKoRadioButton::OnMouseEnter() {}
void CKoRadioButton::OnMouseLeave() {}

// A check box goes through BM_SETCHECK, so WindowProc stores the state and redraws. A checked
// radio button stays as it is. Otherwise CheckRadioButton on the parent checks this ID and
// unchecks the other IDs in the range. Example: range 101..104 with own ID 102 checks 102 and
// unchecks 101, 103 and 104. The IDs come from SetRadioGroup.
void CKoRadioButton::ToggleCheck()
{
    if (m_bCheckBox) {
        SendMessage(BM_SETCHECK, m_nChecked ? BST_UNCHECKED : BST_CHECKED);
        return;
    }
    if (m_nChecked)
        return;
    if (HWND hParent = ::GetParent(m_hWnd))
        ::CheckRadioButton(hParent, m_nFirstID, m_nLastID, m_nOwnID);
}

// The parent paints its background and client area into the button's device context. The viewport
// origin is shifted by the button's position in the parent so its pixels line up. Example: a
// button at (30,40) in the parent and a rect at (0,0) give an origin of (-30,-40). SaveDC and
// RestoreDC undo the clip and the origin.
void CKoRadioButton::DrawParentBackground(HDC hDC, const CRect& rect)
{
    const HWND hParent = ::GetParent(m_hWnd);
    if (hParent == nullptr)
        return;
    POINT corner{rect.left, rect.top};
    ::MapWindowPoints(m_hWnd, hParent, &corner, 1);
    const int nSaved = ::SaveDC(hDC);
    ::IntersectClipRect(hDC, rect.left, rect.top, rect.right, rect.bottom);
    ::SetViewportOrgEx(hDC, rect.left - corner.x, rect.top - corner.y, nullptr);
    ::SendMessageA(hParent, WM_ERASEBKGND, reinterpret_cast<WPARAM>(hDC), 0);
    ::SendMessageA(hParent, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(hDC), PRF_CLIENT);
    ::RestoreDC(hDC, nSaved);
}

// The frame-state flags are used only when the themed glyph cannot be drawn.
void CKoRadioButton::DrawItem(const DRAWITEMSTRUCT& item)
{
    const HDC hDC = item.hDC;
    const bool bPressed = (item.itemState & ODS_SELECTED) != 0;
    const bool bDisabled = (item.itemState & ODS_DISABLED) != 0;
    UINT nFrameState = m_bCheckBox ? DFCS_BUTTONCHECK : DFCS_BUTTONRADIO;
    if (bDisabled)
        nFrameState |= DFCS_INACTIVE;
    if (bPressed)
        nFrameState |= DFCS_PUSHED;
    if (m_nChecked)
        nFrameState |= DFCS_CHECKED;

    const LONG nStyle = ::GetWindowLongA(m_hWnd, GWL_STYLE);
    UINT nFormat = DT_VCENTER;
    // BS_CENTER is BS_LEFT plus BS_RIGHT, so the full mask is tested before BS_RIGHT alone.
    if ((nStyle & BS_CENTER) == BS_CENTER)
        nFormat |= DT_CENTER;
    else if (nStyle & BS_RIGHT)
        nFormat |= DT_RIGHT;
    nFormat |= (nStyle & BS_MULTILINE) ? DT_WORDBREAK : DT_SINGLELINE;
    if (m_nReadOrder)
        nFormat |= DT_RTLREADING;

    const int nSaved = ::SaveDC(hDC);
    ::SelectObject(hDC, m_glyphFont.GetSafeHandle() ? m_glyphFont.GetSafeHandle() : ::GetStockObject(SYSTEM_FONT));
    SIZE space{};
    ::GetTextExtentPoint32A(hDC, " ", 1, &space);
    int nGlyphWidth = 0;
    int nGlyphHeight = 0;
    // The glyph box takes the widest and tallest of the four letters' extents in the glyph font.
    for (const char* pszLetter : {"k", "l", "m", "n"}) {
        SIZE size{};
        ::GetTextExtentPoint32A(hDC, pszLetter, 1, &size);
        nGlyphWidth = std::max(nGlyphWidth, static_cast<int>(size.cx));
        nGlyphHeight = std::max(nGlyphHeight, static_cast<int>(size.cy));
    }
    const CRect r = FromRECT(item.rcItem);
    CRect glyph = r;
    CRect text = r;
    // BS_LEFTTEXT puts the glyph at the right with the text to its left. One space's width always
    // separates the two.
    if (nStyle & BS_LEFTTEXT) {
        glyph.left = r.right - nGlyphWidth;
        text.right = glyph.left - space.cx;
    } else {
        glyph.right = r.left + nGlyphWidth;
        text.left = glyph.right + space.cx;
    }
    text.left += 1;
    text.right -= 1;
    text.bottom -= 1;
    // Centres the glyph height plus a space width vertically. Example: an item 20 high, a glyph 13
    // high and a space 4 wide give an inset of 1, so the glyph spans 1..19.
    const int nInset = (r.Height() - nGlyphHeight - space.cx) / 2;
    glyph.top += nInset;
    glyph.bottom -= nInset;

    ::SetBkMode(hDC, TRANSPARENT);
    // The parent's background is copied only for a full draw or a change of selection. A
    // focus-only draw keeps what is already there.
    if (item.itemAction & (ODA_DRAWENTIRE | ODA_SELECT))
        DrawParentBackground(hDC, r);
    // The glyph in the visual style when one is active, else the classic one.
    RECT rcGlyph = ToRECT(glyph);
    const ButtonGlyphStyle style =
        ButtonGlyphStyleOf({m_bCheckBox, m_nChecked != 0, bPressed, bDisabled, m_bHovering});
    if (!DrawThemedButtonGlyph(hDC, rcGlyph, style))
        ::DrawFrameControl(hDC, &rcGlyph, DFC_BUTTON, nFrameState);

    // The caption in the window's font.
    if (HGDIOBJ hFont = GetOwnerFont().GetSafeHandle())
        ::SelectObject(hDC, hFont);
    else
        ::SelectObject(hDC, reinterpret_cast<HGDIOBJ>(::SendMessageA(m_hWnd, WM_GETFONT, 0, 0)));
    ::SetTextColor(hDC, bDisabled ? m_crDisabled : bPressed ? m_crDown : m_bHovering ? m_crHighlight : m_crNormal);
    RECT rcText = ToRECT(text);
    ::DrawTextA(hDC, m_strText, m_strText.GetLength(), &rcText, nFormat);
    // The focus rectangle reaches one pixel past the text box on the left, right and bottom.
    if (m_bFocused) {
        ::SetTextColor(hDC, 0);
        RECT rcFocus{text.left - 1, text.top, text.right + 1, text.bottom + 1};
        ::DrawFocusRect(hDC, &rcFocus);
    }
    ::RestoreDC(hDC, nSaved);
}
