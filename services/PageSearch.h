// The page keyword search behind Dialog.PageSearch: which pages a search lists and how.
#pragma once

#include <vector>

#include "platform/classlib/text.h"

class CKivoraMenuPage;

// One listed page: what the list shows (its description, or its name without one) and the name
// a choice jumps to.
struct PageSearchHit {
    CString strShown;
    CString strPageName;
};

// The pages (in order; null slots skipped) that have a keyword matching the search text: equal to
// it, or containing it with bPartial; with or without regard to case.
std::vector<PageSearchHit> SearchPageKeywords(const std::vector<const CKivoraMenuPage*>& pages, const char* pszSearch,
                                              bool bPartial, bool bCase);
