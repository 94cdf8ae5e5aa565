// The list controls of the ListBox object.
#include "objects/QelListBox_win.h"

#include <windows.h>

#include <algorithm>

#include "controls/ThemedGlyph_win.h"
#include "objects/ListBoxObject.h"
#include "objects/MenuPage.h"
#include "util/EventPrefix.h"

namespace {

// The key events' prefix: the object's name, the virtual-key code and the modifier words.
constexpr const char* kKeyPrefix =
    "local this=\"%s\";local e_Key=%d;local e_Modifiers = {};e_Modifiers.ctrl=%s;e_Modifiers.alt=%s;"
    "e_Modifiers.shift=%s";

constexpr COLORREF kDisabledText = 0x808080;

}  // namespace

CQelListBox::CQelListBox(CKivoraListBoxObject* pOwner) : CKoControlWnd(pOwner), m_pListBox(pOwner) {}

BOOL CQelListBox::Create(DWORD dwStyle, DWORD dwExStyle, const CRect& rect, CWnd* pParent, CUniqueWindowIDMgr* pPool)
{
    return CreateControl("LISTBOX", "", dwStyle, rect, pParent, pPool, dwExStyle);
}

void CQelListBox::ResetContent()
{
    SendMessage(LB_RESETCONTENT);
}

// LB_ADDSTRING gives the new row's index or a negative error (LB_ERR, LB_ERRSPACE), and only an
// accepted row gets the data pointer. In a sorted list the index need not be the last one.
int CQelListBox::AddRow(const CString& strText, const CString* pData)
{
    const LRESULT nRow = SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(strText.GetString()));
    if (nRow < 0)
        return -1;
    SendMessage(LB_SETITEMDATA, static_cast<WPARAM>(nRow), reinterpret_cast<LPARAM>(pData));
    return static_cast<int>(nRow);
}

int CQelListBox::GetCount() const
{
    return static_cast<int>(::SendMessageA(m_hWnd, LB_GETCOUNT, 0, 0));
}

int CQelListBox::GetTopIndex() const
{
    return static_cast<int>(::SendMessageA(m_hWnd, LB_GETTOPINDEX, 0, 0));
}

void CQelListBox::SetTopIndex(int nIndex)
{
    SendMessage(LB_SETTOPINDEX, static_cast<WPARAM>(nIndex));
}

// Rows and items are paired by position: row n takes the n-th item of the list, and the walk stops
// at whichever ends first. LB_GETSEL gives a positive value for a selected row and LB_ERR, which
// is negative, on error, so errors count as unselected.
void CQelListBox::NotifySelChange()
{
    const int nRows = GetCount();
    POSITION pos = m_pListBox->m_ItemList.GetHeadPosition();
    for (int nRow = 0; nRow < nRows && pos != nullptr; ++nRow) {
        auto* pItem = static_cast<CListBoxItem*>(m_pListBox->m_ItemList.GetNext(pos));
        if (pItem != nullptr)
            pItem->m_nSelected = SendMessage(LB_GETSEL, static_cast<WPARAM>(nRow)) > 0 ? 1 : 0;
    }
    FireControlEvent("On Select");
}

// Each row's text is measured in the owner font, when there is one, and the widest plus three
// border widths and RowExtraWidth becomes the extent. For example, a 120-pixel text, 1-pixel
// borders and a 13-pixel glyph give 120 + 3 + 17 = 140. With no rows the extent becomes 0.
void CQelListBox::UpdateHorizontalExtent()
{
    if (!m_pListBox->m_nHScrollbar || !IsWindow())
        return;
    const HDC hDC = ::GetDC(m_hWnd);
    const HGDIOBJ hOldFont = HasOwnerFont() ? ::SelectObject(hDC, GetOwnerFont().GetSafeHandle()) : nullptr;
    const int nRows = GetCount();
    const int nExtra = 3 * ::GetSystemMetrics(SM_CXBORDER) + (nRows > 0 ? RowExtraWidth(hDC) : 0);
    int nWidth = 0;
    for (int nRow = 0; nRow < nRows; ++nRow) {
        const LRESULT nLength = SendMessage(LB_GETTEXTLEN, static_cast<WPARAM>(nRow));
        if (nLength < 0)
            continue;
        CString strText;
        // GetBuffer reserves nLength characters plus the terminator LB_GETTEXT writes.
        // ReleaseBuffer cuts the string to the copied count, or to 0 on LB_ERR.
        char* pBuffer = strText.GetBuffer(static_cast<int>(nLength));
        const LRESULT nCopied = SendMessage(LB_GETTEXT, static_cast<WPARAM>(nRow), reinterpret_cast<LPARAM>(pBuffer));
        strText.ReleaseBuffer(nCopied > 0 ? static_cast<int>(nCopied) : 0);
        const CString strMeasured = RowMeasureText(strText);
        SIZE size{};
        ::GetTextExtentPoint32A(hDC, strMeasured.GetString(), strMeasured.GetLength(), &size);
        nWidth = std::max(nWidth, static_cast<int>(size.cx) + nExtra);
    }
    // The old font is put back before the DC is released so that the list's DC does not keep the
    // owner font selected.
    if (hOldFont != nullptr)
        ::SelectObject(hDC, hOldFont);
    ::ReleaseDC(m_hWnd, hDC);
    SendMessage(LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(nWidth));
}

