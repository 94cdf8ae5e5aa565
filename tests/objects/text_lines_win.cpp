// Laid-out lines against the system's own text drawing: for ordinary texts, fonts, widths and
// alignments, wrapped at words or not, the lines drawn from the layout are the system's pixel for
// pixel and measure as its DT_CALCRECT does; drawn scrolled and clipped, only what shows is drawn,
// and it is what the system draws there.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "objects/ParagraphObject.h"
#include "objects/TextLines_win.h"
#include "tests/support/ProbeSurface_win.h"
#include "util/KoFontMeasure.h"

namespace {

constexpr COLORREF kPaper = RGB(255, 255, 255);
constexpr COLORREF kInk = RGB(0, 0, 120);

const char* const kTexts[] = {
    CKivoraParagraphObject::s_szPlaceholderText,
    "Words that wrap in the box, line after line.\r\nA second paragraph of words.",
    "Tabs\tbetween\twords, and a tab\t\tdouble.\r\n\tAn indented line with more words after it.",
    "Hyphenated well-known words, e-mail addresses and up-to-date notes (in brackets); quotes \"like these\" "
    "and 'these'. Numbers 1,234.56 and -7, 50% or $20! Is it? Yes/no.",
    "Caf\xe9 cr\xe8me br\xfbl\xe9" "e \xe0 la fran\xe7" "aise, na\xefve \xab guillemets \xbb, \x93" "curly\x94 "
    "\x96 dashes \x97 and so on.",
    "A verylongwordthatcannotfitinthebox-not-even-with-hyphens and short words.\n\nTwo blank\r\rlines and   "
    "three   spaces.",
    "   Leading spaces, trailing spaces   \r\nand a last line without a line end",
};

struct FontCase {
    const char* pszFace;
    int nHeight;
    int nWeight;
    BYTE bItalic;
    DWORD nQuality;
};
const FontCase kFonts[] = {
    {"Arial", -13, 400, 0, ANTIALIASED_QUALITY},
    {"Times New Roman", -16, 700, 0, NONANTIALIASED_QUALITY},
    {"Courier New", -11, 400, 1, NONANTIALIASED_QUALITY},
};

// A surface with the font selected, ink on paper, transparent text background.
class CTextSurface : public CProbeSurface {
public:
    explicit CTextSurface(const FontCase& font)
        : CProbeSurface(400, 300, kPaper),
          m_hFont(::CreateFontA(font.nHeight, 0, 0, 0, font.nWeight, font.bItalic, 0, 0, ANSI_CHARSET,
                                OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, font.nQuality, 0, font.pszFace)),
          m_hOld(::SelectObject(Handle(), m_hFont))
    {
        ::SetBkMode(Handle(), TRANSPARENT);
        ::SetTextColor(Handle(), kInk);
    }
    ~CTextSurface()
    {
        ::SelectObject(Handle(), m_hOld);
        ::DeleteObject(m_hFont);
    }
    HDC Handle() { return DC()->GetSafeHdc(); }

private:
    HFONT m_hFont;
    HGDIOBJ m_hOld;
};

TextLineFormat FormatOf(int nWidth, UINT nFormat)
{
    return {nWidth, (nFormat & DT_WORDBREAK) != 0, (nFormat & (DT_CENTER | DT_RIGHT)) != 0};
}

TEST(TextLines, DrawAndMeasureLikeTheSystem)
{
    const UINT kFormats[] = {0, DT_CENTER, DT_RIGHT};
    for (const FontCase& font : kFonts) {
        for (const char* pszText : kTexts) {
            const CString text = pszText;
            for (const int nWidth : {1, 60, 151, 380}) {
                for (const UINT nAlignment : kFormats) {
                    for (const UINT nWrap : {0u, static_cast<UINT>(DT_WORDBREAK)}) {
                        const UINT nFormat = DT_NOPREFIX | DT_EXPANDTABS | nAlignment | nWrap;
                        const CRect rect(10, 10, 10 + nWidth, 290);
                        CTextSurface expected(font);
                        CString copy = text;
                        RECT rc = ToRECT(rect);
                        ::DrawTextExA(expected.Handle(), copy.GetBuffer(copy.GetLength()), copy.GetLength(), &rc, nFormat,
                                      nullptr);
                        copy.ReleaseBuffer();
                        RECT measured{0, 0, nWidth, 0};
                        const int nHeight = ::DrawTextA(expected.Handle(), text, text.GetLength(), &measured,
                                                        nFormat | DT_CALCRECT);

                        CTextSurface drawn(font);
                        CTextCharTable chars;
                        MeasureFontCharacters(drawn.Handle(), chars);
                        const TextLineLayout layout =
                            BreakTextLines(text.GetString(), text.GetLength(), chars, FormatOf(nWidth, nFormat), true);
                        DrawTextLines(drawn.Handle(), text, layout, chars, rect, rect, nFormat);

                        const std::string where = std::string(font.pszFace) + ", width " + std::to_string(nWidth) +
                                                  ", format " + std::to_string(nFormat) + ": " + pszText;
                        EXPECT_EQ(layout.nWidth, measured.right) << where;
                        EXPECT_EQ(layout.nLineCount * chars.GetLineHeight(), nHeight) << where;
                        EXPECT_TRUE(drawn.Pixels() == expected.Pixels()) << where;
                    }
                }
            }
        }
    }
}

// Draws the text as the system does, into the rectangle with the format, clipped to the clip
// rectangle: whole, or (for one line far longer than the box) with each glyph at the advance the
// system measures for it.
void DrawLikeTheSystem(HDC hDC, const CString& text, const CRect& rect, const CRect& clip, UINT nFormat, bool bAdvances)
{
    const int nSaved = ::SaveDC(hDC);
    ::IntersectClipRect(hDC, clip.left, clip.top, clip.right, clip.bottom);
    if (!bAdvances) {
        CString copy = text;
        RECT rc = ToRECT(rect);
        ::DrawTextExA(hDC, copy.GetBuffer(copy.GetLength()), copy.GetLength(), &rc, nFormat, nullptr);
        copy.ReleaseBuffer();
    } else {
        std::vector<INT> extents(static_cast<size_t>(text.GetLength()));
        SIZE size{};
        ::GetTextExtentExPointA(hDC, text, text.GetLength(), 0, nullptr, extents.data(), &size);
        std::vector<INT> advances(extents.size());
        for (size_t i = 0; i < extents.size(); ++i)
            advances[i] = extents[i] - (i > 0 ? extents[i - 1] : 0);
        const int x = (nFormat & DT_RIGHT) != 0 ? rect.right - size.cx : rect.left;
        const RECT rc = ToRECT(rect);
        ::ExtTextOutA(hDC, x, rect.top, ETO_CLIPPED, &rc, text, static_cast<UINT>(text.GetLength()), advances.data());
    }
    ::RestoreDC(hDC, nSaved);
}

// A text far longer than the box, its block moved far up or left as a scroll moves it, drawn
// through a clip rectangle and a clipping region: the lines draw only what shows, and it is what
// the system draws there.
TEST(TextLines, DrawOnlyWhatShows)
{
    CString wrapped;
    for (int i = 0; i < 12; ++i)
        wrapped += CKivoraParagraphObject::s_szPlaceholderText;
    CString wide;  // one line of some thousands of characters
    for (int i = 0; i < 100; ++i)
        wide += "Seventy characters on one long line that never ends at all, nor wraps. ";
    const struct {
        const char* pszCase;
        const CString& text;
        UINT nFormat;
        CRect rect;
    } cases[] = {
        {"wrapped, scrolled down", wrapped, DT_WORDBREAK, CRect(20, -2400, 300, 20000)},
        {"wrapped and centred", wrapped, DT_WORDBREAK | DT_CENTER, CRect(20, -1234, 300, 20000)},
        {"one line, scrolled right", wide, 0, CRect(-20000, 100, 3000, 300)},
        {"one line, right-aligned", wide, DT_RIGHT, CRect(-1000, 100, 390, 300)},
    };
    const CRect clip(20, 20, 300, 250);
    const CRect region(0, 60, 400, 200);
    for (const auto& c : cases) {
        const UINT nFormat = DT_NOPREFIX | DT_EXPANDTABS | c.nFormat;
        CTextSurface expected(kFonts[0]);
        ::IntersectClipRect(expected.Handle(), region.left, region.top, region.right, region.bottom);
        DrawLikeTheSystem(expected.Handle(), c.text, c.rect, clip, nFormat, (c.nFormat & DT_WORDBREAK) == 0);

        CTextSurface drawn(kFonts[0]);
        ::IntersectClipRect(drawn.Handle(), region.left, region.top, region.right, region.bottom);
        CTextCharTable chars;
        MeasureFontCharacters(drawn.Handle(), chars);
        const TextLineLayout layout =
            BreakTextLines(c.text.GetString(), c.text.GetLength(), chars, FormatOf(c.rect.Width(), nFormat), true);
        DrawTextLines(drawn.Handle(), c.text, layout, chars, c.rect, clip, nFormat);
        EXPECT_TRUE(drawn.Pixels() == expected.Pixels()) << c.pszCase;
        EXPECT_GT(drawn.Count(region, kPaper), 0) << c.pszCase;
        EXPECT_LT(drawn.Count(region, kPaper), region.Width() * region.Height()) << c.pszCase;
    }
}

}  // namespace
