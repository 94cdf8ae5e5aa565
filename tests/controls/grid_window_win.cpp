// The grid control's window on a host window of the test: what it paints (header, selection,
// grid lines, the sunken headers of the focus cell), mouse selection with Shift, keys moving the
// focus, in-place editing accepted, reverted and vetoed by the owner, the clipboard both ways,
// sorting by a header click, the font message, scrolling into view, scroll steps that show the
// same pixels (scroll bars included) as a full repaint, and printing in colour or black on white.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "controls/GridCtrl.h"
#include "controls/GridDataSource_win.h"
#include "platform/classlib/wnd.h"

namespace {

constexpr int kColWidth = 50;
constexpr int kRowHeight = 20;

// The grid's owner: records the notifications and answers them from a table.
class CHostWindow : public CWnd {
public:
    CHostWindow()
    {
        CreateEx(0, AfxRegisterWndClass(0), "Host", WS_POPUP | WS_VISIBLE, 0, 0, 420, 320, nullptr, nullptr);
        ::SetForegroundWindow(m_hWnd);
    }

    struct Notice {
        int code;
        int row;
        int col;
    };
    std::vector<Notice> notices;
    std::map<int, int> answers;  // code -> the owner's answer
    int commands = 0;

    bool Received(int code) const
    {
        for (const Notice& notice : notices)
            if (notice.code == code)
                return true;
        return false;
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_NOTIFY) {
            const auto* pRecord = reinterpret_cast<const GridNotifyRecord*>(lParam);
            const int code = static_cast<int>(pRecord->hdr.code);
            notices.push_back({code, pRecord->iRow, pRecord->iColumn});
            auto it = answers.find(code);
            return it != answers.end() ? it->second : 0;
        }
        if (message == WM_COMMAND && lParam != 0)
            ++commands;
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

void RunPostedMessages()
{
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
}

// A 32-bit bitmap in a memory DC to paint into.
class CCanvas {
public:
    CCanvas(int nWidth, int nHeight)
    {
        m_hDC = ::CreateCompatibleDC(nullptr);
        BITMAPINFO bmi{};
        bmi.bmiHeader.biSize = sizeof(bmi.bmiHeader);
        bmi.bmiHeader.biWidth = nWidth;
        bmi.bmiHeader.biHeight = -nHeight;
        bmi.bmiHeader.biPlanes = 1;
        bmi.bmiHeader.biBitCount = 32;
        void* pBits = nullptr;
        m_hBitmap = ::CreateDIBSection(m_hDC, &bmi, DIB_RGB_COLORS, &pBits, nullptr, 0);
        m_pBits = static_cast<const DWORD*>(pBits);
        m_hOld = ::SelectObject(m_hDC, m_hBitmap);
        const RECT rc{0, 0, nWidth, nHeight};
        ::FillRect(m_hDC, &rc, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
        m_nWidth = nWidth;
        m_nHeight = nHeight;
    }
    ~CCanvas()
    {
        ::SelectObject(m_hDC, m_hOld);
        ::DeleteObject(m_hBitmap);
        ::DeleteDC(m_hDC);
    }
    HDC dc() const { return m_hDC; }
    COLORREF At(int x, int y) const { return ::GetPixel(m_hDC, x, y); }
    // The colours of all pixels, row by row.
    std::vector<DWORD> Pixels() const
    {
        ::GdiFlush();
        std::vector<DWORD> pixels(m_pBits, m_pBits + static_cast<size_t>(m_nWidth) * m_nHeight);
        for (DWORD& pixel : pixels)
            pixel &= 0x00FFFFFF;
        return pixels;
    }
    bool Contains(COLORREF clr) const
    {
        for (int y = 0; y < m_nHeight; ++y)
            for (int x = 0; x < m_nWidth; ++x)
                if (At(x, y) == clr)
                    return true;
        return false;
    }

private:
    HDC m_hDC;
    HBITMAP m_hBitmap;
    HGDIOBJ m_hOld;
    const DWORD* m_pBits = nullptr;
    int m_nWidth;
    int m_nHeight;
};

// A grid whose cells are check cells.
class CCheckGrid : public CGridCtrl {
public:
    CGridCellBase* CreateCellObject() override { return new CGridCellCheck; }
};

// A grid of rows x columns with one fixed row and column, every cell 50 x 20, on the host.
template <class Grid = CGridCtrl>
struct GridHost {
    GridHost(int nRows, int nCols)
    {
        // The real pointer stays off the grid: the moves the system makes up where it stands
        // (when the capture changes) must not land on a divider.
        ::SetCursorPos(700, 600);
        EXPECT_TRUE(grid.Create(CRect(0, 0, 400, 300), &host, WS_CHILD | WS_VISIBLE | WS_TABSTOP));
        grid.SetRowCount(nRows);
        grid.SetColumnCount(nCols);
        grid.SetFixedRowCount(1);
        grid.SetFixedColumnCount(1);
        for (int row = 0; row < nRows; ++row)
            grid.SetRowHeight(row, kRowHeight);
        for (int col = 0; col < nCols; ++col)
            grid.SetColumnWidth(col, kColWidth);
        grid.ResetScrollBars();
        grid.SetFocus();
    }

    // The centre of a cell in client coordinates (no scrolling).
    static LPARAM At(int row, int col)
    {
        return MAKELPARAM(col * kColWidth + kColWidth / 2, row * kRowHeight + kRowHeight / 2);
    }
    void Click(int row, int col, WPARAM keys = 0)
    {
        grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON | keys, At(row, col));
        grid.SendMessage(WM_LBUTTONUP, keys, At(row, col));
    }
    void Type(const char* pszText, CWnd* pTarget)
    {
        for (const char* p = pszText; *p != '\0'; ++p)
            pTarget->SendMessage(WM_CHAR, static_cast<unsigned char>(*p), 1);
    }

