/*
 * Finds the positions of a substring with std::string_view searches and stores them in a position
 * array. Replace runs such a search first, then copies the text between the matches and puts the
 * replacement in place of each match.
 */
#include "util/KoStringSearch.h"

#include <limits>
#include <new>
#include <string_view>

int CKoCStringSearch::FindAll(const char* pszText, const char* pszSub, int nMaxCount)
{
    m_aPositions.RemoveAll();
    // One pass over the text: each search goes on from the last match, never from the start.
    const std::string_view text(pszText != nullptr ? pszText : "");
    const std::string_view sub(pszSub != nullptr ? pszSub : "");
    if (sub.empty())
        return 0;
    // Each search starts at the end of the last match, so searching "aaaa" for "aa" gives
    // positions 0 and 2, not 0, 1 and 2.
    for (size_t nPos = text.find(sub); nPos != std::string_view::npos; nPos = text.find(sub, nPos + sub.size())) {
        m_aPositions.Add(static_cast<UINT>(nPos));
        if (nMaxCount > 0 && m_aPositions.GetSize() >= nMaxCount)
            break;
    }
    return static_cast<int>(m_aPositions.GetSize());
}

int CKoCStringSearch::FindAllNoCase(const char* pszText, const char* pszSub, int nMaxCount)
{
    CString strText(pszText);
    CString strSub(pszSub);
    return FindAll(strText.MakeUpper(), strSub.MakeUpper(), nMaxCount);
}

CString CKoStringSearchReplace::Replace(const char* pszSearch, const char* pszText, const char* pszReplacement,
                                        BOOL bCase)
{
    const CString strText(pszText);
    CKoCStringSearch search;
    const int nFound = bCase ? search.FindAll(strText, pszSearch) : search.FindAllNoCase(strText, pszSearch);
    if (nFound == 0)
        return strText;
    const int nSearchLength = CString(pszSearch).GetLength();
    // Counted before the result is built: a text cannot be longer than an int counts.
    const long long nResultLength =
        strText.GetLength() + static_cast<long long>(nFound) * (CString(pszReplacement).GetLength() - nSearchLength);
    if (nResultLength > std::numeric_limits<int>::max())
        throw std::bad_alloc();
    CString strResult;
    int nFrom = 0;
    for (int i = 0; i < nFound; ++i) {
        const int nPos = static_cast<int>(search.GetPositions()[i]);
        strResult += strText.Mid(nFrom, nPos - nFrom);
        strResult += pszReplacement;
        // The next piece starts after the matched text, counting the match's length and not the
        // replacement's.
        nFrom = nPos + nSearchLength;
    }
    strResult += strText.Mid(nFrom);
    return strResult;
}
