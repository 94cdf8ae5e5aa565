// CKoXMLDocument: the record table, the element parser, the whole-document parse and the text escapes.
#include "util/KoXMLDocument.h"

#include <cstring>
#include <string_view>
#include <unordered_map>

#include "platform/classlib/codepage.h"
#include "util/KoXMLText.h"

// Built with null text, so it is parsed as empty and reports an empty document.
CKoXMLDocument g_xmlLibraryDocument;

namespace {

// The start-tag length uses the low 20 bits of nTagLengths.
constexpr std::uint32_t kStartTagMask = 0xFFFFF;  // start tags shorter than 1 MiB
// Records live in segments of 65,536; Rec takes i >> 16 as the segment and i & 0xFFFF as the slot.
constexpr int kSegmentSize = 0x10000;

}  // namespace

// ---------------------------------------------------------------------------------------------
// Record fields.

int CKoXMLDocument::StartTagLength(const Record& r)
{
    return static_cast<int>(r.nTagLengths & kStartTagMask);
}

int CKoXMLDocument::EndTagLength(const Record& r)
{
    // The end-tag length uses bits 22 to 31, so its value is below 1024. Example: (6 << 22) | 5
    // gives a start tag of 5 and an end tag of 6.
    return static_cast<int>(r.nTagLengths >> 22);
}

void CKoXMLDocument::SetStartTagLength(Record& r, int n)
{
    // Only the low 20 bits are replaced; the end-tag bits are kept.
    r.nTagLengths = (r.nTagLengths & ~kStartTagMask) | (static_cast<std::uint32_t>(n) & kStartTagMask);
}

void CKoXMLDocument::SetEndTagLength(Record& r, int n)
{
    // The low 22 bits are kept, and with them the start-tag length.
    r.nTagLengths = (r.nTagLengths & 0x3FFFFF) | (static_cast<std::uint32_t>(n) << 22);
}

int CKoXMLDocument::Level(const Record& r)
{
    // The nesting level sits under kXmlLevelMask; the flag bits lie outside it.
    return static_cast<int>(r.nFlags & kXmlLevelMask);
}

// ---------------------------------------------------------------------------------------------
// Construction and the record table.

CKoXMLDocument::CKoXMLDocument(const char* pszText)
{
    // Parsing at construction ensures that record 0 exists for every later call.
    SetDocFromText(pszText);
}

CKoXMLDocument::~CKoXMLDocument() = default;

void CKoXMLDocument::FreeElementSegments()
{
    // All record indices are invalid until AllocElementRecords runs again.
    m_segments.clear();
    m_nCapacity = 0;
}

void CKoXMLDocument::AllocElementRecords(int nWanted)
{
    // A request of 0 grows the table by half the used count, e.g. 200 used asks for 300.
    if (nWanted == 0)
        nWanted = m_iNextUnused + (m_iNextUnused >> 1);
    if (m_nCapacity >= nWanted)
        return;
    // nLast is the segment that holds the current last record, and nNeed is the segment that must
    // hold record nWanted - 1.
    const int nLast = m_nCapacity ? (m_nCapacity - 1) >> 16 : 0;
    int nNeed = (nWanted - 1) >> 16;
    // Growth reaches at most one segment past the last. A larger request is cut to fill the next
    // segment exactly, e.g. capacity 100 and a request of 200000 give nNeed 1 and nWanted 131072.
    if (nNeed > nLast + 1) {
        nNeed = nLast + 1;
        nWanted = (nLast + 2) * kSegmentSize;
    }
    if (static_cast<std::size_t>(nNeed) >= m_segments.size())
        m_segments.resize(static_cast<std::size_t>(nNeed) + 1);
    // Every segment but the last is full.
    if (nNeed > nLast) {
        const int nHeld = m_nCapacity - nLast * kSegmentSize;
        // A partly sized last segment is widened to a full segment before a new one follows it, so
        // every segment but the last keeps 65,536 slots.
        if (nHeld < kSegmentSize) {
            std::unique_ptr<Record[]> full(new Record[kSegmentSize]);
            if (nHeld > 0)
                std::memcpy(full.get(), m_segments[nLast].get(), sizeof(Record) * static_cast<std::size_t>(nHeld));
            m_segments[nLast] = std::move(full);
        }
    }
    // The new last segment holds only the slots past nNeed * kSegmentSize. Example: capacity 65536
    // and a request of 98304 give a segment of 32768.
    const int nRoom = nWanted - nNeed * kSegmentSize;
    std::unique_ptr<Record[]> seg(new Record[nRoom]);
    // Growing within the same segment copies the old records across; a fresh segment's records are
    // filled only when GetFreeRecord hands them out.
    if (nNeed == nLast && m_nCapacity > 0)
        std::memcpy(seg.get(), m_segments[nLast].get(), sizeof(Record) * static_cast<std::size_t>(m_nCapacity - nLast * kSegmentSize));
    m_segments[nNeed] = std::move(seg);
    m_nCapacity = nWanted;
}

