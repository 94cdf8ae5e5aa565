// Fonts on the screen under the real GDI: the default face, point conversion, measuring and
// fitting, checked as relations between measurements rather than pixel counts.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/classlib/gdiobj.h"
#include "util/KoFontMeasure.h"

namespace {

// Each test measures in a memory DC that is compatible with the screen. Tests select fonts into it
// and select the previous font back when they finish.
class KoFontMeasureTest : public ::testing::Test {
protected:
    void SetUp() override { m_dc.m_hDC = ::CreateCompatibleDC(nullptr); }
    void TearDown() override { ::DeleteDC(m_dc.m_hDC); }

    // The widest line of the text (+ margin) or its lines' total height, (line height + margin)
    // x lines, in the font of the given height: what the fitting compares with its target.
    int Extent(const char* text, int nHeight, bool bWidth, int nMargin)
    {
        CKoFont font;
        font.m_nHeight = nHeight;
        CFont gdiFont;
        CKoFont::CreateCFont(&gdiFont, font);
        HGDIOBJ hOld = ::SelectObject(m_dc.m_hDC, gdiFont);
        CStringArray lines;
        SplitTextLines(text, lines);
        int nWidest = 0;
        for (INT_PTR i = 0; i < lines.GetSize(); ++i)
            nWidest = std::max(nWidest, static_cast<int>(GetStringExtent(lines[i], &m_dc).cx));
        // Zeroed so that a failed metrics call gives a line height of 0 instead of garbage.
        TEXTMETRICA metrics{};
        ::GetTextMetricsA(m_dc.m_hDC, &metrics);
        ::SelectObject(m_dc.m_hDC, hOld);
        // The margin is added once to the width but once per line to the height: for example, two
        // lines with tmHeight 19 and margin 6 give (19 + 6) x 2 = 50.
        return bWidth ? nWidest + nMargin
                      : (metrics.tmHeight + nMargin) * static_cast<int>(lines.GetSize());
    }

