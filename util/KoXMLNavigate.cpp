// CKoXMLDocument: the attribute scan, reading, element search and cursor moves.
#include <climits>
#include <cstring>

#include "util/KoXMLDocument.h"
#include "util/KoXMLText.h"

namespace {

// A token's span [nStart, nEnd) in the scanned text, and whether it is a quoted string.
struct Token {
    int nStart;
    int nEnd;
    bool bQuoted;
};

bool IsDelimiter(char ch)
{
    return ch == '=' || ch == '>' || ch == '/' || ch == '?';
}

// A quoted token runs to its closing quote; an unquoted one to white space or a delimiter (after
// an "=", to white space or ">"); a delimiter alone is a token.
Token ReadToken(const char* p, int i, int nEnd, bool bAfterEquals)
{
    const char ch = p[i];
    if (ch == '"' || ch == '\'') {
        int j = i + 1;
        while (j < nEnd && p[j] != ch)
            ++j;
        // An unclosed quote runs to nEnd.
        return {i, j < nEnd ? j + 1 : nEnd, true};
    }
    if (ch == '>' || (!bAfterEquals && IsDelimiter(ch)))
        return {i, i + 1, false};
    int j = i + 1;
    while (j < nEnd && !XmlIsSpace(p[j]) && p[j] != '>' && (bAfterEquals || !IsDelimiter(p[j])))
        ++j;
    return {i, j, false};
}

}  // namespace

// Scans start-tag text p[nFrom, nEnd) for an attribute, by name or, with pName null, by its
// zero-based position nIndex. The first token (the element or target name) is skipped. bPending
// marks a matched name waiting for a value. tok receives the name span, the value span with
// quotes, and nRemoveFrom, the end of the preceding token. Example: looking for y in <a x="1" y>
// matches y and then hits the tag's end, so the result is true with no value.
bool XmlFindAttribToken(const char* p, int nFrom, int nEnd, const char* pName, int nNameLength, int nIndex,
                        XmlAttribToken& tok)
{
    tok = XmlAttribToken{};
    int i = XmlSkipSpace(p, nFrom, nEnd);
    tok.nAppendAt = nFrom;
    if (i >= nEnd)
        return false;
    Token t = ReadToken(p, i, nEnd, false);
    int nAfterPrev = t.nEnd;
    bool bAfterEquals = false;
    bool bPending = false;
    int nAttrib = 0;
    for (i = t.nEnd;;) {
        i = XmlSkipSpace(p, i, nEnd);
        const bool bTagEnds = i >= nEnd || (p[i] == '>');
        if (bTagEnds)
            break;
        t = ReadToken(p, i, nEnd, bAfterEquals);
        i = t.nEnd;
        const bool bSingle = !t.bQuoted && t.nEnd == t.nStart + 1;
        if (bSingle && p[t.nStart] == '=' && !bAfterEquals) {
            bAfterEquals = true;
            nAfterPrev = t.nEnd;
            continue;
        }
        // A value with no matched name waiting is passed over. A quoted string counts as a value
        // even without "=".
        if (bAfterEquals || t.bQuoted) {
            if (bPending) {
                tok.bHasValue = true;
                tok.nValueStart = t.nStart;
                tok.nValueEnd = t.nEnd;
                return true;
            }
            bAfterEquals = false;
            nAfterPrev = t.nEnd;
            continue;
        }
        // A second name after a match means the match has no value. A lone "/" or "?" is the "/>"
        // or "?>" ending.
        if (bPending || (bSingle && (p[t.nStart] == '/' || p[t.nStart] == '?')))
            break;
        const bool bMatch = pName ? XmlTokenMatchesName(p + t.nStart, t.nEnd - t.nStart, pName, nNameLength)
                                  : nAttrib == nIndex;
        if (bMatch) {
            tok.nNameStart = t.nStart;
            tok.nNameEnd = t.nEnd;
            tok.nRemoveFrom = nAfterPrev;
            // By position only the name is wanted, so the value is not read.
            if (!pName)
                return true;
            bPending = true;
        }
        ++nAttrib;
        nAfterPrev = t.nEnd;
    }
    // The end of the last token before the tag closes; SetAttrib appends a new attribute there.
    tok.nAppendAt = nAfterPrev;
    return bPending;
}