int CKoXMLDocument::GetFreeRecord()
{
    // Released records are reused first through a free list linked by iNext. Index 0 means the
    // list is empty, which works because record 0 is the document and is never released.
    if (m_iFreeHead) {
        const int i = m_iFreeHead;
        m_iFreeHead = Rec(i).iNext;
        return i;
    }
    if (m_iNextUnused == m_nCapacity)
        AllocElementRecords(0);
    return m_iNextUnused++;
}

// Pushes the record onto the free list and marks it kXmlReleased. It returns its old next sibling
// so that a caller can keep walking, because iNext is overwritten here.
int CKoXMLDocument::ReleaseRecord(int i)
{
    Record& r = Rec(i);
    const int iNext = r.iNext;
    r.iNext = m_iFreeHead;
    r.nFlags = kXmlReleased;
    m_iFreeHead = i;
    return iNext;
}

int CKoXMLDocument::ReleaseSubtree(int i)
{
    // Pre-order collection through the links, then release children before their parents.
    std::vector<int> order;
    // The walk reads iNext and iFirstChild, which ReleaseRecord overwrites, so every index is
    // gathered before any is released.
    int x = i;
    for (;;) {
        order.push_back(x);
        if (Rec(x).iFirstChild) {
            x = Rec(x).iFirstChild;
            continue;
        }
        // The walk climbs while there is no next sibling and stops at i, so it never leaves the
        // subtree onto i's own siblings.
        while (x != i && !Rec(x).iNext)
            x = Rec(x).iParent;
        if (x == i)
            break;
        x = Rec(x).iNext;
    }
    // i's next sibling is read before the release overwrites it.
    const int iNext = Rec(i).iNext;
    for (auto it = order.rbegin(); it != order.rend(); ++it)
        ReleaseRecord(*it);
    return iNext;
}

// ---------------------------------------------------------------------------------------------
// Parsing.

namespace {

// One element whose start tag is open: its record, the offset and length of its name in the text,
// and its bucket key in byKey.
struct OpenElement {
    int iRecord;
    int nNameStart;
    int nNameLength;
    std::string_view key;
};

// The part of a name that every matching end tag name shares: up to its first "=", "[" or "]".
std::string_view NameKey(const char* pName, int nLength)
{
    // Example: "row[2]" gives the key "row".
    int i = 0;
    while (i < nLength && pName[i] != '=' && pName[i] != '[' && pName[i] != ']')
        ++i;
    return std::string_view(pName, static_cast<std::size_t>(i));
}

}  // namespace

