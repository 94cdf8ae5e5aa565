// The page search's matching: which pages are listed, with which text, and which page each entry
// goes to.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "objects/MenuPage.h"
#include "services/PageSearch.h"

namespace {

struct PageFields {
    const char* pszName;
    const char* pszDescription;
    const char* pszKeywords;
};

class PageSearchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const PageFields pageFields[] = {
            {"Intro", "", ""},  // no keywords: never listed
            {"Fruit", "All about fruit", "Apple, Pear"},
            {"Trees", "", "apple tree,Oak"},
            {"Cider", "All about fruit", "apple"},  // the same description as Fruit
        };
        for (const PageFields& fields : pageFields) {
            auto pPage = std::make_unique<CKivoraMenuPage>();
            pPage->m_strPageName = fields.pszName;
            pPage->m_strDescription = fields.pszDescription;
            pPage->m_strKeywords = fields.pszKeywords;
            // m_pages gets the raw pointer before ownership moves into m_owned; the move keeps the
            // same object, so the pointer stays valid for the fixture's life.
            m_pages.push_back(pPage.get());
            m_owned.push_back(std::move(pPage));
        }
        // The null slot sits at index 2, between Fruit and Trees; none of the expected listings
        // has an entry for it, so the search must step over it without stopping.
        m_pages.insert(m_pages.begin() + 2, nullptr);  // an empty slot of the page array
    }

    std::string Search(const char* pszSearch, bool bPartial, bool bCase) const
    {
        std::string listed;
        // Each hit becomes "shown>page|". Trees has no description, so it shows its own name, as
        // in "Trees>Trees|".
        for (const PageSearchHit& hit : SearchPageKeywords(m_pages, pszSearch, bPartial, bCase))
            listed += std::string(hit.strShown.GetString()) + ">" + hit.strPageName.GetString() + "|";
        return listed;
    }

    std::vector<std::unique_ptr<CKivoraMenuPage>> m_owned;
    std::vector<const CKivoraMenuPage*> m_pages;
};

TEST_F(PageSearchTest, ListsMatchingPagesWithTheirOwnNames)
{
    // Whole matching compares each comma-separated keyword: "apple" finds Fruit's "Apple" without
    // case and Cider's "apple" with case, never Trees' "apple tree". Partial matching with an
    // empty search lists every page that has keywords, and Intro never appears.
    const struct { const char* pszSearch; bool bPartial, bCase; const char* pszListed; } cases[] = {
        {"apple", false, false, "All about fruit>Fruit|All about fruit>Cider|"},
        {"apple", false, true, "All about fruit>Cider|"},
        {"apple", true, false, "All about fruit>Fruit|Trees>Trees|All about fruit>Cider|"},
        {"APPLE", true, true, ""},
        {"oak", false, false, "Trees>Trees|"},
        {"", false, false, ""},
        {"", true, false, "All about fruit>Fruit|Trees>Trees|All about fruit>Cider|"},
        {"Intro", true, false, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Search(c.pszSearch, c.bPartial, c.bCase), c.pszListed)
            << c.pszSearch << " partial " << c.bPartial << " case " << c.bCase;
}

}  // namespace
