// The grid's in-place editor.
#include "controls/InPlaceEdit_win.h"

#include "platform/classlib/wintypes.h"

namespace {

// Set while an editor reports its end, so that the focus change the report causes ends nothing.
bool g_bEndingEdit = false;

bool IsNavigationKey(UINT nChar)
{
    return nChar == VK_PRIOR || nChar == VK_NEXT || nChar == VK_DOWN || nChar == VK_UP || nChar == VK_RIGHT ||
           nChar == VK_LEFT;
}

}  // namespace

// m_bExitOnArrows is false only for an edit started by a mouse click, so the arrow keys then move
// the caret inside the text; OnKeyDown still ends such an edit on Ctrl plus a navigation key.
CInPlaceEdit::CInPlaceEdit(int nRow, int nColumn, const CString& strInitText, UINT nFirstChar)
    : m_nRow(nRow), m_nColumn(nColumn), m_strInitText(strInitText), m_bExitOnArrows(nFirstChar != VK_LBUTTON)
{
}

CInPlaceEdit* CInPlaceEdit::Open(CWnd* pParent, const CRect& rect, DWORD dwStyle, UINT nID, int nRow, int nColumn,
                                 const CString& strInitText, UINT nFirstChar, bool bNavigationKey)
{
    // Without a live parent window nothing is allocated, so the caller gets null and no object to
    // delete.
    if (pParent == nullptr || !pParent->IsWindow())
        return nullptr;
    // The private constructor leaves Open as the only way to make an editor, so each one is on the
    // heap where PostNcDestroy can delete it.
    auto* pEdit = new CInPlaceEdit(nRow, nColumn, strInitText, nFirstChar);
    pEdit->m_rect = rect;
    const DWORD dwEditStyle = WS_BORDER | WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL | dwStyle;
    // A window that cannot be made has run PostNcDestroy, which deleted the object.
    if (!pEdit->CreateEx(0, "EDIT", "", dwEditStyle, rect.left, rect.top, rect.Width(), rect.Height(),
                         pParent->GetSafeHwnd(), reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID))))
        return nullptr;

    pEdit->SendMessage(WM_SETFONT, static_cast<WPARAM>(pParent->SendMessage(WM_GETFONT)), FALSE);
    pEdit->SetWindowText(strInitText);
    pEdit->SetFocus();

    // The navigation keys share their codes with the typed characters "!" to "(": only a key
    // that ended an edit counts as one, so that those characters are typed.
    const bool bSelectOnly = nFirstChar == VK_TAB || nFirstChar == VK_SPACE ||
                             (bNavigationKey && nFirstChar >= VK_PRIOR && nFirstChar <= VK_DOWN);
    // Start and end both at the length put the caret after the last character with nothing
    // selected.
    if (nFirstChar == VK_LBUTTON || nFirstChar == VK_RETURN) {
        pEdit->SendMessage(EM_SETSEL, static_cast<WPARAM>(strInitText.GetLength()), strInitText.GetLength());
    } else if (nFirstChar == VK_BACK) {
        pEdit->SendMessage(EM_SETSEL, static_cast<WPARAM>(strInitText.GetLength()), strInitText.GetLength());
        pEdit->PostMessage(WM_CHAR, nFirstChar);
    } else if (bSelectOnly) {
        pEdit->SendMessage(EM_SETSEL, 0, -1);
    } else {
        // The whole text is selected, so the posted character replaces it; codes above 127 go as
        // WM_IME_CHAR.
        pEdit->SendMessage(EM_SETSEL, 0, -1);
        pEdit->PostMessage(nFirstChar > 127 ? WM_IME_CHAR : WM_CHAR, nFirstChar);
    }
    return pEdit;
}

