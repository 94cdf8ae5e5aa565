// The XML tokenizer: one node (text, white space, tag, comment, CDATA section, processing
// instruction, document type, or an error with its message) from a given offset of a text.
#include <cstring>

#include "util/KoXMLDocument.h"
#include "util/KoXMLText.h"

namespace {

// Digits, "-" and "." cannot start a name, so "<1a>" falls to the error branch; every byte from
// 0x7B up counts, which admits all non-ASCII bytes.
bool IsNameStart(unsigned char ch)
{
    return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || ch == '_' || ch == ':' || ch >= 0x7B;
}

bool IsNameEnd(char ch)
{
    return XmlIsSpace(ch) || ch == '/' || ch == '>';
}

// Finds the ">" that completes a delimiter of nDelim characters ending in pszTail (the
// characters before the ">"), searching from nFrom; the ">" must lie more than nDelim
// characters past the node's start. Returns the index after the ">" or -1.
int FindDelimiter(const char* p, int n, int nNodeStart, int nFrom, const char* pszTail)
{
    // The length guard keeps the opener from closing itself: for "?" in "<?>", the ">" at 2 is
    // skipped because 2 - 0 <= 1 + 1.
    const int nTail = static_cast<int>(std::strlen(pszTail));
    for (int i = nFrom; i < n; ++i) {
        if (p[i] != '>' || i - nNodeStart <= nTail + 1)
            continue;
        if (std::memcmp(p + i - nTail, pszTail, static_cast<std::size_t>(nTail)) == 0)
            return i + 1;
    }
    return -1;
}

// Scans a tag from nFrom with the quote rules of start tags: a quote right after an "=" (blanks
// between allowed) opens a value that only the same quote closes. Stops at the ">" outside a
// value (returns the index after it), or, when bStopAtOpen, before a "<" outside a value.
// Returns -1 at the end of the text.
int ScanTag(const char* p, int n, int nFrom, bool bStopAtOpen)
{
    // bArmed means an "=" was seen and only blanks have followed since; chQuote is the open quote,
    // and inside a value it hides ">" and "<".
    bool bArmed = false;
    char chQuote = 0;
    for (int i = nFrom; i < n; ++i) {
        const char ch = p[i];
        if (chQuote) {
            if (ch == chQuote)
                chQuote = 0;
            continue;
        }
        if (bArmed) {
            if (ch == '"' || ch == '\'') {
                chQuote = ch;
                bArmed = false;
                continue;
            }
            // Any other character disarms, so a quote in the middle of an unquoted value is plain
            // text.
            if (!XmlIsSpace(ch))
                bArmed = false;
        }
        if (ch == '=') {
            // "==" does not arm, so a quote after a doubled "=" is not a value.
            bArmed = !(i > nFrom && p[i - 1] == '=');
            continue;
        }
        if (ch == '>')
            return i + 1;
        // The result is encoded as -2 - i so it never equals -1; a "<" at 10 gives -12, and -2 -
        // (-12) decodes it back to 10.
        if (ch == '<' && bStopAtOpen)
            return -2 - i;
    }
    return -1;
}

// The document type: skips everything but "<" and ">" outside quoted runs. Returns the index
// after its ">", -1 at the end of the text, or -2 - i for a "<![" found at i.
int ScanDocType(const char* p, int n, int nFrom)
{
    // A quote opens a run only when none is open and closes only the same kind, so "'" inside
    // "..." is kept as text.
    char chQuote = 0;
    for (int i = nFrom; i < n; ++i) {
        const char ch = p[i];
        if (ch == '"' || ch == '\'') {
            if (!chQuote)
                chQuote = ch;
            else if (chQuote == ch)
                chQuote = 0;
            continue;
        }
        if (chQuote)
            continue;
        if (ch == '>')
            return i + 1;
        // A "<" that is not followed by "!" is skipped like any other character.
        if (ch != '<' || i + 1 >= n || p[i + 1] != '!')
            continue;
        if (i + 2 < n && p[i + 2] == '[')
            return -2 - i;
        // A comment inside the document type is skipped whole, searching for "-->" from after
        // "<!--".
        if (i + 3 < n && p[i + 2] == '-' && p[i + 3] == '-') {
            const int nEnd = FindDelimiter(p, n, i, i + 4, "--");
            if (nEnd < 0)
                return -1;
            i = nEnd - 1;
        } else if (i + 2 < n && (p[i + 2] == 'E' || p[i + 2] == 'A' || p[i + 2] == 'N')) {
            char chInner = 0;
            int j = i + 3;
            for (; j < n; ++j) {
                if (chInner) {
                    if (p[j] == chInner)
                        chInner = 0;
                } else if (p[j] == '"' || p[j] == '\'') {
                    chInner = p[j];
                } else if (p[j] == '>') {
                    break;
                }
            }
            if (j >= n)
                return -1;
            i = j;
        }
    }
    return -1;
}

// The length is not set here; callers follow with FinishErrorNode or set it themselves.
void SetError(CKoXMLDocument::Node& node, const char* pszWord)
{
    node.nType = -1;
    node.strMessage.Format("Incorrect %s at offset %d", pszWord, node.nStart);
}

void SetUnterminated(CKoXMLDocument::Node& node, int nTextLength, const char* pszWhat)
{
    node.nType = -1;
    // An unterminated node runs to the end of the text.
    node.nLength = nTextLength - node.nStart;
    node.strMessage.Format("%s at offset %d unterminated", pszWhat, node.nStart);
}

// An erroneous tag runs to its ">" or stops before the next "<".
void FinishErrorNode(CKoXMLDocument::Node& node, const char* p, int n)
{
    // Scanning starts after "<". A ">" is included in the node, while a "<" stops before itself:
    // in "<1a <b>" the node is "<1a " with length 4.
    const int nEnd = ScanTag(p, n, node.nStart + 1, true);
    if (nEnd == -1)
        SetUnterminated(node, n, "tag");
    else
        node.nLength = (nEnd >= 0 ? nEnd : -2 - nEnd) - node.nStart;
}

// The node of a text or white-space run starting at nOffset.
void ParseTextNode(CKoXMLDocument::Node& node, const char* p, int n, int nOffset)
{
    int i = nOffset;
    while (i < n && XmlIsSpace(p[i]))
        ++i;
    // A run of blanks counts as white space only when it is followed by "<" or ends the text.
    if (i > nOffset && (i == n || p[i] == '<')) {
        node.nType = CKoXMLDocument::nodeWhitespace;
        node.nLength = i - nOffset;
        return;
    }
    node.nType = CKoXMLDocument::nodeText;
    // The loop starts after the blanks, or one past nOffset, so at least one character is taken. A
    // stray ">" ends the text and is included: "ab>cd<" gives a text node of 3.
    for (i = i > nOffset ? i : nOffset + 1; i < n && p[i] != '<'; ++i) {
        if (p[i] == '>') {
            ++i;
            break;
        }
    }
    node.nLength = i - nOffset;
}

void ParseStartTag(CKoXMLDocument::Node& node, const char* p, int n)
{
    const int nStart = node.nStart;
    // Type 1 is a start tag; end tags use 0.
    node.nType = 1;
    node.nNameStart = nStart + 1;
    int i = nStart + 1;
    while (i < n && !IsNameEnd(p[i]))
        ++i;
    node.nNameLength = i - node.nNameStart;
    // "<" does not stop this scan, so the only failure is the end of the text.
    const int nEnd = ScanTag(p, n, i, false);
    if (nEnd < 0) {
        SetUnterminated(node, n, "Element tag");
        return;
    }
    node.nLength = nEnd - nStart;
    const int nSlash = nEnd - 2;
    // "/>" marks an empty element only when "/" follows the name, a blank or a quote. "<br/>" is
    // empty, since slash 3 == 1 + 2, while in "<a href=x/>" the slash belongs to the unquoted
    // value.
    if (nSlash > nStart && p[nSlash] == '/') {
        const char chBefore = p[nSlash - 1];
        node.bEmpty = nSlash == node.nNameStart + node.nNameLength || XmlIsSpace(chBefore) || chBefore == '"' ||
                      chBefore == '\'';
    }
}

void ParseBangNode(CKoXMLDocument::Node& node, const char* p, int n)
{
    const int nStart = node.nStart;
    if (nStart + 2 >= n) {
        SetUnterminated(node, n, "tag");
        return;
    }
    const char ch = p[nStart + 2];
    if (ch == '-') {
        if (nStart + 3 >= n) {
            SetUnterminated(node, n, "Comment");
            return;
        }
        if (p[nStart + 3] != '-') {
            SetError(node, "comment tag");
            FinishErrorNode(node, p, n);
            return;
        }
        node.nType = CKoXMLDocument::nodeComment;
        // The search from nStart + 2 finds the first "-->" after "<!".
        const int nEnd = FindDelimiter(p, n, nStart, nStart + 2, "--");
        if (nEnd < 0)
            SetUnterminated(node, n, "Comment");
        else
            node.nLength = nEnd - nStart;
    } else if (ch == '[') {
        if (nStart + 3 >= n) {
            SetUnterminated(node, n, "tag");
            return;
        }
        // Only the "C" after "<![" is checked before the node is taken as a CDATA section.
        if (p[nStart + 3] != 'C') {
            SetError(node, "tag");
            FinishErrorNode(node, p, n);
            return;
        }
        node.nType = CKoXMLDocument::nodeCData;
        const int nEnd = FindDelimiter(p, n, nStart, nStart + 3, "]]");
        if (nEnd < 0)
            SetUnterminated(node, n, "CDATA Section");
        else
            node.nLength = nEnd - nStart;
    } else if (ch == 'D') {
        node.nType = CKoXMLDocument::nodeDocType;
        // Scanning starts after "<!D".
        const int nEnd = ScanDocType(p, n, nStart + 3);
        if (nEnd == -1) {
            SetUnterminated(node, n, "Doctype");
        } else if (nEnd < -1) {
            SetError(node, "! tag");
            // On "<![" inside the document type, the error node runs from the "<" at -2 - nEnd:
            // scanning from after it, the node ends at the next ">" or before the next "<".
            const int nAfter = ScanTag(p, n, -2 - nEnd + 1, true);
            if (nAfter == -1)
                SetUnterminated(node, n, "Doctype");
            else
                node.nLength = (nAfter >= 0 ? nAfter : -2 - nAfter) - nStart;
        } else {
            node.nLength = nEnd - nStart;
        }
    } else if (ch == 'E' || ch == 'A' || ch == 'N') {
        node.nType = CKoXMLDocument::nodeDocType;
        // A top-level declaration runs to its first ">", with quotes ignored.
        const void* pEnd = std::memchr(p + nStart + 3, '>', static_cast<std::size_t>(n - nStart - 3));
        if (!pEnd)
            SetUnterminated(node, n, "tag");
        else
            node.nLength = static_cast<int>(static_cast<const char*>(pEnd) - p) + 1 - nStart;
    } else {
        SetError(node, "! tag");
        FinishErrorNode(node, p, n);
    }
}

}  // namespace

