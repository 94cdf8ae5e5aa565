// The grid control's window: the model of CGridCore shown in a window of the class "MFCGridCtrl".
// It paints the cells (double-buffered, fixed rows and columns in place, grid lines over the
// scrolled part), drives the scroll bars and the wheel, turns mouse and keys into selection,
// focus, sizing, editing (an in-place edit window), sorting and dragging, exchanges cell texts
// through the clipboard and OLE drag and drop as CF_TEXT, prints with the print dialog, shows
// title tips for cut-off texts, and tells its owner window what happens (WM_NOTIFY with a
// GridNotifyRecord; the owner's answer decides where the model asks, such as -105 and -106).
// Windows build only; everything runs on the user-interface thread.
#pragma once

#include <windows.h>

#include <commctrl.h>
#include <ole2.h>

#include <map>
#include <string>
#include <vector>

#include "controls/GridCore.h"
#include "controls/GridPrintLayout.h"
#include "controls/TitleTip_win.h"
#include "platform/classlib/wnd.h"

class CGridDropTarget;
struct GridCellInfo;

// The notification the grid sends its owner: the standard header (code = GridNotifyCode) and the
// cell.
struct GridNotifyRecord {
    NMHDR hdr;
    int iRow;
    int iColumn;
};

class CGridCtrl : public CWnd, public CGridCore {
public:
    // The control ID Create gives the window unless told otherwise.
    static constexpr UINT kGridDefaultID = 8179;

    // Registers the window class, initialises OLE on the thread (a failure is shown and then
    // ignored), reads the system colours and gives the default cells the system's message font.
    CGridCtrl();
    // Deletes the cells, the title tip and the window.
    ~CGridCtrl() override;

    // A child window of the parent (WS_CHILD is added) with the extended style WS_EX_CLIENTEDGE
    // and the control ID nID. Rows and columns made before take the normal default cell's size.
    BOOL Create(const CRect& rect, CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_TABSTOP | WS_VISIBLE,
                UINT nID = kGridDefaultID);

    // ---- Drawing ---------------------------------------------------------------------------
    // Paints the cells meeting the DC's clip box; with bEraseBkgnd the areas around them first.
    virtual void OnDraw(HDC hDC, bool bEraseBkgnd = true);
    // Draws a visible cell at once into the DC, else into the window's DC (invalidating it when
    // there is none); the grid lines of its right and bottom edges are drawn again.
    bool RedrawCell(int nRow, int nCol, HDC hDC);
    bool RedrawCell(int nRow, int nCol) override { return RedrawCell(nRow, nCol, nullptr); }
    bool RedrawRow(int nRow);
    bool RedrawColumn(int nCol);
    void Refresh() override;
    bool InvalidateCellRect(int nRow, int nCol) override;
    void InvalidateClientRect(const CRect& rect) override;

    // ---- Cells as the window sees them ------------------------------------------------------
    // Draws the cell into the rectangle (inclusive right and bottom edges, as the grid lays cells
    // out edge to edge); false without a DC, a cell or an area.
    bool DrawCell(CGridCellBase* pCell, HDC hDC, int nRow, int nCol, CRect rect, bool bEraseBkgnd);
    // Prints the cell into the rectangle on a printer DC (colours as PrintColours says).
    bool PrintCell(CGridCellBase* pCell, HDC hDC, int nRow, int nCol, CRect rect);
    // The font object of the cell: its own font, else its default cell's.
    HFONT GetCellFontObject(const CGridCellBase* pCell);
    // The normal default cell's font (WM_GETFONT).
    HFONT GetFontObject();

    // ---- Scrolling ---------------------------------------------------------------------------
    void ResetScrollBars() override;
    void EnableScrollBars(int nBar, bool bShow) override;
    int GetScrollPos32(int nBar, bool bGetTrackPos = false) const override;
    void SetScrollPos32(int nPos, int nBar) override;
    void OnScrollRequest(int nBar, int nCode) override;
    CSize GetClientSize() const override;
    GridScrollMetrics GetScrollMetrics() const override;
    // Scrolls the cell into view; the window that had the focus keeps it.
    void EnsureVisible(int nRow, int nCol) override;
    using CGridCore::EnsureVisible;

    // ---- Editing -----------------------------------------------------------------------------
    // Opens the in-place editor on an editable cell the owner lets edit (-105), after scrolling
    // it into view; a space on a check cell toggles it instead. nChar is the typed character, or
    // VK_LBUTTON (F2, a click on the focus cell's text, a double click) or the navigation key
    // that ended the previous edit. pPoint is relative to the cell ((-1, -1) from the keyboard).
    virtual void OnEditCell(int nRow, int nCol, CPoint point, UINT nChar);
    // The open editor of the focus cell, or null.
    CWnd* GetEditWindow() const;