// Reads nodes from nOffset and links a record for each accepted start tag under the innermost open
// element. It returns the first record made, which is always a child of iParent because nothing is
// open before it. Only the first problem reaches m_strResult.
int CKoXMLDocument::ParseElements(const char* p, int n, int iParent, int nOffset)
{
    m_strResult.Empty();
    auto note = [this](const CString& strMessage) {
        if (m_strResult.IsEmpty())
            m_strResult = strMessage;
    };
    const int nBase = Level(Rec(iParent));
    std::vector<OpenElement> open;
    open.reserve(6);
    // Open elements by name key, innermost last, so an end tag finds its match without walking
    // the whole stack.
    std::unordered_map<std::string_view, std::vector<int>> byKey;
    int iCurrent = iParent;
    int iFirst = 0;

    // The parse's parent becomes ill-formed, and the problem is charged to the element whose
    // content holds it.
    auto markBad = [&](int iWhere) {
        Rec(iParent).nFlags |= kXmlIllFormed;
        Rec(iWhere).nFlags |= kXmlBadMarkup;
    };
    // Removes the innermost open element from both open and its bucket.
    auto pop = [&]() {
        std::vector<int>& bucket = byKey[open.back().key];
        bucket.pop_back();
        open.pop_back();
        iCurrent = open.empty() ? iParent : open.back().iRecord;
    };
    // Closes the open elements above index nKeep as unended, innermost first: each one's
    // children follow it as siblings, so in the end every child of them belongs to the element
    // at nKeep (or to the parse's parent). Each child is moved once.
    auto closeUnended = [&](std::size_t nKeep, const CString* pEndName, int nEndOffset) {
        const int iTarget = nKeep == 0 ? iParent : open[nKeep - 1].iRecord;
        for (std::size_t k = open.size(); k-- > nKeep;) {
            const OpenElement& e = open[k];
            Record& r = Rec(e.iRecord);
            // An unended element shrinks to its start tag. Its bad-markup flag moves to its
            // parent, because the bad markup now lies outside the element.
            Rec(iParent).nFlags |= kXmlIllFormed;
            r.nFlags |= kXmlUnended;
            SetEndTagLength(r, 0);
            r.nLength = static_cast<std::uint32_t>(StartTagLength(r));
            if (r.nFlags & kXmlBadMarkup) {
                r.nFlags &= ~kXmlBadMarkup;
                Rec(r.iParent).nFlags |= kXmlBadMarkup;
            }
            CString strMessage;
            const CString strName(p + e.nNameStart, e.nNameLength);
            if (pEndName)
                strMessage.Format("End tag '%s' at offset %d does not match start tag '%s' at offset %d",
                                  pEndName->GetString(), nEndOffset, strName.GetString(), static_cast<int>(r.nStart));
            else
                strMessage.Format("Element '%s' at offset %d not ended", strName.GetString(), static_cast<int>(r.nStart));
            note(strMessage);
        }
        // Innermost first: each element's children follow it; it is the last child of its parent.
        for (std::size_t k = open.size(); k-- > nKeep;) {
            Record& r = Rec(open[k].iRecord);
            const int iChild = r.iFirstChild;
            if (!iChild)
                continue;
            // A sibling chain ends with iNext 0, and the first child's iPrev points to the last
            // child, which makes appending constant-time.
            const int iLastChild = Rec(iChild).iPrev;
            // The closed element is the last child of its parent, so its children become the tail
            // of that list. Example: in <a><b><c/></a>, b is unended and c follows b under a.
            Rec(Rec(r.iParent).iFirstChild).iPrev = iLastChild;
            Rec(iChild).nFlags &= ~kXmlFirstChild;
            Rec(iChild).iPrev = open[k].iRecord;
            r.iNext = iChild;
            r.iFirstChild = 0;
        }
        // Everything that now follows the outermost closed element belongs to the target.
        if (open.size() > nKeep) {
            // Everything after the outermost closed element is moved to the target, covering the
            // children moved up by each level.
            for (int x = Rec(open[nKeep].iRecord).iNext; x; x = Rec(x).iNext)
                Rec(x).iParent = iTarget;
        }
        while (open.size() > nKeep)
            pop();
    };

    int nPos = nOffset;
    for (;;) {
        // Only types 1 (start tag), 0 (end tag), -1 (tokenizer problem) and -2 (end of text) are
        // acted on; other nodes are stepped over.
        Node node = ParseXmlNode(p, n, nPos);
        if (node.nType == 1) {
            const int nLevel = nBase + static_cast<int>(open.size());
            // The oversized or too-deep tag gets no record; its text stays inside the current
            // element.
            if (node.nLength >= kXmlMaxStartTag || nLevel > kXmlMaxLevel) {
                markBad(iCurrent);
                CString strMessage;
                strMessage.Format(node.nLength >= kXmlMaxStartTag ? "Element tag at offset %d too long"
                                                                : "Element at offset %d nested too deep",
                                  node.nStart);
                note(strMessage);
            } else {
                const int i = GetFreeRecord();
                Record& r = Rec(i);
                r.nStart = static_cast<std::uint32_t>(node.nStart);
                r.nTagLengths = 0;
                SetStartTagLength(r, node.nLength);
                // Setting nFlags to the level clears any flags left from an earlier use of the
                // record.
                r.nFlags = static_cast<std::uint32_t>(nLevel);
                r.iParent = iCurrent;
                r.iFirstChild = 0;
                r.iNext = 0;
                Record& parent = Rec(iCurrent);
                // Appends the record as the last child. Example: with children A,B and A.iPrev =
                // B, adding C sets B.iNext = C, C.iPrev = B and A.iPrev = C.
                if (!parent.iFirstChild) {
                    parent.iFirstChild = i;
                    r.nFlags |= kXmlFirstChild;
                    r.iPrev = i;
                } else {
                    Record& first = Rec(parent.iFirstChild);
                    Rec(first.iPrev).iNext = i;
                    r.iPrev = first.iPrev;
                    first.iPrev = i;
                }
                if (!iFirst)
                    iFirst = i;
                // Until an end tag is matched, the length is the start tag alone, which is final
                // for an empty element such as <x/>.
                r.nLength = static_cast<std::uint32_t>(node.nLength);
                // Empty elements are never opened, so they get no bucket entry.
                if (!node.bEmpty) {
                    const std::string_view key = NameKey(p + node.nNameStart, node.nNameLength);
                    byKey[key].push_back(static_cast<int>(open.size()));
                    open.push_back({i, node.nNameStart, node.nNameLength, key});
                    iCurrent = i;
                }
            }
        } else if (node.nType == 0) {
            const char* pName = p + node.nNameStart;
            int nMatch = -1;
            auto it = byKey.find(NameKey(pName, node.nNameLength));
            if (it != byKey.end()) {
                // The bucket is searched innermost first, and XmlTokenMatchesName decides the
                // exact match among elements that share the key.
                for (auto k = it->second.rbegin(); k != it->second.rend(); ++k) {
                    const OpenElement& e = open[static_cast<std::size_t>(*k)];
                    if (XmlTokenMatchesName(pName, node.nNameLength, p + e.nNameStart, e.nNameLength)) {
                        nMatch = *k;
                        break;
                    }
                }
            }
            const CString strEndName(pName, node.nNameLength);
            // An unmatched or overlong end tag is skipped and charged to the current element.
            if (nMatch < 0 || node.nLength >= kXmlMaxEndTag) {
                markBad(iCurrent);
                CString strMessage;
                if (nMatch < 0)
                    strMessage.Format("No start tag for end tag '%s' at offset %d", strEndName.GetString(), node.nStart);
                else
                    strMessage.Format("End tag '%s' at offset %d too long", strEndName.GetString(), node.nStart);
                note(strMessage);
            } else {
                // Everything opened inside the match is closed as unended, which leaves the match
                // innermost for pop.
                closeUnended(static_cast<std::size_t>(nMatch) + 1, &strEndName, node.nStart + 1);
                Record& r = Rec(open.back().iRecord);
                // Example: a start at 10 and an end tag at 30 of length 6 give a length of 26.
                r.nLength = static_cast<std::uint32_t>(node.nStart + node.nLength) - r.nStart;
                SetEndTagLength(r, node.nLength);
                pop();
            }
        } else if (node.nType == -1) {
            markBad(iCurrent);
            note(node.strMessage);
        } else if (node.nType == -2) {
            // At the end of the text, every element still open is closed as unended.
            closeUnended(0, nullptr, 0);
            break;
        }
        // The scan moves past every node, including rejected ones.
        nPos = node.nStart + node.nLength;
    }
    return iFirst;
}