// A valueless attribute yields its name, so <a checked> gives "checked". Quotes are stripped, a
// missing closing quote is tolerated, and entities are decoded.
CString XmlAttribValue(const char* p, const XmlAttribToken& tok)
{
    if (!tok.bHasValue)
        return CString(p + tok.nNameStart, tok.nNameEnd - tok.nNameStart);
    int nStart = tok.nValueStart;
    int nEnd = tok.nValueEnd;
    const char ch = p[nStart];
    if (ch == '"' || ch == '\'') {
        ++nStart;
        if (nEnd > nStart && p[nEnd - 1] == ch)
            --nEnd;
    }
    return CKoXMLDocument::UnescapeText(p + nStart, nEnd - nStart);
}

// ---------------------------------------------------------------------------------------------
// Element reading.

bool CKoXMLDocument::IsElement(int i) const
{
    // Record 0 is never an element, nor is any index at or past m_iNextUnused or any released
    // record.
    return i > 0 && i < m_iNextUnused && !(Rec(i).nFlags & kXmlReleased);
}

std::string CKoXMLDocument::GetElementName(int i) const
{
    const Record& r = Rec(i);
    const char* p = m_text.data();
    const int nEnd = static_cast<int>(r.nStart) + StartTagLength(r);
    // The name runs from after "<" and white space to a stop character. A stop character at the
    // start is returned alone, so "<?xml" gives "?".
    int j = XmlSkipSpace(p, static_cast<int>(r.nStart) + 1, nEnd);
    const int nStart = j;
    auto isStop = [](char ch) { return XmlIsSpace(ch) || std::strchr("<>=\\/?!", ch) != nullptr; };
    if (j < nEnd && isStop(p[j]))
        return std::string(1, p[j]);
    while (j < nEnd && !isStop(p[j]))
        ++j;
    return std::string(p + nStart, static_cast<std::size_t>(j - nStart));
}

CString CKoXMLDocument::GetElementAttrib(int i, const char* pszName) const
{
    if (!IsElement(i) || !pszName)
        return CString();
    const Record& r = Rec(i);
    XmlAttribToken tok;
    if (!XmlFindAttribToken(m_text.data(), static_cast<int>(r.nStart) + 1, static_cast<int>(r.nStart) + StartTagLength(r),
                            pszName, static_cast<int>(std::strlen(pszName)), -1, tok))
        return CString();
    return XmlAttribValue(m_text.data(), tok);
}

CString CKoXMLDocument::GetTagName() const
{
    if (!IsElement(m_iCurrent))
        return CString();
    const std::string strName = GetElementName(m_iCurrent);
    return CString(strName.data(), static_cast<int>(strName.size()));
}

CString CKoXMLDocument::GetAttrib(const char* pszName) const
{
    return GetElementAttrib(m_iCurrent, pszName);
}

// nIndex counts attributes from 0.
CString CKoXMLDocument::GetAttribName(int nIndex) const
{
    if (!IsElement(m_iCurrent) || nIndex < 0)
        return CString();
    const Record& r = Rec(m_iCurrent);
    XmlAttribToken tok;
    if (!XmlFindAttribToken(m_text.data(), static_cast<int>(r.nStart) + 1, static_cast<int>(r.nStart) + StartTagLength(r),
                            nullptr, 0, nIndex, tok))
        return CString();
    return CString(m_text.data() + tok.nNameStart, tok.nNameEnd - tok.nNameStart);
}

CString CKoXMLDocument::GetData(int iPos) const
{
    if (!IsElement(iPos))
        return CString();
    const Record& r = Rec(iPos);
    // Empty for elements with child elements or with a start tag only.
    if (r.iFirstChild || StartTagLength(r) == static_cast<int>(r.nLength))
        return CString();
    const char* p = m_text.data();
    const int nFrom = static_cast<int>(r.nStart) + StartTagLength(r);
    const int nTo = static_cast<int>(r.nStart + r.nLength) - EndTagLength(r);
    if (nTo <= nFrom)
        return CString();
    // Content without "<" is one text run. Otherwise text nodes are unescaped, CDATA is taken raw
    // without "<![CDATA[" (9) and "]]>" (3), and other nodes are skipped.
    if (!std::memchr(p + nFrom, '<', static_cast<std::size_t>(nTo - nFrom)))
        return UnescapeText(p + nFrom, nTo - nFrom);
    CString strData;
    for (int i = nFrom; i < nTo;) {
        const Node node = ParseXmlNode(p, nTo, i);
        if (node.nType == nodeText) {
            strData += UnescapeText(p + node.nStart, node.nLength);
        } else if (node.nType == nodeCData && node.nLength >= 12) {
            strData.Append(p + node.nStart + 9, node.nLength - 12);
        }
        // A node of no length ends the loop so it cannot stall.
        if (node.nLength <= 0)
            break;
        i = node.nStart + node.nLength;
    }
    return strData;
}

