// The grid cells' data and behaviour apart from drawing: attributes that fall back to the grid's
// default cells, copying and resetting, and the check cell's text form.
#include "controls/GridCell.h"

#include <cstring>

#include "controls/GridCore.h"

bool GridLogFont::operator==(const GridLogFont& other) const
{
    // Compares all 60 bytes (there is no padding), so any bytes in lfFaceName after its
    // terminating zero count as well.
    return std::memcmp(this, &other, sizeof(GridLogFont)) == 0;
}

IMPLEMENT_DYNAMIC(CGridCellBase, CObject)

void CGridCellBase::SetCoords(int, int) {}

CGridDefaultCell* CGridCellBase::GetDefaultCell() const
{
    CGridCore* pGrid = GetGrid();
    // The Is* accessors return the masked bit (0x20 or 0x40, not 1), hence the comparison to get a
    // bool.
    return pGrid ? pGrid->GetDefaultCell(IsFixedRow() != 0, IsFixedCol() != 0) : nullptr;
}

void CGridCellBase::CopyFrom(const CGridCellBase& cell)
{
    // Without this guard, SetFont(GetFont()) on the cell itself would copy the record onto itself.
    if (&cell == this)
        return;
    // The grid is set first because a target's setters may need it; CGridDefaultCell::SetFont
    // measures the font through m_pGrid.
    SetGrid(cell.GetGrid());
    SetText(cell.GetText());
    SetImage(cell.GetImage());
    SetData(cell.GetData());
    SetState(cell.GetState());
    // The getters answer resolved values, so a source without its own format or margin gives the
    // target a fixed copy of its default cell's value.
    SetFormat(cell.GetFormat());
    SetTextClr(cell.GetTextClr());
    SetBackClr(cell.GetBackClr());
    // An inherited font is not copied as the target's own: null keeps the target following its own
    // default cell.
    SetFont(cell.IsDefaultFont() ? nullptr : cell.GetFont());
    SetMargin(cell.GetMargin());
}

void CGridCellBase::Reset() { m_nState = 0; }

bool CGridCellBase::GetTextRect(CRect*) const { return true; }

bool CGridCellBase::ValidateEdit(const char*) { return true; }

void CGridCellBase::EndEdit()
{
    CGridCore* pGrid = GetGrid();
    if (pGrid && GetEditWnd())
        pGrid->EndEditWindow(GetEditWnd());
}

void CGridCellBase::OnClick(CPoint) {}
void CGridCellBase::OnClickDown(CPoint) {}
void CGridCellBase::OnRClick(CPoint) {}
void CGridCellBase::OnDblClick(CPoint) {}

IMPLEMENT_DYNCREATE(CGridCell, CGridCellBase)

CGridCell::CGridCell() { CGridCell::Reset(); }

// The cell owns m_pFont, allocated by SetFont.
CGridCell::~CGridCell() { delete m_pFont; }

void CGridCell::SetText(const char* pszText) { m_strText = pszText; }

void CGridCell::SetFont(const GridLogFont* pFont)
{
    if (!pFont) {
        delete m_pFont;
        m_pFont = nullptr;
        return;
    }
    // Allocated once; later calls overwrite the same record in place.
    if (!m_pFont)
        m_pFont = new GridLogFont;
    *m_pFont = *pFont;
}

DWORD CGridCell::GetFormat() const
{
    // All bits set marks "unset". Such a cell in a fixed row answers that row's default-cell
    // format, and 0 without a grid.
    if (m_nFormat != static_cast<DWORD>(-1))
        return m_nFormat;
    const CGridDefaultCell* pDefault = GetDefaultCell();
    return pDefault ? pDefault->GetFormat() : 0;
}

const GridLogFont* CGridCell::GetFont() const
{
    if (m_pFont)
        return m_pFont;
    const CGridDefaultCell* pDefault = GetDefaultCell();
    return pDefault ? pDefault->GetFont() : nullptr;
}

int CGridCell::GetMargin() const
{
    // -1 marks "unset", as the format's all-bits value does.
    if (m_nMargin != -1)
        return m_nMargin;
    const CGridDefaultCell* pDefault = GetDefaultCell();
    return pDefault ? pDefault->GetMargin() : 0;
}

void CGridCell::Reset()
{
    CGridCellBase::Reset();
    m_strText.Empty();
    m_nImage = -1;
    m_nFormat = static_cast<DWORD>(-1);
    m_nMargin = -1;
    m_nData = 0;
    // Reset also detaches the cell from its grid and its editor.
    m_pGrid = nullptr;
    m_bEditing = false;
    m_pEditWnd = nullptr;
    m_crFgClr = kGridDefaultColour;
    m_crBkClr = kGridDefaultColour;
    delete m_pFont;
    m_pFont = nullptr;
}

void CGridCell::OnBeginEdit(void* pEditWnd)
{
    m_bEditing = true;
    m_pEditWnd = pEditWnd;
}

void CGridCell::OnEndEdit()
{
    m_bEditing = false;
    m_pEditWnd = nullptr;
}

