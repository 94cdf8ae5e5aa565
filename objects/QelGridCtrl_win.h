// The Grid object's control: the grid control with cells that report their text changes, whose
// cell and selection changes run the object's "On Cell Changed" and "On Selection Changed"
// scripts, in the object's font, right to left in a right-to-left project, holding a control ID
// of the Grid pool while its window exists. Windows build only.
#pragma once

#include "controls/GridCtrl.h"
#include "platform/classlib/gdiobj.h"

class CEventPrefix;
class CKivoraDataGridObject;
class CKoFont;
class CUniqueWindowIDMgr;

class CQelGridCtrl : public CGridCtrl {
public:
    CQelGridCtrl(CKivoraDataGridObject* pOwner, bool bRightToLeft);
    ~CQelGridCtrl() override;  // the window goes, and its ID back to the pool

    // Creates the window with the lowest free ID of the pool; false, with the ID back in the
    // pool, when there is none or the window cannot be made.
    bool CreateInPool(const CRect& rect, CWnd* pParent, DWORD dwStyle, CUniqueWindowIDMgr* pPool);
    // Builds the font from the object's font record and gives it to the grid (with redraw).
    void SetOwnerFont(const CKoFont& font);
    // Moves the window to the rectangle (with repaint) when it stands elsewhere.
    void PlaceAt(const CRect& rect);

    // A cell's text changed: runs "On Cell Changed" with both texts, except while a run of it is
    // already going on, so that a script changing texts causes no nested runs.
    virtual void OnCellChanged(int nRow, int nColumn, const char* pszOldText, const char* pszNewText);
    // Whether OnCellChanged would run a script now; the cells skip reporting otherwise.
    bool WantsCellChanges() const;

    CGridCellBase* CreateCellObject() override;
    // Right to left, the four default cells take the right-aligned right-to-left format.
    void SetupDefaultCells() override;
    void OnSelectionChanged(int nRow, int nColumn) override;

    // While one of its events runs, the control may not be deleted: grid code on the stack goes
    // on with it afterwards. Retire cuts it off its owner instead (it runs no more events) and
    // hides it; its window is destroyed, and the control deleted, once the event is over.
    bool IsRunningEvent() const { return m_nRunningEvents > 0; }
    void Retire();

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnDestroy() override;
    void PostNcDestroy() override;

private:
    void RunEvent(const char* pszEventName, const CEventPrefix& locals);
    void ReleaseControlID();

    CFont m_font;
    bool m_bRightToLeft;
    bool m_bInCellChanged = false;
    int m_nRunningEvents = 0;
    bool m_bRetired = false;
    CKivoraDataGridObject* m_pOwner;
    CUniqueWindowIDMgr* m_pPool = nullptr;
    int m_nControlID = 0;
};

// The cell of the Grid object's control: it knows where it stands and tells its grid when its
// text changes.
class CQelGridCell : public CGridCell {
public:
    void SetText(const char* pszText) override;
    void SetCoords(int nRow, int nColumn) override;

private:
    int m_nRow = -1;
    int m_nColumn = -1;
};