    CHostWindow host;
    Grid grid;
};
using GridOnHost = GridHost<>;

TEST(GridWindow, PaintsHeadersSelectionAndGridLines)
{
    GridOnHost g(4, 4);
    g.grid.m_crGridLineColour = RGB(255, 0, 0);
    g.grid.SetSelectedRange(2, 2, 2, 2, false, true, false);
    CCanvas canvas(400, 300);
    g.grid.OnDraw(canvas.dc(), true);

    // A header cell: raised (light top-left corner), button face inside.
    EXPECT_EQ(canvas.At(kColWidth, 0), ::GetSysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(canvas.At(kColWidth + 25, 10), ::GetSysColor(COLOR_BTNFACE));
    // An ordinary cell: window colour; the selected one: highlight.
    EXPECT_EQ(canvas.At(kColWidth + 25, kRowHeight + 10), ::GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(canvas.At(2 * kColWidth + 25, 2 * kRowHeight + 10), ::GetSysColor(COLOR_HIGHLIGHT));
    // The grid lines of the scrolled part run at each column's and row's last pixel.
    EXPECT_EQ(canvas.At(2 * kColWidth - 1, kRowHeight + 10), RGB(255, 0, 0));
    EXPECT_EQ(canvas.At(kColWidth + 25, 2 * kRowHeight - 1), RGB(255, 0, 0));
    // Right of the last column: the grid's background.
    EXPECT_EQ(canvas.At(4 * kColWidth + 20, kRowHeight + 10), g.grid.m_crGridBkColour);

    // Without grid lines the cells meet directly.
    g.grid.m_nGridLines = 0;
    CCanvas plain(400, 300);
    g.grid.OnDraw(plain.dc(), true);
    EXPECT_EQ(plain.At(2 * kColWidth - 1, kRowHeight + 10), ::GetSysColor(COLOR_WINDOW));
}

TEST(GridWindow, TheFocusCellsHeadersAreDrawnSunken)
{
    GridOnHost g(4, 4);
    g.grid.SetFocusCell(2, 2);
    CCanvas canvas(400, 300);
    g.grid.OnDraw(canvas.dc(), true);
    EXPECT_EQ(canvas.At(2 * kColWidth, 0), ::GetSysColor(COLOR_3DDKSHADOW));  // the focus column's header
    EXPECT_EQ(canvas.At(kColWidth, 0), ::GetSysColor(COLOR_BTNHIGHLIGHT));    // another one, raised
    EXPECT_EQ(canvas.At(0, 2 * kRowHeight), ::GetSysColor(COLOR_3DDKSHADOW)); // the focus row's header
}

// Whether the colour shows anywhere in the rectangle of the canvas.
bool ShowsIn(const CCanvas& canvas, const RECT& rc, COLORREF clr)
{
    for (int y = rc.top; y < rc.bottom; ++y)
        for (int x = rc.left; x < rc.right; ++x)
            if (canvas.At(x, y) == clr)
                return true;
    return false;
}

TEST(GridWindow, TheSortColumnsHeaderShowsTheSortMark)
{
    GridOnHost g(4, 4);
    g.grid.SetItemText(1, 1, "b");
    g.grid.SetItemText(2, 1, "a");
    g.grid.SortTextItems(1, true);
    CCanvas canvas(400, 300);
    g.grid.OnDraw(canvas.dc(), true);
    const COLORREF clrMark = ::GetSysColor(COLOR_BTNSHADOW);
    EXPECT_TRUE(ShowsIn(canvas, RECT{kColWidth + 2, 2, 2 * kColWidth - 2, kRowHeight - 2}, clrMark));
    EXPECT_FALSE(ShowsIn(canvas, RECT{2 * kColWidth + 2, 2, 3 * kColWidth - 2, kRowHeight - 2}, clrMark));
}

TEST(GridWindow, ClickAndShiftClickSelectARange)
{
    GridOnHost g(6, 5);
    g.Click(1, 1);
    EXPECT_EQ(g.grid.GetFocusCell(), CCellID(1, 1));
    g.host.notices.clear();
    g.Click(3, 2, MK_SHIFT);
    EXPECT_EQ(g.grid.GetSelectedCellRange(), CellRange(1, 1, 3, 2));
    EXPECT_EQ(g.grid.GetSelectedCount(), 6);
    EXPECT_EQ(g.grid.GetFocusCell(), CCellID(3, 2));
    ASSERT_EQ(g.host.notices.size(), 3U);
    EXPECT_EQ(g.host.notices[0].code, GridNotifySelChanging);
    EXPECT_EQ(g.host.notices[1].code, GridNotifySelChanged);
    EXPECT_EQ(g.host.notices[2].code, GridNotifyClick);
    EXPECT_EQ(g.host.notices[2].row, 3);
    RunPostedMessages();
    EXPECT_EQ(g.host.commands, 2);  // each release posts the owner a command

    // A click without Shift starts again.
    g.Click(4, 4);
    EXPECT_EQ(g.grid.GetSelectedCellRange(), CellRange(4, 4, 4, 4));
}

TEST(GridWindow, CtrlClickAddsToTheSelectionOrTakesACellOut)
{
    GridOnHost g(6, 5);
    g.Click(1, 1);
    g.Click(2, 2, MK_SHIFT);
    g.Click(4, 4, MK_CONTROL);  // added to the 2 x 2 range
    EXPECT_EQ(g.grid.GetSelectedCount(), 5);
    EXPECT_TRUE(g.grid.IsCellSelected(1, 1));
    g.Click(1, 1, MK_CONTROL);  // a selected cell is taken out
    EXPECT_FALSE(g.grid.IsCellSelected(1, 1));
    EXPECT_EQ(g.grid.GetSelectedCount(), 4);

    // In list mode clicks select whole rows, and Ctrl+click takes the row out.
    g.grid.SetListMode(true);
    g.Click(3, 2);
    EXPECT_EQ(g.grid.GetSelectedCellRange(), CellRange(3, 1, 3, 4));
    g.Click(3, 2, MK_CONTROL);
    EXPECT_EQ(g.grid.GetSelectedCount(), 0);
}

TEST(GridWindow, SelectingBelowTheGridScrollsAndExtendsTheSelection)
{
    GridOnHost g(40, 4);
    g.grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, GridOnHost::At(1, 1));
    // The pointer below the grid: each tick of the selection timer moves one row on.
    POINT below{60, 400};
    ::ClientToScreen(g.grid.GetSafeHwnd(), &below);
    ::SetCursorPos(below.x, below.y);
    for (int i = 0; i < 15; ++i)
        g.grid.SendMessage(WM_TIMER, 513, 0);
    const CellRange range = g.grid.GetSelectedCellRange();
    EXPECT_EQ(range.minRow, 1);  // the selection still starts where the button went down
    EXPECT_EQ(range.minCol, 1);
    EXPECT_GE(range.maxRow, 15);
    EXPECT_GT(g.grid.GetScrollPos32(GridBarVert), 0);
    EXPECT_EQ(g.grid.m_nMouseMode, GridMouseSelectCells);  // the drag goes on
    g.grid.SendMessage(WM_LBUTTONUP, 0, GridOnHost::At(1, 1));
    ::SetCursorPos(700, 600);
}

TEST(GridWindow, KeysMoveTheFocus)
{
    GridOnHost g(6, 5);
    g.Click(1, 1);
    const struct {
        UINT key;
        CCellID expected;
    } steps[] = {
        {VK_RIGHT, CCellID(1, 2)}, {VK_DOWN, CCellID(2, 2)}, {VK_LEFT, CCellID(2, 1)},
        {VK_LEFT, CCellID(2, 1)},  // never into the fixed column
        {VK_UP, CCellID(1, 1)},    {VK_UP, CCellID(1, 1)},   // nor into the fixed row
        {VK_END, CCellID(1, 4)},   {VK_HOME, CCellID(1, 1)},
    };
    for (const auto& step : steps) {
        g.grid.SendMessage(WM_KEYDOWN, step.key, 1);
        EXPECT_EQ(g.grid.GetFocusCell(), step.expected) << "key " << step.key;
    }
}

TEST(GridWindow, TypingEditsEnterAcceptsEscapeReverts)
{
    GridOnHost g(4, 4);
    g.grid.SetItemText(1, 1, "old");
    g.Click(2, 2);
    g.Click(1, 1);

    // A letter opens the editor and replaces the text; Enter keeps the typed text.
    g.Type("n", &g.grid);
    CWnd* pEdit = g.grid.GetEditWindow();
    ASSERT_NE(pEdit, nullptr);
    RunPostedMessages();
    g.Type("ew", pEdit);
    EXPECT_EQ(pEdit->GetWindowText(), CString("new"));
    g.host.notices.clear();
    g.Type("\r", pEdit);
    RunPostedMessages();
    EXPECT_EQ(g.grid.GetEditWindow(), nullptr);
    EXPECT_EQ(g.grid.GetItemText(1, 1), CString("new"));
    EXPECT_TRUE(g.grid.GetModified(1, 1));
    EXPECT_TRUE(g.host.Received(GridNotifyEndEdit));
    EXPECT_EQ(g.grid.GetFocusCell(), CCellID(1, 1));  // Enter stays on the cell

    // Escape puts the text back: nothing is stored and the owner hears no end of edit.
    g.Type("x", &g.grid);
    pEdit = g.grid.GetEditWindow();
    ASSERT_NE(pEdit, nullptr);
    RunPostedMessages();
    g.host.notices.clear();
    g.Type("\x1b", pEdit);
    RunPostedMessages();
    EXPECT_EQ(g.grid.GetItemText(1, 1), CString("new"));
    EXPECT_FALSE(g.host.Received(GridNotifyEndEdit));
}

TEST(GridWindow, TypedCharactersSharingKeyCodesAreTyped)
{
    GridOnHost g(4, 4);
    g.grid.SetItemText(1, 1, "old");
    g.Click(1, 1);
    // "$" has the code of the End key, "(" that of the Down key.
    g.Type("$", &g.grid);
    CWnd* pEdit = g.grid.GetEditWindow();
    ASSERT_NE(pEdit, nullptr);
    RunPostedMessages();
    g.Type("5(", pEdit);
    EXPECT_EQ(pEdit->GetWindowText(), CString("$5("));
    g.Type("\r", pEdit);
    RunPostedMessages();
    EXPECT_EQ(g.grid.GetItemText(1, 1), CString("$5("));
}

TEST(GridWindow, TheOwnersVetoKeepsTheOldText)
{
    GridOnHost g(4, 4);
    g.grid.SetItemText(1, 1, "old");
    g.grid.SetModified(false);
    g.host.answers[GridNotifyEndEdit] = -1;
    g.Click(1, 1);
    g.Type("z", &g.grid);
    CWnd* pEdit = g.grid.GetEditWindow();
    ASSERT_NE(pEdit, nullptr);
    RunPostedMessages();
    g.Type("\r", pEdit);
    RunPostedMessages();
    EXPECT_TRUE(g.host.Received(GridNotifyEndEdit));
    EXPECT_EQ(g.grid.GetItemText(1, 1), CString("old"));

    // An edit ended from outside (a scroll, a click) is reported once, also when vetoed.
    g.Type("w", &g.grid);
    ASSERT_NE(g.grid.GetEditWindow(), nullptr);
    RunPostedMessages();
    g.host.notices.clear();
    g.grid.EndEditing();
    RunPostedMessages();
    EXPECT_EQ(g.grid.GetEditWindow(), nullptr);
    int nEndNotices = 0;
    for (const auto& notice : g.host.notices)
        nEndNotices += notice.code == GridNotifyEndEdit ? 1 : 0;
    EXPECT_EQ(nEndNotices, 1);
    EXPECT_EQ(g.grid.GetItemText(1, 1), CString("old"));

    // An owner that forbids editing (-105) gets no editor opened.
    g.host.answers[GridNotifyBeginEdit] = -1;
    g.Type("q", &g.grid);
    EXPECT_EQ(g.grid.GetEditWindow(), nullptr);
}

TEST(GridWindow, TabEndsTheEditAndEditsTheNextCell)
{
    GridOnHost g(4, 4);
    g.Click(1, 1);
    g.Type("a", &g.grid);
    CWnd* pEdit = g.grid.GetEditWindow();
    ASSERT_NE(pEdit, nullptr);
    RunPostedMessages();
    g.Type("\t", pEdit);
    RunPostedMessages();
    EXPECT_EQ(g.grid.GetItemText(1, 1), CString("a"));
    EXPECT_EQ(g.grid.GetFocusCell(), CCellID(1, 2));
    EXPECT_NE(g.grid.GetEditWindow(), nullptr);
}

CString ClipboardText()
{
    CString text;
    if (!::OpenClipboard(nullptr))
        return text;
    if (HANDLE hData = ::GetClipboardData(CF_TEXT)) {
        if (const char* p = static_cast<const char*>(::GlobalLock(hData))) {
            text = p;
            ::GlobalUnlock(hData);
        }
    }
    ::CloseClipboard();
    return text;
}

void PutOnClipboard(const char* pszText)
{
    ASSERT_TRUE(::OpenClipboard(nullptr));
    ::EmptyClipboard();
    const size_t nSize = std::strlen(pszText) + 1;
    HGLOBAL hData = ::GlobalAlloc(GMEM_MOVEABLE, nSize);
    std::memcpy(::GlobalLock(hData), pszText, nSize);
    ::GlobalUnlock(hData);
    ::SetClipboardData(CF_TEXT, hData);
    ::CloseClipboard();
}

TEST(GridWindow, ClipboardCopyAndPasteRoundTrip)
{
    GridOnHost g(6, 4);
    g.grid.SetItemText(1, 1, "a");
    g.grid.SetItemText(1, 2, "b c");
    g.grid.SetItemText(2, 1, "d");
    g.grid.SetItemText(2, 2, "");
    g.grid.SetSelectedRange(1, 1, 2, 2, false, true, false);
    g.grid.EditCopy();
    EXPECT_EQ(ClipboardText(), CString("a\tb c\r\nd\t"));

    // Pasted at the focus cell: the same cells come back, blanks kept.
    g.grid.ResetSelectedRange();
    g.grid.SetFocusCell(3, 1);
    g.grid.EditPaste();
    EXPECT_EQ(g.grid.GetItemText(3, 1), CString("a"));
    EXPECT_EQ(g.grid.GetItemText(3, 2), CString("b c"));
    EXPECT_EQ(g.grid.GetItemText(4, 1), CString("d"));
    EXPECT_EQ(g.grid.GetSelectedCellRange(), CellRange(3, 1, 4, 2));

    // Text from elsewhere split at commas; a read-only target keeps its text.
    g.grid.SetItemState(5, 2, g.grid.GetItemState(5, 2) | GridStateReadOnly);
    g.grid.SetItemText(5, 2, "kept");
    PutOnClipboard("p, q ,r");
    g.grid.ResetSelectedRange();
    g.grid.SetFocusCell(5, 1);
    g.grid.EditPaste();
    EXPECT_EQ(g.grid.GetItemText(5, 1), CString("p"));
    EXPECT_EQ(g.grid.GetItemText(5, 2), CString("kept"));
    EXPECT_EQ(g.grid.GetItemText(5, 3), CString("r"));

    // Cut copies and empties.
    g.grid.SetSelectedRange(3, 1, 3, 1, false, true, false);
    g.grid.EditCut();
    EXPECT_EQ(ClipboardText(), CString("a"));
    EXPECT_EQ(g.grid.GetItemText(3, 1), CString(""));
}

// What the grid copies pastes back as it was: a one-column copy of "Smith, John" is one cell again,
// through the clipboard and through a drop, while other programs get the plain text.
TEST(GridWindow, TheGridsOwnCopyPastesBackAsItWas)
{
    GridOnHost g(6, 4);
    g.grid.SetItemText(1, 1, "Smith, John");
    g.grid.SetItemText(2, 1, " Doe,  Jane ");
    g.grid.SetSelectedRange(1, 1, 2, 1, false, true, false);
    g.grid.EditCopy();
    EXPECT_EQ(ClipboardText(), CString("Smith, John\r\n Doe,  Jane "));
    g.grid.ResetSelectedRange();
    g.grid.SetFocusCell(3, 2);
    g.grid.EditPaste();
    EXPECT_EQ(g.grid.GetItemText(3, 2), CString("Smith, John"));
    EXPECT_EQ(g.grid.GetItemText(4, 2), CString(" Doe,  Jane "));
    EXPECT_EQ(g.grid.GetItemText(3, 3), CString(""));  // nothing spilt into the next column

    // Dropped: the drag's data object is the same.
    g.grid.SetSelectedRange(1, 1, 1, 1, false, true, false);
    IDataObject* pSource = g.grid.CopyToDataSource();
    ASSERT_NE(pSource, nullptr);
    EXPECT_TRUE(g.grid.PasteFromDataObject(5, 1, pSource, false));
    pSource->Release();
    EXPECT_EQ(g.grid.GetItemText(5, 1), CString("Smith, John"));
    EXPECT_EQ(g.grid.GetItemText(5, 2), CString(""));

    // The same text from elsewhere is split at the comma.
    PutOnClipboard("Smith, John");
    g.grid.ResetSelectedRange();
    g.grid.SetFocusCell(3, 1);
    g.grid.EditPaste();
    EXPECT_EQ(g.grid.GetItemText(3, 1), CString("Smith"));
    EXPECT_EQ(g.grid.GetItemText(3, 2), CString("John"));
}

// The drag image: the focus cell as drawn, on a see-through background.
TEST(GridWindow, TheDragImageIsTheFocusCellOnASeeThroughBackground)
{
    GridOnHost g(4, 3);
    g.grid.SetItemText(1, 1, "WWW");
    SIZE size{};
    g.grid.SetFocusCell(-1, -1);
    EXPECT_EQ(g.grid.CreateDragImage(&size), nullptr);  // no focus cell
    g.grid.SetFocusCell(1, 1);
    HIMAGELIST hList = g.grid.CreateDragImage(&size);
    ASSERT_NE(hList, nullptr);
    EXPECT_EQ(size.cx, kColWidth);
    EXPECT_EQ(size.cy, kRowHeight);
    EXPECT_EQ(ImageList_GetImageCount(hList), 1);
    int nWidth = 0, nHeight = 0;
    ASSERT_TRUE(ImageList_GetIconSize(hList, &nWidth, &nHeight));
    EXPECT_EQ(nWidth, kColWidth);
    EXPECT_EQ(nHeight, kRowHeight);
    // Drawn over magenta: the cell's background lets it through, the text does not.
    CCanvas canvas(kColWidth, kRowHeight);
    const RECT all{0, 0, kColWidth, kRowHeight};
    HBRUSH hMagenta = ::CreateSolidBrush(RGB(255, 0, 255));
    ::FillRect(canvas.dc(), &all, hMagenta);
    ::DeleteObject(hMagenta);
    ASSERT_TRUE(ImageList_Draw(hList, 0, canvas.dc(), 0, 0, ILD_TRANSPARENT));
    const CGridDefaultCell* pDefault = g.grid.GetDefaultCell(false, false);
    EXPECT_TRUE(canvas.Contains(RGB(255, 0, 255)));
    EXPECT_FALSE(canvas.Contains(pDefault->GetBackClr()));
    EXPECT_TRUE(canvas.Contains(pDefault->GetTextClr()));
    ImageList_Destroy(hList);
}

TEST(GridWindow, AHeaderClickSortsAscendingThenDescending)
{
    GridOnHost g(4, 3);
    g.grid.m_bHeaderSort = true;
    g.grid.SetItemText(1, 1, "b");
    g.grid.SetItemText(2, 1, "C");
    g.grid.SetItemText(3, 1, "a");
    g.grid.SetItemText(1, 2, "row b");
    g.Click(0, 1);
    EXPECT_EQ(g.grid.GetSortColumn(), 1);
    EXPECT_EQ(g.grid.GetItemText(1, 1), CString("C"));  // byte order: capitals first
    EXPECT_EQ(g.grid.GetItemText(2, 1), CString("a"));
    EXPECT_EQ(g.grid.GetItemText(3, 1), CString("b"));
    EXPECT_EQ(g.grid.GetItemText(3, 2), CString("row b"));  // whole rows move
    g.Click(0, 1);
    EXPECT_EQ(g.grid.GetItemText(1, 1), CString("b"));
    EXPECT_EQ(g.grid.GetItemText(3, 1), CString("C"));
}

TEST(GridWindow, HeaderDividersSizeColumns)
{
    GridOnHost g(4, 4);
    // Dragged from the divider right of column 1 to x = 150: column 1 is 100 wide.
    g.grid.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(99, 10));
    g.grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(99, 10));
    g.grid.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(150, 10));
    g.grid.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(150, 10));
    EXPECT_EQ(g.grid.GetColumnWidth(1), 100);

    // Dragged left past its start: hidden, or 1 wide when hiding is off.
    g.grid.m_bColumnHiding = false;
    g.grid.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(149, 10));
    g.grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(149, 10));
    g.grid.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(30, 10));
    EXPECT_EQ(g.grid.GetColumnWidth(1), 1);

    // A double click on a divider fits the column left of it to its texts; column 2 now spans
    // x = 51 to 100 and column 3 x = 101 to 150.
    g.grid.SetItemText(2, 2, "a text far wider than fifty pixels");
    g.grid.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(149, 10));
    g.grid.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(149, 10));
    EXPECT_LT(g.grid.GetColumnWidth(3), 50);  // empty: fitted to nothing
    EXPECT_EQ(g.grid.GetColumnWidth(2), 50);
    g.grid.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(101, 10));
    g.grid.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(101, 10));
    EXPECT_GT(g.grid.GetColumnWidth(2), 100);
}

