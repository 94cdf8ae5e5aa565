// The grid control's window: creation, the message routing, the notifications to the owner, the
// fonts of the cells and the system colours.
#include "controls/GridCtrl.h"

#include <cstring>

#include "controls/GridDropTarget_win.h"
#include "controls/InPlaceEdit_win.h"
#include "platform/classlib/dc.h"
#include "platform/classlib/msgbox.h"
#include "platform/classlib/winapp.h"
#include "platform/classlib/wintypes.h"

namespace {

constexpr char kGridClassName[] = "MFCGridCtrl";

void RegisterGridClass()
{
    HINSTANCE hInstance = AfxGetInstanceHandle();
    WNDCLASSA wc{};
    if (::GetClassInfoA(hInstance, kGridClassName, &wc))
        return;
    wc.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = ::DefWindowProcA;
    wc.hInstance = hInstance;
    wc.hCursor = ::LoadCursorA(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
    wc.lpszClassName = kGridClassName;
    ::RegisterClassA(&wc);
}

// OLE once per thread; a failure is told once and then ignored (the transfers then fail).
void InitialiseOle()
{
    // The flag is per thread because OLE has to be initialised on each thread that makes a grid;
    // once it is set, later grids on the same thread skip both the call and the message.
    thread_local bool t_bTried = false;
    if (t_bTried)
        return;
    t_bTried = true;
    const HRESULT hr = ::OleInitialize(nullptr);
    if (FAILED(hr))
        AfxMessageBox("OLE initialization failed. Make sure that the OLE libraries are the correct version");
}

// The wheel lines of the system, 3 when it says nothing.
int ReadWheelLines()
{
    UINT nLines = 3;
    if (!::SystemParametersInfoA(SPI_GETWHEELSCROLLLINES, 0, &nLines, 0))
        return 3;
    // WHEEL_PAGESCROLL means the wheel scrolls a page at a time, and it comes back as -1. Any
    // other count passes through, so 0 stays 0.
    return nLines == WHEEL_PAGESCROLL ? -1 : static_cast<int>(nLines);
}

// The system record is copied byte for byte. This relies on the static_assert below that both
// layouts have the same size.
GridLogFont ToGridLogFont(const LOGFONTA& lf)
{
    GridLogFont font;
    std::memcpy(static_cast<void*>(&font), &lf, sizeof(font));
    return font;
}

LOGFONTA ToLogFont(const GridLogFont& font)
{
    LOGFONTA lf;
    std::memcpy(&lf, &font, sizeof(lf));
    return lf;
}

static_assert(sizeof(LOGFONTA) == sizeof(GridLogFont), "the font record has the system's layout");

// Set while a grid handles WM_SIZE (shared by all grids, as the scroll bars it changes resize it).
bool g_bInSize = false;

}  // namespace

// The class is registered once per process, because GetClassInfoA finds it on the second grid. The
// system colours are captured here so that OnSysColorChange can tell which cell colours still
// follow the system.
CGridCtrl::CGridCtrl()
{
    RegisterGridClass();
    InitialiseOle();
    m_nWheelLines = ReadWheelLines();

    m_crWindowText = ::GetSysColor(COLOR_WINDOWTEXT);
    m_crWindowColour = ::GetSysColor(COLOR_WINDOW);
    m_cr3DFace = ::GetSysColor(COLOR_BTNFACE);
    m_crShadow = ::GetSysColor(COLOR_BTNSHADOW);
    SetupDefaultCells();
    // The grid background starts equal to m_crShadow, which lets OnSysColorChange recognise it as
    // the system colour and replace it.
    m_crGridBkColour = m_crShadow;

    NONCLIENTMETRICSA ncm{};
    ncm.cbSize = sizeof(ncm);
    // If the non-client metrics cannot be read, the default cells keep whatever fonts
    // SetupDefaultCells gave them.
    if (::SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof(ncm), &ncm, 0)) {
        const GridLogFont font = ToGridLogFont(ncm.lfMessageFont);
        for (CGridDefaultCell* pCell : {&m_cellDefault, &m_cellFixedRowDef, &m_cellFixedColDef, &m_cellFixedRowColDef})
            pCell->SetFont(&font);
    }
    m_TitleTip.SetParentWnd(this);
}