bool CKoXMLDocument::ParseDocument()
{
    // ParseElements empties m_strResult, so an earlier result is kept here and joined in front of
    // the new one with ", ".
    const CString strKept = m_strResult;
    SetPos(0, 0, 0);
    // Saved positions refer to record indices that are about to be rebuilt.
    m_pSavedPositions.reset();
    // Index 0 is kept for the document record.
    m_iNextUnused = 1;
    // Text over kXmlMaxText is dropped and then reported as an empty document.
    if (m_text.size() > static_cast<std::size_t>(kXmlMaxText))
        m_text.clear();
    const int nLength = static_cast<int>(m_text.size());
    FreeElementSegments();
    // The estimate is one record per 64 bytes plus 8, e.g. 6400 bytes give 108.
    AllocElementRecords(nLength / 64 + 8);
    // The old free list pointed into the freed segments.
    m_iFreeHead = 0;
    Record& doc = Rec(0);
    // The document record starts zeroed: level 0, no flags and no children.
    doc = Record{};
    CString strNew;
    if (m_text.empty()) {
        strNew = "Empty document";
    } else {
        const int iFirst = ParseElements(m_text.data(), nLength, 0, 0);
        strNew = m_strResult;
        // The document record spans the whole text.
        Rec(0).nLength = static_cast<std::uint32_t>(nLength);
        if (!iFirst) {
            strNew = "No root element";
        } else {
            Rec(0).iFirstChild = iFirst;
            // A sibling of the root is still linked; IsWellFormed then reports false through the
            // iNext check.
            if (Rec(iFirst).iNext)
                strNew = "Root element has sibling";
        }
    }
    // The cursor is moved back to the document, before the root.
    SetPos(0, 0, 0);
    if (strKept.IsEmpty())
        m_strResult = strNew;
    else
        m_strResult = strNew.IsEmpty() ? strKept : strKept + ", " + strNew;
    return IsWellFormed();
}