// Types: -2 means the end of the text and -1 an error with a message; 0 is an end tag and 1 a
// start tag; the others are named constants. nStart is always nOffset.
CKoXMLDocument::Node ParseXmlNode(const char* p, int n, int nOffset)
{
    CKoXMLDocument::Node node;
    node.nStart = nOffset;
    if (nOffset >= n) {
        node.nType = -2;
        return node;
    }
    if (p[nOffset] != '<') {
        ParseTextNode(node, p, n, nOffset);
        return node;
    }
    if (nOffset + 1 >= n) {
        SetUnterminated(node, n, "tag");
        return node;
    }
    const char ch = p[nOffset + 1];
    if (ch == '/') {
        node.nType = 0;
        node.nNameStart = nOffset + 2;
        int i = nOffset + 2;
        while (i < n && !IsNameEnd(p[i]))
            ++i;
        node.nNameLength = i - node.nNameStart;
        // An end tag runs to the first ">" after its name, whatever lies between.
        const void* pEnd = std::memchr(p + i, '>', static_cast<std::size_t>(n - i));
        if (!pEnd)
            SetUnterminated(node, n, "Element end tag");
        else
            node.nLength = static_cast<int>(static_cast<const char*>(pEnd) - p) + 1 - nOffset;
    } else if (IsNameStart(static_cast<unsigned char>(ch))) {
        ParseStartTag(node, p, n);
    } else if (ch == '?') {
        node.nType = CKoXMLDocument::nodeProcessingInstruction;
        node.nNameStart = nOffset + 2;
        int i = nOffset + 2;
        // The name also stops at "?", so "<?xml?>" has the name "xml".
        while (i < n && !IsNameEnd(p[i]) && p[i] != '?')
            ++i;
        node.nNameLength = i - node.nNameStart;
        // The closing "?>" must come after "<?", since the search starts at nOffset + 2.
        const int nEnd = FindDelimiter(p, n, nOffset, nOffset + 2, "?");
        if (nEnd < 0)
            SetUnterminated(node, n, "Processing instruction");
        else
            node.nLength = nEnd - nOffset;
    } else if (ch == '!') {
        ParseBangNode(node, p, n);
    } else {
        SetError(node, "tag name character");
        FinishErrorNode(node, p, n);
    }
    return node;
}