// A resize holds the pointer in its band until the button comes up; when it ends otherwise (another
// window takes the capture, the grid goes away) the pointer is free again.
TEST(GridWindow, AResizeEndedWithoutTheButtonFreesThePointer)
{
    ::ClipCursor(nullptr);
    RECT rcFree{};
    ::GetClipCursor(&rcFree);
    const auto Clip = [] {
        RECT rc{};
        ::GetClipCursor(&rc);
        return rc;
    };
    {
        GridOnHost g(4, 4);
        g.grid.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(99, 10));
        g.grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(99, 10));
        RECT rc = Clip();
        EXPECT_FALSE(::EqualRect(&rc, &rcFree)) << "held in the band while sizing";
        ::SetCapture(g.host.m_hWnd);
        rc = Clip();
        EXPECT_TRUE(::EqualRect(&rc, &rcFree)) << "free once another window took the capture";
        ::ReleaseCapture();
    }
    {
        GridOnHost g(4, 4);
        g.grid.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(99, 10));
        g.grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(99, 10));
        const RECT rc = Clip();
        EXPECT_FALSE(::EqualRect(&rc, &rcFree));
    }
    const RECT rc = Clip();
    EXPECT_TRUE(::EqualRect(&rc, &rcFree)) << "free once the grid is gone";
    ::ClipCursor(nullptr);
}

