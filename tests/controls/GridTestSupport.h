// A grid model for the tests: its cells record where the grid put them and every text they were
// given (as the player's cells report text changes), and it records the notifications and
// selection reports it sends (answering them as a test says) and the cells it invalidates.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "controls/GridCore.h"

class CRecordingCell : public CGridCell {
public:
    void SetText(const char* pszText) override
    {
        CGridCell::SetText(pszText);
        ++m_nTexts;
    }
    void SetCoords(int nRow, int nCol) override
    {
        m_nRow = nRow;
        m_nCol = nCol;
    }

    int m_nRow = -1;
    int m_nCol = -1;
    int m_nTexts = 0;
};

struct GridNotice {
    int nCode;
    int nRow;
    int nCol;
    bool operator==(const GridNotice& other) const
    {
        return nCode == other.nCode && nRow == other.nRow && nCol == other.nCol;
    }
};

class CTestGrid : public CGridCore {
public:
    CGridCellBase* CreateCellObject() override
    {
        if (m_bCheckCells)
            return new CGridCellCheck;
        return new CRecordingCell;
    }
    int Notify(int nCode, int nRow, int nCol) override
    {
        m_notices.push_back(GridNotice{nCode, nRow, nCol});
        if (nCode == GridNotifyBeginEdit)
            return m_nBeginEditAnswer;
        if (nCode == GridNotifyEndEdit)
            return m_nEndEditAnswer;
        return 0;
    }
    void OnSelectionChanged(int nRow, int nCol) override { m_selectionReports.emplace_back(nRow, nCol); }
    bool InvalidateCellRect(int nRow, int nCol) override
    {
        const bool bInvalidated = CGridCore::InvalidateCellRect(nRow, nCol);
        if (bInvalidated)
            m_invalidated.emplace_back(nRow, nCol);
        return bInvalidated;
    }

    // A grid of the size with the fixed rows and columns, each cell's text "r<row>c<col>".
    void Build(int nRows, int nCols, int nFixedRows = 1, int nFixedCols = 1)
    {
        SetRowCount(nRows);
        SetColumnCount(nCols);
        SetFixedRowCount(nFixedRows);
        SetFixedColumnCount(nFixedCols);
        for (int r = 0; r < nRows; ++r)
            for (int c = 0; c < nCols; ++c)
                SetCellText(r, c, ("r" + std::to_string(r) + "c" + std::to_string(c)).c_str());
        m_notices.clear();
        m_selectionReports.clear();
    }
    std::string Text(int nRow, int nCol) const { return GetCellText(nRow, nCol).GetString(); }
    CRecordingCell* Recording(int nRow, int nCol) const
    {
        return dynamic_cast<CRecordingCell*>(GetCell(nRow, nCol));
    }
    int TopScroll() const { return m_nVScrollPos; }
    int LeftScroll() const { return m_nHScrollPos; }

    bool m_bCheckCells = false;
    int m_nBeginEditAnswer = 0;
    int m_nEndEditAnswer = 0;
    std::vector<GridNotice> m_notices;
    std::vector<std::pair<int, int>> m_selectionReports;
    std::vector<std::pair<int, int>> m_invalidated;  // the cells InvalidateCellRect invalidated
};
