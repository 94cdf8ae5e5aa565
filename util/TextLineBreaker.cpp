#include "util/TextLineBreaker.h"

#include <algorithm>

namespace {

constexpr char kTab = '\t';
constexpr char kCR = '\r';
constexpr char kLF = '\n';
constexpr char kSpace = ' ';

bool IsLineEnd(char ch) { return ch == kCR || ch == kLF; }
bool IsSegmentEnd(char ch) { return ch == kTab || IsLineEnd(ch); }

int Saturated(long long nWidth) { return static_cast<int>(std::clamp<long long>(nWidth, 0, kMaxTextLineWidth)); }

class CLineBreaker {
public:
    CLineBreaker(const char* pText, int nLength, const CTextCharTable& chars, const TextLineFormat& format)
        : m_pText(pText), m_nLength(nLength), m_chars(chars), m_format(format)
    {
    }

    // The line that starts at nPos; nPos moves to the start of the next one (the length at the end).
    TextLine NextLine(int& nPos) const
    {
        const int nTab = m_chars.GetTabWidth();
        long long nLineWidth = 0;
        int i = nPos;
        for (;;) {
            if (i < m_nLength && m_pText[i] == kTab) {
                nLineWidth = (nLineWidth / nTab + 1) * nTab;
                for (++i; i < m_nLength && m_pText[i] == kTab; ++i)
                    nLineWidth += nTab;
            }
            const Segment segment = MeasureSegment(i, m_format.nWidth - nLineWidth);
            nLineWidth += segment.nWidth;
            if (segment.nNext >= 0) {
                const TextLine line{nPos, segment.nEnd - nPos, Saturated(nLineWidth)};
                nPos = segment.nNext;
                return line;
            }
            i = segment.nEnd;
            if (i < m_nLength && m_pText[i] == kTab)
                continue;
            const TextLine line{nPos, i - nPos, Saturated(nLineWidth)};
            if (i < m_nLength) {
                ++i;  // the line end, and the other half of a CR LF or LF CR pair
                if (i < m_nLength && IsLineEnd(m_pText[i]) && m_pText[i] != m_pText[i - 1])
                    ++i;
            }
            nPos = i;
            return line;
        }
    }

private:
    // A segment as far as the line keeps it: where the kept part ends, its width, and where the
    // next line starts when the segment broke the line (else -1).
    struct Segment {
        int nEnd;
        long long nWidth;
        int nNext;
    };

    // The segment from nStart (to the next tab, line end or the text's end) in the width left.
    Segment MeasureSegment(int nStart, long long nRoom) const
    {
        const bool bWrap = m_format.bWordBreak && nRoom >= 0;
        const char* const pEnd = m_pText + m_nLength;
        LineBreakContext context;
        long long nWidth = 0;
        int nBreak = -1;  // the last break opportunity so far: the line may end before this byte
        long long nWidthAtBreak = 0;
        int i = nStart;
        while (i < m_nLength && !IsSegmentEnd(m_pText[i])) {
            CTextCharTable::Char c;
            const int nBytes = m_chars.Next(m_pText + i, pEnd, c);
            if (bWrap) {
                if (IsLineBreakAllowed(context, c.nClass)) {
                    nBreak = i;
                    nWidthAtBreak = nWidth;
                }
                if (nWidth + c.nWidth > nRoom)
                    return nBreak > nStart ? BreakAt(nBreak, nWidthAtBreak) : KeepFirstWord(i, nWidth);
                context = AfterCharacter(context, c.nClass);
            }
            nWidth += c.nWidth;
            i += nBytes;
        }
        return {i, nWidth, -1};
    }

    // The line breaks before the byte: a centred or right-aligned line leaves out a space before
    // it, and the next line starts after one space at the break.
    Segment BreakAt(int nBreak, long long nWidthAtBreak) const
    {
        int nEnd = nBreak;
        long long nWidth = nWidthAtBreak;
        if (m_format.bTrimBreakSpace && m_pText[nBreak - 1] == kSpace) {
            --nEnd;
            nWidth -= SpaceWidth();
        }
        return {nEnd, nWidth, nEnd < m_nLength && m_pText[nEnd] == kSpace ? nEnd + 1 : nEnd};
    }

    // No opportunity before the character at nOverflow: the line keeps the segment up to the first
    // space from there on, and the next line starts after that space.
    Segment KeepFirstWord(int nOverflow, long long nWidth) const
    {
        const char* const pEnd = m_pText + m_nLength;
        int i = nOverflow;
        while (i < m_nLength && m_pText[i] != kSpace && !IsSegmentEnd(m_pText[i])) {
            CTextCharTable::Char c;
            i += m_chars.Next(m_pText + i, pEnd, c);
            nWidth += c.nWidth;
        }
        return {i, nWidth, i < m_nLength && m_pText[i] == kSpace ? i + 1 : i};
    }

    long long SpaceWidth() const
    {
        CTextCharTable::Char c;
        m_chars.Next(&kSpace, &kSpace + 1, c);
        return c.nWidth;
    }

    const char* m_pText;
    int m_nLength;
    const CTextCharTable& m_chars;
    const TextLineFormat& m_format;
};

}  // namespace

CTextCharTable::CTextCharTable() = default;
CTextCharTable::~CTextCharTable() = default;

namespace {

constexpr size_t kPairCount = 256 * 256;
constexpr CTextCharTable::Char kUnmeasuredPair{-1, LineBreakClass::Ideographic};

size_t PairIndex(unsigned char nLead, unsigned char nTrail) { return static_cast<size_t>(nLead) << 8 | nTrail; }

}  // namespace

bool CTextCharTable::HasLeadBytes() const
{
    return std::find(m_bLead.begin(), m_bLead.end(), true) != m_bLead.end();
}

void CTextCharTable::SetPair(unsigned char nLead, unsigned char nTrail, const Char& c)
{
    if (m_pPairs == nullptr) {
        m_pPairs = std::make_unique<Char[]>(kPairCount);
        std::fill_n(m_pPairs.get(), kPairCount, kUnmeasuredPair);
    }
    m_pPairs[PairIndex(nLead, nTrail)] = Char{std::max(0, c.nWidth), c.nClass};
}

bool CTextCharTable::HasPair(unsigned char nLead, unsigned char nTrail) const
{
    return m_pPairs != nullptr && m_pPairs[PairIndex(nLead, nTrail)].nWidth >= 0;
}

CTextCharTable::Char CTextCharTable::Pair(unsigned char nLead, unsigned char nTrail) const
{
    if (!HasPair(nLead, nTrail))
        return Char{0, LineBreakClass::Ideographic};
    return m_pPairs[PairIndex(nLead, nTrail)];
}

TextLineLayout BreakTextLines(const char* pText, int nLength, const CTextCharTable& chars, const TextLineFormat& format,
                              bool bKeepLines)
{
    TextLineLayout layout;
    if (pText == nullptr || nLength <= 0)
        return layout;
    const CLineBreaker breaker(pText, nLength, chars, format);
    int nPos = 0;
    while (nPos < nLength) {
        const TextLine line = breaker.NextLine(nPos);
        ++layout.nLineCount;
        layout.nWidth = std::max(layout.nWidth, line.nWidth);
        if (bKeepLines)
            layout.lines.push_back(line);
    }
    return layout;
}
