/*
 * Shows each technology that detection reports missing in an owner-drawn list box, and checks
 * every technology again on a two-second timer. OnInitDialog builds the icon image list, sets the
 * texts from the Lua state, hides the help button when the list asks for that, then runs a first
 * check that adds one entry per missing item. Each entry's item data is the item pointer, which
 * FindEntry, DrawItem and the double-click handler read back. Every check goes through CheckItems,
 * which refuses to nest and ends the dialog as all present once nothing is missing. The abort,
 * ignore and all-present flags record how the dialog ended.
 */
#include "core/MissingControlsDlg.h"

#include <functional>

#include <shellapi.h>

#include <algorithm>

#include "core/LuaEngine.h"
#include "core/ScriptBinding.h"
#include "core/ScriptGlobals.h"
#include "core/TechnologyIcon.h"
#include "platform/classlib/winapp.h"
#include "resources/MissingControlsIds.h"

IMPLEMENT_DYNAMIC(CMissingControlsDlg, CDialog)

namespace {

constexpr UINT_PTR kRecheckTimer = 1;
constexpr UINT kRecheckMs = 2000;
constexpr int kIconSize = 32;
constexpr int kEntryMargin = 2;
constexpr int kEntryLines = 4;  // name, required version, link, description

// Returns the item at pos and advances pos to the next one, as CObList::GetNext does; pos becomes
// null after the tail.
const CMissingTechnologyItemRT* ItemAt(const CMissingTechnologyList& list, POSITION& pos)
{
    return static_cast<const CMissingTechnologyItemRT*>(list.m_items.GetNext(pos));
}

// Maps the child's screen rectangle into the dialog's client coordinates; MapWindowPoints treats
// the RECT as its two corner points.
RECT ClientRectOfChild(HWND hDialog, HWND hChild)
{
    RECT rect{};
    ::GetWindowRect(hChild, &rect);
    ::MapWindowPoints(nullptr, hDialog, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

}  // namespace

CMissingControlsDlg::CMissingControlsDlg(CLUAEngine& engine, const CMissingTechnologyList& list,
                                         const CString& strArchivePath)
    : CDialog(IDD_MISSING_CONTROLS), m_engine(engine), m_list(list), m_strArchivePath(strArchivePath),
      m_detector(engine)
{
}

// The image list belongs to the dialog, not to the list box, so it is freed here.
CMissingControlsDlg::~CMissingControlsDlg()
{
    if (m_hImageList != nullptr)
        ImageList_Destroy(m_hImageList);
}

BOOL CMissingControlsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    BuildIconList();
    // The timer starts before the first check, but CheckItems' busy flag stops a tick that arrives
    // while detection pumps messages from starting a second check.
    m_nTimer = SetTimer(kRecheckTimer, kRecheckMs);
    SetTexts();
    if (m_list.m_nHelpButton == 0)
        PlaceButtonsWithoutHelp();
    // FillList may already end the dialog when nothing is missing; returning TRUE lets the default
    // focus be set.
    FillList();
    return TRUE;
}

void CMissingControlsDlg::BuildIconList()
{
    // Creates 32-pixel images with a mask, room for 4 at first and growing by 1. If creation
    // fails, no entry gets an icon and DrawItem skips drawing one.
    m_hImageList = ImageList_Create(kIconSize, kIconSize, ILC_COLOR24 | ILC_MASK, 4, 1);
    if (m_hImageList == nullptr)
        return;
    for (POSITION pos = m_list.m_items.GetHeadPosition(); pos;) {
        const CMissingTechnologyItemRT* pItem = ItemAt(m_list, pos);
        HBITMAP hBitmap = LoadTechnologyIcon(m_strArchivePath, pItem->m_strIcon);
        if (hBitmap == nullptr)
            continue;  // the entry shows no icon
        // Pixels of the given mask colour become transparent. The image list keeps its own copy,
        // so the bitmap is deleted right after.
        const int nIndex = ImageList_AddMasked(m_hImageList, hBitmap, RGB(0xFF, 0x00, 0xFF));
        ::DeleteObject(hBitmap);
        // A failed add leaves the item out of m_icons, the same as an item with no icon.
        if (nIndex >= 0)
            m_icons[pItem] = nIndex;
    }
}

void CMissingControlsDlg::SetTexts()
{
    lua_State* L = m_engine.GetState();
    // Each text is looked up in the Lua state by its key: the dialog title first, then the message
    // and the three button captions.
    SetWindowText(GetNotificationMessage(L, "MissingAXTitle"));
    ::SetDlgItemTextA(m_hWnd, IDC_MISSING_MESSAGE, GetNotificationMessage(L, "MissingAXMessage"));
    ::SetDlgItemTextA(m_hWnd, IDC_MISSING_ABORT, GetNotificationMessage(L, "MissingAXAbort"));
    ::SetDlgItemTextA(m_hWnd, IDCANCEL, GetNotificationMessage(L, "MissingAXCancel"));
    ::SetDlgItemTextA(m_hWnd, IDC_MISSING_HELP, GetNotificationMessage(L, "MissingAXHelp"));
    // One icon resource serves as both the large and the small window icon.
    HICON hIcon = ::LoadIconA(AfxGetInstanceHandle(), MAKEINTRESOURCEA(128));
    if (hIcon != nullptr) {
        SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(hIcon));
        SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(hIcon));
    }
}