TEST(GridWindow, ATitleTipShowsTheWholeTextOfACutOffCell)
{
    GridOnHost g(4, 4);
    g.grid.SetItemText(1, 1, "short");
    g.grid.SetItemText(1, 2, "a text far wider than fifty pixels");
    auto tipShown = [] {
        HWND hTip = ::FindWindowA("ZTitleTip", nullptr);
        return hTip != nullptr && ::IsWindowVisible(hTip);
    };
    g.grid.SendMessage(WM_MOUSEMOVE, 0, GridOnHost::At(1, 1));
    EXPECT_FALSE(tipShown());
    g.grid.SendMessage(WM_MOUSEMOVE, 0, GridOnHost::At(1, 2));
    EXPECT_TRUE(tipShown());
    // The pointer moving over the cell keeps it; leaving the cell hides it.
    HWND hTip = ::FindWindowA("ZTitleTip", nullptr);
    POINT ptInCell{2 * kColWidth + 40, kRowHeight + 15};
    ::MapWindowPoints(g.grid.GetSafeHwnd(), hTip, &ptInCell, 1);
    ::SendMessageA(hTip, WM_MOUSEMOVE, 0, MAKELPARAM(ptInCell.x, ptInCell.y));
    EXPECT_TRUE(tipShown());
    POINT pt{10, 200};
    ::MapWindowPoints(g.grid.GetSafeHwnd(), hTip, &pt, 1);
    ::SendMessageA(hTip, WM_MOUSEMOVE, 0, MAKELPARAM(pt.x, pt.y));
    EXPECT_FALSE(tipShown());
    RunPostedMessages();

    // A key pressed while the tip shows hides it and reaches the grid.
    g.Click(1, 2);
    g.grid.SendMessage(WM_MOUSEMOVE, 0, GridOnHost::At(1, 2));
    ASSERT_TRUE(tipShown());
    MSG msg{hTip, WM_KEYDOWN, VK_DOWN, 1, 0, {0, 0}};
    EXPECT_TRUE(CWnd::FromHandlePermanent(hTip)->PreTranslateMessage(&msg));
    EXPECT_FALSE(tipShown());
    RunPostedMessages();
    EXPECT_EQ(g.grid.GetFocusCell(), CCellID(2, 2));
}

