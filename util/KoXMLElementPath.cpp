// Element paths over a CKoXMLDocument.
#include "util/KoXMLElementPath.h"

#include <cstring>

#include "util/KoXMLDocument.h"

namespace {

// The six characters accepted by the C library's isspace in the "C" locale.
bool IsSpace(char ch)
{
    return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\v' || ch == '\f' || ch == '\r';
}

// The index by the C library's leading-number rule (blanks, a sign, digits), held below a bound
// that no level of a document can reach.
long long ReadIndex(const char* p)
{
    while (IsSpace(*p))
        ++p;
    const bool bNegative = *p == '-';
    if (*p == '-' || *p == '+')
        ++p;
    long long n = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        // Further digits stop adding once the bound is reached, so a long run of digits cannot
        // overflow.
        if (n < 0x7FFFFFFF)
            n = n * 10 + (*p - '0');
    }
    return bNegative ? -n : n;
}

// Finds the part's element on the current level, adding what is missing when asked to.
bool WalkPart(CKoXMLDocument& doc, const std::string& strPart, char chDelimiter, bool bCreate, int& nAdded)
{
    // "item:2" gives the name "item" and index 2. Without the delimiter the index is 1, and an
    // empty name passes null to FindElem.
    const std::size_t nAt = strPart.find(chDelimiter);
    const std::string strName = strPart.substr(0, nAt);
    long long nIndex = 1;
    if (nAt != std::string::npos) {
        nIndex = ReadIndex(strPart.c_str() + nAt + 1);
        if (nIndex <= 0)
            return false;
    }
    const char* pszName = strName.empty() ? nullptr : strName.c_str();
    // Each successful FindElem moves the cursor onto its match, and the next call searches after
    // it. Example: "item:3" with one item present finds it at i 0 and adds two.
    for (long long i = 0; i < nIndex; ++i) {
        if (doc.FindElem(pszName))
            continue;
        // Nothing of that name follows the current element, so every remaining one is missing.
        const long long nMissing = nIndex - i;
        // Elements are only added below a parent, never at the top. nAdded carries the budget
        // across all parts of one walk.
        if (!bCreate || !pszName || !IsXmlName(pszName) || doc.GetParentPos() == 0 ||
            nMissing > kMaxElementsAddedPerWalk - nAdded)
            return false;
        for (; i < nIndex; ++i, ++nAdded) {
            if (!doc.AddElem(pszName))
                return false;
        }
    }
    return true;
}

}  // namespace

std::string NormaliseElementPath(const char* pszPath)
{
    std::string strPath;
    for (const char* p = pszPath; *p; ++p) {
        if (p[0] == '\\' && p[1] == '\\') {
            strPath += '/';
            ++p;
        } else {
            strPath += *p;
        }
    }
    return strPath;
}

bool IsXmlName(const char* pszName)
{
    auto isStart = [](unsigned char ch) {
        return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || ch == '_' || ch == ':' || ch >= 0x80;
    };
    const auto* p = reinterpret_cast<const unsigned char*>(pszName);
    if (!p || !isStart(*p))
        return false;
    for (++p; *p; ++p) {
        if (!isStart(*p) && !(*p >= '0' && *p <= '9') && *p != '-' && *p != '.')
            return false;
    }
    return true;
}

// Parts are taken from the top, with IntoElem between them. A path ending in "/" stops after its
// last part.
bool WalkElementPath(CKoXMLDocument& doc, const char* pszPath, char chDelimiter, bool bCreate)
{
    if (!pszPath || !*pszPath || std::strlen(pszPath) >= kMaxElementPathLength)
        return false;
    const std::string strPath = NormaliseElementPath(pszPath);
    doc.ResetPos();
    std::size_t nPos = strPath[0] == '/' ? 1 : 0;
    int nAdded = 0;
    for (;;) {
        const std::size_t nEnd = strPath.find('/', nPos);
        const std::string strPart = strPath.substr(nPos, nEnd == std::string::npos ? std::string::npos : nEnd - nPos);
        if (!WalkPart(doc, strPart, chDelimiter, bCreate, nAdded))
            return false;
        if (nEnd == std::string::npos || nEnd + 1 >= strPath.size())
            return true;
        if (!doc.IntoElem())
            return false;
        nPos = nEnd + 1;
    }
}
