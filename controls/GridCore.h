// The grid control's model, apart from its window: the rows and columns of cells with their
// heights and widths, the fixed header rows and columns, the four default cells, selection and
// focus, sorting, the modified marks, the geometry of cells under scrolling, the scroll-bar and
// sizing arithmetic, the clipboard text both ways, the delimited text file, and the focus
// movement of the keyboard. Portable and host-tested.
//
// The window (CGridCtrl, derived from CWnd and CGridCore) overrides the virtual hooks below: it
// sends the notifications to its owner, redraws and invalidates cells, measures texts with a
// device context, applies the scroll positions and maxima to its scroll bars and ends in-place
// edits. The core's own hooks do nothing or compute with simple stand-ins (a client size the
// tests set, 7 pixels per character), so the model runs without a window.
//
// Properties are plain public fields named m_b<Property> or m_n<Property> after the script
// names (m_bEditable, m_nGridLines, ...); the Grid object and its library read and write them
// directly. Only ListMode changes through SetListMode and AllowDraw through SetRedraw.
#pragma once

#include <map>
#include <vector>

#include "controls/GridCell.h"

// Notification codes sent to the owner (Notify); the owner's answer comes back.
enum GridNotifyCode {
    GridNotifyClick = -2,             // left button released (click-down cell)
    GridNotifyDblClick = -3,          // double click
    GridNotifyRClick = -5,            // right button released
    GridNotifySelChanging = -100,     // a selection is about to change
    GridNotifySelChanged = -101,      // a selection has changed (focus cell)
    GridNotifyBeginEdit = -105,       // editing is about to start; negative forbids it
    GridNotifyEndEdit = -106,         // an edit ends; negative rejects the new text
    GridNotifyBeginDrag = -109,       // a drag starts (top-left selected cell)
};

// What a drag of the mouse currently does.
enum GridMouseMode {
    GridMouseNothing = 0,
    GridMouseSelectAll = 1,
    GridMouseSelectCol = 2,
    GridMouseSelectRow = 3,
    GridMouseSelectCells = 4,
    GridMouseOverRowDivide = 6,
    GridMouseSizingRow = 7,
    GridMouseOverColDivide = 8,
    GridMouseSizingCol = 9,
    GridMousePrepareEdit = 10,
    GridMousePrepareDrag = 11,
    GridMouseDragging = 12,
};

// GetNextItem flags: the states a found cell must show (at least one) and the direction.
enum GridFindFlags : UINT {
    GridFindFocused = 0x01,
    GridFindSelected = 0x02,
    GridFindDropHighlighted = 0x04,
    GridFindReadOnly = 0x08,
    GridFindFixed = 0x10,
    GridFindModified = 0x20,  // the cell's GridStateModified bit
    GridFindAbove = 0x100,
    GridFindBelow = 0x200,
    GridFindToLeft = 0x400,
    GridFindToRight = 0x800,
    GridFindArea = GridFindBelow | GridFindToRight,          // rows downwards, columns after
    GridFindAll = GridFindBelow | GridFindToLeft | GridFindToRight,  // reading order
};

// Scroll bars and scroll requests (the values of SB_HORZ/SB_VERT and of the SB_ request codes).
enum GridScrollBar { GridBarHorz = 0, GridBarVert = 1 };
enum GridScrollCode {
    GridScrollLineUp = 0,  // line left for the horizontal bar
    GridScrollLineDown = 1,
    GridScrollPageUp = 2,
    GridScrollPageDown = 3,
    GridScrollThumbPosition = 4,
    GridScrollThumbTrack = 5,
    GridScrollTop = 6,
    GridScrollBottom = 7,
    GridScrollEnd = 8,
};
// What a scroll request needs repainted.
enum GridRepaint { GridRepaintNone = 0, GridRepaintNonFixed = 1, GridRepaintAll = 2 };

