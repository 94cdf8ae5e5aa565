// Wildcard matching with one remembered star: every element but "*" takes exactly one character,
// so going back to the last star is enough and the walk stays linear in practice.
#include "util/WildcardMatch.h"

#include <cctype>
#include <cstring>

namespace {

char Upper(char ch)
{
    return static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
}

// Matches the one pattern element at p (not "*") against ch; on success p moves past it.
bool MatchElement(const char* pszPattern, size_t& p, char ch)
{
    const char chUpper = Upper(ch);
    if (pszPattern[p] == '?') {
        ++p;
        return true;
    }
    if (pszPattern[p] != '[') {
        if (Upper(pszPattern[p]) != chUpper)
            return false;
        ++p;
        return true;
    }
    size_t i = p + 1;
    bool bMatched = false;
    while (!bMatched) {
        const char chSet = pszPattern[i];
        if (chSet == '\0' || chSet == ']')
            return false;
        if (pszPattern[i + 1] == '-') {
            const char chLast = pszPattern[i + 2];
            if (chLast == '\0' || chLast == ']')
                return false;
            bMatched = chUpper >= chSet && chUpper <= chLast;
            i += 3;
        } else {
            bMatched = chUpper == chSet;
            ++i;
        }
    }
    // Skip the rest of the set; an unclosed set matches nothing.
    while (pszPattern[i] != ']') {
        if (pszPattern[i] == '\0')
            return false;
        ++i;
    }
    p = i + 1;
    return true;
}

} // namespace

bool WildcardMatch(const char* pszText, const char* pszPattern)
{
    if (pszText == nullptr || pszPattern == nullptr)
        return false;
    const size_t nText = std::strlen(pszText);
    size_t t = 0, p = 0;
    size_t nStarPattern = 0, nStarText = 0;
    bool bStar = false;
    while (t < nText) {
        if (pszPattern[p] == '*') {
            bStar = true;
            nStarPattern = ++p;
            nStarText = t;
            continue;
        }
        if (pszPattern[p] != '\0' && MatchElement(pszPattern, p, pszText[t])) {
            ++t;
            continue;
        }
        if (!bStar)
            return false;
        p = nStarPattern;
        t = ++nStarText;
    }
    while (pszPattern[p] == '*')
        ++p;
    return pszPattern[p] == '\0';
}

bool MatchesWildcard(const CString& strText, const CString& strPattern)
{
    return WildcardMatch(strText, strPattern);
}
