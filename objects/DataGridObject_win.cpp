// The Grid object's part in play: its grid control, built from the settings (and the data file)
// when the page is painted, and the settings' setters and getters, which work on the control
// while there is one.
#include "objects/DataGridObject.h"

#include <windows.h>

#include <algorithm>

#include "objects/ObjectHost.h"
#include "objects/ProjectInfo.h"
#include "objects/QelGridCtrl_win.h"
#include "util/EventPrefix.h"

namespace {

// The cell format of a loaded data file: vertically centred on one line; right to left also
// right-aligned in right-to-left reading.
constexpr UINT kDataFileFormat = 0x24;
// Both formats go unchanged to the control's Load, and LoadDataFile picks one by IsRightToLeft.
constexpr UINT kDataFileFormatRightToLeft = 0x20026;

// Whether a grid of that many rows and columns may be made.
bool IsGridSizeAllowed(int nRows, int nColumns)
{
    // The product is widened to long long, so two large int counts cannot overflow before the
    // comparison. Negative counts never get here, because every caller clamps them to 0 first.
    return nRows <= CGridCore::kGridMaxCount && nColumns <= CGridCore::kGridMaxCount &&
           static_cast<long long>(nRows) * nColumns <= CGridCore::kGridMaxCells;
}

}  // namespace

// The drawing parameters go unused.
void CKivoraDataGridObject::Draw(CWnd*, CDC*, CToolTipCtrl*, int)
{
    // A live control only follows m_rect. Its settings are not applied again, so values that
    // scripts set through the setters stay in place.
    if (CQelGridCtrl* pControl = GetLiveControl()) {
        pControl->PlaceAt(m_rect);
        return;
    }
    // A control object whose window is gone is released here, before the new one replaces the
    // pointer.
    ReleaseWindow();
    // Without a host there is no parent window. The object stays without a control until a later
    // paint finds one.
    CObjectHost* pHost = GetHost();
    if (pHost == nullptr)
        return;
    const bool bRightToLeft = IsRightToLeft();
    m_pControl = new CQelGridCtrl(this, bRightToLeft);
    // The control is created visible. m_nVisible is applied only at the end, after the settings
    // and data are in.
    const DWORD dwStyle = WS_CHILD | WS_VISIBLE | (m_nEnabled ? 0 : WS_DISABLED);
    if (!m_pControl->CreateInPool(m_rect, pHost->GetHostWnd(), dwStyle, GetControlIDPool())) {
        ReleaseWindow();  // the next paint tries again
        return;
    }
    m_pControl->SetOwnerFont(m_font);
    // Loading runs "On Cell Changed" for every text, whose script may release the control.
    if (LoadsDataFileFirst() && !LoadDataFile())
        return;
    // When the data file was loaded first, these stored counts then resize the grid that the file
    // filled.
    m_pControl->SetRowCount(m_nRows);
    m_pControl->SetColumnCount(m_nColumns);
    m_pControl->SetFixedRowCount(m_nFixedRows);
    m_pControl->SetFixedColumnCount(m_nFixedColumns);
    // The reading direction is added to the window's extended style after creation. The
    // constructor was also told about it through bRightToLeft.
    if (bRightToLeft) {
        const HWND hWnd = m_pControl->GetSafeHwnd();
        ::SetWindowLongA(hWnd, GWL_EXSTYLE, ::GetWindowLongA(hWnd, GWL_EXSTYLE) | WS_EX_RTLREADING);
    }
    // The colours go through the public setters, which write each stored value back over itself
    // and apply it to the control. The flags below work the same way.
    if (m_nCustomColors) {
        SetTextColor(m_crTextColor);
        SetTextBackgroundColor(m_crTextBackgroundColor);
        SetFixedTextColor(m_crFixedTextColor);
        SetFixedTextBackgroundColor(m_crFixedBackgroundColor);
        SetGridBackgroundColor(m_crGridBackgroundColor);
        SetGridLinesColor(m_crGridLineColor);
        SetTooltipBackgroundColor(m_crTitleTipBackgroundColor);
        SetTooltipTextColor(m_crTitleTipTextColor);
    }
    // Any non-zero stored flag counts as on, and the setter stores it back as 1.
    SetEditable(m_nEditable != 0);
    SetSelectable(m_nSelectable != 0);
    SetDragAndDrop(m_nCellDragAndDrop != 0);
    SetRowResize(m_nResizableRows != 0);
    SetColumnResize(m_nResizableColumns != 0);
    // A stored mode outside 0 to 3 is ignored by SetGridLines, so the control keeps its own line
    // mode.
    SetGridLines(m_nGridLines);
    // With a timing other than 1, the file loads last, over the applied counts and settings. A
    // false result means the control is gone, so nothing after this may touch m_pControl.
    if (!LoadsDataFileFirst() && !LoadDataFile())
        return;
    // A hidden object hides the control only now that it is fully set up.
    m_pControl->ShowWindow(m_nVisible ? SW_SHOW : SW_HIDE);
}