// The keys the focus movement knows (the values of the VK_ codes).
enum GridKey {
    GridKeyTab = 0x09,
    GridKeyPrior = 0x21,
    GridKeyNext = 0x22,
    GridKeyEnd = 0x23,
    GridKeyHome = 0x24,
    GridKeyLeft = 0x25,
    GridKeyUp = 0x26,
    GridKeyRight = 0x27,
    GridKeyDown = 0x28,
};

// The system's scroll-bar sizes (SM_CXVSCROLL, SM_CYHSCROLL, SM_CXBORDER, SM_CYBORDER).
struct GridScrollMetrics {
    int cxVScroll = 17;
    int cyHScroll = 17;
    int cxBorder = 1;
    int cyBorder = 1;
};

// The scroll bars a client area needs: shown flags, maxima (0 without a bar) and pages.
struct GridScrollBars {
    bool bEmpty = false;  // no area for the non-fixed cells: both bars hidden, nothing else
    bool bShowHorz = false;
    bool bShowVert = false;
    int nHorzMax = 0;
    int nVertMax = 0;
    int nHorzPage = 0;  // 0 when the maximum is below 1
    int nVertPage = 0;
};

// The outcome of the file operations; the library turns it into its status, the window into
// the user's messages.
enum GridFileResult {
    GridFileOK = 0,
    GridFileOpenFailed,   // cannot be opened or created
    GridFileReadFailed,   // read error
    GridFileWriteFailed,  // write error
    GridFileTooLarge,     // more rows, columns or cells than the grid takes; what fit is kept
};

// The outcome of a key on the focus cell (MoveFocusByKey).
struct GridKeyResult {
    bool bHandled = false;  // the key moves the focus cell (possibly to where it was)
    bool bDefault = false;  // the window also gives the key its default processing (Tab at the end)
};

// A compare function for SortItems: negative, zero or positive.
typedef int (*GridCompareFunc)(const CGridCellBase* pCell1, const CGridCellBase* pCell2,
                               INT_PTR nData);

class CGridCore {
public:
    // No grid takes more rows or columns than this, nor more cells than kGridMaxCells; count
    // setters, inserts and the file loader refuse beyond (false, -1, GridFileTooLarge).
    static constexpr int kGridMaxCount = 1000000;
    static constexpr long long kGridMaxCells = 4000000;
    // The largest row height or column width SetRowHeight and SetColumnWidth accept.
    static constexpr int kGridMaxCellSize = 100000;

    CGridCore();
    virtual ~CGridCore();
    CGridCore(const CGridCore&) = delete;
    CGridCore& operator=(const CGridCore&) = delete;