void CInPlaceEdit::EndEdit()
{
    if (g_bEndingEdit)
        return;
    g_bEndingEdit = true;
    // The handle is kept in a local because the WM_CLOSE below destroys the window and with it
    // this object.
    HWND hWnd = m_hWnd;
    GridCellInfo info{};
    info.hdr.hwndFrom = hWnd;
    info.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
    info.hdr.code = static_cast<UINT>(kGridNotifyEndEdit);
    info.row = m_nRow;
    info.column = m_nColumn;
    info.mask = 5;
    info.text = GetWindowText();
    // Zero when the focus left some other way, such as a click elsewhere, since only OnKeyDown and
    // OnChar set it.
    info.lParam = static_cast<LPARAM>(m_nLastChar);
    HWND hOwner = ::GetWindow(hWnd, GW_OWNER);
    if (hOwner == nullptr)
        hOwner = ::GetParent(hWnd);
    if (hOwner != nullptr)
        ::SendMessageA(hOwner, WM_NOTIFY, info.hdr.idFrom, reinterpret_cast<LPARAM>(&info));
    // Closed while the flag is set, so that losing the focus on the way ends nothing twice; the
    // window takes this object with it.
    if (::IsWindow(hWnd))
        ::SendMessageA(hWnd, WM_CLOSE, 0, 0);
    g_bEndingEdit = false;
}

BOOL CInPlaceEdit::PreTranslateMessage(MSG* pMsg)
{
    // Alt key combinations are taken as handled here, so they never reach the edit window or a
    // menu while editing.
    if (pMsg->message == WM_SYSCHAR)
        return TRUE;
    return CWnd::PreTranslateMessage(pMsg);
}

LRESULT CInPlaceEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Asking for all keys keeps Tab, Enter and Escape from being taken as dialog navigation, so
    // they reach OnChar and end the edit.
    if (message == WM_GETDLGCODE)
        return DLGC_WANTALLKEYS;
    return CWnd::WindowProc(message, wParam, lParam);
}

void CInPlaceEdit::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (IsNavigationKey(nChar) && (m_bExitOnArrows || ::GetKeyState(VK_CONTROL) < 0)) {
        m_nLastChar = nChar;
        // The key is not passed on; moving the focus to the grid ends the edit through
        // OnKillFocus, and m_nLastChar tells the grid which way to move.
        if (CWnd* pParent = GetParent())
            pParent->SetFocus();
        return;
    }
    CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CInPlaceEdit::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (nChar == VK_TAB || nChar == VK_RETURN || nChar == VK_ESCAPE) {
        // Escape puts the initial text back before the focus moves, so the text reported at the
        // end is the unchanged one.
        if (nChar == VK_ESCAPE)
            SetWindowText(m_strInitText);
        m_nLastChar = nChar;
        if (CWnd* pParent = GetParent())
            pParent->SetFocus();
        return;
    }
    CWnd::OnChar(nChar, nRepCnt, nFlags);
    // Fitting runs after the base handler, so the width is measured with the typed character
    // already in place.
    FitText();
}

void CInPlaceEdit::FitText()
{
    CString strText = GetWindowText();
    // The two spaces leave a margin after the text so that the caret is not pressed against the
    // border.
    strText += "  ";
    HDC hDC = ::GetDC(m_hWnd);
    if (hDC == nullptr)
        return;
    // The width is measured with the font the editor draws in, not the device context's default.
    HGDIOBJ hOldFont = ::SelectObject(hDC, reinterpret_cast<HFONT>(SendMessage(WM_GETFONT)));
    SIZE size{};
    ::GetTextExtentPoint32A(hDC, strText, strText.GetLength(), &size);
    ::SelectObject(hDC, hOldFont);
    ::ReleaseDC(m_hWnd, hDC);

    RECT rcParent{};
    ::GetClientRect(::GetParent(m_hWnd), &rcParent);
    // The window only widens, never narrows, and stops at the parent's client edge: left 10, width
    // 50, text 80 wide, parent right 70 gives 10 + 80 = 90, which is not below 70, so the right
    // edge becomes 70.
    if (size.cx > m_rect.Width()) {
        m_rect.right = size.cx + m_rect.left < rcParent.right ? m_rect.left + size.cx : rcParent.right;
        MoveWindow(m_rect.left, m_rect.top, m_rect.Width(), m_rect.Height());
    }
}

void CInPlaceEdit::OnKillFocus(CWnd* pNewWnd)
{
    CWnd::OnKillFocus(pNewWnd);
    // Every loss of focus ends the edit: a key that moved the focus, a click elsewhere, or another
    // window coming to the front.
    EndEdit();
}

void CInPlaceEdit::PostNcDestroy()
{
    delete this;
}
