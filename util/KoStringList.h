// An ordered list of texts without duplicates, ascending or descending, with or without regard
// to letter case; the value type of the keyword indexes.
#pragma once

#include "platform/classlib/collections.h"

class CKoStringList {
public:
    CKoStringList() = default;
    // A copy: both flags and the entries.
    CKoStringList(const CKoStringList& other);
    // Copies both flags and appends the other list's entries in their order; the target is not
    // cleared first.
    CKoStringList& operator=(const CKoStringList& other);
    virtual ~CKoStringList() = default;

    // The position of the entry equal to the text under the list's comparison; the text is
    // inserted in order when there is none.
    POSITION Insert(const char* pszText);

    BYTE m_bAscending = 1;
    BYTE m_bCaseSensitive = 1;
    CStringList m_strings{10};
};