    // ---- Hooks the window overrides ------------------------------------------------------
    // Makes a new cell object of the grid's cell class (CGridCell here).
    virtual CGridCellBase* CreateCellObject();
    // WM_NOTIFY to the owner with the code, row and column; the owner's answer (0 here).
    virtual int Notify(int nCode, int nRow, int nCol);
    // The selection changed; the subclass runs its event. Nothing here.
    virtual void OnSelectionChanged(int nRow, int nCol);
    // Invalidates the whole client area (when there is a window and AllowDraw is on).
    virtual void Refresh();
    // Invalidates a visible cell's rectangle; false when nothing was invalidated.
    virtual bool InvalidateCellRect(int nRow, int nCol);
    // Invalidates a rectangle of the client area (the check cell's box).
    virtual void InvalidateClientRect(const CRect& rect);
    // Draws a visible cell at once; false when it was not drawn. Here: true for a visible cell
    // while AllowDraw is on.
    virtual bool RedrawCell(int nRow, int nCol);
    // Computes the bars (ComputeScrollBars) and applies them: here to the stored maxima, pages,
    // shown bits and positions (positions limited to maximum - page + 1). The window calls this
    // and then gives its bars GetScrollMax, GetScrollPage and the positions.
    virtual void ResetScrollBars();
    // Shows or hides a bar (GridBarHorz/GridBarVert) when its shown bit differs.
    virtual void EnableScrollBars(int nBar, bool bShow);
    // The bar's position (the tracking position while the thumb is dragged).
    virtual int GetScrollPos32(int nBar, bool bGetTrackPos = false) const;
    // Sets a bar's position; clears the top-left cache.
    virtual void SetScrollPos32(int nPos, int nBar);
    // A scroll request as the window's WM_HSCROLL/WM_VSCROLL takes it (EnsureVisible and the
    // keys send these); here Scroll() directly.
    virtual void OnScrollRequest(int nBar, int nCode);
    // The client area's size with the bars shown now (here m_sizeClient).
    virtual CSize GetClientSize() const;
    virtual GridScrollMetrics GetScrollMetrics() const;
    // Whether the control's window exists (here true: the model acts as if shown).
    virtual bool HasWindow() const;
    virtual void HideTitleTip();
    // Ends the focus cell's in-place edit (its EndEdit).
    virtual void EndEditing();
    // Ends the in-place editor a cell points at (the window's CInPlaceEdit). Nothing here.
    virtual void EndEditWindow(void* pEditWnd);
    // Measuring: the text's extent in the cell's font and format, margins included (for an
    // empty text the default cell's width and height). Here: 7 per character of the longest
    // line + 2 x margin, 13 per line + 2 x margin.
    virtual CSize GetTextExtent(int nRow, int nCol, const char* pszText);
    // The cell's extent for auto-sizing: GetTextExtent of its text + 1 each way, fixed cells
    // 1 more, a check cell wider by the box and 2 x margin and at least that high.
    virtual CSize GetCellExtent(int nRow, int nCol);
    // Bracket a run of measuring (the window holds one device context for it); false when no
    // device context can be had (auto-sizing then fails). Calls nest: loading and AutoSizeColumns
    // bracket their whole run around the per-column brackets.
    virtual bool BeginMeasuring();
    virtual void EndMeasuring();
    // A default cell's margin, width and height for its font (" " and " XXXXXXXXXXXX " and
    // their height x 3 / 2); false when the font cannot be measured (3, 40 and 16 are used).
    virtual bool MeasureDefaultFont(const GridLogFont& font, int* pMargin, int* pWidth,
                                    int* pHeight);
    // The side of a check box square (SM_CXMENUCHECK; 13 here).
    virtual int GetCheckBoxSide() const;

    // ---- Set-up -------------------------------------------------------------------------
    // Gives each default cell the grid and its colours from the remembered system colours.
    virtual void SetupDefaultCells();
    // The default cell for the fixed-row and fixed-column flags.
    CGridDefaultCell* GetDefaultCell(bool bFixedRow, bool bFixedCol) const;

    // ---- Structure ------------------------------------------------------------------------
    int GetRowCount() const { return m_nRows; }
    int GetColumnCount() const { return m_nCols; }
    int GetFixedRowCount() const { return m_nFixedRows; }
    int GetFixedColumnCount() const { return m_nFixedCols; }
    // Negative counts count as 0; false beyond the limits (nothing changes then).
    bool SetRowCount(int nRows);
    bool SetColumnCount(int nCols);
    bool SetFixedRowCount(int nFixedRows);
    bool SetFixedColumnCount(int nFixedCols);
    // The new index, or -1 (position refused, limit reached). -1 appends.
    int InsertColumn(const char* pszHeading, UINT nFormat = kGridDefaultFormat, int nColumn = -1);
    int InsertRow(const char* pszHeading, int nRow = -1);
    bool DeleteColumn(int nColumn);
    bool DeleteRow(int nRow);
    bool DeleteNonFixedRows();
    bool DeleteAllItems();
    virtual CGridCellBase* CreateCell(int nRow, int nCol);
    virtual void DestroyCell(int nRow, int nCol);

