#include "objects/TextLines_win.h"

#include <algorithm>
#include <vector>

#include "platform/classlib/wintypes.h"

namespace {

// Segments up to this many bytes are drawn whole, as the system draws them, when any of them
// shows. Of a longer one only the characters from the first that reaches the visible part to the
// first beyond it are drawn, each at the advance the layout measured (the system's drawing of a
// whole run places its glyphs a little differently from their measured advances).
constexpr int kWholeSegment = 4096;
// The characters of a long segment go out in pieces of at most this many bytes.
constexpr int kPiece = 4096;

class CLinePainter {
public:
    CLinePainter(HDC hDC, const CTextCharTable& chars, const CRect& visible, UINT nFormat)
        : m_hDC(hDC), m_chars(chars), m_visible(ToRECT(visible)),
          m_nOptions(ETO_CLIPPED | ((nFormat & DT_RTLREADING) != 0 ? ETO_RTLREADING : 0))
    {
        // Glyphs may reach beyond their advance: characters this close to the visible part count.
        const long long nMargin = 2LL * std::max(1, chars.GetLineHeight());
        m_nLeft = visible.left - nMargin;
        m_nRight = visible.right + nMargin;
    }

    // The line's segments from x, one tab stop after another.
    void Draw(const char* pLine, int nLength, long long x, int y) const
    {
        const int nTab = m_chars.GetTabWidth();
        long long xSegment = x;
        int i = 0;
        while (i < nLength) {
            const char* pTab = std::find(pLine + i, pLine + nLength, '\t');
            const int nSegment = static_cast<int>(pTab - (pLine + i));
            const bool bLast = pTab == pLine + nLength;
            const long long nWidth = nSegment <= kWholeSegment ? DrawWhole(pLine + i, nSegment, xSegment, y)
                                                               : DrawLong(pLine + i, nSegment, xSegment, y, !bLast);
            i += nSegment;
            if (!bLast) {
                ++i;
                xSegment += (nWidth / nTab + 1) * nTab;
            }
        }
    }

private:
    // Draws the segment at x when any of it shows; returns its width.
    long long DrawWhole(const char* p, int nLength, long long x, int y) const
    {
        const long long nWidth = Width(p, p + nLength);
        if (nLength > 0 && x <= m_nRight && x + nWidth >= m_nLeft)
            ::ExtTextOutA(m_hDC, static_cast<int>(x), y, m_nOptions, &m_visible, p, static_cast<UINT>(nLength), nullptr);
        return nWidth;
    }

    // Draws what shows of a long segment at x; returns its width, only as far as the visible part
    // when bWholeWidth is false.
    long long DrawLong(const char* p, int nLength, long long x, int y, bool bWholeWidth) const
    {
        const char* const pEnd = p + nLength;
        const char* q = p;
        long long xChar = x;
        CTextCharTable::Char c;
        while (q < pEnd) {
            const int nBytes = m_chars.Next(q, pEnd, c);
            if (xChar + c.nWidth >= m_nLeft)
                break;
            q += nBytes;
            xChar += c.nWidth;
        }
        std::vector<INT> advances;  // one a byte: a pair's width on its lead byte
        const char* pPiece = q;
        long long xPiece = xChar;
        while (q < pEnd && xChar <= m_nRight) {
            const int nBytes = m_chars.Next(q, pEnd, c);
            if (q - pPiece + nBytes > kPiece) {
                Out(xPiece, y, pPiece, advances);
                pPiece = q;
                xPiece = xChar;
            }
            advances.push_back(c.nWidth);
            if (nBytes == 2)
                advances.push_back(0);
            q += nBytes;
            xChar += c.nWidth;
        }
        Out(xPiece, y, pPiece, advances);
        return bWholeWidth ? xChar - x + Width(q, pEnd) : xChar - x;
    }

    void Out(long long x, int y, const char* p, std::vector<INT>& advances) const
    {
        if (!advances.empty())
            ::ExtTextOutA(m_hDC, static_cast<int>(x), y, m_nOptions, &m_visible, p, static_cast<UINT>(advances.size()),
                          advances.data());
        advances.clear();
    }

    long long Width(const char* p, const char* pEnd) const
    {
        long long nWidth = 0;
        CTextCharTable::Char c;
        for (; p < pEnd; p += m_chars.Next(p, pEnd, c))
            nWidth += c.nWidth;
        return nWidth;
    }

    HDC m_hDC;
    const CTextCharTable& m_chars;
    RECT m_visible;
    UINT m_nOptions;
    long long m_nLeft = 0;
    long long m_nRight = 0;
};

}  // namespace

void DrawTextLines(HDC hDC, const CString& text, const TextLineLayout& layout, const CTextCharTable& chars,
                   const CRect& rect, const CRect& clip, UINT nFormat)
{
    const int nLineHeight = chars.GetLineHeight();
    RECT box{};
    if (nLineHeight <= 0 || layout.lines.empty() || ::GetClipBox(hDC, &box) == NULLREGION)
        return;
    CRect visible;
    if (!visible.IntersectRect(rect, clip) || !visible.IntersectRect(visible, FromRECT(box)))
        return;
    // The lines that reach into the visible part, and one more on each side for glyphs that reach
    // beyond their line.
    const long long nCount = static_cast<long long>(layout.lines.size());
    const long long nFirst = std::max(0LL, (static_cast<long long>(visible.top) - rect.top) / nLineHeight - 1);
    const long long nEnd = std::min(nCount, (static_cast<long long>(visible.bottom) - rect.top) / nLineHeight + 2);
    const CLinePainter painter(hDC, chars, visible, nFormat);
    for (long long k = nFirst; k < nEnd; ++k) {
        const TextLine& line = layout.lines[static_cast<size_t>(k)];
        long long x = rect.left;
        if ((nFormat & DT_CENTER) != 0)
            x = (static_cast<long long>(rect.left) + rect.right - line.nWidth) / 2;
        else if ((nFormat & DT_RIGHT) != 0)
            x = static_cast<long long>(rect.right) - line.nWidth;
        const auto y = static_cast<int>(rect.top + k * nLineHeight);
        painter.Draw(text.GetString() + line.nStart, line.nLength, x, y);
    }
}