    // ---- Clipboard and drag and drop --------------------------------------------------------
    // A data object offering the selected range's text block as CF_TEXT and its fields in the
    // grid's cells form (reference count 1), or null when no range is selected.
    virtual IDataObject* CopyToDataSource();
    // Pastes the data object's cells form when it offers one (CGridCore::PasteCellsText), else its
    // CF_TEXT (CGridCore::PasteText), at the cell.
    virtual bool PasteFromDataObject(int nRow, int nCol, IDataObject* pDataObject, bool bSelectPasted);
    virtual void EditCut();
    virtual void EditCopy();
    virtual void EditPaste();
    // Starts an OLE drag of the selected texts (DragAndDrop on); a move clears the dragged texts.
    virtual void OnBeginDrag();
    virtual DWORD OnDragEnter(IDataObject* pDataObject, DWORD dwKeyState, CPoint point);
    virtual DWORD OnDragOver(IDataObject* pDataObject, DWORD dwKeyState, CPoint point);
    virtual void OnDragLeave();
    virtual bool OnDrop(IDataObject* pDataObject, DWORD dropEffect, CPoint point);
    // A masked image list of one picture: the focus cell as the grid draws it, its pixels of the
    // normal default cell's background colour see-through, for a drag image of the caller's; the
    // size of the picture goes to pSize. Null without a visible focus cell. The caller destroys
    // the list.
    virtual HIMAGELIST CreateDragImage(SIZE* pSize);

    // ---- Printing ----------------------------------------------------------------------------
    // Asks for a printer with the print dialog and prints the grid on it; an empty title names
    // the document after the application, else after the nearest titled ancestor window. False
    // when cancelled or when printing failed.
    bool Print(const char* pszTitle = nullptr);
    // Prints the whole grid on a printer DC the caller made (no dialog); the DC stays the
    // caller's. False when the document could not be started or a page failed (then aborted).
    bool PrintOnDC(HDC hPrinterDC, const char* pszTitle = nullptr);
    // The three steps PrintOnDC runs between StartDoc and EndDoc, for any DC: the layout from
    // the print font and the two devices (false without a window DC), one page (1 to
    // GetPrintLayout().nPageCount) and the release of the print font.
    bool BeginPrinting(HDC hDC);
    void PrintPage(HDC hDC, int nPage);
    void EndPrinting();
    const GridPrintLayout& GetPrintLayout() const { return m_printLayout; }

    // ---- Measuring ---------------------------------------------------------------------------
    CSize GetTextExtent(int nRow, int nCol, const char* pszText) override;
    bool BeginMeasuring() override;
    void EndMeasuring() override;
    bool MeasureDefaultFont(const GridLogFont& font, int* pMargin, int* pWidth, int* pHeight) override;
    int GetCheckBoxSide() const override;

    // ---- Model hooks -------------------------------------------------------------------------
    int Notify(int nCode, int nRow, int nCol) override;
    bool HasWindow() const override;
    void HideTitleTip() override;
    void EndEditWindow(void* pEditWnd) override;
    void OnFixedRowClick(CCellID& cell) override;
    // Shows the class library's file-error message or the grid's own read and write messages.
    void ReportFileError(GridFileResult result, const char* pszFileName, bool bSaving) override;