    // ---- Cells ----------------------------------------------------------------------------
    bool IsValid(int nRow, int nCol) const
    {
        return nRow >= 0 && nRow < m_nRows && nCol >= 0 && nCol < m_nCols;
    }
    bool IsValid(const CCellID& cell) const { return IsValid(cell.row, cell.col); }
    bool IsValid(const CellRange& range) const;
    CGridCellBase* GetCell(int nRow, int nCol) const;
    // Puts a cell object at a position (the old one is not deleted) and tells it where it is.
    bool SetCell(int nRow, int nCol, CGridCellBase* pCell);
    // Drops a leading "[x]" or "[ ]" unless the cell is a check cell; marks the cell modified.
    bool SetCellText(int nRow, int nCol, const char* pszText);
    CString GetCellText(int nRow, int nCol) const;
    DWORD GetCellState(int nRow, int nCol) const;
    // Keeps the selected-cell map in step with the "Selected" bit.
    bool SetCellState(int nRow, int nCol, DWORD nState);
    bool SetCellFormat(int nRow, int nCol, UINT nFormat);
    UINT GetCellFormat(int nRow, int nCol) const;
    // Null removes the cell's own font.
    bool SetCellFont(int nRow, int nCol, const GridLogFont* pFont);
    const GridLogFont* GetCellFont(int nRow, int nCol) const;
    bool SetCellBkColour(int nRow, int nCol, COLORREF clr);
    bool SetCellFgColour(int nRow, int nCol, COLORREF clr);
    COLORREF GetCellBkColour(int nRow, int nCol) const;
    COLORREF GetCellFgColour(int nRow, int nCol) const;
    bool ResetCellBackColour(int nRow, int nCol);
    bool ResetCellTextColour(int nRow, int nCol);
    bool SetCellData(int nRow, int nCol, INT_PTR nData);
    INT_PTR GetCellData(int nRow, int nCol) const;
    bool IsCellFixed(int nRow, int nCol) const { return nRow < m_nFixedRows || nCol < m_nFixedCols; }
    bool IsCellEditing(int nRow, int nCol) const;
    // Editable is on and the cell is not "ReadOnly".
    bool IsCellEditable(int nRow, int nCol) const;
    bool IsCellEditable(const CCellID& cell) const { return IsCellEditable(cell.row, cell.col); }

    // The names the script library uses for the same operations.
    bool SetItemText(int nRow, int nCol, const char* pszText) { return SetCellText(nRow, nCol, pszText); }
    CString GetItemText(int nRow, int nCol) const { return GetCellText(nRow, nCol); }
    DWORD GetItemState(int nRow, int nCol) const { return GetCellState(nRow, nCol); }
    bool SetItemState(int nRow, int nCol, DWORD nState) { return SetCellState(nRow, nCol, nState); }
    bool SetItemFormat(int nRow, int nCol, UINT nFormat) { return SetCellFormat(nRow, nCol, nFormat); }
    UINT GetItemFormat(int nRow, int nCol) const { return GetCellFormat(nRow, nCol); }
    bool SetItemFont(int nRow, int nCol, const GridLogFont* pFont) { return SetCellFont(nRow, nCol, pFont); }
    const GridLogFont* GetItemFont(int nRow, int nCol) const { return GetCellFont(nRow, nCol); }
    bool SetItemBkColour(int nRow, int nCol, COLORREF clr) { return SetCellBkColour(nRow, nCol, clr); }
    bool SetItemFgColour(int nRow, int nCol, COLORREF clr) { return SetCellFgColour(nRow, nCol, clr); }
    COLORREF GetItemBkColour(int nRow, int nCol) const { return GetCellBkColour(nRow, nCol); }
    COLORREF GetItemFgColour(int nRow, int nCol) const { return GetCellFgColour(nRow, nCol); }
    bool SetItemData(int nRow, int nCol, INT_PTR nData) { return SetCellData(nRow, nCol, nData); }
    INT_PTR GetItemData(int nRow, int nCol) const { return GetCellData(nRow, nCol); }

    // ---- Modified marks and modes ---------------------------------------------------------
    // A negative row or column: the grid-wide flag, else the cell's "Modified" bit (setting it
    // sets the flag too); a negative column or the sort column drops the sort column; a false
    // grid-wide flag clears every cell's bit.
    void SetModified(bool bModified = true, int nRow = -1, int nCol = -1);
    bool GetModified(int nRow = -1, int nCol = -1) const;
    // Clears selection, focus and sort column, switches FixedRowSelection off, refreshes.
    void SetListMode(bool bEnableListMode = true);
    bool GetListMode() const { return m_bListMode; }
    // Switching drawing on refreshes first; with bResetScrollBars the bars are recomputed.
    void SetRedraw(bool bAllowDraw, bool bResetScrollBars = false);

