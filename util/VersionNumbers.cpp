/*
 * Version texts are split at their points into at most KV_VERSION_PARTS integer parts by
 * ParseVersionParts, and a piece gets a value only when IsNumberText accepts it. Comparison,
 * addition and subtraction parse both texts through VersionPair and walk the larger part count, so
 * a part missing on one side counts as 0. The examples below assume KV_VERSION_PARTS allows the
 * parts they use.
 */
#include "util/VersionNumbers.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The leading integer of a number text (optional sign, then digits), clamped to 32 bits.
int PartValue(const char* p, const char* pEnd)
{
    bool bNegative = false;
    if (p < pEnd && (*p == '+' || *p == '-'))
        bNegative = *p++ == '-';
    long long n = 0;
    for (; p < pEnd && IsDigit(*p); ++p)
        n = std::min<long long>(n * 10 + (*p - '0'), 1LL + INT_MAX);
    n = bNegative ? -n : n;
    return static_cast<int>(std::clamp<long long>(n, INT_MIN, INT_MAX));
}

bool IsNumberPiece(const char* p, const char* pEnd)
{
    // A piece that is empty or not a number, such as "x" in "1.x", keeps its 0.
    return p < pEnd && IsNumberText(CString(p, static_cast<int>(pEnd - p)));
}

// Both texts parsed, with the number of parts to walk: the larger count.
struct VersionPair {
    int a[KV_VERSION_PARTS] = {};
    int b[KV_VERSION_PARTS] = {};
    int nCount = 0;
    VersionPair(const char* pszA, const char* pszB)
        : nCount(std::max(ParseVersionParts(pszA, a), ParseVersionParts(pszB, b))) {}
};

}  // namespace

bool IsNumberText(const char* pszText)
{
    if (!pszText || !*pszText)
        return false;
    const char c0 = pszText[0];
    if (!IsDigit(c0) && c0 != '+' && c0 != '-' && c0 != '.')
        return false;
    int nPoints = c0 == '.' ? 1 : 0;
    const size_t nLength = std::strlen(pszText);
    for (size_t i = 1; i < nLength; ++i) {
        if (pszText[i] == '.')
            ++nPoints;
        else if (!IsDigit(pszText[i]))
            return false;
    }
    // "-3.5" and ".5" pass, while "3.", "1.2.3" and "1a" fail.
    return nPoints <= 1 && pszText[nLength - 1] != '.';
}

bool IsDecimalText(const char* pszText)
{
    return IsNumberText(pszText) && std::strchr(pszText, '.') != nullptr;
}

bool IsVersionText(const char* pszText)
{
    if (!pszText || !*pszText)
        return false;
    const bool bV = pszText[0] == 'V' || pszText[0] == 'v';
    if (!bV && !IsDigit(pszText[0]))
        return false;
    const size_t nLength = std::strlen(pszText);
    int nPoints = 0;
    for (size_t i = 1; i < nLength; ++i) {
        if (pszText[i] == '.')
            ++nPoints;
        else if (!IsDigit(pszText[i]))
            return false;
    }
    // With a V prefix one more character that is not a point is enough ("v1"); without it at least
    // two points are needed, so "1.2.3" passes and "1.2" fails.
    if (bV ? nLength < 2 || pszText[1] == '.' : nPoints < 2)
        return false;
    // The point limit keeps the part count below KV_VERSION_PARTS.
    return pszText[nLength - 1] != '.' && nPoints < KV_VERSION_PARTS - 1;
}

int ParseVersionParts(const char* pszText, int (&aParts)[KV_VERSION_PARTS])
{
    std::fill(std::begin(aParts), std::end(aParts), 0);
    const char* p = pszText ? pszText : "";
    if (*p == 'V' || *p == 'v')
        ++p;
    const char* pEnd = p + std::strlen(p);
    int nCount = 0;
    // Pieces beyond KV_VERSION_PARTS are ignored; "v1.x" fills 1 and 0 and returns 2, and an empty
    // or null text returns 1.
    while (nCount < KV_VERSION_PARTS) {
        const char* pPoint = std::find(p, pEnd, '.');
        if (IsNumberPiece(p, pPoint))
            aParts[nCount] = PartValue(p, pPoint);
        ++nCount;
        if (pPoint == pEnd)
            break;
        p = pPoint + 1;
    }
    return nCount;
}

int CompareVersionParts(const char* pszA, const char* pszB)
{
    const VersionPair v(pszA, pszB);
    // Missing parts are 0 on both sides, so "1.2" and "1.2.0" compare equal.
    for (int i = 0; i < v.nCount; ++i) {
        if (v.a[i] != v.b[i])
            return v.a[i] > v.b[i] ? 1 : -1;
    }
    return 0;
}

int CompareVersionStrings(const char* pszA, const char* pszB)
{
    return CompareVersionParts(pszA, pszB);
}

CString AddVersions(const char* pszA, const char* pszB)
{
    const VersionPair v(pszA, pszB);
    CString strResult;
    for (int i = 0; i < v.nCount; ++i)
        strResult.AppendFormat(i ? ".%lld" : "%lld", static_cast<long long>(v.a[i]) + v.b[i]);
    return strResult;
}

CString SubtractVersions(const char* pszA, const char* pszB)
{
    const VersionPair v(pszA, pszB);
    CString strResult;
    for (int i = 0; i < v.nCount; ++i)
        strResult.AppendFormat(i ? ".%lld" : "%lld", std::max(0LL, static_cast<long long>(v.a[i]) - v.b[i]));
    return strResult;
}
