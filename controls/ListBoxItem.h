// The entries of the ListBox and ComboBox objects: the item record and the item list that owns
// its records. Item positions are 1-based; -1 and -2 name "the last item" or "every item" where
// an operation says so.
#pragma once

#include "util/RecordVisitor.h"

class CListBoxItem : public CKoRecord {
    DECLARE_SERIAL(CListBoxItem)
public:
    CListBoxItem() = default;
    CListBoxItem(const char* pszText, const char* pszData, int nChecked);

    void Exchange(CRecordVisitor& visitor) override;

    CString m_strItemText;
    CString m_strItemData;
    int m_nSelected = 0;  // not stored
    int m_nChecked = 0;
};

// The ListBox and ComboBox objects keep their items here; their script libraries add, read,
// change, select, check, delete and sort items through these operations.
class CListBoxList : public CObList {
public:
    CListBoxList() : CObList(10) {}
    ~CListBoxList();
    CListBoxList(const CListBoxList&) = delete;
    CListBoxList& operator=(const CListBoxList&) = delete;

    // The new item's position, -1 when it could not be placed. Sorted: before the first item
    // whose text compares greater (with regard to case), else at the tail.
    int AddItem(const char* pszText, const char* pszData, int nChecked, bool bSorted);
    // Inserts before the item at the position, or appends for -1; -1 when there is no such
    // position.
    int InsertItem(int nIndex, const char* pszText, const char* pszData, int nChecked);
    // -1: the last item; null when the position does not exist.
    CListBoxItem* FindItem(int nIndex) const;
    // Whether an index from a script names an item position or is -1, which the operations take
    // as the last item or every item (also on an empty list, where it finds nothing).
    bool IsIndexInRange(int nIndex) const;

    CString GetItemText(int nIndex) const;
    CString GetItemData(int nIndex) const;
    int GetItemCheck(int nIndex) const;
    // True when the item's text changed (false for the text it has and for no item).
    bool SetItemText(int nIndex, const char* pszText);
    void SetItemData(int nIndex, const char* pszData);
    // -2: every item.
    void SetItemCheck(int nIndex, int nChecked);
    // -1: every item.
    void DeleteItem(int nIndex);
    void SelectItem(int nIndex);
    void DeselectItem(int nIndex);
    int IsItemSelected(int nIndex) const;
    int GetSelectedCount() const;
    int GetCheckedCount(int nValue) const;
    // The position of the first item after position nStart (-1: from the first item) that
    // ListItemMatches the pattern; -1 when none does. The search does not wrap.
    int FindItemMatch(int nStart, int nMode, const char* pszPattern) const;

private:
    void SetSelected(int nIndex, int nSelected);
};

// The item searches of the ListBox and the ComboBox: mode 0 matches the text, 1 the data string,
// 2 the text or else the data string, against the wildcard pattern without regard to case
// (MatchesWildcard); other modes match nothing. A null data string (a combo-box row without one)
// never matches.
bool ListItemMatches(const char* pszText, const char* pszData, int nMode, const char* pszPattern);

// Orders the items by text without regard to case, keeping the order of equal texts; each item
// keeps its data, check state and selection. A ListBox or ComboBox whose "Sort" property is set
// sorts its list by it.
void SortListItems(CListBoxList& list);
