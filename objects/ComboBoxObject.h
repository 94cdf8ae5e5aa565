// The ComboBox object: a drop-down list or editable drop-down whose entries live in its item
// list while no control window exists.
#pragma once

#include "controls/ListBoxItem.h"
#include "objects/BaseObject.h"
#include "objects/NewObjectReadOrder.h"
#include "util/KoFont.h"

class CKivoraComboBoxObject : public CKivoraBaseObject {
    DECLARE_SERIAL(CKivoraComboBoxObject)
public:
    CKivoraComboBoxObject();

    // A broken item list throws the archive's exception: the load fails.
    void Exchange(CRecordVisitor& visitor) override;

    int m_nSort = 0;
    int m_nReadOrder = GetNewObjectReadOrder();  // non-zero: right-to-left; the project's by default
    int m_nLinesToDisplay = 4;   // visible lines of the drop-down list
    int m_nComboStyle = 0;       // 1 editable drop-down; any other value a drop-down list
    DWORD m_crTextColor = 0;     // 0x00BBGGRR
    DWORD m_crBackgroundColor = 0xFFFFFF;
    CKoFont m_font;
    CString m_strText;           // stored text of the selection field
    CListBoxList m_ItemList;
};