    // ---- Sizes ----------------------------------------------------------------------------
    // -1 outside the grid.
    int GetRowHeight(int nRow) const;
    int GetColumnWidth(int nCol) const;
    // False outside the grid, for a negative size or one above kGridMaxCellSize. Resets the
    // scroll bars; no repaint.
    bool SetRowHeight(int nRow, int nHeight);
    bool SetColumnWidth(int nCol, int nWidth);
    int GetFixedRowHeight() const;
    int GetFixedColumnWidth() const;
    // Sums over all rows or columns (limited to the int range).
    int GetVirtualHeight() const;
    int GetVirtualWidth() const;
    // A style of 0 is m_nAutoSizeStyle: bit 1 the fixed rows, bit 2 the others.
    bool AutoSizeColumn(int nCol, UINT nAutoSizeStyle = 0, bool bResetScroll = true);
    bool AutoSizeRow(int nRow, bool bResetScroll = true);
    void AutoSizeColumns(UINT nAutoSizeStyle = 0);
    void AutoSizeRows();
    void AutoSize(UINT nAutoSizeStyle = 0);
    void ExpandColumnsToFit(bool bExpandFixed = true);
    void ExpandRowsToFit(bool bExpandFixed = true);
    void ExpandLastColumn();
    void ExpandToFit(bool bExpandFixed = true);

    // ---- Geometry and scrolling (client coordinates, pixels) ------------------------------
    CCellID GetTopLeftNonFixedCell(bool bForceRecalculation = false);
    // The top-left cell to the last row and column starting inside the client area; pRect gets
    // (0, 0, right and bottom of those cells, limited to the client area).
    CellRange GetVisibleNonFixedCellRange(CRect* pRect = nullptr);
    bool GetCellOrigin(int nRow, int nCol, CPoint* pPoint);
    bool GetCellRect(int nRow, int nCol, CRect* pRect);
    CCellID GetCellFromPt(CPoint point, bool bAllowFixedCellCheck);
    bool IsCellVisible(int nRow, int nCol);
    bool IsCellVisible(const CCellID& cell) { return IsCellVisible(cell.row, cell.col); }
    // The bars a client area of this size (bars as shown now) needs.
    GridScrollBars ComputeScrollBars(CSize sizeClient, const GridScrollMetrics& metrics) const;
    // Carries out a scroll request on the stored position (see GridScrollCode); nTrackPos is
    // the thumb's position for the thumb requests. Says what to repaint.
    GridRepaint Scroll(int nBar, int nCode, int nTrackPos = 0);
    int GetScrollMax(int nBar) const { return nBar == GridBarHorz ? m_nHScrollMax : m_nVScrollMax; }
    int GetScrollPage(int nBar) const { return nBar == GridBarHorz ? m_nHScrollPage : m_nVScrollPage; }
    // The wheel: *pnCode is the request to post *pnCount times (page requests when the lines
    // setting is -1).
    static void WheelRequests(int nDelta, int nWheelLines, int* pnCode, int* pnCount);
    // Scrolls (OnScrollRequest) until the cell is in view; nothing while AllowDraw is off.
    virtual void EnsureVisible(int nRow, int nCol);
    void EnsureVisible(const CCellID& cell) { EnsureVisible(cell.row, cell.col); }

