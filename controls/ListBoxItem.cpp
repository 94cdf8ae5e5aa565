/*
 * Stores the items of a list box, each with text, data, a check value and a selection flag. The
 * list owns the records: it creates them on insertion and deletes them on removal and on
 * destruction. Indexes start at 1, and most methods go through FindItem, which walks the list to
 * the item. The value -1 means the last item for lookups, appending for insertion, and every item
 * for DeleteItem and SetSelected. In SetItemCheck, -2 means every item. The free functions match
 * patterns against an item's text and data and sort the records in place.
 */
#include "controls/ListBoxItem.h"

#include <algorithm>
#include <vector>

#include "platform/classlib/archive.h"
#include "util/ListObjects.h"
#include "util/WildcardMatch.h"

IMPLEMENT_SERIAL(CListBoxItem, CKoRecord, VERSIONABLE_SCHEMA | 1)

CListBoxItem::CListBoxItem(const char* pszText, const char* pszData, int nChecked)
    : m_strItemText(pszText), m_strItemData(pszData), m_nChecked(nChecked)
{
}

// The selection flag is not exchanged, so it is not stored with the record.
void CListBoxItem::Exchange(CRecordVisitor& visitor)
{
    visitor.Version();
    visitor.Text("ItemText", m_strItemText);
    visitor.Text("ItemData", m_strItemData);
    visitor.Int("Checked", m_nChecked);
}

CListBoxList::~CListBoxList()
{
    DeleteListObjects(*this);
}

// The sorted insert uses case-sensitive Compare and goes before the first item with a greater
// text, so an equal text lands after the existing ones. Example: with "a" and "c", adding "b" goes
// before "c" and returns 2. Without a greater text, or unsorted, the item is appended and the new
// count returned.
int CListBoxList::AddItem(const char* pszText, const char* pszData, int nChecked, bool bSorted)
{
    auto* pItem = new CListBoxItem(pszText, pszData, nChecked);
    int nIndex = 1;
    if (bSorted) {
        for (POSITION pos = GetHeadPosition(); pos; ++nIndex) {
            const POSITION at = pos;
            if (static_cast<CListBoxItem*>(GetNext(pos))->m_strItemText.Compare(pszText) > 0) {
                InsertBefore(at, pItem);
                return nIndex;
            }
        }
    }
    AddTail(pItem);
    return static_cast<int>(GetCount());
}

// An index from 1 to the count inserts before that item, so the new item takes that index.
// Example: with 3 items, 2 returns 2, -1 appends and returns 4, and 4 returns -1.
int CListBoxList::InsertItem(int nIndex, const char* pszText, const char* pszData, int nChecked)
{
    if (nIndex == -1) {
        AddTail(new CListBoxItem(pszText, pszData, nChecked));
        return static_cast<int>(GetCount());
    }
    if (nIndex < 1 || nIndex > GetCount())
        return -1;
    InsertBefore(FindIndex(nIndex - 1), new CListBoxItem(pszText, pszData, nChecked));
    return nIndex;
}

// -1 gives the tail, or null on an empty list. An out-of-range index gives null, so every accessor
// below answers an empty string or 0.
CListBoxItem* CListBoxList::FindItem(int nIndex) const
{
    if (nIndex == -1)
        return IsEmpty() ? nullptr : static_cast<CListBoxItem*>(GetTail());
    if (nIndex < 1 || nIndex > GetCount())
        return nullptr;
    return static_cast<CListBoxItem*>(GetAt(FindIndex(nIndex - 1)));
}

bool CListBoxList::IsIndexInRange(int nIndex) const
{
    return nIndex == -1 || (nIndex >= 1 && nIndex <= GetCount());
}

CString CListBoxList::GetItemText(int nIndex) const
{
    const CListBoxItem* pItem = FindItem(nIndex);
    return pItem ? pItem->m_strItemText : CString();
}

CString CListBoxList::GetItemData(int nIndex) const
{
    const CListBoxItem* pItem = FindItem(nIndex);
    return pItem ? pItem->m_strItemData : CString();
}

int CListBoxList::GetItemCheck(int nIndex) const
{
    const CListBoxItem* pItem = FindItem(nIndex);
    return pItem ? pItem->m_nChecked : 0;
}

// Returns true only when the text really changed. Both a missing item and the same text give
// false.
bool CListBoxList::SetItemText(int nIndex, const char* pszText)
{
    CListBoxItem* pItem = FindItem(nIndex);
    if (pItem == nullptr || pItem->m_strItemText == pszText)
        return false;
    pItem->m_strItemText = pszText;
    return true;
}