// m_fonts owns every handle that FontFor created, so they are deleted here along with the two
// print fonts. The drop target's own destructor revokes it again, but only if its window still
// exists.
CGridCtrl::~CGridCtrl()
{
    // The editor reports to a grid that is going: its answer must find nothing to store.
    DeleteAllItems();
    m_TitleTip.DestroyWindow();
    DestroyWindow();
    delete m_pDropTarget;
    for (auto& entry : m_fonts)
        ::DeleteObject(entry.second);
    if (m_hPrintFont != nullptr)
        ::DeleteObject(m_hPrintFont);
    if (m_hPrintBoldFont != nullptr)
        ::DeleteObject(m_hPrintBoldFont);
}

BOOL CGridCtrl::Create(const CRect& rect, CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    // WS_CHILD is always added. For a child window the HMENU argument carries the control ID that
    // Notify later reads back with GetDlgCtrlID.
    if (!CreateEx(WS_EX_CLIENTEDGE, kGridClassName, nullptr, dwStyle | WS_CHILD, rect.left, rect.top, rect.Width(),
                  rect.Height(), pParentWnd != nullptr ? pParentWnd->GetSafeHwnd() : nullptr,
                  reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID))))
        return FALSE;
    // Rows and columns made before the window take the normal default cell's size.
    m_arRowHeights.assign(static_cast<size_t>(m_nRows), m_cellDefault.GetHeight());
    m_arColWidths.assign(static_cast<size_t>(m_nCols), m_cellDefault.GetWidth());
    // The scroll bars depend on the row heights and column widths, so they are reset only after
    // both arrays have been filled.
    ResetScrollBars();
    return TRUE;
}

void CGridCtrl::OnDestroy()
{
    FreePointerOfResize();
    // RevokeDragDrop needs the window handle to be alive, which is why the drop target is revoked
    // here, before CWnd::OnDestroy lets the window go.
    if (m_pDropTarget != nullptr)
        m_pDropTarget->Revoke();
    m_TitleTip.Hide();
    CWnd::OnDestroy();
}

LRESULT CGridCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_HSCROLL:
        OnScroll(GridBarHorz, LOWORD(wParam));
        return 0;
    case WM_VSCROLL:
        OnScroll(GridBarVert, LOWORD(wParam));
        return 0;
    case WM_CAPTURECHANGED:
        OnCaptureChanged(reinterpret_cast<HWND>(lParam));
        return 0;
    case WM_IME_CHAR:
        OnImeChar(static_cast<UINT>(wParam));
        return 0;
    case WM_GETDLGCODE:
        return OnGetDlgCode();
    // Returning without calling the default procedure means Alt key presses sent to the grid never
    // reach the system.
    case WM_SYSKEYDOWN:
        return 0;
    case WM_SETFONT:
        // The default procedure runs first, and then the font goes to all four default cells.
        // WM_GETFONT below answers with the handle of the normal default cell's font, taken from
        // the font cache.
        DefWindowProc(message, wParam, lParam);
        OnSetFont(reinterpret_cast<HFONT>(wParam));
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(GetFontObject());
    case WM_SYSCOLORCHANGE:
        DefWindowProc(message, wParam, lParam);
        OnSysColorChange();
        return 0;
    case WM_NOTIFY: {
        const auto* pHeader = reinterpret_cast<const NMHDR*>(lParam);
        // Only the in-place editor's end-of-edit report is handled here, with its lParam read as a
        // GridCellInfo. Every other WM_NOTIFY falls through to CWnd.
        if (pHeader != nullptr && pHeader->idFrom == kInPlaceEditID &&
            static_cast<int>(pHeader->code) == kGridNotifyEndEdit) {
            OnEndInPlaceEdit(*reinterpret_cast<const GridCellInfo*>(lParam));
            return 0;
        }
        break;
    }
    default:
        break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