CString CKoXMLDocument::GetChildData() const
{
    return GetData(m_iChild);
}

// The element's markup plus the white space after it up to the next tag or the end of the text,
// the same span RemoveElem removes.
CString CKoXMLDocument::GetSubDoc(int iPos) const
{
    if (!IsElement(iPos))
        return CString();
    const Record& r = Rec(iPos);
    const int nTextLength = static_cast<int>(m_text.size());
    int nEnd = static_cast<int>(r.nStart + r.nLength);
    const int nSpace = XmlSkipSpace(m_text.data(), nEnd, nTextLength);
    if (nSpace == nTextLength || m_text[static_cast<std::size_t>(nSpace)] == '<')
        nEnd = nSpace;
    return CString(m_text.data() + r.nStart, nEnd - static_cast<int>(r.nStart));
}

// ---------------------------------------------------------------------------------------------
// Search and cursor.

int CKoXMLDocument::NextInDocumentOrder(int i, bool bIntoChildren) const
{
    // Pre-order: the first child, or else the next sibling of the nearest record on the way up; 0
    // at the end.
    if (bIntoChildren && Rec(i).iFirstChild)
        return Rec(i).iFirstChild;
    for (int x = i; x; x = Rec(x).iParent) {
        if (Rec(x).iNext)
            return Rec(x).iNext;
    }
    return 0;
}

// "*" matches any element. Otherwise nStepEnd skips as many path characters as the name has, which
// is where the step ends when the names match.
bool CKoXMLDocument::MatchesStep(int iElem, const char* pszPath, int nPathLength, int nAt, int& nStepEnd) const
{
    if (pszPath[nAt] == '*') {
        nStepEnd = nAt + 1;
        return true;
    }
    const std::string strName = GetElementName(iElem);
    nStepEnd = nAt + static_cast<int>(strName.size());
    return XmlTokenMatchesName(strName.data(), static_cast<int>(strName.size()), pszPath + nAt, nPathLength - nAt);
}

// Tests a predicate starting at the "[" at nAt. "[@n]" needs attribute n, and "[@n=v]" (v may be
// quoted) needs its value to equal v unescaped. "[n]" needs a child element named n. nEnd goes
// past "]", or stays -1 when malformed, which makes LocateElement give up.
bool CKoXMLDocument::MatchesPredicate(int iElem, const char* pszPath, int nPathLength, int nAt, int& nEnd) const
{
    const char* p = pszPath;
    int k = nAt + 1;
    nEnd = -1;
    if (k < nPathLength && p[k] == '@') {
        const int nNameStart = k + 1;
        k = nNameStart;
        while (k < nPathLength && p[k] != '=' && p[k] != ']')
            ++k;
        const Record& r = Rec(iElem);
        XmlAttribToken tok;
        const bool bFound = XmlFindAttribToken(m_text.data(), static_cast<int>(r.nStart) + 1,
                                               static_cast<int>(r.nStart) + StartTagLength(r), p + nNameStart,
                                               nPathLength - nNameStart, -1, tok);
        if (k >= nPathLength)
            return false;
        if (p[k] == ']') {
            nEnd = k + 1;
            return bFound;
        }
        // "=" value, quoted or up to "]".
        int nValueStart = k + 1;
        int nValueEnd;
        if (nValueStart < nPathLength && (p[nValueStart] == '"' || p[nValueStart] == '\'')) {
            const char* pClose = static_cast<const char*>(
                std::memchr(p + nValueStart + 1, p[nValueStart], static_cast<std::size_t>(nPathLength - nValueStart - 1)));
            if (!pClose)
                return false;
            ++nValueStart;
            nValueEnd = static_cast<int>(pClose - p);
            k = nValueEnd + 1;
        } else {
            k = nValueStart;
            while (k < nPathLength && p[k] != ']')
                ++k;
            nValueEnd = k;
        }
        if (k >= nPathLength || p[k] != ']')
            return false;
        nEnd = k + 1;
        return bFound && XmlAttribValue(m_text.data(), tok) == UnescapeText(p + nValueStart, nValueEnd - nValueStart);
    }
    const char* pClose = static_cast<const char*>(std::memchr(p + k, ']', static_cast<std::size_t>(nPathLength - k)));
    if (!pClose)
        return false;
    nEnd = static_cast<int>(pClose - p) + 1;
    for (int c = Rec(iElem).iFirstChild; c; c = Rec(c).iNext) {
        const std::string strName = GetElementName(c);
        if (XmlTokenMatchesName(strName.data(), static_cast<int>(strName.size()), p + k, nPathLength - k))
            return true;
    }
    return false;
}

