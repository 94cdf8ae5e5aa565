// Row heights and column widths: reading and setting them, sizing them to the cells' contents,
// and stretching them to fill the client area.
#include <algorithm>
#include <climits>

#include "controls/GridCore.h"

namespace {

// The sum runs in 64 bits and is capped at INT_MAX, so many large rows cannot overflow an int.
// nEnd must not exceed sizes.size().
int SumSizes(const std::vector<int>& sizes, int nEnd)
{
    long long nSum = 0;
    for (int i = 0; i < nEnd; ++i)
        nSum += sizes[i];
    return static_cast<int>(std::min<long long>(nSum, INT_MAX));
}

// Spreads nSpare pixels over the visible entries from nFirst on: each gets nSpare / n, and the
// first |nSpare| mod n entries of the range (visible or not) one more (or one less when nSpare is
// not positive). No entry shrinks below 1. False when no entry is visible.
bool SpreadSpace(std::vector<int>& sizes, int nFirst, int nSpare)
{
    int nVisible = 0;
    for (size_t i = nFirst; i < sizes.size(); ++i)
        if (sizes[i] > 0)
            ++nVisible;
    if (nVisible == 0)
        return false;
    int nEach = nSpare / nVisible;
    // The remainder uses the absolute value because % of a negative number is negative in C++. For
    // nSpare -7 over 3 entries, nEach is -2 and nRest is 1: sizes change by -3, -2 and -2.
    int nRest = (nSpare < 0 ? -nSpare : nSpare) % nVisible;
    for (size_t i = nFirst; i < sizes.size(); ++i) {
        if (sizes[i] <= 0)
            continue;
        long long nSize = static_cast<long long>(sizes[i]) + nEach;
        if (static_cast<int>(i) - nFirst < nRest)
            nSize += nSpare > 0 ? 1 : -1;
        // The clamp to 1..kGridMaxCellSize can make the total differ from nSpare.
        sizes[i] = static_cast<int>(std::clamp<long long>(nSize, 1, CGridCore::kGridMaxCellSize));
    }
    return true;
}

}  // namespace

// Returns -1 for an index outside the grid.
int CGridCore::GetRowHeight(int nRow) const
{
    return (nRow >= 0 && nRow < m_nRows) ? m_arRowHeights[nRow] : -1;
}

int CGridCore::GetColumnWidth(int nCol) const
{
    return (nCol >= 0 && nCol < m_nCols) ? m_arColWidths[nCol] : -1;
}

// A height of 0 is accepted; size 0 is what the autosize and spread code treats as hidden. The
// scroll bars are recomputed after each change.
bool CGridCore::SetRowHeight(int nRow, int nHeight)
{
    if (nRow < 0 || nRow >= m_nRows || nHeight < 0 || nHeight > kGridMaxCellSize)
        return false;
    m_arRowHeights[nRow] = nHeight;
    ResetScrollBars();
    return true;
}

bool CGridCore::SetColumnWidth(int nCol, int nWidth)
{
    if (nCol < 0 || nCol >= m_nCols || nWidth < 0 || nWidth > kGridMaxCellSize)
        return false;
    m_arColWidths[nCol] = nWidth;
    ResetScrollBars();
    return true;
}

int CGridCore::GetFixedRowHeight() const { return SumSizes(m_arRowHeights, m_nFixedRows); }

int CGridCore::GetFixedColumnWidth() const { return SumSizes(m_arColWidths, m_nFixedCols); }

int CGridCore::GetVirtualHeight() const { return SumSizes(m_arRowHeights, m_nRows); }

int CGridCore::GetVirtualWidth() const { return SumSizes(m_arColWidths, m_nCols); }

// Bit 1 of the style takes in the fixed rows and bit 2 the non-fixed rows; style 0 uses
// m_nAutoSizeStyle. With 2 fixed rows of 10, style 1 measures rows 0..1, style 2 rows 2..9, and
// style 3 all of them. Hidden columns, and any failure to begin measuring, return false.
bool CGridCore::AutoSizeColumn(int nCol, UINT nAutoSizeStyle, bool bResetScroll)
{
    if (nCol < 0 || nCol >= m_nCols || m_arColWidths[nCol] == 0)
        return false;
    if (!BeginMeasuring())
        return false;
    UINT nStyle = nAutoSizeStyle ? nAutoSizeStyle : m_nAutoSizeStyle;
    int nStart = (nStyle & 1) ? 0 : m_nFixedRows;
    int nEnd = (nStyle & 2) ? m_nRows : m_nFixedRows;
    int nWidth = -1;
    for (int nRow = nStart; nRow < nEnd; ++nRow)
        nWidth = std::max<int>(nWidth, GetCellExtent(nRow, nCol).cx);
    EndMeasuring();
    // With no row in the span, nWidth stays -1 and the width is left unchanged.
    if (nWidth >= 0)
        m_arColWidths[nCol] = std::min(nWidth, kGridMaxCellSize);
    if (bResetScroll)
        ResetScrollBars();
    return true;
}