// A data object offering the text as CF_TEXT.
IDataObject* TextObject(const char* pszText)
{
    const size_t nSize = std::strlen(pszText) + 1;
    HGLOBAL hText = ::GlobalAlloc(GMEM_MOVEABLE, nSize);
    std::memcpy(::GlobalLock(hText), pszText, nSize);
    ::GlobalUnlock(hText);
    return new CGridDataSource(hText, nullptr);
}

TEST(GridWindow, DropsLandOnEditableCellsOnly)
{
    GridOnHost g(4, 4);
    g.grid.m_bDragAndDrop = true;
    g.grid.SetItemState(2, 2, g.grid.GetItemState(2, 2) | GridStateReadOnly);
    IDataObject* pText = TextObject("x\ty");
    const CPoint cell11(75, 30);
    const CPoint cell22(125, 50);
    const CPoint header(75, 10);

    EXPECT_EQ(g.grid.OnDragEnter(pText, MK_CONTROL, cell11), static_cast<DWORD>(DROPEFFECT_COPY));
    EXPECT_TRUE(g.grid.GetItemState(1, 1) & GridStateDropHighlighted);
    EXPECT_EQ(g.grid.OnDragOver(pText, 0, cell11), static_cast<DWORD>(DROPEFFECT_MOVE));
    EXPECT_EQ(g.grid.OnDragOver(pText, 0, cell22), static_cast<DWORD>(DROPEFFECT_NONE));  // read-only
    EXPECT_EQ(g.grid.OnDragOver(pText, 0, header), static_cast<DWORD>(DROPEFFECT_NONE));
    EXPECT_FALSE(g.grid.GetItemState(1, 1) & GridStateDropHighlighted);
    EXPECT_FALSE(g.grid.OnDrop(pText, DROPEFFECT_MOVE, header));

    EXPECT_EQ(g.grid.OnDragOver(pText, 0, cell11), static_cast<DWORD>(DROPEFFECT_MOVE));
    EXPECT_TRUE(g.grid.OnDrop(pText, DROPEFFECT_MOVE, cell11));
    EXPECT_FALSE(g.grid.GetItemState(1, 1) & GridStateDropHighlighted);
    EXPECT_EQ(g.grid.GetItemText(1, 1), CString("x"));
    EXPECT_EQ(g.grid.GetItemText(1, 2), CString("y"));

    // Without DragAndDrop nothing is accepted.
    g.grid.m_bDragAndDrop = false;
    EXPECT_EQ(g.grid.OnDragEnter(pText, 0, cell11), static_cast<DWORD>(DROPEFFECT_NONE));
    pText->Release();
}

