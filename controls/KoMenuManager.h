// The project's menu bar as records: a tree of menu items, and the manager that owns the tree
// and the settings of its icon strip. The project information stores the manager in place.
#pragma once

#include "util/RecordVisitor.h"

// One menu entry; an entry with sub-items opens a sub-menu, the text "---" makes a separator.
class CKoMenuItem : public CKoRecord {
    DECLARE_SERIAL(CKoMenuItem)
public:
    CKoMenuItem() = default;
    ~CKoMenuItem() override;

    void Exchange(CRecordVisitor& visitor) override;

    int m_nID = 1;         // the command sent when the entry is chosen
    int m_nEnabled = 1;
    int m_nChecked = 0;
    CString m_strText;
    int m_nIconID = -1;    // index into the manager's icon strip
    CObList m_SubItems{10};  // owned CKoMenuItem records
};

class CKoMenuManager : public CKoRecord {
    DECLARE_SERIAL(CKoMenuManager)
public:
    CKoMenuManager() = default;
    ~CKoMenuManager() override;

    void Exchange(CRecordVisitor& visitor) override;
    // Deletes the items and puts the settings back to their defaults.
    void Reset();

    int m_nBuilt = 0;  // the menu bar has been built from the items; not stored
    int m_nShowMenuBar = 0;
    int m_nUseIcons = 0;
    CString m_strIconFile;             // bitmap strip of 16 x 16 icons, relative to the project
    DWORD m_IconMaskColor = 0xFFFFFF;  // 0x00BBGGRR, made transparent in the strip
    CObList m_Items;                   // owned CKoMenuItem records: the menu bar's entries
};