void CKoXMLDocument::SetPos(int iParent, int iCurrent, int iChild)
{
    m_iParent = iParent;
    m_iCurrent = iCurrent;
    m_iChild = iChild;
    m_nNodeType = iCurrent ? nodeElement : 0;
    m_nNodeOffset = 0;
    m_nNodeLength = 0;
}

void CKoXMLDocument::SetDocFromText(const char* pszText)
{
    m_text = pszText ? pszText : "";
    m_strResult.Empty();
    ParseDocument();
}

bool CKoXMLDocument::SetDoc(const CString& strText)
{
    // The explicit length keeps any embedded zero bytes.
    m_text.assign(strText.GetString(), static_cast<std::size_t>(strText.GetLength()));
    m_strResult.Empty();
    return ParseDocument();
}

CString CKoXMLDocument::GetDoc() const
{
    return CString(m_text.data(), static_cast<int>(m_text.size()));
}

bool CKoXMLDocument::IsWellFormed() const
{
    // With no record table there is no record 0 to read.
    if (!m_nCapacity)
        return false;
    const Record& doc = Rec(0);
    return !(doc.nFlags & kXmlIllFormed) && doc.iFirstChild && !Rec(doc.iFirstChild).iNext;
}

// ---------------------------------------------------------------------------------------------
// Escapes.