void CListBoxList::SetItemData(int nIndex, const char* pszData)
{
    if (CListBoxItem* pItem = FindItem(nIndex))
        pItem->m_strItemData = pszData;
}

// -2 sets every item, while -1 reaches only the last one through FindItem.
void CListBoxList::SetItemCheck(int nIndex, int nChecked)
{
    if (nIndex == -2) {
        for (POSITION pos = GetHeadPosition(); pos;)
            static_cast<CListBoxItem*>(GetNext(pos))->m_nChecked = nChecked;
    } else if (CListBoxItem* pItem = FindItem(nIndex)) {
        pItem->m_nChecked = nChecked;
    }
}

// Here -1 deletes every item. The record is deleted before RemoveAt, while pos still refers to its
// node.
void CListBoxList::DeleteItem(int nIndex)
{
    if (nIndex == -1) {
        DeleteListObjects(*this);
        return;
    }
    if (nIndex < 1 || nIndex > GetCount())
        return;
    const POSITION pos = FindIndex(nIndex - 1);
    delete GetAt(pos);
    RemoveAt(pos);
}

// Here -1 sets every item, unlike FindItem, where -1 means the last one.
void CListBoxList::SetSelected(int nIndex, int nSelected)
{
    if (nIndex == -1) {
        for (POSITION pos = GetHeadPosition(); pos;)
            static_cast<CListBoxItem*>(GetNext(pos))->m_nSelected = nSelected;
    } else if (CListBoxItem* pItem = FindItem(nIndex)) {
        pItem->m_nSelected = nSelected;
    }
}

void CListBoxList::SelectItem(int nIndex) { SetSelected(nIndex, 1); }
void CListBoxList::DeselectItem(int nIndex) { SetSelected(nIndex, 0); }

int CListBoxList::IsItemSelected(int nIndex) const
{
    const CListBoxItem* pItem = FindItem(nIndex);
    return pItem ? pItem->m_nSelected : 0;
}

int CListBoxList::GetSelectedCount() const
{
    int n = 0;
    for (POSITION pos = GetHeadPosition(); pos;)
        n += static_cast<CListBoxItem*>(GetNext(pos))->m_nSelected ? 1 : 0;
    return n;
}

// Counts items whose check value equals nValue exactly.
int CListBoxList::GetCheckedCount(int nValue) const
{
    int n = 0;
    for (POSITION pos = GetHeadPosition(); pos;)
        n += static_cast<CListBoxItem*>(GetNext(pos))->m_nChecked == nValue ? 1 : 0;
    return n;
}

// The search starts after nStart, or at 1 for -1. Example: nStart 3 tests items 4 onward. It does
// not wrap round and returns -1 when nothing matches.
int CListBoxList::FindItemMatch(int nStart, int nMode, const char* pszPattern) const
{
    const int nFirst = nStart == -1 ? 1 : nStart + 1;
    int nIndex = 1;
    for (POSITION pos = GetHeadPosition(); pos; ++nIndex) {
        const auto* pItem = static_cast<CListBoxItem*>(GetNext(pos));
        if (nIndex >= nFirst && ListItemMatches(pItem->m_strItemText, pItem->m_strItemData, nMode, pszPattern))
            return nIndex;
    }
    return -1;
}

// Mode 0 matches the text, 1 the data and 2 either. Null data never matches, and any other mode
// never matches.
bool ListItemMatches(const char* pszText, const char* pszData, int nMode, const char* pszPattern)
{
    switch (nMode) {
    case 0: return WildcardMatch(pszText, pszPattern);
    case 1: return pszData && WildcardMatch(pszData, pszPattern);
    case 2: return WildcardMatch(pszText, pszPattern) || (pszData && WildcardMatch(pszData, pszPattern));
    default: return false;
    }
}

// Compares uppercased copies, so the order ignores case. The record pointers are then written back
// into the same nodes, so no item is created or deleted and the count is unchanged.
void SortListItems(CListBoxList& list)
{
    // The records themselves move, so that text, data, check state and selection stay together.
    struct Entry {
        CString upper;
        CObject* pItem;
    };
    std::vector<Entry> entries;
    entries.reserve(static_cast<size_t>(list.GetCount()));
    for (POSITION pos = list.GetHeadPosition(); pos;) {
        CObject* pItem = list.GetNext(pos);
        CString upper = static_cast<CListBoxItem*>(pItem)->m_strItemText;
        upper.MakeUpper();
        entries.push_back({upper, pItem});
    }
    // Stable, so equal texts keep their order.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.upper.Compare(b.upper) < 0; });
    size_t i = 0;
    for (POSITION pos = list.GetHeadPosition(); pos; list.GetNext(pos))
        list.SetAt(pos, entries[i++].pItem);
}
