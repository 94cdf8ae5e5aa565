// The ListBox object: a plain list or a list with check boxes whose entries live in its item
// list while no control window exists.
#pragma once

#include "controls/ListBoxItem.h"
#include "objects/BaseObject.h"
#include "objects/NewObjectReadOrder.h"
#include "util/KoFont.h"

class CKivoraListBoxObject : public CKivoraBaseObject {
    DECLARE_SERIAL(CKivoraListBoxObject)
public:
    CKivoraListBoxObject();

    // A broken item list throws the archive's exception: the load fails.
    void Exchange(CRecordVisitor& visitor) override;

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
};