// The owner window is tried first, then the parent. The owner's return value becomes the result,
// and the edit code treats a negative value as a refusal. With no window or no owner the result is
// 0, so edits are accepted. The record lives on the stack, which is fine because SendMessageA
// returns only after the owner has handled it.
int CGridCtrl::Notify(int nCode, int nRow, int nCol)
{
    if (!IsWindow())
        return 0;
    HWND hOwner = ::GetWindow(m_hWnd, GW_OWNER);
    if (hOwner == nullptr)
        hOwner = ::GetParent(m_hWnd);
    if (hOwner == nullptr)
        return 0;
    GridNotifyRecord record{};
    record.hdr.hwndFrom = m_hWnd;
    record.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
    record.hdr.code = static_cast<UINT>(nCode);
    record.iRow = nRow;
    record.iColumn = nCol;
    return static_cast<int>(::SendMessageA(hOwner, WM_NOTIFY, record.hdr.idFrom, reinterpret_cast<LPARAM>(&record)));
}

bool CGridCtrl::HasWindow() const
{
    return IsWindow();
}

void CGridCtrl::HideTitleTip()
{
    m_TitleTip.Hide();
}

CWnd* CGridCtrl::GetEditWindow() const
{
    // The result is null once the editor's window is gone or the handle no longer maps to
    // m_pEditWnd in the permanent map.
    if (m_hEditWnd == nullptr || !::IsWindow(m_hEditWnd) || CWnd::FromHandlePermanent(m_hEditWnd) != m_pEditWnd)
        return nullptr;
    return m_pEditWnd;
}

void CGridCtrl::EndEditWindow(void* pEditWnd)
{
    CWnd* pOpen = GetEditWindow();
    // Only the editor that the caller names is ended; a different open editor is left alone.
    if (pOpen != nullptr && pOpen == pEditWnd)
        static_cast<CInPlaceEdit*>(pOpen)->EndEdit();
}

void CGridCtrl::OnFixedRowClick(CCellID& cell)
{
    // The wait cursor is shown only when a valid header click leads to sorting. The previous
    // cursor is then put back.
    if (m_bHeaderSort && IsValid(cell)) {
        const HCURSOR hOldCursor = ::SetCursor(::LoadCursorA(nullptr, IDC_WAIT));
        CGridCore::OnFixedRowClick(cell);
        ::SetCursor(hOldCursor);
        return;
    }
    CGridCore::OnFixedRowClick(cell);
}

void CGridCtrl::ReportFileError(GridFileResult result, const char* pszFileName, bool bSaving)
{
    CString strMessage;
    switch (result) {
    case GridFileOpenFailed:
        strMessage.Format("%s could not be opened.", pszFileName != nullptr ? pszFileName : "");
        break;
    case GridFileTooLarge:
        strMessage.Format("%s holds more rows or columns than a grid can take.", pszFileName != nullptr ? pszFileName : "");
        break;
    case GridFileReadFailed:
    case GridFileWriteFailed:
        strMessage = bSaving ? "Unable to save grid list" : "Unable to load grid data";
        break;
    // Any other result, success included, shows no message at all.
    default:
        return;
    }
    AfxMessageBox(strMessage);
}

// ---- Fonts ------------------------------------------------------------------------------------