int CQelListBox::RowExtraWidth(HDC) const
{
    return 0;
}

// Key downs, system keys included, are taken out of the normal routing: OnKey does the list's own
// handling and then runs the script event, and nothing goes on to the base.
LRESULT CQelListBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_KEYDOWN || message == WM_SYSKEYDOWN) {
        OnKey(message, wParam, lParam);
        return 0;
    }
    return CKoControlWnd::WindowProc(message, wParam, lParam);
}

// Tab still gets the default processing first, then moves the focus and runs no "On Key". Any
// other key runs "On Key" with the object's name, the virtual-key code and the three modifier
// states.
void CQelListBox::OnKey(UINT message, WPARAM wParam, LPARAM lParam)
{
    HandleKey(message, wParam, lParam);
    const KoModifierWords words = GetModifierWords();
    if (wParam == VK_TAB) {
        HandleTabKey(words.bShift);
        return;
    }
    FireControlEvent("On Key", CEventPrefix(kKeyPrefix, {m_pListBox->m_strObjectName, static_cast<int>(wParam),
                                                         words.bCtrl, words.bAlt, words.bShift}));
}

void CQelListBox::HandleKey(UINT message, WPARAM wParam, LPARAM lParam)
{
    DefWindowProc(message, wParam, lParam);
}

void CQelListBox::OnSetFocus(CWnd* pOldWnd)
{
    CKoControlWnd::OnSetFocus(pOldWnd);
    FireControlEvent("On Focus");
}

void CQelListBox::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    CKoControlWnd::OnLButtonDblClk(nFlags, point);
    // The script may delete the object or change pages: only the container is used afterwards, and
    // the object only when it is still in the container's list.
    CKivoraListBoxObject* const pObject = m_pListBox;
    CKivoraMenuPage* const pContainer = pObject->GetContainer();
    // Visibility and enabled state are read before the script so that a change made by it can be
    // detected afterwards.
    const int nVisible = pObject->m_nVisible;
    const int nEnabled = pObject->m_nEnabled;
    FireControlEvent("On Double-Click");
    if (pContainer == nullptr)
        return;
    for (POSITION pos = pContainer->m_ObjectList.GetHeadPosition(); pos != nullptr;) {
        if (pContainer->m_ObjectList.GetNext(pos) != pObject)
            continue;
        // The container gets a simulated mouse move only when the script changed the object's
        // visibility or enabled state.
        if (pObject->m_nVisible != nVisible || pObject->m_nEnabled != nEnabled)
            pContainer->SimulateMouseMove();
        return;
    }
}

BOOL CQelListBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // LBN_SELCHANGE arrives as a reflected WM_COMMAND and is consumed here. Every other notice
    // goes to the base, which handles the colours.
    if (message == WM_COMMAND && HIWORD(wParam) == LBN_SELCHANGE) {
        NotifySelChange();
        *pResult = 0;
        return TRUE;
    }
    return CKoControlWnd::OnChildNotify(message, wParam, lParam, pResult);
}

// The check marks are cleared with the rows so that new rows start unchecked.
void CQelCheckListBox::ResetContent()
{
    m_checks.clear();
    CQelListBox::ResetContent();
}

// States are kept by row position in m_checks, which grows with zeros on demand, and rows beyond
// it read as unchecked. Out-of-range rows are ignored. Only the row's rectangle is invalidated,
// without erasing, because DrawRow paints the whole row: the glyph part and the text part are both
// filled opaque.
void CQelCheckListBox::SetCheck(int nRow, int nState)
{
    if (nRow < 0 || nRow >= GetCount())
        return;
    if (static_cast<size_t>(nRow) >= m_checks.size())
        m_checks.resize(static_cast<size_t>(nRow) + 1, 0);
    m_checks[static_cast<size_t>(nRow)] = nState;
    RECT rcRow{};
    if (SendMessage(LB_GETITEMRECT, static_cast<WPARAM>(nRow), reinterpret_cast<LPARAM>(&rcRow)) != LB_ERR)
        ::InvalidateRect(m_hWnd, &rcRow, FALSE);
}