// Measures every column, hidden ones included, and keeps the tallest cell capped at
// kGridMaxCellSize.
bool CGridCore::AutoSizeRow(int nRow, bool bResetScroll)
{
    if (nRow < 0 || nRow >= m_nRows || m_arRowHeights[nRow] == 0)
        return false;
    if (!BeginMeasuring())
        return false;
    int nHeight = -1;
    for (int nCol = 0; nCol < m_nCols; ++nCol)
        nHeight = std::max<int>(nHeight, GetCellExtent(nRow, nCol).cy);
    EndMeasuring();
    if (nHeight >= 0)
        m_arRowHeights[nRow] = std::min(nHeight, kGridMaxCellSize);
    if (bResetScroll)
        ResetScrollBars();
    return true;
}

void CGridCore::AutoSizeColumns(UINT nAutoSizeStyle)
{
    // This outer Begin/EndMeasuring pair surrounds each column's own pair. It is ended only if it
    // began, and the scroll bars are reset once rather than per column.
    bool bMeasuring = BeginMeasuring();
    for (int nCol = 0; nCol < m_nCols; ++nCol)
        if (m_arColWidths[nCol] > 0)
            AutoSizeColumn(nCol, nAutoSizeStyle, false);
    if (bMeasuring)
        EndMeasuring();
    ResetScrollBars();
}

void CGridCore::AutoSizeRows()
{
    bool bMeasuring = BeginMeasuring();
    for (int nRow = 0; nRow < m_nRows; ++nRow)
        if (m_arRowHeights[nRow] > 0)
            AutoSizeRow(nRow, false);
    if (bMeasuring)
        EndMeasuring();
    ResetScrollBars();
}

void CGridCore::AutoSize(UINT nAutoSizeStyle)
{
    if (!BeginMeasuring())
        return;
    UINT nStyle = nAutoSizeStyle ? nAutoSizeStyle : m_nAutoSizeStyle;
    int nStart = (nStyle & 1) ? 0 : m_nFixedRows;
    int nEnd = (nStyle & 2) ? m_nRows : m_nFixedRows;
    // Heights in the chosen span drop to 1 so they can shrink. Hidden rows stay at 0 and are not
    // measured.
    for (int nRow = nStart; nRow < nEnd; ++nRow)
        if (m_arRowHeights[nRow] > 0)
            m_arRowHeights[nRow] = 1;
    for (int nCol = 0; nCol < m_nCols; ++nCol) {
        if (m_arColWidths[nCol] <= 0)
            continue;
        int nWidth = -1;
        for (int nRow = nStart; nRow < nEnd; ++nRow) {
            if (m_arRowHeights[nRow] <= 0)
                continue;
            CSize size = GetCellExtent(nRow, nCol);
            nWidth = std::max<int>(nWidth, size.cx);
            // Each row grows to its tallest cell across all visible columns: cells 18 and 22 high
            // leave the row at 22.
            m_arRowHeights[nRow] = std::clamp<int>(size.cy, m_arRowHeights[nRow], kGridMaxCellSize);
        }
        if (nWidth >= 0)
            m_arColWidths[nCol] = std::min(nWidth, kGridMaxCellSize);
    }
    EndMeasuring();
    ResetScrollBars();
    Refresh();
}

void CGridCore::ExpandColumnsToFit(bool bExpandFixed)
{
    int nFirst = bExpandFixed ? 0 : m_nFixedCols;
    if (m_nCols <= nFirst)
        return;
    EnableScrollBars(GridBarHorz, false);
    // The spare may be negative, which shrinks the entries. Client 500, total 440 and 3 visible
    // columns add 20 to each.
    int nSpare = GetClientSize().cx - GetVirtualWidth();
    if (!SpreadSpace(m_arColWidths, nFirst, nSpare))
        return;
    Refresh();
    ResetScrollBars();
}

void CGridCore::ExpandRowsToFit(bool bExpandFixed)
{
    int nFirst = bExpandFixed ? 0 : m_nFixedRows;
    if (m_nRows <= nFirst)
        return;
    EnableScrollBars(GridBarVert, false);
    int nSpare = GetClientSize().cy - GetVirtualHeight();
    if (!SpreadSpace(m_arRowHeights, nFirst, nSpare))
        return;
    Refresh();
    ResetScrollBars();
}

void CGridCore::ExpandLastColumn()
{
    int nLast = m_nCols - 1;
    while (nLast >= 0 && m_arColWidths[nLast] <= 0)
        --nLast;
    // Nothing happens when the last visible column is column 0 or no column is visible. The column
    // only grows, never shrinks.
    if (nLast <= 0)
        return;
    EnableScrollBars(GridBarHorz, false);
    int nSpare = GetClientSize().cx - GetVirtualWidth();
    if (nSpare > 0) {
        m_arColWidths[nLast] = std::min(m_arColWidths[nLast] + nSpare, kGridMaxCellSize);
        Refresh();
    }
    ResetScrollBars();
}

void CGridCore::ExpandToFit(bool bExpandFixed)
{
    ExpandColumnsToFit(bExpandFixed);
    ExpandRowsToFit(bExpandFixed);
    // Columns are fitted again after the rows, so their width is taken from the client size as it
    // is after the rows' pass.
    ExpandColumnsToFit(bExpandFixed);
    Refresh();
}
