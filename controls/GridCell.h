// The cells of the grid control, apart from any window: cell positions and ranges, the state
// bits, the font record, and the cell family's data and behaviour (texts, attributes falling back
// to the grid's default cells, the check cell's "[x]"/"[ ]" texts). Drawing, measuring, printing
// and in-place editing of a cell are the window's work (GridCtrl); the cell asks its grid
// (CGridCore) for what needs the window, such as the check box's side or an invalidation.
#pragma once

#include "platform/classlib/geometry.h"
#include "platform/classlib/object.h"
#include "platform/classlib/text.h"

class CGridCore;
class CGridDefaultCell;

typedef DWORD COLORREF;

// The colour value that means "use the default cell's colour" (cells) or "use the system colour"
// (title tips) throughout the grid and its script interface.
constexpr COLORREF kGridDefaultColour = 0xFF000000;

// The cell state word, one bit per state.
enum GridCellState : DWORD {
    GridStateFocused = 0x01,
    GridStateSelected = 0x02,
    GridStateDropHighlighted = 0x04,
    GridStateReadOnly = 0x08,
    GridStateFixed = 0x10,
    GridStateFixedRow = 0x20,
    GridStateFixedCol = 0x40,
    GridStateModified = 0x80,
};

// DrawText flags the grid itself uses (same values as the system's).
enum GridTextFormat : UINT {
    GridFormatLeft = 0x0000,
    GridFormatCenter = 0x0001,
    GridFormatRight = 0x0002,
    GridFormatVCenter = 0x0004,
    GridFormatWordBreak = 0x0010,
    GridFormatSingleLine = 0x0020,
    GridFormatNoPrefix = 0x0800,
    GridFormatEndEllipsis = 0x8000,
    GridFormatRtlReading = 0x20000,
};

// The format of a new default cell: left, vertically centred, single line, no prefix, ellipsis.
constexpr UINT kGridDefaultFormat = 0x8824;

// A cell position; (-1, -1) names no cell.
struct CCellID {
    CCellID() = default;
    CCellID(int nRow, int nCol) : row(nRow), col(nCol) {}
    bool IsValid() const { return row >= 0 && col >= 0; }
    bool operator==(const CCellID& other) const { return row == other.row && col == other.col; }
    bool operator!=(const CCellID& other) const { return !(*this == other); }

    int row = -1;
    int col = -1;
};

// An inclusive range of cells; (-1, -1, -1, -1) names none. IsValid here checks only the order
// and signs; CGridCore::IsValid(range) also checks that the range lies inside the grid.
struct CellRange {
    CellRange() = default;
    CellRange(int nMinRow, int nMinCol, int nMaxRow, int nMaxCol)
        : minRow(nMinRow), minCol(nMinCol), maxRow(nMaxRow), maxCol(nMaxCol) {}
    bool IsValid() const
    {
        return minRow >= 0 && minCol >= 0 && maxRow >= 0 && maxCol >= 0 && minRow <= maxRow &&
               minCol <= maxCol;
    }
    bool InRange(int nRow, int nCol) const
    {
        return nRow >= minRow && nRow <= maxRow && nCol >= minCol && nCol <= maxCol;
    }
    bool InRange(const CCellID& cell) const { return InRange(cell.row, cell.col); }
    CCellID GetTopLeft() const { return CCellID(minRow, minCol); }
    bool operator==(const CellRange& other) const
    {
        return minRow == other.minRow && minCol == other.minCol && maxRow == other.maxRow &&
               maxCol == other.maxCol;
    }
    bool operator!=(const CellRange& other) const { return !(*this == other); }

    int minRow = -1;
    int minCol = -1;
    int maxRow = -1;
    int maxCol = -1;
};

// A logical font description with the layout and field names of the system's ANSI LOGFONT
// (60 bytes), so the Windows code copies it to and from the system record as it is.
struct GridLogFont {
    LONG lfHeight = 0;
    LONG lfWidth = 0;
    LONG lfEscapement = 0;
    LONG lfOrientation = 0;
    LONG lfWeight = 0;
    BYTE lfItalic = 0;
    BYTE lfUnderline = 0;
    BYTE lfStrikeOut = 0;
    BYTE lfCharSet = 0;
    BYTE lfOutPrecision = 0;
    BYTE lfClipPrecision = 0;
    BYTE lfQuality = 0;
    BYTE lfPitchAndFamily = 0;
    char lfFaceName[32] = {};

    bool operator==(const GridLogFont& other) const;
    bool operator!=(const GridLogFont& other) const { return !(*this == other); }
};
static_assert(sizeof(GridLogFont) == 60, "GridLogFont keeps the LOGFONT layout");