int CQelCheckListBox::GetCheck(int nRow) const
{
    return nRow >= 0 && static_cast<size_t>(nRow) < m_checks.size() ? m_checks[static_cast<size_t>(nRow)] : 0;
}

// The row height is the font's height, at least 13, plus 2: a 16-pixel font gives 18 and an
// 11-pixel one gives 15. GlyphSize derives from this height, so it has to follow any font change.
void CQelCheckListBox::FitRowHeight()
{
    const HDC hDC = ::GetDC(m_hWnd);
    const HGDIOBJ hOldFont = HasOwnerFont() ? ::SelectObject(hDC, GetOwnerFont().GetSafeHandle()) : nullptr;
    TEXTMETRICA metrics{};
    ::GetTextMetricsA(hDC, &metrics);
    if (hOldFont != nullptr)
        ::SelectObject(hDC, hOldFont);
    ::ReleaseDC(m_hWnd, hDC);
    const int nHeight = std::max(static_cast<int>(metrics.tmHeight), 13) + 2;
    SendMessage(LB_SETITEMHEIGHT, 0, MAKELPARAM(nHeight, 0));
}

// Rows and items are paired by position as in NotifySelChange, and each item takes its row's state
// from m_checks.
void CQelCheckListBox::NotifyCheckChange()
{
    const int nRows = GetCount();
    POSITION pos = m_pListBox->m_ItemList.GetHeadPosition();
    for (int nRow = 0; nRow < nRows && pos != nullptr; ++nRow) {
        auto* pItem = static_cast<CListBoxItem*>(m_pListBox->m_ItemList.GetNext(pos));
        if (pItem != nullptr)
            pItem->m_nChecked = GetCheck(nRow);
    }
    FireControlEvent("On Check");
}

// WM_DRAWITEM reaches the list reflected from its parent, which happens only for an owner-drawn
// list. Every other message goes to the plain list's handling, so LBN_SELCHANGE still runs "On
// Select".
BOOL CQelCheckListBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_DRAWITEM && lParam != 0) {
        DrawRow(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        *pResult = TRUE;
        return TRUE;
    }
    return CQelListBox::OnChildNotify(message, wParam, lParam, pResult);
}

// The glyph is the row height less 2, kept between 9 and 13: 18-pixel rows give 13, 12-pixel rows
// give 10 and 8-pixel rows give 9.
int CQelCheckListBox::GlyphSize() const
{
    const LRESULT nHeight = ::SendMessageA(m_hWnd, LB_GETITEMHEIGHT, 0, 0);
    return std::clamp(static_cast<int>(nHeight) - 2, 9, 13);
}