    // ---- Selection and focus --------------------------------------------------------------
    CCellID SetFocusCell(int nRow, int nCol);
    CCellID SetFocusCell(const CCellID& cell) { return SetFocusCell(cell.row, cell.col); }
    CCellID GetFocusCell() const { return m_idCurrentCell; }
    void SetSelectedRange(int nMinRow, int nMinCol, int nMaxRow, int nMaxCol,
                          bool bForceRepaint = false, bool bSelectCells = true, bool bNotify = true);
    void SetSelectedRange(const CellRange& range, bool bForceRepaint = false,
                          bool bSelectCells = true, bool bNotify = true);
    CellRange GetSelectedCellRange() const;
    // Clears the selection (and the previous-selection map) and the focus cell.
    void ResetSelectedRange();
    // Lets cells be selected or not. The selection and the focus cell are kept (a selected cell
    // reads as selected only while selection is on); the visible selected cells are redrawn.
    void SetSelectable(bool bSelectable);
    bool IsCellSelected(int nRow, int nCol) const;
    bool IsCellSelected(const CCellID& cell) const { return IsCellSelected(cell.row, cell.col); }
    int GetSelectedCount() const { return static_cast<int>(m_SelectedCellMap.size()); }
    // The selected cells in row, then column order.
    std::vector<CCellID> GetSelectedCells() const;
    void SelectAllCells();
    void SelectColumns(CCellID currentCell, bool bForceRedraw = false, bool bSelectCells = true);
    void SelectRows(CCellID currentCell, bool bForceRedraw = false, bool bSelectCells = true);
    void SelectCells(CCellID currentCell, bool bForceRedraw = false, bool bSelectCells = true);
    // Selects by the mouse mode (all, columns, rows, cells).
    void OnSelecting(const CCellID& currentCell);
    // Notifies, selects every non-fixed cell, notifies and reports the change.
    virtual void SelectAll();
    // Copies the selected-cell map to the previous-selection map (Ctrl+click), or clears it.
    void StorePreviousSelection(bool bKeep);
    // The first cell after nStart in the direction that shows one of the states; (-1, -1).
    CCellID GetNextItem(const CCellID& cell, UINT nFlags) const;
    virtual void OnFixedRowClick(CCellID& cell);
    virtual void OnFixedColumnClick(CCellID& cell);

    // ---- Editing --------------------------------------------------------------------------
    // Accept or revert: stores a changed text, validates it and asks the owner (-106); a
    // rejected text is put back. The cell's editing ends in every case.
    virtual void OnEndEditCell(int nRow, int nCol, const char* pszText);
    // The cell's ValidateEdit; true without a cell.
    virtual bool ValidateEdit(int nRow, int nCol, const char* pszText);
    // Stores a text as if typed: only on an editable cell the owner lets edit (-105).
    void SetTextAsEdit(int nRow, int nCol, const char* pszText);

    // ---- Clipboard text -------------------------------------------------------------------
    // The fields of the selected range, one line per row: hidden rows and columns left out,
    // unselected cells empty. False when the range is not valid.
    bool GetSelectedFields(std::vector<std::vector<CString>>& lines) const;
    // The text block of the selected range: its fields, rows joined by "\r\n", fields by "\t".
    bool GetSelectedText(CString& strText) const;
    // Pastes a text block at (row, column) through SetTextAsEdit (see GridText.h for the split);
    // false unless the cell is valid and editable. Selects the pasted range when asked, else
    // resets the selection and refreshes.
    bool PasteText(int nRow, int nCol, const char* pszText, bool bSelectPasted);
    // The same for a text of the grid's own cells form (SplitGridCellsText): every field as copied.
    bool PasteCellsText(int nRow, int nCol, const char* pszText, bool bSelectPasted);
    // Empties every selected cell through SetTextAsEdit (Editable only).
    virtual void ClearSelectedText();
    // Where EditPaste pastes: the selection's top-left, else the focus cell, else the top-left
    // non-fixed cell; (-1, -1) when none is valid.
    CCellID GetPasteTarget();

    // ---- Sorting --------------------------------------------------------------------------
    bool SortTextItems(int nCol, bool bAscending);
    bool SortItems(GridCompareFunc pfnCompare, int nCol, bool bAscending, INT_PTR nData = 0);
    bool QuickSortRows(GridCompareFunc pfnCompare, int nCol, bool bAscending, INT_PTR nData,
                       int nLow, int nHigh);
    // Case-sensitive byte comparison of the two texts; 0 when either cell is missing.
    static int CompareCellTexts(const CGridCellBase* pCell1, const CGridCellBase* pCell2,
                                INT_PTR nData);
    void SetSortColumn(int nCol);
    int GetSortColumn() const { return m_nSortColumn; }
    void SetSortAscending(bool bAscending) { m_bAscending = bAscending; }
    bool GetSortAscending() const { return m_bAscending; }