HFONT CGridCtrl::FontFor(const GridLogFont& font)
{
    // A one-entry memo answers repeated requests for the same record without building a map key.
    // It compares the records byte for byte.
    if (m_hLastFont != nullptr && std::memcmp(&font, &m_lastFontRecord, sizeof(font)) == 0)
        return m_hLastFont;
    // The key is the raw bytes of the record. Two records that differ in any byte, including bytes
    // after the face name's terminator, therefore get separate handles.
    std::string key(reinterpret_cast<const char*>(&font), sizeof(font));
    auto it = m_fonts.find(key);
    if (it != m_fonts.end()) {
        m_lastFontRecord = font;
        m_hLastFont = it->second;
        return it->second;
    }
    // Scripts may give many fonts: beyond a handful the cells' own fonts are let go (none of
    // them is selected into a DC between two calls but the one a paint keeps); the default cells'
    // fonts stay, as the editor and the owner hold them (WM_GETFONT).
    if (m_fonts.size() >= 32) {
        // The memo is cleared because its handle may be among those deleted below.
        m_hLastFont = nullptr;
        for (auto entry = m_fonts.begin(); entry != m_fonts.end();) {
            // Fonts kept through a purge are those of the default cells and the one the current
            // paint has selected.
            if (IsDefaultCellFont(entry->first) || entry->second == m_paint.hFont) {
                ++entry;
                continue;
            }
            ::DeleteObject(entry->second);
            entry = m_fonts.erase(entry);
        }
    }
    const LOGFONTA lf = ToLogFont(font);
    HFONT hFont = ::CreateFontIndirectA(&lf);
    // When creation fails, null is returned and nothing is cached, so the next request for the
    // same record tries again.
    if (hFont != nullptr) {
        m_fonts.emplace(std::move(key), hFont);
        m_lastFontRecord = font;
        m_hLastFont = hFont;
    }
    return hFont;
}

bool CGridCtrl::IsDefaultCellFont(const std::string& key) const
{
    // A key counts as a default font when its bytes equal the font record of any of the four
    // default cells.
    for (const CGridDefaultCell* pCell : {&m_cellDefault, &m_cellFixedRowDef, &m_cellFixedColDef, &m_cellFixedRowColDef}) {
        const GridLogFont* pFont = pCell->GetFont();
        if (pFont != nullptr && key == std::string(reinterpret_cast<const char*>(pFont), sizeof(*pFont)))
            return true;
    }
    return false;
}

HFONT CGridCtrl::GetCellFontObject(const CGridCellBase* pCell)
{
    // A null cell, or a cell without a font of its own, gives a null handle.
    const GridLogFont* pFont = pCell != nullptr ? pCell->GetFont() : nullptr;
    return pFont != nullptr ? FontFor(*pFont) : nullptr;
}

HFONT CGridCtrl::GetFontObject()
{
    return GetCellFontObject(&m_cellDefault);
}

void CGridCtrl::OnSetFont(HFONT hFont)
{
    LOGFONTA lf{};
    // A null handle, or one whose LOGFONT cannot be read, changes nothing.
    if (hFont == nullptr || ::GetObjectA(hFont, sizeof(lf), &lf) == 0)
        return;
    const GridLogFont font = ToGridLogFont(lf);
    for (CGridDefaultCell* pCell : {&m_cellDefault, &m_cellFixedRowDef, &m_cellFixedColDef, &m_cellFixedRowColDef})
        pCell->SetFont(&font);
    Refresh();
}

void CGridCtrl::OnSysColorChange()
{
    const COLORREF crWindowText = ::GetSysColor(COLOR_WINDOWTEXT);
    const COLORREF crWindow = ::GetSysColor(COLOR_WINDOW);
    // Only colours that still equal the old system colours are replaced, so custom colours
    // survive. For example, red text stays red, while text in the old COLOR_WINDOWTEXT moves to
    // the new one.
    for (CGridDefaultCell* pCell : {&m_cellDefault, &m_cellFixedRowDef, &m_cellFixedColDef, &m_cellFixedRowColDef}) {
        if (pCell->GetTextClr() == m_crWindowText)
            pCell->SetTextClr(crWindowText);
        if (pCell->GetBackClr() == m_crWindowColour)
            pCell->SetBackClr(crWindow);
    }
    if (m_crGridBkColour == m_crShadow)
        m_crGridBkColour = ::GetSysColor(COLOR_BTNSHADOW);
    // The stored system colours are updated only after the comparisons above, which need the old
    // values.
    m_crWindowText = crWindowText;
    m_crWindowColour = crWindow;
    m_cr3DFace = ::GetSysColor(COLOR_BTNFACE);
    m_crShadow = ::GetSysColor(COLOR_BTNSHADOW);
}