TEST(GridWindow, SpaceSetsEverySelectedCheckCellAlike)
{
    GridHost<CCheckGrid> g(4, 4);
    g.grid.SetItemText(1, 1, "[x]one");
    g.grid.SetItemText(1, 2, "[ ]two");
    g.Click(1, 1);
    g.Click(1, 2, MK_SHIFT);
    ASSERT_EQ(g.grid.GetSelectedCount(), 2);
    // The focus cell (1, 2) is unchecked: both become checked.
    g.grid.SendMessage(WM_CHAR, ' ', 1);
    EXPECT_EQ(g.grid.GetItemText(1, 1), CString("one"));
    EXPECT_TRUE(static_cast<CGridCellCheck*>(g.grid.GetCell(1, 1))->GetCheck());
    EXPECT_TRUE(static_cast<CGridCellCheck*>(g.grid.GetCell(1, 2))->GetCheck());
    g.grid.SendMessage(WM_CHAR, ' ', 1);
    EXPECT_FALSE(static_cast<CGridCellCheck*>(g.grid.GetCell(1, 1))->GetCheck());
    EXPECT_EQ(g.grid.GetEditWindow(), nullptr);  // no editor opened

    // On one cell a space toggles it instead of opening the editor.
    g.Click(2, 1);
    g.grid.SendMessage(WM_CHAR, ' ', 1);
    EXPECT_TRUE(static_cast<CGridCellCheck*>(g.grid.GetCell(2, 1))->GetCheck());
    EXPECT_EQ(g.grid.GetEditWindow(), nullptr);
}