// The cell interface: the state word plus the attribute accessors every cell class provides.
// A cell belongs to one grid, which creates it (CGridCore::CreateCell) and tells it its position
// (SetCoords) whenever it is placed, also when sorting moves it.
class CGridCellBase : public CObject {
    DECLARE_DYNAMIC(CGridCellBase)
public:
    ~CGridCellBase() override = default;
    CGridCellBase(const CGridCellBase&) = delete;
    CGridCellBase& operator=(const CGridCellBase&) = delete;

    virtual void SetText(const char* pszText) = 0;
    virtual void SetImage(int nImage) = 0;
    virtual void SetData(INT_PTR nData) = 0;
    virtual void SetState(DWORD nState) { m_nState = nState; }
    virtual void SetFormat(DWORD nFormat) = 0;
    virtual void SetTextClr(COLORREF clr) = 0;
    virtual void SetBackClr(COLORREF clr) = 0;
    // Copies the record into the cell's own font; null frees it (the default cell's font applies).
    virtual void SetFont(const GridLogFont* pFont) = 0;
    virtual void SetMargin(int nMargin) = 0;
    virtual void SetGrid(CGridCore* pGrid) = 0;
    // Where the grid has just put the cell; nothing here (a subclass may record it).
    virtual void SetCoords(int nRow, int nCol);

    // The text copying to the clipboard uses (the check cell adds its "[x]"/"[ ]").
    virtual CString GetCopyText() const { return GetText(); }
    virtual CString GetText() const = 0;
    // The text a title tip shows.
    virtual CString GetTipText() const { return GetText(); }
    virtual int GetImage() const = 0;
    virtual INT_PTR GetData() const = 0;
    virtual DWORD GetState() const { return m_nState; }
    // Own format, else the default cell's.
    virtual DWORD GetFormat() const = 0;
    // The stored colours; kGridDefaultColour when unset.
    virtual COLORREF GetTextClr() const = 0;
    virtual COLORREF GetBackClr() const = 0;
    // Own font, else the default cell's, else null.
    virtual const GridLogFont* GetFont() const = 0;
    virtual CGridCore* GetGrid() const = 0;
    // The in-place edit window while editing (the window layer's object), else null.
    virtual void* GetEditWnd() const = 0;
    // Own margin, else the default cell's.
    virtual int GetMargin() const = 0;
    // The grid's default cell for this cell's FixedRow/FixedCol bits; null without a grid.
    virtual CGridDefaultCell* GetDefaultCell() const;
    virtual bool IsDefaultFont() const = 0;
    virtual bool IsEditing() const = 0;

    // Each answers the stored state masked by its bit (the bit's value when set, else 0).
    virtual BOOL IsFocused() const { return m_nState & GridStateFocused; }
    virtual BOOL IsFixed() const { return m_nState & GridStateFixed; }
    virtual BOOL IsFixedCol() const { return m_nState & GridStateFixedCol; }
    virtual BOOL IsFixedRow() const { return m_nState & GridStateFixedRow; }
    virtual BOOL IsSelected() const { return m_nState & GridStateSelected; }
    virtual BOOL IsReadOnly() const { return m_nState & GridStateReadOnly; }
    virtual BOOL IsModified() const { return m_nState & GridStateModified; }
    virtual BOOL IsDropHighlighted() const { return m_nState & GridStateDropHighlighted; }

    // Copies grid, text, image, data, state, format, colours, font and margin through the
    // setters; nothing when the source is the cell itself.
    virtual void CopyFrom(const CGridCellBase& cell);
    // Back to the state after construction: no text, no attributes, no grid, not editing.
    virtual void Reset();

    // The rectangle the text takes inside the cell's rectangle; true when there is one.
    virtual bool GetTextRect(CRect* pRect) const;
    virtual bool GetTipTextRect(CRect* pRect) const { return GetTextRect(pRect); }

    // The in-place editor opened on the cell (the window layer calls this from its Edit).
    virtual void OnBeginEdit(void* pEditWnd) = 0;
    virtual bool ValidateEdit(const char* pszText);
    // Ends the open in-place edit through the grid, if there is one.
    virtual void EndEdit();
    // The editor has ended: not editing, no editor.
    virtual void OnEndEdit() = 0;

    // Mouse notices from the window; points are relative to the cell's top-left corner.
    virtual void OnMouseOver() {}
    virtual void OnClick(CPoint point);
    virtual void OnClickDown(CPoint point);
    virtual void OnRClick(CPoint point);
    virtual void OnDblClick(CPoint point);

protected:
    CGridCellBase() = default;

    DWORD m_nState = 0;
};

// The ordinary cell with its own storage for every attribute.
class CGridCell : public CGridCellBase {
    DECLARE_DYNCREATE(CGridCell)
public:
    CGridCell();
    ~CGridCell() override;