IMPLEMENT_DYNCREATE(CGridDefaultCell, CGridCell)

CGridDefaultCell::CGridDefaultCell()
{
    // The default cell stores its own values, since its GetDefaultCell answers null and the
    // getters would otherwise fall back to 0 or null.
    m_nFormat = kGridDefaultFormat;
    m_nMargin = 3;
    GridLogFont font;
    font.lfHeight = -12;
    font.lfWeight = 400;
    std::strcpy(font.lfFaceName, "Arial");
    // Qualified so that the constructor skips measuring, which needs a grid the new cell does not
    // have yet.
    CGridCell::SetFont(&font);
}

void CGridDefaultCell::SetFont(const GridLogFont* pFont)
{
    if (!pFont)
        return;
    CGridCell::SetFont(pFont);
    int nMargin = 3;
    int nWidth = 40;
    int nHeight = 16;
    // Without a grid or on a failed measurement, all three go back to 3, 40 and 16, even if
    // MeasureDefaultFont wrote some of them.
    if (!m_pGrid || !m_pGrid->MeasureDefaultFont(*pFont, &nMargin, &nWidth, &nHeight)) {
        nMargin = 3;
        nWidth = 40;
        nHeight = 16;
    }
    m_nMargin = nMargin;
    m_nWidth = nWidth;
    m_nHeight = nHeight;
}

IMPLEMENT_DYNCREATE(CGridCellCheck, CGridCell)

void CGridCellCheck::SetText(const char* pszText)
{
    // Null is taken as an empty text.
    const char* psz = pszText ? pszText : "";
    // Only a lower-case prefix at the very start counts. "[x]Done" checks the cell and stores
    // "Done". "Done" keeps the current check.
    if (std::strncmp(psz, "[ ]", 3) == 0) {
        m_bChecked = false;
        psz += 3;
    } else if (std::strncmp(psz, "[x]", 3) == 0) {
        m_bChecked = true;
        psz += 3;
    }
    CGridCell::SetText(psz);
    ComposeText();
}

// m_strComposed is a cache, rebuilt after every change of the check or the text, so GetCopyText
// stays in step.
void CGridCellCheck::ComposeText() { m_strComposed = CString(m_bChecked ? "[x]" : "[ ]") + m_strText; }

bool CGridCellCheck::SetCheck(bool bChecked)
{
    bool bPrevious = m_bChecked;
    m_bChecked = bChecked;
    // An empty rectangle means the cell has not been drawn yet, so there is nothing to invalidate.
    if (!m_rectLast.IsRectEmpty() && m_pGrid)
        m_pGrid->InvalidateClientRect(m_rectLast);
    ComposeText();
    return bPrevious;
}

CRect CGridCellCheck::GetCheckBoxRect(const CRect& rectCell, int nSide) const
{
    int nMargin = GetMargin();
    // Example: cell (10,20,110,40), margin 3, side 13 gives (13,23,26,36). The height of 20 is not
    // below 19, so the box stays at the top, and the trimming gives (14,25,25,35).
    CRect rect(rectCell.left + nMargin, rectCell.top + nMargin, rectCell.left + nMargin + nSide,
               rectCell.top + nMargin + nSide);
    if (rectCell.Height() < nSide + 2 * nMargin) {
        rect.top = rectCell.top + (rectCell.Height() - nSide) / 2;
        rect.bottom = rect.top + nSide;
    }
    rect.left += 1;
    rect.right -= 1;
    rect.bottom -= 1;
    rect.top += 2;
    return rect;
}

bool CGridCellCheck::GetTextRect(CRect* pRect) const
{
    if (!pRect)
        return false;
    // 13 is the side used when there is no grid to ask.
    int nSide = m_pGrid ? m_pGrid->GetCheckBoxSide() : 13;
    // With margin 3 and side 13, the text starts 19 pixels right of the cell's left edge.
    pRect->left += 2 * GetMargin() + nSide;
    // Clamped so that a narrow cell gets an empty text rectangle, never a negative width.
    if (pRect->left > pRect->right)
        pRect->left = pRect->right;
    return true;
}

void CGridCellCheck::OnClick(CPoint point)
{
    if (!m_pGrid)
        return;
    // Adding the last drawn top-left turns the cell-relative point into client coordinates, the
    // space of m_rectLast and the grid's lookup.
    CPoint ptClient(point.x + m_rectLast.left, point.y + m_rectLast.top);
    CCellID cell = m_pGrid->GetCellFromPt(ptClient, true);
    // The edit check applies to whichever cell the grid finds under the point.
    if (!m_pGrid->IsCellEditable(cell))
        return;
    // Clicks outside the box do nothing.
    if (!GetCheckBoxRect(m_rectLast, m_pGrid->GetCheckBoxSide()).PtInRect(ptClient))
        return;
    m_bChecked = !m_bChecked;
    ComposeText();
    m_pGrid->InvalidateClientRect(m_rectLast);
}
