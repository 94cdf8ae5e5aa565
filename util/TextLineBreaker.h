// A text broken into lines the way the system's text drawing breaks it with tabs expanded and no
// prefix characters, wrapped at words or broken only at its line ends, in time linear in the text:
// the characters' widths come from a table that is measured once per font.
//
// The rules, line by line: a line ends at CR, LF, CR LF or LF CR and at the text's end (a line
// end at the very end opens no further line; an empty text has no line). Tabs move to the next
// stop (every tab width from the line's start) and cut the line into segments. When wrapping, a
// segment that does not fit the width left to it breaks at its last break opportunity up to the
// first character that does not fit (LineBreakClass.h, counted from the segment's start): the
// line keeps what lies before it (a centred or right-aligned line without the one space it broke
// at) and the next line starts after it, one space after it skipped. Without such an opportunity
// the line keeps the segment up to the first space from that character on, however wide, and the
// next line starts after that space. A segment that starts beyond the width is never broken.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "util/LineBreakClass.h"

// What a font's characters measure and how lines break around them: a table of the single bytes
// and, for code pages of double-byte characters, which bytes lead a pair and the pairs measured so
// far (a pair not measured counts as a zero-width ideograph). Also the font's tab stops and the
// height of its lines.
class CTextCharTable {
public:
    struct Char {
        int nWidth = 0;
        LineBreakClass nClass = LineBreakClass::Alphabetic;
    };

    CTextCharTable();
    ~CTextCharTable();
    CTextCharTable(const CTextCharTable&) = delete;
    CTextCharTable& operator=(const CTextCharTable&) = delete;

    void SetByte(unsigned char nByte, const Char& c) { m_bytes[nByte] = c; }
    void SetLeadByte(unsigned char nByte) { m_bLead[nByte] = true; }
    bool HasLeadBytes() const;
    void SetPair(unsigned char nLead, unsigned char nTrail, const Char& c);
    bool HasPair(unsigned char nLead, unsigned char nTrail) const;
    // The distance of the tab stops; at least 1.
    void SetTabWidth(int nWidth) { m_nTabWidth = nWidth > 0 ? nWidth : 1; }
    int GetTabWidth() const { return m_nTabWidth; }
    void SetLineHeight(int nHeight) { m_nLineHeight = nHeight; }
    int GetLineHeight() const { return m_nLineHeight; }

    // The character at p (p before pEnd): its measures; returns its length in bytes, 2 for a lead
    // byte followed by another byte, else 1.
    int Next(const char* p, const char* pEnd, Char& c) const
    {
        const auto nByte = static_cast<unsigned char>(*p);
        if (!m_bLead[nByte] || pEnd - p < 2) {
            c = m_bytes[nByte];
            return 1;
        }
        c = Pair(nByte, static_cast<unsigned char>(p[1]));
        return 2;
    }

private:
    Char Pair(unsigned char nLead, unsigned char nTrail) const;

    std::array<Char, 256> m_bytes{};
    std::array<bool, 256> m_bLead{};
    int m_nTabWidth = 1;
    int m_nLineHeight = 0;
    // The pairs by lead and trail byte, made at the first one; a negative width: not measured.
    std::unique_ptr<Char[]> m_pPairs;
};

// One laid-out line: the bytes it draws (tabs included, its line end not) and its width.
struct TextLine {
    int nStart = 0;
    int nLength = 0;
    int nWidth = 0;
};

struct TextLineFormat {
    int nWidth = 0;                // the width wrapped lines fit in
    bool bWordBreak = false;       // wrap at words; else lines end only at line ends
    bool bTrimBreakSpace = false;  // centred and right-aligned lines leave out the space they broke at

    bool operator==(const TextLineFormat&) const = default;
};

// The laid-out text: its lines when they were asked for, their number and the widest one's width.
// Widths beyond kMaxTextLineWidth are counted as that.
struct TextLineLayout {
    std::vector<TextLine> lines;
    int nLineCount = 0;
    int nWidth = 0;
};
inline constexpr int kMaxTextLineWidth = 1 << 30;

// Lays the text out (its bytes, zero bytes included); with bKeepLines the lines are kept in the
// layout, else only counted and measured.
TextLineLayout BreakTextLines(const char* pText, int nLength, const CTextCharTable& chars, const TextLineFormat& format,
                              bool bKeepLines);