TEST(GridWindow, AClickOnTheCheckBoxTogglesIt)
{
    GridHost<CCheckGrid> g(4, 4);
    g.grid.SetColumnWidth(1, 120);
    g.grid.SetItemText(1, 1, "[ ]box");
    CCanvas canvas(400, 300);
    g.grid.OnDraw(canvas.dc(), true);  // the cell learns where it is drawn
    auto* pCell = static_cast<CGridCellCheck*>(g.grid.GetCell(1, 1));
    const CRect box = pCell->GetCheckBoxRect(pCell->GetDrawnRect(), ::GetSystemMetrics(SM_CXMENUCHECK));
    const LPARAM inBox = MAKELPARAM((box.left + box.right) / 2, (box.top + box.bottom) / 2);
    g.grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, inBox);
    g.grid.SendMessage(WM_LBUTTONUP, 0, inBox);
    EXPECT_TRUE(pCell->GetCheck());
    EXPECT_EQ(g.grid.GetEditWindow(), nullptr);
    // A click on the text beside it leaves the check as it is.
    const LPARAM onText = MAKELPARAM(kColWidth + 100, kRowHeight + 10);
    g.grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, onText);
    g.grid.SendMessage(WM_LBUTTONUP, 0, onText);
    EXPECT_TRUE(pCell->GetCheck());
}

TEST(GridWindow, TheFontMessageSetsTheDefaultCellsFont)
{
    GridOnHost g(2, 2);
    HFONT hFont = ::CreateFontA(-40, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial");
    const int nOldHeight = g.grid.GetDefaultCell(false, false)->GetHeight();
    g.grid.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(hFont), TRUE);
    EXPECT_GT(g.grid.GetDefaultCell(false, false)->GetHeight(), nOldHeight);
    LOGFONTA lf{};
    ASSERT_NE(::GetObjectA(reinterpret_cast<HFONT>(g.grid.SendMessage(WM_GETFONT)), sizeof(lf), &lf), 0);
    EXPECT_EQ(lf.lfHeight, -40);
    ::DeleteObject(hFont);
}

TEST(GridWindow, ScrollingBringsCellsIntoView)
{
    GridOnHost g(60, 12);
    EXPECT_FALSE(g.grid.IsCellVisible(50, 10));
    g.grid.EnsureVisible(50, 10);
    EXPECT_TRUE(g.grid.IsCellVisible(50, 10));
    EXPECT_GT(g.grid.GetScrollPos32(GridBarVert), 0);
    g.grid.SendMessage(WM_VSCROLL, SB_TOP, 0);
    EXPECT_EQ(g.grid.GetScrollPos32(GridBarVert), 0);
    EXPECT_EQ(g.grid.GetTopLeftNonFixedCell().row, 1);
    g.grid.SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
    EXPECT_EQ(g.grid.GetTopLeftNonFixedCell(true).row, 2);
}

TEST(GridWindow, TheWheelScrollsLines)
{
    GridOnHost g(60, 4);
    g.grid.m_nWheelLines = 3;
    g.grid.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), 0);
    RunPostedMessages();
    EXPECT_EQ(g.grid.GetTopLeftNonFixedCell(true).row, 4);
    g.grid.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);
    RunPostedMessages();
    EXPECT_EQ(g.grid.GetTopLeftNonFixedCell(true).row, 1);
}