    CDC m_dc;
};

// The font height of -40 asks for a character height of 40 pixels. The full pangram is measured so
// that small differences in glyph widths add up.
TEST_F(KoFontMeasureTest, ArialIsMeasuredWithTheMetricsOfLiberationSans)
{
    auto measure = [this](const char* face, char* actualFace) {
        CFont font;
        EXPECT_TRUE(font.CreateFont(-40, 0, 0, 0, 400, 0, 0, 0, 0, OUT_DEFAULT_PRECIS,
                                    CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, 0, face));
        HGDIOBJ hOld = ::SelectObject(m_dc.m_hDC, font);
        ::GetTextFaceA(m_dc.m_hDC, LF_FACESIZE, actualFace);
        const CSize size = GetStringExtent("The quick brown fox jumps over the lazy dog", &m_dc);
        ::SelectObject(m_dc.m_hDC, hOld);
        return size;
    };
    char liberationFace[LF_FACESIZE] = {};
    char arialFace[LF_FACESIZE] = {};
    char otherFace[LF_FACESIZE] = {};
    const CSize liberation = measure("Liberation Sans", liberationFace);
    // If Liberation Sans itself is not found, the Arial comparison below proves nothing, so the
    // test stops here.
    ASSERT_STREQ(liberationFace, "Liberation Sans") << "the prefix does not see Liberation Sans";
    // A face the system lacks falls back to a default and reports the default's name; Arial is
    // found under its own name, with the metrics of its replacement.
    const CSize arial = measure("Arial", arialFace);
    EXPECT_STREQ(arialFace, "Arial");
    // The extents of the whole sentence are equal in both directions, which shows that Arial is
    // measured with the metrics of its replacement.
    EXPECT_EQ(arial, liberation);
    const CSize serif = measure("Liberation Serif", otherFace);
    EXPECT_NE(serif.cx, liberation.cx);  // the comparison tells faces apart
}

TEST_F(KoFontMeasureTest, PointsAndHeightsConvertAtTheScreenResolution)
{
    HDC hScreen = ::GetDC(nullptr);
    const int nPixelsPerInch = ::GetDeviceCaps(hScreen, LOGPIXELSY);
    ::ReleaseDC(nullptr, hScreen);
    // The expected values hold only at 96 pixels per inch.
    ASSERT_EQ(nPixelsPerInch, 96);
    // 16 pixels x 72 / 96 = 12 points; for -13, 13 x 72 / 96 = 9.75, which rounds to 10, and 10
    // points x 96 / 72 = 13.33 gives back -13.
    EXPECT_EQ(FontHeightToPoints(-16), 12);
    EXPECT_EQ(FontPointsToHeight(12), -16);
    EXPECT_EQ(FontHeightToPoints(-13), 10);  // 9.75 rounds
    EXPECT_EQ(FontPointsToHeight(10), -13);
    // The sign flips: a positive height, the cell height, comes out as negative points.
    EXPECT_EQ(FontHeightToPoints(16), -12);
    EXPECT_EQ(FontPointsToHeight(0), 0);
}

TEST_F(KoFontMeasureTest, CreateCFontTakesEveryFieldOfTheDescription)
{
    // With no CFont to fill, the call fails.
    EXPECT_FALSE(CKoFont::CreateCFont(nullptr, CKoFont()));
    CKoFont description;
    description.m_nHeight = -21;
    description.m_nWeight = 700;
    description.m_bItalic = 1;
    description.m_bUnderline = 1;
    description.m_bStrikeOut = 1;
    description.m_nCharSet = 1;
    description.m_strFaceName = "Tahoma";
    description.m_nAntialias = 0;
    description.m_nEscapement = 900;
    CFont font;
    // Creating into a CFont that already holds a font must release the old handle. The handle is
    // kept here so that its deletion can be checked.
    ASSERT_TRUE(CKoFont::CreateCFont(&font, CKoFont()));
    const HGDIOBJ hFirst = font.GetSafeHandle();
    ASSERT_TRUE(CKoFont::CreateCFont(&font, description));
    // GetObjectType returns 0 for a handle that no longer names a GDI object.
    EXPECT_EQ(::GetObjectType(hFirst), 0u);  // the font it held was deleted
    LOGFONTA logFont{};
    ASSERT_EQ(::GetObjectA(font.GetSafeHandle(), sizeof logFont, &logFont), static_cast<int>(sizeof logFont));
    EXPECT_EQ(logFont.lfHeight, -21);
    EXPECT_EQ(logFont.lfWidth, 0);
    EXPECT_EQ(logFont.lfEscapement, 900);
    // The orientation is set to the escapement, so the glyphs turn with the baseline.
    EXPECT_EQ(logFont.lfOrientation, 900);
    EXPECT_EQ(logFont.lfWeight, 700);
    EXPECT_EQ(logFont.lfItalic, 1);
    EXPECT_EQ(logFont.lfUnderline, 1);
    EXPECT_EQ(logFont.lfStrikeOut, 1);
    EXPECT_EQ(logFont.lfCharSet, 1);
    EXPECT_EQ(logFont.lfClipPrecision, CLIP_EMBEDDED);
    // An antialias setting of 0 gives non-antialiased text. The default description below gives
    // antialiased or ClearType quality.
    EXPECT_EQ(logFont.lfQuality, NONANTIALIASED_QUALITY);
    EXPECT_STREQ(logFont.lfFaceName, "Tahoma");
    ASSERT_TRUE(CKoFont::CreateCFont(&font, CKoFont()));
    ::GetObjectA(font.GetSafeHandle(), sizeof logFont, &logFont);
    EXPECT_TRUE(logFont.lfQuality == ANTIALIASED_QUALITY || logFont.lfQuality == CLEARTYPE_QUALITY);
}

TEST_F(KoFontMeasureTest, TextBlockIsTheWidestLineByItsLineCountPlusMargins)
{
    auto block = [this](const char* text) {
        // A one-pixel rectangle away from the origin shows that measuring keeps the top-left
        // corner and replaces only the size.
        CRect rect(10, 20, 11, 21);
        MeasureTextBlock(text, -20, 400, 0, 0, 0, 0, "Arial", &m_dc, 0, TRUE, rect);
        EXPECT_EQ(rect.TopLeft(), CPoint(10, 20)) << text;
        return rect;
    };
    const CRect one = block("abcdefgh");
    // The block is wider and taller than the 6-pixel margin plus a minimal glyph run.
    EXPECT_GT(one.Width(), 6 + 40);
    EXPECT_GT(one.Height(), 6 + 15);
    const CRect three = block("ab\r\nabcdefgh\r\nabc");
    EXPECT_EQ(three.Width(), one.Width());
    // The height is one line's height times the line count, with the 6-pixel margin added once.
    // The width is that of the widest line, not the last or the first.
    EXPECT_EQ(three.Height(), (one.Height() - 6) * 3 + 6);
    const CRect trailing = block("abcdefgh\r\n");  // the empty last line counts
    EXPECT_EQ(trailing.Width(), one.Width());
    EXPECT_EQ(trailing.Height(), (one.Height() - 6) * 2 + 6);
    // Empty text is treated as its own case: 5 by 5, which is smaller than three empty lines at 6
    // by 18.
    EXPECT_EQ(block("").Size(), CSize(5, 5));
    EXPECT_EQ(block("\n\n").Size(), CSize(6, 18));
}

// With the select flag FALSE, the -10 description is ignored and the 40-pixel font already in the
// DC is measured. With TRUE, the -10 font is used and the earlier font is selected again
// afterwards.
TEST_F(KoFontMeasureTest, TextBlockUsesTheSelectedFontWithoutTheSelectFlag)
{
    CKoFont large;
    large.m_nHeight = -40;
    CFont font;
    CKoFont::CreateCFont(&font, large);
    HGDIOBJ hOld = ::SelectObject(m_dc.m_hDC, font);
    CRect withLarge(0, 0, 0, 0);
    MeasureTextBlock("abcdefgh", -10, 400, 0, 0, 0, 0, "Arial", &m_dc, 0, FALSE, withLarge);
    CRect withSmall(0, 0, 0, 0);
    MeasureTextBlock("abcdefgh", -10, 400, 0, 0, 0, 0, "Arial", &m_dc, 0, TRUE, withSmall);
    EXPECT_EQ(::GetCurrentObject(m_dc.m_hDC, OBJ_FONT), font.GetSafeHandle());  // selected again
    ::SelectObject(m_dc.m_hDC, hOld);
    // A font four times as tall must give more than twice the text width once the margin is taken
    // off: withLarge - 6 > 2 x (withSmall - 6).
    EXPECT_GT(withLarge.Width(), 2 * withSmall.Width() - 12);
}

// bWidth chooses fitting to width or to height. nTarget is the extent to reach, and bExact decides
// whether equalling the target already counts as reaching it.
struct FitCase {
    const char* text;
    bool bWidth;
    int nStartHeight;
    int nTarget;
    BOOL bExact;
};

class KoFontFitTest : public KoFontMeasureTest, public ::testing::WithParamInterface<FitCase> {};

TEST_P(KoFontFitTest, StopsAtTheFirstSizeThatCrossesTheTarget)
{
    const FitCase& c = GetParam();
    CKoFont font;
    font.m_nHeight = c.nStartHeight;
    const CRect reference(10, 20, 10 + (c.bWidth ? c.nTarget : 50), 20 + (c.bWidth ? 50 : c.nTarget));
    CRect rect = reference;
    const int nHeight = c.bWidth ? FitFontSizeToWidth(font, c.text, reference, &m_dc, c.bExact, rect)
                                 : FitFontSizeToHeight(font, c.text, reference, &m_dc, c.bExact, rect);
    EXPECT_EQ(font.m_nHeight, nHeight);
    // Heights are negative, so growing moves the height down, and the size tried just before the
    // result is nHeight + 1. When shrinking, it is nHeight - 1.
    const bool bGrow = Extent(c.text, c.nStartHeight, c.bWidth, 0) < c.nTarget;
    const int nExtent = Extent(c.text, nHeight, c.bWidth, 6);
    const int nBefore = Extent(c.text, nHeight + (bGrow ? 1 : -1), c.bWidth, 6);
    if (bGrow) {
        // When growing, the result is the first size whose extent with margin reaches the target
        // (bExact) or passes it, and the size before it must not.
        EXPECT_TRUE(c.bExact ? nExtent >= c.nTarget : nExtent > c.nTarget) << nExtent;
        EXPECT_TRUE(c.bExact ? nBefore < c.nTarget : nBefore <= c.nTarget) << nBefore;
    } else {
        // When shrinking, the same rule holds from above: the result is the first size at or under
        // the target (bExact) or strictly under it.
        EXPECT_TRUE(c.bExact ? nExtent <= c.nTarget : nExtent < c.nTarget) << nExtent;
        EXPECT_TRUE(c.bExact ? nBefore > c.nTarget : nBefore >= c.nTarget) << nBefore;
    }
    // The rectangle keeps its top-left corner and holds the text in the final font.
    EXPECT_EQ(rect.TopLeft(), reference.TopLeft());
    // The final rectangle adds the 6-pixel margin once in each direction.
    EXPECT_EQ(rect.Width(), Extent(c.text, nHeight, true, 6));
    EXPECT_EQ(rect.Height(), Extent(c.text, nHeight, false, 0) + 6);
}

// Each case's direction is not fixed here; the test works it out from the extent at the start
// height. The height cases mix multi-line text with text that is only line breaks.
INSTANTIATE_TEST_SUITE_P(
    Directions, KoFontFitTest,
    ::testing::Values(FitCase{"Hello, world", true, -16, 300, FALSE},
                      FitCase{"Hello, world", true, -16, 300, TRUE},
                      FitCase{"short\r\nthe longest line\r\nmid", true, -60, 150, FALSE},
                      FitCase{"short\r\nthe longest line\r\nmid", true, -60, 150, TRUE},
                      FitCase{"one\ntwo", false, -12, 200, FALSE},
                      FitCase{"one\ntwo", false, -80, 100, TRUE},
                      FitCase{"\n\n", false, -10, 120, FALSE}));

// The target comes from the reference, but the rectangle passed in differs from it. Its right and
// bottom edges stay, and its left and top move to fit the measured text.
TEST_F(KoFontMeasureTest, FitKeepsTheSidesThatDifferFromTheReference)
{
    CKoFont font;
    const CRect reference(0, 0, 300, 100);
    CRect rect(10, 20, 310, 120);
    const int nHeight = FitFontSizeToWidth(font, "Hello", reference, &m_dc, FALSE, rect);
    EXPECT_EQ(rect.right, 310);
    EXPECT_EQ(rect.bottom, 120);
    EXPECT_EQ(rect.Width(), Extent("Hello", nHeight, true, 6));
    EXPECT_EQ(rect.Height(), Extent("Hello", nHeight, false, 0) + 6);
}

TEST_F(KoFontMeasureTest, EmptyTextFitsToNothing)
{
    CKoFont font;
    CRect rect(10, 20, 400, 300);
    // Empty text returns -1 and leaves a 5 by 5 rectangle at the same top-left. Here the same
    // rectangle is both the reference and the output.
    EXPECT_EQ(FitFontSizeToWidth(font, "", rect, &m_dc, FALSE, rect), -1);
    EXPECT_EQ(rect, CRect(10, 20, 15, 25));
    rect = CRect(10, 20, 400, 300);
    EXPECT_EQ(FitFontSizeToHeight(font, "", rect, &m_dc, TRUE, rect), -1);
    EXPECT_EQ(rect, CRect(10, 20, 15, 25));
}

TEST_F(KoFontMeasureTest, LineBreaksAloneDoNotGrowTheFontForAWidth)
{
    CKoFont font;
    const CRect reference(0, 0, 400, 50);
    CRect rect = reference;
    // Line breaks alone measure 6 pixels wide, just the margin, so the width fit never grows the
    // font. The height returned is -16, and the font is left at it.
    EXPECT_EQ(FitFontSizeToWidth(font, "\r\n\r\n", reference, &m_dc, FALSE, rect), -16);
    EXPECT_EQ(font.m_nHeight, -16);
    EXPECT_EQ(rect.Width(), 6);
    EXPECT_EQ(rect.Height(), Extent("\n\n", -16, false, 0) + 6);
}

// A 2 by 2 target cannot be met by any font, so shrinking stops at a height of -1 for both
// directions instead of reaching 0 or going positive.
TEST_F(KoFontMeasureTest, ShrinkingStopsAtTheSmallestFont)
{
    CKoFont font;
    const CRect reference(0, 0, 2, 2);
    CRect rect = reference;
    EXPECT_EQ(FitFontSizeToHeight(font, "Hello", reference, &m_dc, FALSE, rect), -1);
    rect = reference;
    EXPECT_EQ(FitFontSizeToWidth(font, "Hello", reference, &m_dc, FALSE, rect), -1);
}

}  // namespace