// ---- Measuring ----------------------------------------------------------------------------------

bool CGridCtrl::BeginMeasuring()
{
    // Calls nest. The DC is taken only at depth 0 and kept until the matching outer EndMeasuring.
    if (m_nMeasureDepth == 0) {
        // Without a window the screen measures.
        m_hMeasureWnd = IsWindow() ? m_hWnd : nullptr;
        m_hMeasureDC = ::GetDC(m_hMeasureWnd);
        // On failure the depth stays unchanged, so the caller must not call EndMeasuring.
        if (m_hMeasureDC == nullptr)
            return false;
    }
    ++m_nMeasureDepth;
    return true;
}

void CGridCtrl::EndMeasuring()
{
    // Extra calls at depth 0 are ignored. For example, Begin, Begin, End leaves depth 1 with the
    // DC still held, and the next End releases it.
    if (m_nMeasureDepth == 0 || --m_nMeasureDepth > 0)
        return;
    ::ReleaseDC(m_hMeasureWnd, m_hMeasureDC);
    m_hMeasureDC = nullptr;
}

CSize CGridCtrl::GetTextExtent(int nRow, int nCol, const char* pszText)
{
    const CGridCellBase* pCell = GetCell(nRow, nCol);
    if (pCell == nullptr || !BeginMeasuring()) {
        // With no cell, or no DC to measure with, the size of the matching default cell (fixed or
        // not by row and column) stands in.
        const CGridDefaultCell* pDefault = GetDefaultCell(nRow < m_nFixedRows, nCol < m_nFixedCols);
        return CSize(pDefault->GetWidth(), pDefault->GetHeight());
    }
    const CSize size = MeasureText(pCell, pszText, m_hMeasureDC);
    EndMeasuring();
    return size;
}

// The margin is the width of one blank and the width is that of a blank, twelve X and a blank. The
// height is one and a half text lines, so a 16-pixel line gives 24. The font handle stays in the
// cache and is not deleted here.
bool CGridCtrl::MeasureDefaultFont(const GridLogFont& font, int* pMargin, int* pWidth, int* pHeight)
{
    HDC hDC = ::GetDC(nullptr);
    if (hDC == nullptr)
        return false;
    HFONT hFont = FontFor(font);
    // If the font cannot be created, the screen DC's current font is measured instead.
    HGDIOBJ hOldFont = hFont != nullptr ? ::SelectObject(hDC, hFont) : nullptr;
    SIZE sizeBlank{};
    SIZE sizeText{};
    ::GetTextExtentPoint32A(hDC, " ", 1, &sizeBlank);
    ::GetTextExtentPoint32A(hDC, " XXXXXXXXXXXX ", 14, &sizeText);
    if (hOldFont != nullptr)
        ::SelectObject(hDC, hOldFont);
    ::ReleaseDC(nullptr, hDC);
    *pMargin = sizeBlank.cx;
    *pWidth = sizeText.cx;
    *pHeight = sizeText.cy * 3 / 2;
    return true;
}

int CGridCtrl::GetCheckBoxSide() const
{
    // The check box side equals the width of the system's menu check mark.
    return ::GetSystemMetrics(SM_CXMENUCHECK);
}

// ---- Size ---------------------------------------------------------------------------------------

void CGridCtrl::OnSize(UINT nType, int cx, int cy)
{
    if (g_bInSize || !IsWindow())
        return;
    g_bInSize = true;
    // The drop target is made lazily because registration needs an existing window. On later sizes
    // Register returns false at once, since the target is already registered.
    if (m_pDropTarget == nullptr)
        m_pDropTarget = new CGridDropTarget;
    m_pDropTarget->Register(this);
    // Any open editor is ended before the resize, and the scroll bars are then recomputed for the
    // new client size.
    EndEditing();
    CWnd::OnSize(nType, cx, cy);
    ResetScrollBars();
    g_bInSize = false;
}
