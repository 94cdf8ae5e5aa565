/*
 * Splits the text into m_list at each occurrence of the delimiter, trimming items when m_bTrim is
 * set and dropping empty items unless m_bKeepEmpty is set. The list can then be searched by
 * equality or substring. Subclasses can end a split early through ShouldStopSplit and see each
 * kept item through OnSplitItem. Each Split rebuilds the list from the start.
 */
#include "util/KoDelimitedString.h"

CKoDelimitedString::CKoDelimitedString(const char* pszText, const char* pszDelimiter, BOOL bKeepEmpty, BOOL bTrim)
    : m_strText(pszText), m_strDelimiter(pszDelimiter), m_bKeepEmpty(bKeepEmpty ? 1 : 0), m_bTrim(bTrim ? 1 : 0)
{
    // A null text leaves the list empty, while an empty text is split and gives one empty item
    // when bKeepEmpty is set.
    if (pszText)
        Split();
}

void CKoDelimitedString::SetString(const char* pszText, const char* pszDelimiter, BOOL bKeepEmpty)
{
    m_strText = pszText;
    m_strDelimiter = pszDelimiter;
    m_bKeepEmpty = bKeepEmpty ? 1 : 0;
    m_strTrimSet.Empty();
    m_bTrim = 0;
    Split();
}

void CKoDelimitedString::Split()
{
    m_list.RemoveAll();
    // With no delimiter the whole text is the single item, kept even when empty and never trimmed.
    if (m_strDelimiter.IsEmpty()) {
        m_list.AddTail(m_strText);
        return;
    }
    // This gives the same two empty items the loop would give, but OnSplitItem never sees them.
    if (m_bKeepEmpty && m_strText == m_strDelimiter) {
        m_list.AddTail(CString());
        m_list.AddTail(CString());
        return;
    }
    const int nLength = m_strText.GetLength();
    int nPos = 0;
    // Items added before ShouldStopSplit returns true stay in the list.
    while (!ShouldStopSplit()) {
        const int nFound = m_strText.Find(m_strDelimiter, nPos);
        CString strItem = nFound < 0 ? m_strText.Mid(nPos) : m_strText.Mid(nPos, nFound - nPos);
        if (m_bTrim) {
            if (m_strTrimSet.IsEmpty())
                strItem.Trim();
            else
                strItem.Trim(m_strTrimSet);
        }
        if (m_bKeepEmpty || !strItem.IsEmpty()) {
            OnSplitItem(strItem);
            m_list.AddTail(strItem);
        }
        if (nFound < 0)
            return;
        // A trailing delimiter ends the text: "a,b," with "," gives a, b and, with bKeepEmpty, a
        // final empty item that is neither trimmed nor passed to OnSplitItem.
        nPos = nFound + m_strDelimiter.GetLength();
        if (nPos >= nLength) {
            if (m_bKeepEmpty)
                m_list.AddTail(CString());
            return;
        }
    }
}

CString CKoDelimitedString::GetItem(int nIndex) const
{
    // A negative or too large index gives a null position.
    const POSITION pos = m_list.FindIndex(nIndex);
    return pos ? m_list.GetAt(pos) : CString();
}

bool CKoDelimitedString::Matches(const CString& strItem, const char* pszText, BOOL bSubstring, BOOL bCase) const
{
    if (!bSubstring)
        return (bCase ? strItem.Compare(pszText) : strItem.CompareNoCase(pszText)) == 0;
    CString strIn(strItem);
    CString strFind(pszText);
    // Both copies are upper-cased so that Find matches regardless of case.
    if (!bCase) {
        strIn.MakeUpper();
        strFind.MakeUpper();
    }
    return strIn.Find(strFind) >= 0;
}

POSITION CKoDelimitedString::FindItem(const char* pszText, BOOL bSubstring, BOOL bCase) const
{
    for (POSITION pos = m_list.GetHeadPosition(); pos;) {
        const POSITION posItem = pos;
        if (Matches(m_list.GetNext(pos), pszText, bSubstring, bCase))
            return posItem;
    }
    return nullptr;
}

int CKoDelimitedString::FindAllItems(CStringList& target, const char* pszText, BOOL bSubstring, BOOL bCase) const
{
    // The target is emptied even when nothing matches.
    target.RemoveAll();
    for (POSITION pos = m_list.GetHeadPosition(); pos;) {
        const CString& strItem = m_list.GetNext(pos);
        if (Matches(strItem, pszText, bSubstring, bCase))
            target.AddTail(strItem);
    }
    return static_cast<int>(target.GetCount());
}