void CMissingControlsDlg::PlaceButtonsWithoutHelp()
{
    HWND hHelp = ::GetDlgItem(m_hWnd, IDC_MISSING_HELP);
    HWND hAbort = ::GetDlgItem(m_hWnd, IDC_MISSING_ABORT);
    HWND hIgnore = ::GetDlgItem(m_hWnd, IDCANCEL);
    // Does nothing unless all three buttons exist, so the help button then stays visible.
    if (hHelp == nullptr || hAbort == nullptr || hIgnore == nullptr)
        return;
    ::ShowWindow(hHelp, SW_HIDE);
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    const RECT abort = ClientRectOfChild(m_hWnd, hAbort);
    const RECT ignore = ClientRectOfChild(m_hWnd, hIgnore);
    // A quarter of the room the help button leaves, as the two remaining buttons share it.
    const int nShift = ((client.right - client.left) + abort.left - client.left - ignore.right) / 4;
    // Worked example: client width 400, abort.left 150 and ignore.right 330 give (400 + 150 − 330)
    // / 4 = 55. Both buttons move right by 55 pixels and keep their size, their top and the gap
    // between them.
    for (const auto& [hButton, rect] : {std::pair{hAbort, abort}, std::pair{hIgnore, ignore}})
        ::SetWindowPos(hButton, nullptr, rect.left + nShift, rect.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

void CMissingControlsDlg::FillList()
{
    // Only missing items get an entry. The four fields are joined by newlines, and DrawItem's
    // multi-line DrawText and MeasureItem's four-line height both rely on that.
    CheckItems([this](const CMissingTechnologyItemRT* pItem, bool bMissing) {
        if (!bMissing)
            return;
        CString strEntry;
        strEntry.Format("%s\n%s\n%s\n%s", pItem->m_strName.GetString(), pItem->m_strRequiredVersion.GetString(),
                        pItem->m_strLink.GetString(), pItem->m_strDescription.GetString());
        // LB_ADDSTRING returns a negative error code on failure; in that case no item data is
        // stored.
        const LRESULT nEntry = ::SendMessageA(GetList(), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(strEntry.GetString()));
        if (nEntry >= 0)
            ::SendMessageA(GetList(), LB_SETITEMDATA, static_cast<WPARAM>(nEntry), reinterpret_cast<LPARAM>(pItem));
    });
}

void CMissingControlsDlg::Recheck()
{
    CheckItems([this](const CMissingTechnologyItemRT* pItem, bool bMissing) {
        // Missing items are left alone and are never added again. An item that is now present has
        // its entry removed if it still has one. Each removal shifts later indexes, so FindEntry
        // searches afresh for each item.
        if (const int nEntry = bMissing ? -1 : FindEntry(pItem); nEntry >= 0)
            ::SendMessageA(GetList(), LB_DELETESTRING, static_cast<WPARAM>(nEntry), 0);
    });
}

void CMissingControlsDlg::CheckItems(const std::function<void(const CMissingTechnologyItemRT*, bool)>& onItem)
{
    // A detection function can pump messages, so a timer tick can arrive in the middle of a check;
    // the nested call simply returns.
    if (m_bChecking)
        return;
    m_bChecking = true;
    int nMissing = 0;
    int nRequiredMissing = 0;
    for (POSITION pos = m_list.m_items.GetHeadPosition(); pos;) {
        const CMissingTechnologyItemRT* pItem = ItemAt(m_list, pos);
        const bool bMissing = m_detector.IsTechnologyMissing(*pItem);
        // Detection may run a message loop in which the dialog ended or was destroyed. The check
        // then stops without touching the list, and no result is shown.
        if (HasEnded() || !IsWindow()) {  // ended from a message loop the detection ran
            m_bChecking = false;
            return;
        }
        if (bMissing) {
            ++nMissing;
            if (pItem->m_nRequired != 0)
                ++nRequiredMissing;
        }
        // Called for every item, missing or not, after it has been counted; the callback decides
        // what happens to the list.
        onItem(pItem, bMissing);
    }
    m_bChecking = false;
    // The counts cover every item of this pass. For example, 3 missing, of which 1 is required,
    // keeps the dialog open with ignore disabled.
    ShowCheckResult(nMissing, nRequiredMissing);
}

void CMissingControlsDlg::ShowCheckResult(int nMissing, int nRequiredMissing)
{
    // Nothing missing ends the dialog with IDOK and the all-present flag.
    if (nMissing == 0) {
        EndAllPresent();
        return;
    }
    ::EnableWindow(::GetDlgItem(m_hWnd, IDCANCEL), nRequiredMissing == 0);
}

int CMissingControlsDlg::FindEntry(const CMissingTechnologyItemRT* pItem) const
{
    // Scans the entries in order, comparing each entry's item data with the pointer. Returns -1
    // when the item has no entry, whether it was never added or was already removed.
    const auto nCount = static_cast<int>(::SendMessageA(GetList(), LB_GETCOUNT, 0, 0));
    for (int i = 0; i < nCount; ++i)
        if (::SendMessageA(GetList(), LB_GETITEMDATA, static_cast<WPARAM>(i), 0) == reinterpret_cast<LRESULT>(pItem))
            return i;
    return -1;
}

void CMissingControlsDlg::EndAllPresent()
{
    // The flag is set before EndDialog, so HasEnded is already true for any pending timer tick or
    // interrupted check loop.
    m_bAllPresent = true;
    EndDialog(IDOK);
}

void CMissingControlsDlg::OpenLink(const CString& strLink)
{
    const CString strResolved = ResolveRelativePath(strLink);
    // When the resolved path names something that exists on disk, that path is opened; otherwise
    // the link goes to the shell as written, for example a web address.
    const CString& strTarget = ::GetFileAttributesA(strResolved) != INVALID_FILE_ATTRIBUTES ? strResolved : strLink;
    ::ShellExecuteA(m_hWnd, "open", strTarget, nullptr, nullptr, SW_SHOWNORMAL);  // failures are not reported
}

BOOL CMissingControlsDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int nID = LOWORD(wParam);
    const int nCode = HIWORD(wParam);
    // A double click opens the link of the selected entry. Nothing opens when there is no
    // selection or the item data is zero.
    if (nID == IDC_MISSING_LIST && nCode == LBN_DBLCLK) {
        const LRESULT nEntry = ::SendMessageA(GetList(), LB_GETCURSEL, 0, 0);
        const LRESULT nData =
            nEntry >= 0 ? ::SendMessageA(GetList(), LB_GETITEMDATA, static_cast<WPARAM>(nEntry), 0) : LB_ERR;
        if (nData != LB_ERR && nData != 0)
            OpenLink(reinterpret_cast<const CMissingTechnologyItemRT*>(nData)->m_strLink);
        return TRUE;
    }
    if (nCode == BN_CLICKED && nID == IDC_MISSING_HELP) {
        OpenLink(m_list.m_strHelpURL);
        return TRUE;
    }
    // Abort sets its flags before EndDialog, so HasEnded is true at once and timer ticks stop
    // rechecking.
    if (nCode == BN_CLICKED && nID == IDC_MISSING_ABORT) {
        m_bAborted = true;
        m_bAllPresent = true;
        EndDialog(IDOK);
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

void CMissingControlsDlg::OnCancel()
{
    // Escape and the close box come here too: they must not pass a missing required technology.
    if (!::IsWindowEnabled(::GetDlgItem(m_hWnd, IDCANCEL)))
        return;
    // Ignoring sets its flag and ends with IDCANCEL.
    m_bIgnored = true;
    EndDialog(IDCANCEL);
}

void CMissingControlsDlg::OnTimer(UINT_PTR nIDEvent)
{
    // Ticks can still arrive after EndDialog until the window is destroyed; HasEnded keeps them
    // from rechecking.
    if (nIDEvent == kRecheckTimer && !HasEnded())
        Recheck();
}

void CMissingControlsDlg::OnDestroy()
{
    // Stops the recheck timer while the dialog window it belongs to still exists.
    if (m_nTimer != 0)
        KillTimer(kRecheckTimer);
    m_nTimer = 0;
    CDialog::OnDestroy();
}

LRESULT CMissingControlsDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // For WM_MEASUREITEM and WM_DRAWITEM, wParam is the sending control's ID, so only the list's
    // owner-draw messages are handled here. Returning TRUE reports them as handled.
    if (message == WM_MEASUREITEM && wParam == IDC_MISSING_LIST) {
        MeasureItem(reinterpret_cast<MEASUREITEMSTRUCT*>(lParam));
        return TRUE;
    }
    if (message == WM_DRAWITEM && wParam == IDC_MISSING_LIST) {
        DrawItem(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        return TRUE;
    }
    return CDialog::WindowProc(message, wParam, lParam);
}

void CMissingControlsDlg::MeasureItem(MEASUREITEMSTRUCT* pMeasure)
{
    // Measures with the dialog's font on a temporary DC, restoring the old font before the DC is
    // released.
    HDC hDC = ::GetDC(m_hWnd);
    HGDIOBJ hOld = ::SelectObject(hDC, reinterpret_cast<HFONT>(SendMessage(WM_GETFONT)));
    TEXTMETRICA metrics{};
    ::GetTextMetricsA(hDC, &metrics);
    ::SelectObject(hDC, hOld);
    ::ReleaseDC(m_hWnd, hDC);
    // Example: a font 16 pixels high gives 64, more than the 32-pixel icon, so items are 64 + 4 =
    // 68 high. A 6-pixel font gives 24, so the icon height wins and items are 36 high.
    const int nTextHeight = static_cast<int>(metrics.tmHeight) * kEntryLines;
    pMeasure->itemHeight = static_cast<UINT>(std::max(kIconSize, nTextHeight) + 2 * kEntryMargin);
}

void CMissingControlsDlg::DrawItem(const DRAWITEMSTRUCT* pDraw)
{
    // A request with item ID -1 has no entry to draw.
    if (pDraw->itemID == static_cast<UINT>(-1))
        return;
    const bool bSelected = (pDraw->itemState & ODS_SELECTED) != 0;
    HDC hDC = pDraw->hDC;
    RECT rect = pDraw->rcItem;
    ::FillRect(hDC, &rect, ::GetSysColorBrush(bSelected ? COLOR_HIGHLIGHT : COLOR_WINDOW));

    const auto* pItem = reinterpret_cast<const CMissingTechnologyItemRT*>(pDraw->itemData);
    // Entries whose item has no image index are drawn with text only. The icon sits kEntryMargin
    // in from the top-left corner.
    if (const auto icon = m_icons.find(pItem); icon != m_icons.end() && m_hImageList != nullptr)
        ImageList_Draw(m_hImageList, icon->second, hDC, rect.left + kEntryMargin, rect.top + kEntryMargin,
                       ILD_TRANSPARENT);

    const auto nLength = static_cast<int>(::SendMessageA(pDraw->hwndItem, LB_GETTEXTLEN, pDraw->itemID, 0));
    if (nLength > 0) {
        CString strText;
        ::SendMessageA(pDraw->hwndItem, LB_GETTEXT, pDraw->itemID, reinterpret_cast<LPARAM>(strText.GetBuffer(nLength)));
        strText.ReleaseBuffer(nLength);
        RECT textRect = rect;
        // Text starts after the icon and its margins: 32 + 4 × 2 = 40 pixels from the left edge.
        textRect.left += kIconSize + 4 * kEntryMargin;
        textRect.top += kEntryMargin;
        ::SetBkMode(hDC, TRANSPARENT);
        ::SetTextColor(hDC, ::GetSysColor(bSelected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
        ::DrawTextA(hDC, strText, nLength, &textRect, DT_LEFT | DT_TOP | DT_NOPREFIX | DT_END_ELLIPSIS);
    }
    // The focus rectangle is drawn last, over the fill, the icon and the text.
    if ((pDraw->itemState & ODS_FOCUS) != 0)
        ::DrawFocusRect(hDC, &rect);
}
