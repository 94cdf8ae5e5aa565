#include "util/KoStringSearch.h"

#include <limits>
#include <new>

int CKoCStringSearch::FindAll(const char* pszText, const char* pszSub, int nMaxCount)
{
    m_aPositions.RemoveAll();
    const CString strText(pszText);
    const CString strSub(pszSub);
    if (strSub.IsEmpty())
        return 0;
    for (int nPos = strText.Find(strSub); nPos >= 0; nPos = strText.Find(strSub, nPos + strSub.GetLength())) {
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
        nFrom = nPos + nSearchLength;
    }
    strResult += strText.Mid(nFrom);
    return strResult;
}
