// The ComboBox object: a drop-down list or editable drop-down whose entries live in its item
// list while no control window exists. While the control exists its rows are the items; they go
// back into the item list when the control is released, so that they outlive a page change.
#pragma once

#include "controls/ListBoxItem.h"
#include "objects/BaseObject.h"
#include "objects/NewObjectReadOrder.h"
#include "util/KoFont.h"

class CKoComboBox;

// A script's item position as a control row: -1 stays -1, 0 and 1 both give the first row, and
// every other value n gives row n - 1.
int ComboRowFromIndex(int nIndex);

class CKivoraComboBoxObject : public CKivoraBaseObject {
    DECLARE_SERIAL(CKivoraComboBoxObject)
public:
    CKivoraComboBoxObject();
    ~CKivoraComboBoxObject() override;  // the control and its ID go

    // A broken item list throws the archive's exception: the load fails.
    void Exchange(CRecordVisitor& visitor) override;

    // The window styles of the control: a child with a vertical scroll bar, strings and automatic
    // horizontal scrolling, sorting with Sort, an edit part for ComboStyle 1 (a plain drop-down list
    // otherwise), disabled with the object; right-to-left reading with ReadOrder.
    DWORD GetControlStyle() const;
    DWORD GetControlExStyle() const;

    // Deletes every item.
    void ClearItems();

#ifdef _WIN32
    // The first draw creates the control, fills it from the item list and sizes its drop-down;
    // later ones move it to the rectangle. Both show or hide it by Visible.
    void Draw(CWnd* pParent, CDC* pDC, CToolTipCtrl* pToolTip, int nReserved) override;
    // The control's rows go back into the item list, then the control goes with its ID.
    void ReleaseWindow() override;
    // Inside the control's window as well as the object's rectangle.
    bool HitTest(CPoint point, CWnd* pParent) override;
    CWnd* GetWnd(bool bMustExist) override;
    void OnPageResized(int nPageWidth, int nPageHeight) override;

    // The control while it is a window; null otherwise.
    CKoComboBox* GetControl() const;
    bool HasControl() const { return GetControl() != nullptr; }
    void ShowControl(bool bShow);
    // Sizes the control so that its drop-down shows the lines: the selection field, the lines and
    // the edges; the width and the position stay.
    void SetLinesToDisplay(int nLines);
    // Empties the control and adds every item with its data string; the last selected item becomes
    // current, else the first row of a drop-down list.
    void RefillControl();
    // Rebuilds the item list from the control's rows: texts, data strings and the current row as
    // the one selected item.
    void SyncItemsFromControl();
    // Moves the control to the rectangle's position and width when it stands elsewhere; the
    // control keeps the height of its drop-down.
    void PlaceControl();
#endif

    int m_nSort = 0;
    int m_nReadOrder = GetNewObjectReadOrder();  // non-zero: right-to-left; the project's by default
    int m_nLinesToDisplay = 4;   // visible lines of the drop-down list
    int m_nComboStyle = 0;       // 1 editable drop-down; any other value a drop-down list
    DWORD m_crTextColor = 0;     // 0x00BBGGRR
    DWORD m_crBackgroundColor = 0xFFFFFF;
    CKoFont m_font;
    CString m_strText;           // stored text of the selection field
    CListBoxList m_ItemList;

#ifdef _WIN32
private:
    // The height the control takes for its drop-down of the lines.
    int DropHeight(int nLines) const;

    CKoComboBox* m_pControl = nullptr;
#endif
};