// "//step" searches iCurrent's descendants in document order, one step only. "/..." starts at the
// first top-level element. Any other path starts after iCurrent, or at iParent's first child.
// Steps split on "/" and may carry "[n]", counted from 1 among matching siblings, or a predicate.
// An empty path returns the first candidate.
int CKoXMLDocument::LocateElement(int iParent, int iCurrent, const char* pszPath) const
{
    const char* path = pszPath ? pszPath : "";
    const int n = static_cast<int>(std::strlen(path));
    int i = 0;
    bool bDescendant = false;
    int iCand;
    if (n >= 2 && path[0] == '/' && path[1] == '/') {
        bDescendant = true;
        i = 2;
        iCand = Rec(iCurrent).iFirstChild ? Rec(iCurrent).iFirstChild : NextInDocumentOrder(iCurrent, false);
    } else if (n >= 1 && path[0] == '/') {
        i = 1;
        iCand = Rec(0).iFirstChild;
    } else {
        iCand = iCurrent ? Rec(iCurrent).iNext : Rec(iParent).iFirstChild;
    }
    if (i >= n)
        return iCand;
    while (iCand) {
        int j = 0;
        bool bMatch = MatchesStep(iCand, path, n, i, j);
        if (bMatch && j < n && path[j] == '[') {
            if (j + 1 < n && path[j + 1] >= '1' && path[j + 1] <= '9') {
                long long nWanted = 0;
                int k = j + 1;
                for (; k < n && path[k] >= '0' && path[k] <= '9'; ++k)
                    nWanted = nWanted < INT_MAX ? nWanted * 10 + (path[k] - '0') : nWanted;
                if (k >= n || path[k] != ']')
                    return 0;
                int nStepEnd = 0;
                // Example: for "b[2]" the candidate counts as 1, and the walk goes on to the next
                // sibling that also matches.
                for (long long nCount = 1; nCount < nWanted;) {
                    iCand = Rec(iCand).iNext;
                    if (!iCand)
                        return 0;
                    if (MatchesStep(iCand, path, n, i, nStepEnd))
                        ++nCount;
                }
                j = k + 1;
            } else {
                int nEnd = 0;
                bMatch = MatchesPredicate(iCand, path, n, j, nEnd);
                if (nEnd < 0)
                    return 0;
                j = nEnd;
            }
        }
        if (bMatch) {
            if (j >= n || path[j] != '/')
                return iCand;
            if (bDescendant)
                return 0;
            i = j + 1;
            // The next step is searched among the match's children.
            iCand = Rec(iCand).iFirstChild;
            if (i >= n)
                return iCand;
            continue;
        }
        iCand = bDescendant ? NextInDocumentOrder(iCand, true) : Rec(iCand).iNext;
    }
    return 0;
}

// Repeated calls step through successive matches. The parent comes from the found record because a
// path starting with "/" can leave the current level.
bool CKoXMLDocument::FindElem(const char* pszPath)
{
    if (!m_nCapacity)
        return false;
    const int iFound = LocateElement(m_iParent, m_iCurrent, pszPath);
    if (!iFound)
        return false;
    SetPos(Rec(iFound).iParent, iFound, 0);
    return true;
}

bool CKoXMLDocument::FindChildElem(const char* pszPath)
{
    // With no current element it first moves to the next element, then searches that element's
    // children after m_iChild.
    if (!m_iCurrent && !FindElem(nullptr))
        return false;
    const int iFound = LocateElement(m_iCurrent, m_iChild, pszPath);
    if (!iFound)
        return false;
    const int iCurrent = Rec(iFound).iParent;
    SetPos(Rec(iCurrent).iParent, iCurrent, iFound);
    return true;
}

void CKoXMLDocument::ResetPos()
{
    SetPos(0, 0, 0);
}

void CKoXMLDocument::ResetChildPos()
{
    m_iChild = 0;
    m_nNodeType = m_iCurrent ? nodeElement : 0;
    m_nNodeOffset = 0;
    m_nNodeLength = 0;
}

bool CKoXMLDocument::IntoElem()
{
    if (!m_iCurrent)
        return false;
    // The current element becomes the parent and the child position becomes current; OutOfElem
    // does the reverse.
    SetPos(m_iCurrent, m_iChild, 0);
    return true;
}

bool CKoXMLDocument::OutOfElem()
{
    if (!m_iParent)
        return false;
    SetPos(Rec(m_iParent).iParent, m_iParent, m_iCurrent);
    return true;
}

