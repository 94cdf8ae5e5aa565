// Finding every occurrence of a substring, and replacing every occurrence. Occurrences do not
// overlap: the search goes on right after each one. An empty substring has no occurrences.
#pragma once

#include "platform/classlib/collections.h"

class CKoCStringSearch {
public:
    virtual ~CKoCStringSearch() = default;

    // Records the zero-based positions of the substring in the text, at most nMaxCount of them
    // (0: no maximum), and returns their number. FindAllNoCase upper-cases both texts first.
    int FindAll(const char* pszText, const char* pszSub, int nMaxCount = 0);
    int FindAllNoCase(const char* pszText, const char* pszSub, int nMaxCount = 0);

    const CUIntArray& GetPositions() const { return m_aPositions; }

private:
    CUIntArray m_aPositions;
};

class CKoStringSearchReplace {
public:
    virtual ~CKoStringSearchReplace() = default;

    // The text with every occurrence of the search text replaced, found with or without case.
    // An empty search text gives the text unchanged. Throws std::bad_alloc when memory runs out,
    // and so when the result would be longer than a text may be.
    CString Replace(const char* pszSearch, const char* pszText, const char* pszReplacement, BOOL bCase);
};
