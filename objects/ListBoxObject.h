// The ListBox object: a plain list or a list with check boxes whose entries live in its item
// list while no control window exists.
#pragma once

#include "controls/ListBoxItem.h"
#include "objects/BaseObject.h"
#include "objects/NewObjectReadOrder.h"
#include "util/KoFont.h"

class CQelListBox;

class CKivoraListBoxObject : public CKivoraBaseObject {
    DECLARE_SERIAL(CKivoraListBoxObject)
public:
    CKivoraListBoxObject();
    ~CKivoraListBoxObject() override;  // the control and its ID go

    // A broken item list throws the archive's exception: the load fails.
    void Exchange(CRecordVisitor& visitor) override;

    // The window styles of the control: a notifying child list without integral height, disabled
    // with the object, with the scroll bars, border, extended selection and owner-drawn rows with
    // strings (the check list) the settings ask for; the extended styles add the sunken edge and
    // right-to-left reading.
    DWORD GetControlStyle() const;
    DWORD GetControlExStyle() const;
    bool IsCheckList() const { return m_nListBoxType != 0; }

#ifdef _WIN32
    // A control of the other type than ListBoxType goes first; the first draw creates the control
    // of the type and fills it from the item list; later ones move it to the rectangle. Both show
    // or hide it by Visible.
    void Draw(CWnd* pParent, CDC* pDC, CToolTipCtrl* pToolTip, int nReserved) override;
    // The control goes with its ID; the item list already holds the user's selections and checks.
    void ReleaseWindow() override;
    CWnd* GetWnd(bool bMustExist) override;
    void OnPageResized(int nPageWidth, int nPageHeight) override;
    // The control (plain or check list) while it is a window; null otherwise.
    CQelListBox* GetControl() const;
    // Empties the control and adds every item again with its check mark and selection.
    void RefillControl();
#endif

    DWORD m_crTextColor = 0;  // 0x00BBGGRR
    DWORD m_crBackgroundColor = 0xFFFFFF;
    CKoFont m_font;
    int m_nBorder = 2;        // 0 none, 1 border, 2 border with a sunken client edge
    int m_nSort = 0;
    int m_nVScrollbar = 1;
    int m_nHScrollbar = 0;
    int m_nMultipleSelection = 0;
    int m_nReserved6 = 1;  // stored, not used; numbered on from the base part's reserved values
    int m_nReadOrder = GetNewObjectReadOrder();  // non-zero: right-aligned, right-to-left; the project's by default
    int m_nListBoxType = 0;   // 0 plain list, any other value list with check boxes
    CListBoxList m_ItemList;

    // Run-time state: while off, the library changes the item list only and leaves the control.
    bool m_bUpdate = true;

#ifdef _WIN32
private:
    CQelListBox* m_pControl = nullptr;
#endif
};