namespace {

std::size_t SavedPosBucket(const char* pszName)
{
    // Sums the name's bytes as signed chars and takes the result modulo the 7 buckets. Example:
    // "ab" gives 97 + 98 = 195, which is bucket 6.
    std::uint32_t nSum = 0;
    for (const char* p = pszName; *p; ++p)
        nSum += static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<signed char>(*p)));
    return nSum % 7;
}

}  // namespace

// Stores the cursor's deepest set level under pszName: the child (mode 2), else the current
// element (1), else the parent (0). A name already stored is overwritten.
bool CKoXMLDocument::SavePos(const char* pszName)
{
    if (!pszName || !*pszName)
        return false;
    if (!m_pSavedPositions)
        m_pSavedPositions = std::make_unique<std::array<std::vector<SavedPos>, 7>>();
    std::vector<SavedPos>& bucket = (*m_pSavedPositions)[SavedPosBucket(pszName)];
    SavedPos entry{pszName, m_iParent, 0};
    if (m_iChild)
        entry = SavedPos{pszName, m_iChild, 2};
    else if (m_iCurrent)
        entry = SavedPos{pszName, m_iCurrent, 1};
    for (SavedPos& e : bucket) {
        if (e.strName == pszName) {
            e = entry;
            return true;
        }
    }
    bucket.push_back(entry);
    return true;
}

// Rebuilds the parent and current element from the record's links, so a position follows its
// element through edits. A released element makes the call fail.
bool CKoXMLDocument::RestorePos(const char* pszName)
{
    if (!pszName || !*pszName || !m_pSavedPositions)
        return false;
    for (const SavedPos& e : (*m_pSavedPositions)[SavedPosBucket(pszName)]) {
        if (e.strName != pszName)
            continue;
        if (e.iPos && !IsElement(e.iPos))
            return false;
        if (e.nFlags == 2) {
            const int iCurrent = Rec(e.iPos).iParent;
            SetPos(Rec(iCurrent).iParent, iCurrent, e.iPos);
        } else if (e.nFlags == 1) {
            SetPos(Rec(e.iPos).iParent, e.iPos, 0);
        } else {
            SetPos(e.iPos, 0, 0);
        }
        return true;
    }
    return false;
}

// Drops saved positions whose record was released; RemoveElem calls this after unlinking.
void CKoXMLDocument::PurgeSavedPositions()
{
    if (!m_pSavedPositions)
        return;
    for (std::vector<SavedPos>& bucket : *m_pSavedPositions) {
        std::erase_if(bucket, [this](const SavedPos& e) { return e.iPos && (Rec(e.iPos).nFlags & kXmlReleased); });
    }
}

// Steps to the next node of any type after the last node or the current element, within the
// parent's content (or the whole text at the top). An element moves the cursor and returns
// nodeElement. Other nodes are stored in m_nNode* with the child position cleared, so the next
// call continues after them. Returns 0 at the end.
int CKoXMLDocument::FindNode()
{
    if (!m_nCapacity)
        return 0;
    const int nTextLength = static_cast<int>(m_text.size());
    int nLimit = nTextLength;
    if (m_iParent) {
        const Record& parent = Rec(m_iParent);
        nLimit = static_cast<int>(parent.nStart + parent.nLength) - EndTagLength(parent);
    }
    int nFrom;
    if (m_nNodeLength > 0) {
        nFrom = m_nNodeOffset + m_nNodeLength;
    } else if (m_iCurrent) {
        nFrom = static_cast<int>(Rec(m_iCurrent).nStart + Rec(m_iCurrent).nLength);
    } else if (m_iParent) {
        const Record& parent = Rec(m_iParent);
        if (StartTagLength(parent) == static_cast<int>(parent.nLength))
            return 0;
        nFrom = static_cast<int>(parent.nStart) + StartTagLength(parent);
    } else {
        nFrom = 0;
    }
    if (nFrom >= nLimit)
        return 0;
    const Node node = ParseXmlNode(m_text.data(), nLimit, nFrom);
    int nType = node.nType;
    if (nType == -2)
        return 0;
    if (nType == 1) {
        const int iNext = m_iCurrent ? Rec(m_iCurrent).iNext : Rec(m_iParent).iFirstChild;
        if (!iNext)
            return 0;
        SetPos(m_iParent, iNext, 0);
        return nodeElement;
    }
    if (nType == 0)
        nType = nodeLoneEndTag;
    else if (nType == -1)
        nType = nodeError;
    m_nNodeType = nType;
    m_nNodeOffset = node.nStart;
    m_nNodeLength = node.nLength;
    m_iChild = 0;
    return nType;
}