    // The mouse-wheel lines (3 unless the system says otherwise; -1 scrolls pages).
    int m_nWheelLines = 3;
    // The range around a divider within which the pointer grabs it (pixels).
    int m_nResizeCaptureRange = 3;
    // The auto-scroll timer's interval while selecting with the mouse (milliseconds).
    UINT m_nAutoScrollInterval = 25;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnDestroy() override;

    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* pDC) override;
    void OnSize(UINT nType, int cx, int cy) override;
    void OnTimer(UINT_PTR nIDEvent) override;
    void OnMouseMove(UINT nFlags, CPoint point) override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnLButtonUp(UINT nFlags, CPoint point) override;
    void OnLButtonDblClk(UINT nFlags, CPoint point) override;
    void OnRButtonUp(UINT nFlags, CPoint point) override;
    BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) override;
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnScroll(int nBar, UINT nSBCode);
    // Brings the non-fixed band of the bar's direction from the old top-left cell to the current
    // one: the pixels that stay visible are moved, only the uncovered part is invalidated.
    void ScrollNonFixedPart(int nBar, const CCellID& idOldTopLeft);
    void OnCaptureChanged(HWND hWndNew);
    // Releases the pointer that a column or row resize under way holds in its band.
    void FreePointerOfResize();
    void OnImeChar(UINT nChar);
    UINT OnGetDlgCode();
    void OnSetFont(HFONT hFont);
    void OnSysColorChange();
    // The end-of-edit notice of the in-place editor.
    void OnEndInPlaceEdit(const GridCellInfo& info);

    // Draws the check box of a check cell drawn in the rectangle.
    void DrawCheckBox(CGridCellCheck* pCell, HDC hDC, const CRect& rect);
    // The sort mark of a header cell; the rectangle's right edge moves left past it.
    void DrawSortArrow(HDC hDC, CRect& rect, LONG lfEscapement);
    // The text's extent in the cell's font and format on the DC, margins included.
    CSize MeasureText(const CGridCellBase* pCell, const char* pszText, HDC hDC);
    // Opens the editor on a cell (the cell's Edit).
    bool EditCell(CGridCellBase* pCell, int nRow, int nCol, const CRect& rect, UINT nChar);
    // A font object for a font record, kept while the grid lives (or until the font changes).
    HFONT FontFor(const GridLogFont& font);
    bool IsDefaultCellFont(const std::string& key) const;

    // Mouse helpers.
    bool MouseOverColumnResizeArea(CPoint point);
    bool MouseOverRowResizeArea(CPoint point);
    void StartSizing(CPoint point);
    void InvertTrackLine(const CRect& rect);
    CRect ColumnTrackRect(int x) const;
    CRect RowTrackRect(int y) const;
    void ShowTitleTipFor(const CCellID& cell);
    // The shortcut keys of the clipboard and SelectAll; true when the key was one.
    bool HandleShortcut(UINT nChar);
    // Toggles every selected check cell to one state (Space on a selection); true when it ran.
    bool ToggleSelectedChecks();
    // Column and row the divider under the point belongs to (hidden ones skipped to the left/up).
    int ColumnAtDivider(CPoint point);
    int RowAtDivider(CPoint point);

    // Printing helpers (logical units of the page): the header and footer in their rectangle,
    // and a block of cells (rows [nFirstRow, nEndRow), columns [nFirstCol, nEndCol)) laid out
    // edge to edge from the origin with their grid lines.
    void PrintHeader(HDC hDC, const CRect& rect);
    void PrintFooter(HDC hDC, const CRect& rect, int nPage);
    void PrintCells(HDC hDC, int nFirstRow, int nEndRow, int nFirstCol, int nEndCol, CPoint origin);
    // The application's title string, else empty.
    static CString GetAppTitle();
    // The text of the nearest ancestor window that has one.
    CString GetAncestorTitle() const;

    CTitleTip m_TitleTip;
    CGridDropTarget* m_pDropTarget = nullptr;
    CCellID m_LastDragOverCell;
    std::vector<CCellID> m_DraggedCells;  // the cells of this grid's drag in progress

    // Mouse state beyond what the selection reads.
    CPoint m_LeftClickDownPoint;
    UINT_PTR m_nTimerID = 0;
    CRect m_rectTracking;  // the tracking line drawn while sizing (empty: none)
    int m_nSizingEdge = 0; // the left (top) edge of the column (row) being sized

    // The fonts made from the cells' font records; the last one asked for is remembered.
    std::map<std::string, HFONT> m_fonts;
    GridLogFont m_lastFontRecord;
    HFONT m_hLastFont = nullptr;

    // What a paint in progress (OnDraw) keeps in its DC from cell to cell: the DC's state is saved
    // once for the whole paint, the cells' font is selected only when it changes, the header
    // borders' pens are made once. Outside a paint hDC is null and each cell restores the DC.
    struct PaintState {
        HDC hDC = nullptr;
        int nSavedDC = 0;
        HFONT hOriginalFont = nullptr;
        HFONT hFont = nullptr;  // the font the cells last selected (null: the DC's own)
        HPEN hLightPen = nullptr;
        HPEN hDarkPen = nullptr;
        bool bPrinter = false;
    };
    PaintState m_paint;
    void BeginPaintState(HDC hDC);
    void EndPaintState();
    // The device context measuring runs with (BeginMeasuring/EndMeasuring).
    HDC m_hMeasureDC = nullptr;
    HWND m_hMeasureWnd = nullptr;
    int m_nMeasureDepth = 0;

    // The open in-place editor (only one exists at a time) and its window.
    CWnd* m_pEditWnd = nullptr;
    HWND m_hEditWnd = nullptr;
    // Set while the key that ended an edit opens the next one (its code is a key, not a character).
    bool m_bEditByKey = false;

    // Printing: the layout, the print font and its bold form while printing.
    GridPrintLayout m_printLayout;
    HFONT m_hPrintFont = nullptr;
    HFONT m_hPrintBoldFont = nullptr;
    int m_nPrinterHorzRes = 0;
    int m_nPrinterVertRes = 0;
};