void CQelCheckListBox::DrawRow(const DRAWITEMSTRUCT& item)
{
    // An itemID of -1 comes when the list has no rows, and there is then no row to draw.
    if (static_cast<int>(item.itemID) < 0)
        return;
    const HDC hDC = item.hDC;
    RECT rcRow = item.rcItem;
    // DrawFocusRect draws by XOR, so a focus-only notice must toggle just the rectangle and
    // repaint nothing else.
    if (item.itemAction == ODA_FOCUS) {
        ::DrawFocusRect(hDC, &rcRow);
        return;
    }
    // The glyph at the row's left, the text beside it.
    const int nGlyph = GlyphSize();
    const int nRowHeight = rcRow.bottom - rcRow.top;
    // The glyph is centred vertically 1 pixel in from the left: in a 15-pixel row a 13-pixel glyph
    // starts 1 pixel below the top.
    RECT rcGlyph{rcRow.left + 1, rcRow.top + (nRowHeight - nGlyph) / 2, 0, 0};
    rcGlyph.right = rcGlyph.left + nGlyph;
    rcGlyph.bottom = rcGlyph.top + nGlyph;
    const bool bDisabled = !::IsWindowEnabled(m_hWnd) || m_pListBox->m_nEnabled == 0;
    // The glyph's part of the row in the list's background.
    RECT rcGlyphPart = rcRow;
    rcGlyphPart.right = std::min(rcRow.right, rcGlyph.right + 3);
    // ExtTextOut with ETO_OPAQUE and no text fills the rectangle with the background colour.
    const COLORREF crOldFill = ::SetBkColor(hDC, GetBackgroundColor());
    ::ExtTextOutA(hDC, 0, 0, ETO_OPAQUE, &rcGlyphPart, "", 0, nullptr);
    ::SetBkColor(hDC, crOldFill);
    const int nState = GetCheck(static_cast<int>(item.itemID));
    UINT nGlyphState = DFCS_BUTTONCHECK | DFCS_FLAT;
    // State 2 replaces the check style with a checked three-state button, which shows the
    // indeterminate mark. Any value other than 1 and 2 draws an unchecked box.
    if (nState == 1)
        nGlyphState |= DFCS_CHECKED;
    else if (nState == 2)
        nGlyphState = DFCS_BUTTON3STATE | DFCS_CHECKED | DFCS_FLAT;
    if (bDisabled)
        nGlyphState |= DFCS_INACTIVE;
    // The glyph in the visual style when one is active, else the classic one.
    if (!DrawThemedButtonGlyph(hDC, rcGlyph, CheckListGlyphStyleOf(nState, bDisabled)))
        ::DrawFrameControl(hDC, &rcGlyph, DFC_BUTTON, nGlyphState);

    RECT rcText = rcRow;
    rcText.left = rcGlyph.right + 3;
    // A disabled list ignores the selection, so selected rows keep the disabled text on the normal
    // background.
    COLORREF crText = bDisabled ? kDisabledText : GetTextColor();
    COLORREF crBack = GetBackgroundColor();
    if (!bDisabled && (item.itemState & ODS_SELECTED) != 0) {
        crText = ::GetSysColor(COLOR_HIGHLIGHTTEXT);
        crBack = ::GetSysColor(COLOR_HIGHLIGHT);
    }
    const COLORREF crOldText = ::SetTextColor(hDC, crText);
    const COLORREF crOldBack = ::SetBkColor(hDC, crBack);
    CString strText;
    const LRESULT nLength = SendMessage(LB_GETTEXTLEN, item.itemID);
    if (nLength > 0) {
        char* pBuffer = strText.GetBuffer(static_cast<int>(nLength));
        const LRESULT nCopied = SendMessage(LB_GETTEXT, item.itemID, reinterpret_cast<LPARAM>(pBuffer));
        strText.ReleaseBuffer(nCopied > 0 ? static_cast<int>(nCopied) : 0);
    }
    const HGDIOBJ hOldFont = HasOwnerFont() ? ::SelectObject(hDC, GetOwnerFont().GetSafeHandle()) : nullptr;
    TEXTMETRICA metrics{};
    ::GetTextMetricsA(hDC, &metrics);
    // The text is centred vertically in the row, but never placed above the row's top.
    const int nTop = rcRow.top + std::max(0, (nRowHeight - static_cast<int>(metrics.tmHeight)) / 2);
    ::ExtTextOutA(hDC, rcText.left, nTop, ETO_OPAQUE, &rcText, strText.GetString(),
                  static_cast<UINT>(strText.GetLength()), nullptr);
    if (hOldFont != nullptr)
        ::SelectObject(hDC, hOldFont);
    ::SetTextColor(hDC, crOldText);
    ::SetBkColor(hDC, crOldBack);
}

void CQelCheckListBox::Toggle(int nRow)
{
    if (nRow < 0 || nRow >= GetCount())
        return;
    SetCheck(nRow, GetCheck(nRow) == 1 ? 0 : 1);
    NotifyCheckChange();
}

// The hit test runs before the base handling, which may move the selection or scroll.
// LB_ITEMFROMPOINT puts the row in the low word and 1 in the high word when the point lies outside
// every row. The glyph zone is GlyphSize()+2 pixels wide from the row's left, covering the glyph
// drawn 1 pixel in.
void CQelCheckListBox::OnLButtonDown(UINT nFlags, CPoint point)
{
    const LRESULT nHit = SendMessage(LB_ITEMFROMPOINT, 0, MAKELPARAM(point.x, point.y));
    const bool bOnRow = HIWORD(nHit) == 0;
    const int nRow = static_cast<int>(LOWORD(nHit));
    bool bOnGlyph = false;
    RECT rcRow{};
    if (bOnRow && SendMessage(LB_GETITEMRECT, static_cast<WPARAM>(nRow), reinterpret_cast<LPARAM>(&rcRow)) != LB_ERR)
        bOnGlyph = point.x >= rcRow.left && point.x < rcRow.left + GlyphSize() + 2;
    CQelListBox::OnLButtonDown(nFlags, point);
    if (bOnGlyph && m_pListBox->m_nEnabled != 0)
        Toggle(nRow);
}

// The default processing runs first, and the space bar then acts on the row holding the caret. A
// disabled object toggles nothing.
void CQelCheckListBox::HandleKey(UINT message, WPARAM wParam, LPARAM lParam)
{
    CQelListBox::HandleKey(message, wParam, lParam);
    if (message == WM_KEYDOWN && wParam == VK_SPACE && m_pListBox->m_nEnabled != 0)
        Toggle(static_cast<int>(SendMessage(LB_GETCARETINDEX)));
}

// This is the glyph, the 3-pixel gap before the text and one more pixel, added to each row's
// measured text width.
int CQelCheckListBox::RowExtraWidth(HDC) const
{
    return GlyphSize() + 4;
}
