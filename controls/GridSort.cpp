// Sorting the non-fixed rows by the texts of one column: whole rows move, heights included.
#include <cstring>
#include <utility>

#include "controls/GridCore.h"

int CGridCore::CompareCellTexts(const CGridCellBase* pCell1, const CGridCellBase* pCell2, INT_PTR)
{
    if (!pCell1 || !pCell2)
        return 0;
    // Byte order with case, as multibyte texts compare.
    return std::strcmp(pCell1->GetText(), pCell2->GetText());
}

void CGridCore::SetSortColumn(int nCol)
{
    if (m_nSortColumn == nCol)
        return;
    if (m_nSortColumn >= 0)
        InvalidateCellRect(0, m_nSortColumn);
    m_nSortColumn = nCol;
    if (nCol >= 0)
        InvalidateCellRect(0, nCol);
}

bool CGridCore::SortTextItems(int nCol, bool bAscending)
{
    return SortItems(&CGridCore::CompareCellTexts, nCol, bAscending, 0);
}

bool CGridCore::SortItems(GridCompareFunc pfnCompare, int nCol, bool bAscending, INT_PTR nData)
{
    SetSortColumn(nCol);
    m_bAscending = bAscending;
    ResetSelectedRange();
    SetFocusCell(-1, -1);
    return QuickSortRows(pfnCompare, nCol, bAscending, nData, m_nFixedRows, -1);
}

bool CGridCore::QuickSortRows(GridCompareFunc pfnCompare, int nCol, bool bAscending, INT_PTR nData,
                              int nLow, int nHigh)
{
    if (!pfnCompare || nCol < 0 || nCol >= m_nCols)
        return false;
    if (nHigh == -1)
        nHigh = m_nRows - 1;
    if (nLow < 0 || nHigh >= m_nRows || nHigh <= nLow)
        return false;

    // Hoare partitioning around the middle row's cell; the smaller part is sorted by recursion
    // and the larger one in this loop, so the depth stays logarithmic. The parts are disjoint,
    // so the order in which they are sorted does not change the outcome.
    while (nHigh > nLow) {
        const CGridCellBase* pPivot = GetCell((nLow + nHigh) / 2, nCol);
        int lo = nLow;
        int hi = nHigh;
        while (lo <= hi) {
            if (bAscending) {
                while (lo < nHigh && pfnCompare(GetCell(lo, nCol), pPivot, nData) < 0)
                    ++lo;
                while (hi > nLow && pfnCompare(GetCell(hi, nCol), pPivot, nData) > 0)
                    --hi;
            } else {
                while (lo < nHigh && pfnCompare(GetCell(lo, nCol), pPivot, nData) > 0)
                    ++lo;
                while (hi > nLow && pfnCompare(GetCell(hi, nCol), pPivot, nData) < 0)
                    --hi;
            }
            if (lo <= hi) {
                if (pfnCompare(GetCell(lo, nCol), GetCell(hi, nCol), nData) != 0) {
                    for (int nSwapCol = 0; nSwapCol < m_nCols; ++nSwapCol) {
                        CGridCellBase* pLow = GetCell(lo, nSwapCol);
                        CGridCellBase* pHigh = GetCell(hi, nSwapCol);
                        SetCell(lo, nSwapCol, pHigh);
                        SetCell(hi, nSwapCol, pLow);
                    }
                    std::swap(m_arRowHeights[lo], m_arRowHeights[hi]);
                }
                ++lo;
                --hi;
            }
        }
        // Left part nLow..hi, right part lo..nHigh.
        bool bLeft = nLow < hi;
        bool bRight = lo < nHigh;
        if (bLeft && bRight) {
            if (hi - nLow < nHigh - lo) {
                QuickSortRows(pfnCompare, nCol, bAscending, nData, nLow, hi);
                nLow = lo;
            } else {
                QuickSortRows(pfnCompare, nCol, bAscending, nData, lo, nHigh);
                nHigh = hi;
            }
        } else if (bLeft) {
            nHigh = hi;
        } else if (bRight) {
            nLow = lo;
        } else {
            break;
        }
    }
    return true;
}
