// The page's keywords: matching, listing and the keyword indexes over the pages.
#include "objects/MenuPage.h"
#include "util/KoDelimitedString.h"

namespace {

// Keywords split at "," with each item trimmed and empty items dropped.
class CPageKeywords : public CKoDelimitedString {
public:
    explicit CPageKeywords(const CString& strKeywords) : CKoDelimitedString(strKeywords, ",", FALSE, TRUE) {}
};

}  // namespace

// The list is emptied even when the page has no keywords; a null search counts as empty text. The
// result is the number of items FindAllItems lists.
int CKivoraMenuPage::FindKeywords(CStringList& list, const char* pszSearch, BOOL bPartial, BOOL bCase) const
{
    list.RemoveAll();
    if (m_strKeywords.IsEmpty())
        return 0;
    return CPageKeywords(m_strKeywords).FindAllItems(list, pszSearch ? pszSearch : "", bPartial, bCase);
}

// Appends without emptying the list first; the count returned covers only this page's keywords.
int CKivoraMenuPage::GetKeywords(CStringList& list) const
{
    if (m_strKeywords.IsEmpty())
        return 0;
    const CPageKeywords keywords(m_strKeywords);
    list.AddTail(&keywords.GetList());
    return keywords.GetCount();
}

bool CKivoraMenuPage::HasKeyword(const char* pszSearch, BOOL bPartial, BOOL bCase) const
{
    if (m_strKeywords.IsEmpty())
        return false;
    // A null search counts as empty text.
    return CPageKeywords(m_strKeywords).FindItem(pszSearch ? pszSearch : "", bPartial, bCase) != nullptr;
}

// index[] creates an empty list for a keyword seen for the first time. The Find check keeps a
// keyword repeated on the page, as in "a, b, a", from listing the page twice under "a".
void CKivoraMenuPage::AddToKeywordIndex(KeywordIndex& index) const
{
    if (m_strKeywords.IsEmpty())
        return;
    const CPageKeywords keywords(m_strKeywords);
    for (POSITION pos = keywords.GetList().GetHeadPosition(); pos;) {
        CStringList& pages = index[keywords.GetList().GetNext(pos)];
        if (pages.Find(m_strPageName) == nullptr)
            pages.AddTail(m_strPageName);
    }
}

// Sorted order and uniqueness come from the sorted list's Insert.
void CKivoraMenuPage::AddToSortedKeywordIndex(SortedKeywordIndex& index) const
{
    if (m_strKeywords.IsEmpty())
        return;
    const CPageKeywords keywords(m_strKeywords);
    for (POSITION pos = keywords.GetList().GetHeadPosition(); pos;)
        index[keywords.GetList().GetNext(pos)].Insert(m_strPageName);
}