    void SetText(const char* pszText) override;
    void SetImage(int nImage) override { m_nImage = nImage; }
    void SetData(INT_PTR nData) override { m_nData = nData; }
    void SetFormat(DWORD nFormat) override { m_nFormat = nFormat; }
    void SetTextClr(COLORREF clr) override { m_crFgClr = clr; }
    void SetBackClr(COLORREF clr) override { m_crBkClr = clr; }
    void SetFont(const GridLogFont* pFont) override;
    void SetMargin(int nMargin) override { m_nMargin = nMargin; }
    void SetGrid(CGridCore* pGrid) override { m_pGrid = pGrid; }

    CString GetText() const override { return m_strText; }
    int GetImage() const override { return m_nImage; }
    INT_PTR GetData() const override { return m_nData; }
    DWORD GetFormat() const override;
    COLORREF GetTextClr() const override { return m_crFgClr; }
    COLORREF GetBackClr() const override { return m_crBkClr; }
    const GridLogFont* GetFont() const override;
    CGridCore* GetGrid() const override { return m_pGrid; }
    void* GetEditWnd() const override { return m_pEditWnd; }
    int GetMargin() const override;
    bool IsDefaultFont() const override { return m_pFont == nullptr; }
    bool IsEditing() const override { return m_bEditing; }

    void Reset() override;
    void OnBeginEdit(void* pEditWnd) override;
    void OnEndEdit() override;

protected:
    CString m_strText;
    INT_PTR m_nData = 0;
    int m_nImage = -1;
    DWORD m_nFormat = static_cast<DWORD>(-1);
    COLORREF m_crFgClr = kGridDefaultColour;
    COLORREF m_crBkClr = kGridDefaultColour;
    GridLogFont* m_pFont = nullptr;
    int m_nMargin = -1;
    bool m_bEditing = false;
    CGridCore* m_pGrid = nullptr;
    void* m_pEditWnd = nullptr;
};

// One of the grid's four default cells: the colours, font, format and margin that cells without
// their own fall back to, and the default row height and column width. Its state always reads
// "ReadOnly" in addition; its state and data setters do nothing.
class CGridDefaultCell : public CGridCell {
    DECLARE_DYNCREATE(CGridDefaultCell)
public:
    // Format kGridDefaultFormat, default colours, margin 3, width 40, height 16 (the sizes of a
    // font that cannot be measured; SetFont measures a real one through the grid).
    CGridDefaultCell();

    void SetState(DWORD) override {}
    void SetData(INT_PTR) override {}
    DWORD GetState() const override { return m_nState | GridStateReadOnly; }
    // Stores the font and sets margin, width and height from the grid's measuring of it
    // (CGridCore::MeasureDefaultFont); null does nothing.
    void SetFont(const GridLogFont* pFont) override;
    // A default cell falls back to nothing: its own values are the defaults.
    CGridDefaultCell* GetDefaultCell() const override { return nullptr; }

    int GetWidth() const { return m_nWidth; }
    int GetHeight() const { return m_nHeight; }
    void SetWidth(int nWidth) { m_nWidth = nWidth; }
    void SetHeight(int nHeight) { m_nHeight = nHeight; }

private:
    int m_nWidth = 40;
    int m_nHeight = 16;
};

// A cell with a check box before its text. Its text form is "[x]" or "[ ]" followed by the text:
// SetText takes such a prefix off and sets the check from it; GetCopyText puts it back.
class CGridCellCheck : public CGridCell {
    DECLARE_DYNCREATE(CGridCellCheck)
public:
    CGridCellCheck() = default;

    void SetText(const char* pszText) override;
    CString GetCopyText() const override { return m_strComposed; }
    // The text rectangle starts right of the check box (not beyond the right edge).
    bool GetTextRect(CRect* pRect) const override;
    // Toggles when the point (relative to the cell) lies in the check box of an editable cell.
    void OnClick(CPoint point) override;

    // Returns the previous state; invalidates the last drawn rectangle.
    bool SetCheck(bool bChecked);
    bool GetCheck() const { return m_bChecked; }

    // Where the cell was last drawn (the window sets it when it draws the cell).
    void SetDrawnRect(const CRect& rect) { m_rectLast = rect; }
    const CRect& GetDrawnRect() const { return m_rectLast; }
    // The check box square inside a cell rectangle, for a box side nSide (the system's menu
    // check size): at the top-left moved in by the margin, centred vertically when the rectangle
    // is lower than side + 2 x margin, then 1 smaller left, right and bottom and 2 at the top.
    CRect GetCheckBoxRect(const CRect& rectCell, int nSide) const;

private:
    void ComposeText();

    bool m_bChecked = false;
    CRect m_rectLast;
    CString m_strComposed;
};