CString CKoXMLDocument::EscapeText(const char* pszText, bool bQuotes)
{
    // <, & and > are always escaped, and quotes only with bQuotes. Example: a<"b" without bQuotes
    // gives a&lt;"b".
    std::string out;
    for (const char* p = pszText ? pszText : ""; *p; ++p) {
        switch (*p) {
        case '<': out += "&lt;"; break;
        case '&': out += "&amp;"; break;
        case '>': out += "&gt;"; break;
        case '\'': out += bQuotes ? "&apos;" : "'"; break;
        case '"': out += bQuotes ? "&quot;" : "\""; break;
        default: out += *p; break;
        }
    }
    return CString(out.data(), static_cast<int>(out.size()));
}

namespace {

// "&#" digits ";" or "&#x" hex digits ";" at p (p[0] == '&'); the ";" at most 7 characters
// after the "#". Returns the characters consumed, 0 when it is no character reference that
// converts.
int DecodeCharReference(const char* p, int n, char& chOut)
{
    // "&#9;" is the shortest reference, with 4 characters.
    if (n < 4 || p[1] != '#')
        return 0;
    const bool bHex = p[2] == 'x';
    int i = bHex ? 3 : 2;
    std::uint32_t nValue = 0;
    const int nFirstDigit = i;
    for (; i < n && p[i] != ';'; ++i) {
        // Digits must end by index 8: at most 7 decimal digits or 6 hex digits, so nValue cannot
        // overflow.
        if (i >= 9)
            return 0;
        const char ch = p[i];
        int nDigit;
        if (ch >= '0' && ch <= '9')
            nDigit = ch - '0';
        else if (bHex && ch >= 'a' && ch <= 'f')
            nDigit = ch - 'a' + 10;
        else if (bHex && ch >= 'A' && ch <= 'F')
            nDigit = ch - 'A' + 10;
        else
            return 0;
        nValue = nValue * (bHex ? 16 : 10) + static_cast<std::uint32_t>(nDigit);
    }
    // A ";" and at least one digit are both required, so "&#;" and "&#x;" fail.
    if (i >= n || p[i] != ';' || i == nFirstDigit)
        return 0;
    // Zero, values above one UTF-16 unit and surrogates are refused.
    if (nValue == 0 || nValue > 0xFFFF || (nValue >= 0xD800 && nValue <= 0xDFFF))
        return 0;
    const std::uint16_t unit = static_cast<std::uint16_t>(nValue);
    const CString strChar = Utf16ToAnsi(&unit, 1);
    // The result must be a single byte. A "?" is taken as no mapping unless the value itself was
    // "?".
    if (strChar.GetLength() != 1 || (strChar[0] == '?' && nValue != '?'))
        return 0;
    chOut = strChar[0];
    // The count includes the ";". Example: "&#x41;" returns 6 with 'A'.
    return i + 1;
}

}  // namespace

CString CKoXMLDocument::UnescapeText(const char* p, int n)
{
    static const struct {
        const char* pszName;
        char ch;
    } kEntities[] = {{"&lt;", '<'}, {"&amp;", '&'}, {"&gt;", '>'}, {"&apos;", '\''}, {"&quot;", '"'}};
    std::string out;
    out.reserve(static_cast<std::size_t>(n > 0 ? n : 0));
    for (int i = 0; i < n; ++i) {
        if (p[i] != '&') {
            out += p[i];
            continue;
        }
        char ch = 0;
        // A character reference is tried first; the named entities are checked only when it fails.
        int nUsed = DecodeCharReference(p + i, n - i, ch);
        for (const auto& e : kEntities) {
            const int nLen = static_cast<int>(std::strlen(e.pszName));
            if (!nUsed && n - i >= nLen && std::memcmp(p + i, e.pszName, static_cast<std::size_t>(nLen)) == 0) {
                nUsed = nLen;
                ch = e.ch;
            }
        }
        // An "&" that starts nothing known is copied as it is, e.g. "a & b" stays unchanged.
        if (!nUsed) {
            out += '&';
            continue;
        }
        out += ch;
        // The minus one makes up for the loop's own increment.
        i += nUsed - 1;
    }
    return CString(out.data(), static_cast<int>(out.size()));
}