// The grid's window with its border and scroll bars as the screen shows it, one pixel a point.
std::vector<DWORD> CaptureWindow(HWND hWnd, int* pnWidth)
{
    RECT rc{};
    ::GetWindowRect(hWnd, &rc);
    *pnWidth = rc.right - rc.left;
    CCanvas canvas(rc.right - rc.left, rc.bottom - rc.top);
    HDC hWindowDC = ::GetWindowDC(hWnd);
    ::BitBlt(canvas.dc(), 0, 0, rc.right - rc.left, rc.bottom - rc.top, hWindowDC, 0, 0, SRCCOPY);
    ::ReleaseDC(hWnd, hWindowDC);
    return canvas.Pixels();
}

// Where two captures of the same size first differ, or "" when they are alike.
std::string FirstDifference(const std::vector<DWORD>& a, const std::vector<DWORD>& b, int nWidth)
{
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        if (a[i] != b[i])
            return "at (" + std::to_string(static_cast<int>(i) % nWidth) + ", " +
                   std::to_string(static_cast<int>(i) / nWidth) + ")";
    return a.size() == b.size() ? "" : "in size";
}

TEST(GridWindow, ScrolledPixelsMatchAFullRepaint)
{
    // Long enough for line steps that leave the scroll bar's thumb where it is.
    GridOnHost g(800, 14);
    // Apart from the other tests' windows, above them, and away from the pointer.
    ::SetWindowPos(g.host.m_hWnd, HWND_TOPMOST, 840, 0, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
    for (int row = 0; row < 60; ++row)
        for (int col = 0; col < 14; ++col)
            g.grid.SetItemText(row, col, (std::to_string(row) + "/" + std::to_string(col)).c_str());
    g.grid.m_crGridLineColour = RGB(255, 0, 0);
    g.grid.SetRowHeight(3, 0);   // hidden: the steps skip it
    g.grid.SetRowHeight(5, 37);  // taller than a line
    g.grid.SetColumnWidth(3, 0);
    g.grid.SetColumnWidth(4, 71);
    g.grid.SetItemBkColour(6, 2, RGB(0, 128, 255));
    g.grid.SetItemBkColour(9, 5, RGB(0, 200, 0));
    g.grid.SortTextItems(2, true);
    g.grid.SetFocusCell(7, 4);  // its headers are drawn sunken
    g.grid.SetSelectedRange(8, 2, 11, 5, false, true, false);
    g.grid.ResetScrollBars();
    ::UpdateWindow(g.host.m_hWnd);
    RunPostedMessages();

    struct Step {
        UINT message;
        int code;
        int count;  // requests sent before the grid paints
    };
    const Step steps[] = {
        {WM_VSCROLL, SB_LINEDOWN, 1}, {WM_VSCROLL, SB_LINEDOWN, 1}, {WM_VSCROLL, SB_LINEDOWN, 1},
        {WM_VSCROLL, SB_LINEDOWN, 3}, {WM_VSCROLL, SB_PAGEDOWN, 1}, {WM_VSCROLL, SB_LINEUP, 2},
        {WM_HSCROLL, SB_LINERIGHT, 1}, {WM_HSCROLL, SB_LINERIGHT, 2}, {WM_HSCROLL, SB_LINELEFT, 1},
        {WM_HSCROLL, SB_PAGERIGHT, 1}, {WM_VSCROLL, SB_PAGEUP, 1}, {WM_VSCROLL, SB_LINEUP, 1},
    };
    CCellID idLast = g.grid.GetTopLeftNonFixedCell(true);
    int nStep = 0;
    for (const Step& step : steps) {
        ++nStep;
        for (int i = 0; i < step.count; ++i) {
            g.grid.SendMessage(step.message, MAKEWPARAM(step.code, 0), 0);
            if (i == 0 && step.count > 1)
                g.grid.InvalidateCellRect(9, 5);  // a part already waiting to be painted
        }
        ::UpdateWindow(g.grid.m_hWnd);
        const CCellID idTopLeft = g.grid.GetTopLeftNonFixedCell(true);
        EXPECT_NE(idTopLeft, idLast) << "step " << nStep << " did not scroll";
        idLast = idTopLeft;
        int nWidth = 0;
        const std::vector<DWORD> scrolled = CaptureWindow(g.grid.m_hWnd, &nWidth);
        ::RedrawWindow(g.grid.m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW);
        const std::vector<DWORD> repainted = CaptureWindow(g.grid.m_hWnd, &nWidth);
        EXPECT_EQ(FirstDifference(scrolled, repainted, nWidth), "") << "step " << nStep;
    }
}

TEST(GridWindow, PrintingUsesCellColoursOnlyWhenAsked)
{
    GridOnHost g(4, 4);
    g.grid.SetItemBkColour(0, 1, RGB(255, 0, 0));  // a header keeps its own background
    for (bool bColours : {true, false}) {
        g.grid.m_bPrintColours = bColours;
        CCanvas canvas(800, 600);
        ASSERT_TRUE(g.grid.BeginPrinting(canvas.dc()));
        EXPECT_EQ(g.grid.GetPrintLayout().nPageCount, 1);
        g.grid.PrintPage(canvas.dc(), 1);
        g.grid.EndPrinting();
        EXPECT_EQ(canvas.Contains(RGB(255, 0, 0)), bColours) << "colours " << bColours;
    }
}

}  // namespace
