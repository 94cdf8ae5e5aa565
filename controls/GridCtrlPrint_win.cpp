// The grid control's printing: the print dialog, the document, and each page with its header,
// the fixed rows and columns repeated, the page's cells and the footer, laid out by the model's
// page arithmetic in logical units scaled from the screen.
#include "controls/GridCtrl.h"

#include <commdlg.h>

#include <ctime>

#include "platform/classlib/winapp.h"
#include "platform/classlib/wintypes.h"

namespace {

// The letters whose first 52 give the print font's average character width.
constexpr char kProbeText[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSATUVWXYZ";
// This is the string resource that GetAppTitle loads from the instance.
constexpr UINT kAppTitleString = 0xE000;

// The negative height asks for a character height of 10 logical units rather than a cell height.
// Under PrintPage's mapping, this scales with the page.
HFONT CreatePrintFont(int nWeight)
{
    return ::CreateFontA(-10, 0, 0, 0, nWeight, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_CHARACTER_PRECIS,
                         CLIP_CHARACTER_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, "Arial");
}

void DrawLine(HDC hDC, int x1, int y1, int x2, int y2)
{
    ::MoveToEx(hDC, x1, y1, nullptr);
    ::LineTo(hDC, x2, y2);
}

}  // namespace

// The title is empty when the resource is missing, and at most 255 characters otherwise.
CString CGridCtrl::GetAppTitle()
{
    char buffer[256] = {};
    const int nLength = ::LoadStringA(AfxGetInstanceHandle(), kAppTitleString, buffer, sizeof(buffer));
    return nLength > 0 ? CString(buffer, nLength) : CString();
}

// This walks up the parent chain and returns the first non-empty window text. The result is empty
// when there is no window or no titled ancestor.
CString CGridCtrl::GetAncestorTitle() const
{
    for (HWND hWnd = IsWindow() ? ::GetParent(m_hWnd) : nullptr; hWnd != nullptr; hWnd = ::GetParent(hWnd)) {
        char buffer[256] = {};
        const int nLength = ::GetWindowTextA(hWnd, buffer, sizeof(buffer));
        if (nLength > 0)
            return CString(buffer, nLength);
    }
    return CString();
}

// The dialog must return a printer DC. Cancelling returns false. The DC and the device mode and
// device name handles are freed whether or not printing succeeded.
bool CGridCtrl::Print(const char* pszTitle)
{
    PRINTDLGA pd{};
    pd.lStructSize = sizeof(pd);
    pd.hwndOwner = IsWindow() ? m_hWnd : nullptr;
    pd.Flags = PD_ALLPAGES | PD_USEDEVMODECOPIESANDCOLLATE | PD_NOPAGENUMS | PD_NOSELECTION | PD_HIDEPRINTTOFILE |
               PD_RETURNDC;
    if (!::PrintDlgA(&pd))
        return false;
    const bool bPrinted = pd.hDC != nullptr && PrintOnDC(pd.hDC, pszTitle);
    if (pd.hDC != nullptr)
        ::DeleteDC(pd.hDC);
    if (pd.hDevMode != nullptr)
        ::GlobalFree(pd.hDevMode);
    if (pd.hDevNames != nullptr)
        ::GlobalFree(pd.hDevNames);
    return bPrinted;
}

// The document name comes from the argument, else from the app title, else from the ancestor
// title. Pages are numbered from 1. A failing StartPage or EndPage aborts the whole document
// rather than ending it.
bool CGridCtrl::PrintOnDC(HDC hPrinterDC, const char* pszTitle)
{
    if (hPrinterDC == nullptr)
        return false;
    CString strDocName = pszTitle != nullptr ? pszTitle : "";
    if (strDocName.IsEmpty())
        strDocName = GetAppTitle();
    if (strDocName.IsEmpty())
        strDocName = GetAncestorTitle();
    DOCINFOA di{};
    di.cbSize = sizeof(di);
    // lpszDocName points into strDocName, which lives until the function returns.
    di.lpszDocName = strDocName;
    if (::StartDocA(hPrinterDC, &di) <= 0)
        return false;
    // BeginPrinting computes m_printLayout, so the page count is read only after it.
    bool bSucceeded = BeginPrinting(hPrinterDC);
    for (int nPage = 1; bSucceeded && nPage <= m_printLayout.nPageCount; ++nPage) {
        if (::StartPage(hPrinterDC) <= 0) {
            bSucceeded = false;
            break;
        }
        // PrintPage reports nothing. EndPage alone decides whether the page counts as printed.
        PrintPage(hPrinterDC, nPage);
        bSucceeded = ::EndPage(hPrinterDC) > 0;
    }
    // The print fonts are released on both success and failure.
    EndPrinting();
    if (bSucceeded)
        ::EndDoc(hPrinterDC);
    else
        ::AbortDoc(hPrinterDC);
    return bSucceeded;
}

// The print font is measured on the printer DC, and the screen and printer resolutions are
// gathered. ComputeGridPrintLayout turns these into page sizes and the page count. The screen DC
// is needed because cells are sized in screen pixels.
bool CGridCtrl::BeginPrinting(HDC hDC)
{
    if (hDC == nullptr || !IsWindow())
        return false;
    HDC hScreenDC = ::GetDC(m_hWnd);
    if (hScreenDC == nullptr)
        return false;
    // Fonts left by an earlier run are freed before new ones are made.
    EndPrinting();
    m_hPrintFont = CreatePrintFont(FW_NORMAL);
    m_hPrintBoldFont = CreatePrintFont(FW_BOLD);
    // The font is selected only for the measurement, and the old one is restored afterwards.
    // PrintPage selects it again for drawing.
    HGDIOBJ hOldFont = m_hPrintFont != nullptr ? ::SelectObject(hDC, m_hPrintFont) : nullptr;
    SIZE size{};
    ::GetTextExtentPoint32A(hDC, kProbeText, 52, &size);

    GridPrintDevice device;
    // The average character width is the extent of 52 letters divided by 52. For example, 312
    // units gives 6.
    device.nCharWidth = size.cx / 52;
    device.nCharHeight = size.cy;
    device.nHorzRes = ::GetDeviceCaps(hDC, HORZRES);
    device.nVertRes = ::GetDeviceCaps(hDC, VERTRES);
    device.nScreenLogPixelsX = ::GetDeviceCaps(hScreenDC, LOGPIXELSX);
    device.nScreenLogPixelsY = ::GetDeviceCaps(hScreenDC, LOGPIXELSY);
    device.nPrinterLogPixelsX = ::GetDeviceCaps(hDC, LOGPIXELSX);
    device.nPrinterLogPixelsY = ::GetDeviceCaps(hDC, LOGPIXELSY);
    // The printer resolution is kept for PrintPage's viewport extents.
    m_nPrinterHorzRes = device.nHorzRes;
    m_nPrinterVertRes = device.nVertRes;
    m_printLayout = ComputeGridPrintLayout(*this, device);

    if (hOldFont != nullptr)
        ::SelectObject(hDC, hOldFont);
    ::ReleaseDC(m_hWnd, hScreenDC);
    return true;
}

// The handles are nulled, so repeated calls do nothing more.
void CGridCtrl::EndPrinting()
{
    if (m_hPrintFont != nullptr)
        ::DeleteObject(m_hPrintFont);
    if (m_hPrintBoldFont != nullptr)
        ::DeleteObject(m_hPrintBoldFont);
    m_hPrintFont = nullptr;
    m_hPrintBoldFont = nullptr;
}

// MM_ANISOTROPIC maps nPaperWidth by nPaperHeight logical units onto the printer's printable
// pixels. A paper width of 1000 with HORZRES 5000 gives 5 pixels per unit. The saved DC restores
// the mapping and font at the end.
void CGridCtrl::PrintPage(HDC hDC, int nPage)
{
    const GridPrintLayout& layout = m_printLayout;
    if (hDC == nullptr || nPage < 1 || nPage > layout.nPageCount)
        return;
    const GridPrintPage page = GetGridPrintPage(*this, layout, nPage);
    const int nSavedDC = ::SaveDC(hDC);
    if (m_hPrintFont != nullptr)
        ::SelectObject(hDC, m_hPrintFont);
    ::SetMapMode(hDC, MM_ANISOTROPIC);
    ::SetWindowExtEx(hDC, layout.nPaperWidth, layout.nPaperHeight, nullptr);
    ::SetViewportExtEx(hDC, m_nPrinterHorzRes, m_nPrinterVertRes, nullptr);

    // The drawing origin in logical units of the page; the window origin is its negative.
    const int nLeft = m_nLeftMargin * layout.nCharWidth;
    // A window origin of (-x, -y) makes logical (0, 0) appear at (x, y). With a left margin of 4
    // characters of width 6, the header starts 24 units in.
    auto setOrigin = [hDC](int x, int y) { ::SetWindowOrgEx(hDC, -x, -y, nullptr); };
    setOrigin(nLeft, 0);
    // The header spans the paper width less the margins and is m_nHeaderHeight lines tall.
    PrintHeader(hDC, CRect(0, 0, layout.nPaperWidth - layout.nMarginWidth, m_nHeaderHeight * layout.nCharHeight));

    const int nFixedRowHeight = GetFixedRowHeight();
    const int nFixedColWidth = GetFixedColumnWidth();
    // The body starts below the header and gap lines, plus the fixed rows. With 2 header lines, a
    // gap of 1, a line height of 12 and fixed rows of 20, it starts at 56.
    const int nBodyTop = (m_nHeaderHeight + m_nGap) * layout.nCharHeight + nFixedRowHeight;

    // Rows or columns larger than a page are cut at the page's edge.
    const int nClipSave = ::SaveDC(hDC);
    // The clip runs from the top of the fixed rows to one past the page height, and across the
    // fixed columns plus the printable width. The extra unit keeps the closing grid lines.
    setOrigin(nLeft, nBodyTop);
    ::IntersectClipRect(hDC, 0, -nFixedRowHeight, nFixedColWidth + layout.nPrintableWidth + 1, layout.nPageHeight + 1);

    // The fixed columns of the page's rows.
    PrintCells(hDC, page.nFirstRow, page.nEndRow, 0, m_nFixedCols, CPoint(0, 0));
    // The fixed rows: the corner, then the page's columns.
    setOrigin(nLeft, nBodyTop - nFixedRowHeight);
    // With the origin raised by the fixed-row height, the fixed rows land just above the body.
    PrintCells(hDC, 0, m_nFixedRows, 0, m_nFixedCols, CPoint(0, 0));
    // The page's columns of the fixed rows are offset right of the fixed columns.
    PrintCells(hDC, 0, m_nFixedRows, page.nFirstCol, page.nEndCol, CPoint(nFixedColWidth, 0));
    // The page's cells.
    setOrigin(nLeft + nFixedColWidth, nBodyTop);
    // The page's cells are offset by the fixed-column width through the origin.
    PrintCells(hDC, page.nFirstRow, page.nEndRow, page.nFirstCol, page.nEndCol, CPoint(0, 0));
    ::RestoreDC(hDC, nClipSave);

    // The footer sits at the bottom of the paper and is m_nFooterHeight lines tall.
    const int nFooterHeight = m_nFooterHeight * layout.nCharHeight;
    setOrigin(nLeft, layout.nPaperHeight - nFooterHeight);
    PrintFooter(hDC, CRect(0, 0, layout.nPaperWidth - layout.nMarginWidth, nFooterHeight), nPage);
    ::RestoreDC(hDC, nSavedDC);
}

// Ranges are end-exclusive and rectangles inclusive, as in OnDraw, and zero-size rows and columns
// are skipped. Each cell gets its bottom and right lines. The first drawn row also gets a top line
// and the first drawn column a left line, so the block is fully outlined.
void CGridCtrl::PrintCells(HDC hDC, int nFirstRow, int nEndRow, int nFirstCol, int nEndCol, CPoint origin)
{
    HPEN hPen = ::CreatePen(PS_SOLID, 0, m_crGridLineColour);
    CRect rect;
    rect.bottom = origin.y - 1;
    bool bFirstRow = true;
    for (int row = nFirstRow; row < nEndRow; ++row) {
        const int nHeight = GetRowHeight(row);
        if (nHeight <= 0)
            continue;
        rect.top = rect.bottom + 1;
        rect.bottom = rect.top + nHeight - 1;
        rect.right = origin.x - 1;
        bool bFirstCol = true;
        for (int col = nFirstCol; col < nEndCol; ++col) {
            const int nWidth = GetColumnWidth(col);
            if (nWidth <= 0)
                continue;
            rect.left = rect.right + 1;
            rect.right = rect.left + nWidth - 1;
            if (CGridCellBase* pCell = GetCell(row, col))
                PrintCell(pCell, hDC, row, col, rect);
            // The grid pen is selected only around the lines, after PrintCell, and the old pen is
            // restored for each cell.
            HGDIOBJ hOldPen = ::SelectObject(hDC, hPen);
            if (m_nGridLines == 3 || m_nGridLines == 1) {
                DrawLine(hDC, rect.left, rect.bottom, rect.right + 1, rect.bottom);
                // Later rows need no top line, since the previous row's bottom line is already
                // there.
                if (bFirstRow)
                    DrawLine(hDC, rect.left, rect.top, rect.right + 1, rect.top);
            }
            if (m_nGridLines == 3 || m_nGridLines == 2) {
                DrawLine(hDC, rect.right, rect.top, rect.right, rect.bottom + 1);
                if (bFirstCol)
                    DrawLine(hDC, rect.left, rect.top, rect.left, rect.bottom + 1);
            }
            ::SelectObject(hDC, hOldPen);
            bFirstCol = false;
        }
        bFirstRow = false;
    }
    ::DeleteObject(hPen);
}

// The ancestor title is centred and the app title is right-aligned in the same rectangle, both
// bold and black on a transparent background. A line runs along the bottom.
void CGridCtrl::PrintHeader(HDC hDC, const CRect& rect)
{
    const int nSavedDC = ::SaveDC(hDC);
    if (m_hPrintBoldFont != nullptr)
        ::SelectObject(hDC, m_hPrintBoldFont);
    ::SetBkMode(hDC, TRANSPARENT);
    ::SetTextColor(hDC, RGB(0, 0, 0));
    RECT rc = ToRECT(rect);
    const CString strTitle = GetAncestorTitle();
    ::DrawTextA(hDC, strTitle, strTitle.GetLength(), &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    const CString strApp = GetAppTitle();
    if (!strApp.IsEmpty())
        ::DrawTextA(hDC, strApp, strApp.GetLength(), &rc, DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    ::SelectObject(hDC, ::GetStockObject(BLACK_PEN));
    DrawLine(hDC, rect.left, rect.bottom, rect.right, rect.bottom);
    ::RestoreDC(hDC, nSavedDC);
}

// A line runs along the top, with "Page n of m" on the left and the local date and time on the
// right.
void CGridCtrl::PrintFooter(HDC hDC, const CRect& rect, int nPage)
{
    const int nSavedDC = ::SaveDC(hDC);
    ::SelectObject(hDC, ::GetStockObject(BLACK_PEN));
    DrawLine(hDC, rect.left, rect.top, rect.right, rect.top);
    if (m_hPrintBoldFont != nullptr)
        ::SelectObject(hDC, m_hPrintBoldFont);
    ::SetBkMode(hDC, TRANSPARENT);
    ::SetTextColor(hDC, RGB(0, 0, 0));
    RECT rc = ToRECT(rect);
    CString strPage;
    strPage.Format("Page %d of %d", nPage, m_printLayout.nPageCount);
    ::DrawTextA(hDC, strPage, strPage.GetLength(), &rc, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    char buffer[128] = {};
    const std::time_t now = std::time(nullptr);
    const std::tm* pLocal = std::localtime(&now);
    // If localtime fails, or the text does not fit in 128 bytes, the length is 0 and no date is
    // drawn.
    const size_t nLength = pLocal != nullptr ? std::strftime(buffer, sizeof(buffer), "%c", pLocal) : 0;
    ::DrawTextA(hDC, buffer, static_cast<int>(nLength), &rc, DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    ::RestoreDC(hDC, nSavedDC);
}
