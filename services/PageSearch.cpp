/*
 * Filters the given pages through HasKeyword, turning each bool flag into TRUE or FALSE, and lists
 * each match in page order with its description (or its name when the description is empty) as the
 * shown text.
 */
#include "services/PageSearch.h"

#include "objects/MenuPage.h"

std::vector<PageSearchHit> SearchPageKeywords(const std::vector<const CKivoraMenuPage*>& pages, const char* pszSearch,
                                              bool bPartial, bool bCase)
{
    std::vector<PageSearchHit> hits;
    for (const CKivoraMenuPage* pPage : pages) {
        if (pPage == nullptr || !pPage->HasKeyword(pszSearch, bPartial ? TRUE : FALSE, bCase ? TRUE : FALSE))
            continue;
        const CString& strShown = pPage->m_strDescription.IsEmpty() ? pPage->m_strPageName : pPage->m_strDescription;
        hits.push_back({strShown, pPage->m_strPageName});
    }
    return hits;
}
