// The Grid object's control and cell.
#include "objects/QelGridCtrl_win.h"

#include <windows.h>

#include "objects/DataGridObject.h"
#include "platform/classlib/wintypes.h"
#include "util/EventPrefix.h"
#include "util/KoFont.h"
#include "util/UniqueWindowIDMgr.h"

namespace {

// Right aligned, vertically centred, one line, no prefix, ellipsis, right-to-left reading.
constexpr UINT kRightToLeftFormat = 0x28826;
// Posted to a retired control: its window goes.
constexpr UINT kRetireMessage = WM_APP + 0x51;

}  // namespace

// The constructor calls SetupDefaultCells once more so that this class's override, which adds the
// right-to-left format, reaches the default cells.
CQelGridCtrl::CQelGridCtrl(CKivoraDataGridObject* pOwner, bool bRightToLeft)
    : m_bRightToLeft(bRightToLeft), m_pOwner(pOwner)
{
    // The grid's construction set its default cells up before this class took part.
    SetupDefaultCells();
}

// When a window exists, destroying it runs OnDestroy, which already returns the ID to the pool.
// The ReleaseControlID after it then finds no pool and does nothing.
CQelGridCtrl::~CQelGridCtrl()
{
    if (m_hWnd != nullptr)
        DestroyWindow();
    ReleaseControlID();
}

// Nothing is allocated when the pool or the parent is missing or a window already exists, and
// AllocateID's -1 means no ID is free. The ID is recorded before Create, so a failed creation
// gives it back through ReleaseControlID.
bool CQelGridCtrl::CreateInPool(const CRect& rect, CWnd* pParent, DWORD dwStyle, CUniqueWindowIDMgr* pPool)
{
    if (pPool == nullptr || pParent == nullptr || m_hWnd != nullptr)
        return false;
    const int nID = pPool->AllocateID();
    if (nID == -1)
        return false;
    m_pPool = pPool;
    m_nControlID = nID;
    if (!Create(rect, pParent, dwStyle, static_cast<UINT>(nID))) {
        ReleaseControlID();
        return false;
    }
    return true;
}

// The CFont is built from the first record given. Later calls resend the same handle with
// WM_SETFONT. When building it fails, nothing is sent.
void CQelGridCtrl::SetOwnerFont(const CKoFont& font)
{
    if (m_font.GetSafeHandle() == nullptr && !CKoFont::CreateCFont(&m_font, font))
        return;
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_font.GetSafeHandle()), TRUE);
}

// The window's screen rectangle is mapped into the parent's client coordinates, both corners at
// once, so that it can be compared with rect. Only a differing position or size moves it.
void CQelGridCtrl::PlaceAt(const CRect& rect)
{
    if (!IsWindow())
        return;
    RECT rc{};
    ::GetWindowRect(m_hWnd, &rc);
    ::MapWindowPoints(nullptr, ::GetParent(m_hWnd), reinterpret_cast<POINT*>(&rc), 2);
    if (FromRECT(rc) != rect)
        MoveWindow(rect.left, rect.top, rect.Width(), rect.Height(), TRUE);
}

// m_bInCellChanged is set only while OnCellChanged runs the script. Cells changed by that script
// therefore see false and do not even copy their old text.
bool CQelGridCtrl::WantsCellChanges() const
{
    return !m_bInCellChanged && m_pOwner != nullptr && m_pOwner->HasEventScript("On Cell Changed");
}

void CQelGridCtrl::OnCellChanged(int nRow, int nColumn, const char* pszOldText, const char* pszNewText)
{
    if (!WantsCellChanges())
        return;
    m_bInCellChanged = true;
    RunEvent("On Cell Changed",
             CEventPrefix("local e_Row = %d; local e_Column = %d; local e_OldText = \"%s\"; local e_NewText = \"%s\";",
                          {nRow, nColumn, pszOldText, pszNewText}));
    m_bInCellChanged = false;
}

CGridCellBase* CQelGridCtrl::CreateCellObject()
{
    return new CQelGridCell;
}

void CQelGridCtrl::SetupDefaultCells()
{
    CGridCtrl::SetupDefaultCells();
    if (!m_bRightToLeft)
        return;
    for (const bool bFixedRow : {false, true}) {
        for (const bool bFixedColumn : {false, true})
            GetDefaultCell(bFixedRow, bFixedColumn)->SetFormat(kRightToLeftFormat);
    }
}

void CQelGridCtrl::OnSelectionChanged(int nRow, int nColumn)
{
    RunEvent("On Selection Changed", CEventPrefix("local e_Row = %d; local e_Column = %d;", {nRow, nColumn}));
}

void CQelGridCtrl::RunEvent(const char* pszEventName, const CEventPrefix& locals)
{
    if (m_pOwner == nullptr)
        return;
    // This is a counter rather than a flag, so an event fired from inside another event's script
    // keeps IsRunningEvent true until the outermost run returns.
    ++m_nRunningEvents;
    m_pOwner->FireGridEvent(pszEventName, locals);
    --m_nRunningEvents;
}

// Clearing m_pOwner makes RunEvent and WantsCellChanges do nothing from now on. m_bRetired makes
// PostNcDestroy delete the object once the posted message destroys the window.
void CQelGridCtrl::Retire()
{
    m_pOwner = nullptr;
    m_bRetired = true;
    if (!IsWindow()) {
        // No message can reach it; the grid code on the stack returns into it, so it stays.
        return;
    }
    ShowWindow(SW_HIDE);
    // The message is handled only after the current message handling returns, so the event under
    // way goes back into a living object.
    PostMessage(kRetireMessage);
}

LRESULT CQelGridCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == kRetireMessage) {
        DestroyWindow();  // deletes this control: nothing after it
        return 0;
    }
    return CGridCtrl::WindowProc(message, wParam, lParam);
}

void CQelGridCtrl::OnDestroy()
{
    ReleaseControlID();
    CGridCtrl::OnDestroy();
}

// Only a retired control deletes itself here; otherwise the object outlives its window.
void CQelGridCtrl::PostNcDestroy()
{
    CGridCtrl::PostNcDestroy();
    if (m_bRetired)
        delete this;
}

// A zero ID means none is held, so a second call, as from the destructor after OnDestroy, does
// nothing.
void CQelGridCtrl::ReleaseControlID()
{
    if (m_pPool != nullptr && m_nControlID != 0)
        m_pPool->ReleaseID(m_nControlID);
    m_pPool = nullptr;
    m_nControlID = 0;
}

void CQelGridCell::SetText(const char* pszText)
{
    // Coordinates of -1 mean SetCoords was never called. Such a cell, or one whose grid is not
    // this control class, just sets its text.
    auto* pGrid = m_nRow != -1 && m_nColumn != -1 ? dynamic_cast<CQelGridCtrl*>(GetGrid()) : nullptr;
    if (pGrid == nullptr || !pGrid->WantsCellChanges()) {
        CGridCell::SetText(pszText);
        return;
    }
    // The old text is copied before the change so that the script receives both texts.
    const CString strOld = GetText();
    CGridCell::SetText(pszText);
    pGrid->OnCellChanged(m_nRow, m_nColumn, strOld.GetString(), GetText().GetString());
}

void CQelGridCell::SetCoords(int nRow, int nColumn)
{
    m_nRow = nRow;
    m_nColumn = nColumn;
}