// Answers true when there is nothing to load: no file name, no host, a missing path or a
// directory. In those cases Draw goes on, and only a vanished control makes it stop.
bool CKivoraDataGridObject::LoadDataFile()
{
    CObjectHost* pHost = GetHost();
    if (m_strDataFile.IsEmpty() || pHost == nullptr)
        return true;
    // The player resolves a relative name, so the current directory is not what decides the path.
    const CString strPath = pHost->GetPlayer().ResolveRelativePath(m_strDataFile);
    const DWORD dwAttributes = ::GetFileAttributesA(strPath.GetString());
    if (dwAttributes == INVALID_FILE_ATTRIBUTES || (dwAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return true;
    // An empty delimiter falls back to a comma. For a stored delimiter of tab followed by
    // semicolon, only the tab is used.
    const char chDelimiter = m_strDelimiter.IsEmpty() ? ',' : m_strDelimiter[0];
    const UINT nFormat = IsRightToLeft() ? kDataFileFormatRightToLeft : kDataFileFormat;
    // A file the control cannot read leaves its own message.
    m_pControl->Load(strPath.GetString(), nFormat, chDelimiter, m_bAutoSize);
    // An event script run by Load may call ReleaseWindow, which sets m_pControl to null. Testing
    // the member after the call catches that.
    return m_pControl != nullptr;
}

void CKivoraDataGridObject::ReleaseWindow()
{
    // The member is cleared before the control goes. Code that is reached during teardown then
    // sees no control, and a second call does nothing.
    CQelGridCtrl* pControl = m_pControl;
    m_pControl = nullptr;
    if (pControl == nullptr)
        return;
    // Deleting a control whose event handler is still on the stack would free the control under
    // that handler.
    if (pControl->IsRunningEvent())
        pControl->Retire();  // deleted once its event is over
    else
        delete pControl;  // the window goes, and its ID back to the pool
}

CWnd* CKivoraDataGridObject::GetWnd(bool bMustExist)
{
    // With bMustExist, the answer is null once the window is gone, even while the control object
    // remains.
    return bMustExist ? GetLiveControl() : m_pControl;
}

void CKivoraDataGridObject::OnPageResized(int nPageWidth, int nPageHeight)
{
    const CRect rectBefore = m_rect;
    CKivoraBaseObject::OnPageResized(nPageWidth, nPageHeight);
    // Only a changed rectangle moves the control.
    if (m_rect != rectBefore) {
        if (CQelGridCtrl* pControl = GetLiveControl())
            pControl->PlaceAt(m_rect);
    }
}

CQelGridCtrl* CKivoraDataGridObject::GetLiveControl() const
{
    return m_pControl != nullptr && m_pControl->IsWindow() ? m_pControl : nullptr;
}

bool CKivoraDataGridObject::SetRowCount(int nRows)
{
    // For example, -5 becomes 0. The check pairs the new row count with the stored column count.
    nRows = std::max(nRows, 0);
    if (!IsGridSizeAllowed(nRows, m_nColumns))
        return false;
    m_nRows = nRows;
    // Without a control, the count is only stored and the call reports success.
    return m_pControl == nullptr || m_pControl->SetRowCount(nRows);
}

bool CKivoraDataGridObject::SetColumnCount(int nColumns)
{
    nColumns = std::max(nColumns, 0);
    if (!IsGridSizeAllowed(m_nRows, nColumns))
        return false;
    m_nColumns = nColumns;
    return m_pControl == nullptr || m_pControl->SetColumnCount(nColumns);
}

bool CKivoraDataGridObject::SetFixedRowCount(int nRows)
{
    nRows = std::max(nRows, 0);
    // The larger of the fixed and total row counts is checked. For example, 20 fixed rows over 10
    // rows is checked as a 20-row grid.
    if (!IsGridSizeAllowed(std::max(nRows, m_nRows), m_nColumns))
        return false;
    m_nFixedRows = nRows;
    return m_pControl == nullptr || m_pControl->SetFixedRowCount(nRows);
}

bool CKivoraDataGridObject::SetFixedColumnCount(int nColumns)
{
    nColumns = std::max(nColumns, 0);
    if (!IsGridSizeAllowed(m_nRows, std::max(nColumns, m_nColumns)))
        return false;
    m_nFixedColumns = nColumns;
    return m_pControl == nullptr || m_pControl->SetFixedColumnCount(nColumns);
}

int CKivoraDataGridObject::GetRowCount() const
{
    // The getters read the control even when its window is gone, as long as the object still holds
    // it.
    return m_pControl != nullptr ? m_pControl->GetRowCount() : m_nRows;
}

int CKivoraDataGridObject::GetColumnCount() const
{
    return m_pControl != nullptr ? m_pControl->GetColumnCount() : m_nColumns;
}

int CKivoraDataGridObject::GetFixedRowCount() const
{
    return m_pControl != nullptr ? m_pControl->GetFixedRowCount() : m_nFixedRows;
}

int CKivoraDataGridObject::GetFixedColumnCount() const
{
    return m_pControl != nullptr ? m_pControl->GetFixedColumnCount() : m_nFixedColumns;
}

void CKivoraDataGridObject::SetTextColor(DWORD crColor)
{
    m_crTextColor = crColor;
    if (m_pControl != nullptr)
        m_pControl->GetDefaultCell(false, false)->SetTextClr(crColor);
}

void CKivoraDataGridObject::SetTextBackgroundColor(DWORD crColor)
{
    m_crTextBackgroundColor = crColor;
    if (m_pControl != nullptr)
        m_pControl->GetDefaultCell(false, false)->SetBackClr(crColor);
}

void CKivoraDataGridObject::SetFixedTextColor(DWORD crColor)
{
    m_crFixedTextColor = crColor;
    if (m_pControl == nullptr)
        return;
    // Fixed colours go to the three default cells that have at least one flag true. The ordinary
    // cell, with both flags false, keeps its own colour.
    m_pControl->GetDefaultCell(true, false)->SetTextClr(crColor);
    m_pControl->GetDefaultCell(false, true)->SetTextClr(crColor);
    m_pControl->GetDefaultCell(true, true)->SetTextClr(crColor);
}

void CKivoraDataGridObject::SetFixedTextBackgroundColor(DWORD crColor)
{
    m_crFixedBackgroundColor = crColor;
    if (m_pControl == nullptr)
        return;
    m_pControl->GetDefaultCell(true, false)->SetBackClr(crColor);
    m_pControl->GetDefaultCell(false, true)->SetBackClr(crColor);
    m_pControl->GetDefaultCell(true, true)->SetBackClr(crColor);
}

void CKivoraDataGridObject::SetGridBackgroundColor(DWORD crColor)
{
    m_crGridBackgroundColor = crColor;
    if (m_pControl != nullptr)
        m_pControl->m_crGridBkColour = crColor;
}

void CKivoraDataGridObject::SetGridLinesColor(DWORD crColor)
{
    m_crGridLineColor = crColor;
    if (m_pControl != nullptr)
        m_pControl->m_crGridLineColour = crColor;
}

void CKivoraDataGridObject::SetTooltipBackgroundColor(DWORD crColor)
{
    m_crTitleTipBackgroundColor = crColor;
    if (m_pControl != nullptr)
        m_pControl->m_crTTipBackClr = crColor;
}

void CKivoraDataGridObject::SetTooltipTextColor(DWORD crColor)
{
    m_crTitleTipTextColor = crColor;
    if (m_pControl != nullptr)
        m_pControl->m_crTTipTextClr = crColor;
}

DWORD CKivoraDataGridObject::GetTextColor() const
{
    return m_pControl != nullptr ? m_pControl->GetDefaultCell(false, false)->GetTextClr() : m_crTextColor;
}

DWORD CKivoraDataGridObject::GetTextBackgroundColor() const
{
    return m_pControl != nullptr ? m_pControl->GetDefaultCell(false, false)->GetBackClr() : m_crTextBackgroundColor;
}

DWORD CKivoraDataGridObject::GetFixedTextColor() const
{
    // Read back from the (true, false) cell only, since the setter gives all three fixed cells the
    // same value.
    return m_pControl != nullptr ? m_pControl->GetDefaultCell(true, false)->GetTextClr() : m_crFixedTextColor;
}

DWORD CKivoraDataGridObject::GetFixedTextBackgroundColor() const
{
    return m_pControl != nullptr ? m_pControl->GetDefaultCell(true, false)->GetBackClr() : m_crFixedBackgroundColor;
}

DWORD CKivoraDataGridObject::GetGridBackgroundColor() const
{
    return m_pControl != nullptr ? m_pControl->m_crGridBkColour : m_crGridBackgroundColor;
}

DWORD CKivoraDataGridObject::GetGridLinesColor() const
{
    return m_pControl != nullptr ? m_pControl->m_crGridLineColour : m_crGridLineColor;
}

DWORD CKivoraDataGridObject::GetTooltipBackgroundColor() const
{
    if (m_pControl == nullptr)
        return m_crTitleTipBackgroundColor;
    const DWORD crColor = m_pControl->m_crTTipBackClr;
    // The control's default marker reads as the current system colour. Without a control, the
    // stored field is answered as it is, marker included.
    return crColor == kGridDefaultColour ? ::GetSysColor(COLOR_INFOBK) : crColor;
}

DWORD CKivoraDataGridObject::GetTooltipTextColor() const
{
    if (m_pControl == nullptr)
        return m_crTitleTipTextColor;
    const DWORD crColor = m_pControl->m_crTTipTextClr;
    return crColor == kGridDefaultColour ? ::GetSysColor(COLOR_INFOTEXT) : crColor;
}

void CKivoraDataGridObject::SetEditable(bool bOn)
{
    // Stored as 1 or 0 in the int field that Exchange saves.
    m_nEditable = bOn ? 1 : 0;
    if (m_pControl != nullptr)
        m_pControl->m_bEditable = bOn;
}

void CKivoraDataGridObject::SetSelectable(bool bOn)
{
    m_nSelectable = bOn ? 1 : 0;
    if (m_pControl != nullptr)
        m_pControl->SetSelectable(bOn);
}

void CKivoraDataGridObject::SetDragAndDrop(bool bOn)
{
    m_nCellDragAndDrop = bOn ? 1 : 0;
    if (m_pControl != nullptr)
        m_pControl->m_bDragAndDrop = bOn;
}

void CKivoraDataGridObject::SetRowResize(bool bOn)
{
    m_nResizableRows = bOn ? 1 : 0;
    if (m_pControl != nullptr)
        m_pControl->m_bRowResize = bOn;
}

void CKivoraDataGridObject::SetColumnResize(bool bOn)
{
    m_nResizableColumns = bOn ? 1 : 0;
    if (m_pControl != nullptr)
        m_pControl->m_bColumnResize = bOn;
}

bool CKivoraDataGridObject::GetEditable() const
{
    return m_pControl != nullptr ? m_pControl->m_bEditable : m_nEditable != 0;
}

bool CKivoraDataGridObject::GetSelectable() const
{
    return m_pControl != nullptr ? m_pControl->m_bSelectable : m_nSelectable != 0;
}

bool CKivoraDataGridObject::GetDragAndDrop() const
{
    return m_pControl != nullptr ? m_pControl->m_bDragAndDrop : m_nCellDragAndDrop != 0;
}

bool CKivoraDataGridObject::GetRowResize() const
{
    return m_pControl != nullptr ? m_pControl->m_bRowResize : m_nResizableRows != 0;
}

bool CKivoraDataGridObject::GetColumnResize() const
{
    return m_pControl != nullptr ? m_pControl->m_bColumnResize : m_nResizableColumns != 0;
}

void CKivoraDataGridObject::SetGridLines(int nMode)
{
    // For example, 4 or -1 leaves both the stored and the shown mode as they were.
    if (nMode < 0 || nMode > 3)
        return;
    m_nGridLines = nMode;
    if (m_pControl == nullptr)
        return;
    m_pControl->m_nGridLines = nMode;
    // Refresh redraws the grid so the new line mode shows at once.
    m_pControl->Refresh();
}

int CKivoraDataGridObject::GetGridLines() const
{
    return m_pControl != nullptr ? m_pControl->m_nGridLines : m_nGridLines;
}

void CKivoraDataGridObject::FireGridEvent(const char* pszEventName, const CEventPrefix& locals)
{
    // The caller's locals are printed first, then this is bound to the object's name, so the
    // prefix ends with local this="Grid1"; for an object named Grid1.
    FireEvent(pszEventName, CEventPrefix("%s local this=\"%s\";", {locals, m_strObjectName}));
}

bool CKivoraDataGridObject::HasEventScript(const char* pszEventName) const
{
    const CKoEvent* pEvent = FindEvent(pszEventName);
    // An event that exists but has an empty script counts as having none.
    return pEvent != nullptr && !pEvent->m_strScript.IsEmpty();
}

bool CKivoraDataGridObject::IsRightToLeft() const
{
    CObjectHost* pHost = GetHost();
    // Without a host, the project counts as left to right.
    return pHost != nullptr && pHost->GetPlayer().GetProjectInfo().m_nRightToLeft != 0;
}