    // ---- Keyboard -------------------------------------------------------------------------
    // Moves the focus cell for a movement key (GridKey; Tab with bShift backwards), selecting
    // as the keyboard does (Shift extends), scrolling the new cell into view.
    GridKeyResult MoveFocusByKey(int nKey, bool bShift, bool bCtrl);

    // ---- Text file ------------------------------------------------------------------------
    // Every row, fixed ones included: the texts joined by the delimiter, each line ended by
    // "\r\n".
    GridFileResult SaveFile(const char* pszFileName, char chDelimiter) const;
    // Replaces the content with the file's: the first line gives the columns (InsertColumn with
    // nFormat), each further line a row; lines of any length; "\r\n" or "\n" line ends. With
    // bAutoSize the columns are auto-sized, else every size returns to the default cell's.
    GridFileResult LoadFile(const char* pszFileName, UINT nFormat, char chDelimiter, bool bAutoSize);
    // The same, reporting a failure through ReportFileError.
    bool Save(const char* pszFileName, char chDelimiter = ',');
    bool Load(const char* pszFileName, UINT nFormat = kGridFormatLoad, char chDelimiter = ',',
              bool bAutoSize = true);
    // Tells the user about a failed Save or Load (the window shows its messages); nothing here.
    virtual void ReportFileError(GridFileResult result, const char* pszFileName, bool bSaving);
    static constexpr UINT kGridFormatLoad = GridFormatVCenter | GridFormatSingleLine;

    // ---- Printing -------------------------------------------------------------------------
    // Each value that is not negative replaces the stored one.
    void SetPrintMarginInfo(int nHeaderHeight, int nFooterHeight, int nLeftMargin,
                            int nRightMargin, int nTopMargin, int nBottomMargin, int nGap);

    // ---- Properties -----------------------------------------------------------------------
    int m_nGridLines = 3;  // 0 none, 1 horizontal, 2 vertical, 3 both
    bool m_bEditable = true;
    bool m_bDragAndDrop = false;
    bool m_bSingleRowSelection = false;
    bool m_bSingleColumnSelection = false;
    bool m_bSelectable = true;
    bool m_bFixedRowSelection = true;
    bool m_bFixedColumnSelection = true;
    bool m_bHeaderSort = false;
    bool m_bTabEnabled = true;
    bool m_bDoubleBuffer = true;
    bool m_bToolTipsEnabled = true;
    bool m_bPrintAcrossPages = false;
    bool m_bUnhideColumn = true;
    bool m_bUnhideRow = true;
    bool m_bColumnHiding = true;
    bool m_bRowHiding = true;
    bool m_bTrackFocusCell = true;
    bool m_bFrameFocusCell = true;
    UINT m_nAutoSizeStyle = 3;
    bool m_bColumnResize = true;
    bool m_bRowResize = true;
    bool m_bPrintColours = true;
    bool m_bAscending = true;  // sort direction

    // Colours: grid background, grid lines, title tip (kGridDefaultColour: system colours), and
    // the system colours remembered for WM_SYSCOLORCHANGE (the window reads the real ones).
    COLORREF m_crGridBkColour = 0x808080;
    COLORREF m_crGridLineColour = 0xC0C0C0;
    COLORREF m_crTTipBackClr = kGridDefaultColour;
    COLORREF m_crTTipTextClr = kGridDefaultColour;
    COLORREF m_crWindowText = 0x000000;
    COLORREF m_crWindowColour = 0xFFFFFF;
    COLORREF m_cr3DFace = 0xC0C0C0;
    COLORREF m_crShadow = 0x808080;

