/*
 * Keeps the entries sorted and free of duplicates by walking the list from its head and placing
 * each new text before the first entry that must follow it.
 */
#include "util/KoStringList.h"

CKoStringList::CKoStringList(const CKoStringList& other)
{
    *this = other;
}

CKoStringList& CKoStringList::operator=(const CKoStringList& other)
{
    m_bAscending = other.m_bAscending;
    m_bCaseSensitive = other.m_bCaseSensitive;
    m_strings.AddTail(&other.m_strings);
    return *this;
}

POSITION CKoStringList::Insert(const char* pszText)
{
    for (POSITION pos = m_strings.GetHeadPosition(); pos; m_strings.GetNext(pos)) {
        const CString& strEntry = m_strings.GetAt(pos);
        const int nOrder = m_bCaseSensitive ? strEntry.Compare(pszText) : strEntry.CompareNoCase(pszText);
        if (nOrder == 0)
            return pos;
        // Ascending with entries "b" and "d": for "c", "b" gives a negative order and the walk
        // goes on; "d" gives a positive one, so "c" goes before it.
        if (m_bAscending ? nOrder > 0 : nOrder < 0)
            return m_strings.InsertBefore(pos, pszText);
    }
    return m_strings.AddTail(pszText);
}