    // Print settings: lines (header, footer, top, bottom, gap) and character widths (margins).
    int m_nHeaderHeight = 2;
    int m_nFooterHeight = 2;
    int m_nLeftMargin = 4;
    int m_nRightMargin = 4;
    int m_nTopMargin = 1;
    int m_nBottomMargin = 1;
    int m_nGap = 1;

    // Mouse state the selection reads and the window's input handling keeps.
    int m_nMouseMode = GridMouseNothing;
    bool m_bLMouseButtonDown = false;
    CCellID m_LeftClickDownCell;
    CCellID m_SelectionStartCell;

    // The client area without scroll bars that the core's GetClientSize starts from (it takes
    // off the bars shown); the window's own client area replaces it.
    CSize m_sizeClient = CSize(400, 250);

protected:
    // Pastes lines of fields from (row, column) on: see PasteText.
    bool PasteFields(int nRow, int nCol, const std::vector<std::vector<CString>>& lines, bool bSelectPasted);
    // The cell's default cell, by its own FixedRow/FixedCol bits.
    CGridDefaultCell* GetDefaultCellFor(const CGridCellBase* pCell) const;
    // Fills an appended row or column without per-item refreshes (the loader and inserts).
    bool AppendRows(int nCount);
    bool AppendColumns(int nCount);
    // Deselects every cell and forgets the previous selection; the focus cell stays.
    void ClearSelection();
    // Tells the cells from a row or column on where they are now.
    void RenumberRows(int nFirstRow);
    void RenumberColumns(int nFirstCol);
    void DestroyRowCells(int nRow);
    // Redraws (bForceRedraw) or invalidates a cell when it lies in the visible range.
    void RedrawOrInvalidate(int nRow, int nCol, bool bForceRedraw, const CellRange& visible);
    // The shared part of OnEndEditCell and SetTextAsEdit: store, validate, ask, or revert.
    void StoreEditedText(int nRow, int nCol, const char* pszText);
    // Limits a position to what the bar can scroll (maximum - page + 1).
    int ClampScrollPos(int nBar, int nPos) const;
    // The text-file lines after the first, appended as rows.
    GridFileResult LoadRows(char* pBuffer, size_t nLength, size_t nPos, char chDelimiter,
                            bool bAutoSize);
    void ResetTopLeftCache() { m_idTopLeftCell = CCellID(); }
    static bool IsSizeAllowed(long long nRows, long long nCols);

    typedef std::vector<CGridCellBase*> GridRow;
    std::vector<GridRow*> m_RowData;
    std::vector<int> m_arRowHeights;
    std::vector<int> m_arColWidths;
    int m_nRows = 0;
    int m_nCols = 0;
    int m_nFixedRows = 0;
    int m_nFixedCols = 0;
    bool m_bModified = false;
    bool m_bListMode = false;
    bool m_bAllowDraw = true;

    // The default cells: normal, fixed row, fixed column, fixed corner.
    CGridDefaultCell m_cellDefault;
    CGridDefaultCell m_cellFixedRowDef;
    CGridDefaultCell m_cellFixedColDef;
    CGridDefaultCell m_cellFixedRowColDef;

    CCellID m_idCurrentCell;  // the focus cell
    CCellID m_idTopLeftCell;  // cached; (-1, -1) when it must be recomputed
    // Selected cells keyed by (row, column): no two cells share a key.
    std::map<std::pair<int, int>, CCellID> m_SelectedCellMap;
    std::map<std::pair<int, int>, CCellID> m_PrevSelectedCellMap;

    int m_nSortColumn = -1;

    // Scroll state: positions, maxima and the shown bars (bit 1 horizontal, 2 vertical).
    int m_nHScrollPos = 0;
    int m_nVScrollPos = 0;
    int m_nHScrollMax = 0;
    int m_nVScrollMax = 0;
    int m_nHScrollPage = 0;
    int m_nVScrollPage = 0;
    int m_nBarState = 0;

public:
    bool GetAllowDraw() const { return m_bAllowDraw; }
    int GetBarState() const { return m_nBarState; }
};
