// Pixel probes of the Label and the Paragraph drawn into a memory surface: state colours, the
// rectangle sized to the text, fills, borders and the standard scroll bar; and the end of a
// scroll-bar capture when the object is released or deleted.
#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <memory>
#include <vector>

#include "objects/ParagraphObject.h"
#include "objects/TextObject.h"
#include "platform/classlib/dc.h"
#include "platform/classlib/wnd.h"
#include "tests/support/ProbeSurface_win.h"
#include "tests/support/TestObjectHost.h"

namespace {

constexpr COLORREF kPage = RGB(10, 200, 30);


TEST(TextDrawing, LabelTakesTheTextSizeAndTheStateColour)
{
    struct Case {
        int nState;
        COLORREF crExpected;
        COLORREF crAbsent;
    };
    const COLORREF normal = RGB(200, 0, 0);
    const COLORREF disabled = RGB(0, 0, 200);
    for (const Case& c : {Case{kStateNormal, normal, disabled}, Case{kStateDisabled, disabled, normal}}) {
        CProbeSurface surface(400, 300, kPage);
        CKivoraTextObject label;
        label.m_strText = "Hello\r\nWorld";
        label.m_rect = CRect(10, 10, 11, 11);
        label.m_font.m_nAntialias = 0;
        label.m_crColorNormal = normal;
        label.m_crColorDisabled = disabled;
        label.m_nDrawState = c.nState;
        label.Draw(nullptr, surface.DC(), nullptr, 0);
        EXPECT_GT(label.m_rect.Width(), 20);
        EXPECT_GT(label.m_rect.Height(), 2 * 15);
        EXPECT_GT(surface.Count(label.m_rect, c.crExpected), 0) << c.nState;
        EXPECT_EQ(surface.Count(CRect(0, 0, 400, 300), c.crAbsent), 0) << c.nState;
    }
}

TEST(TextDrawing, TurnedLabelDrawsInsideItsTurnedRectangle)
{
    const COLORREF ink = RGB(200, 0, 0);
    for (int nOrientation : {90, 180, 270}) {
        CProbeSurface surface(400, 300, kPage);
        CKivoraTextObject label;
        label.m_strText = "Hello\r\nWorld wide";
        label.m_rect = CRect(150, 150, 151, 151);
        label.m_font.m_nAntialias = 0;
        label.m_crColorNormal = ink;
        label.m_nOrientation = nOrientation;
        label.Draw(nullptr, surface.DC(), nullptr, 0);
        const CRect& r = label.m_rect;
        if (nOrientation == 180)
            EXPECT_GT(r.Width(), r.Height()) << nOrientation;
        else
            EXPECT_GT(r.Height(), r.Width()) << nOrientation;
        const int nInk = surface.Count(CRect(0, 0, 400, 300), ink);
        EXPECT_GT(nInk, 0) << nOrientation;
        // A pixel of slack on every side for the glyphs' overhang.
        EXPECT_EQ(surface.Count(CRect(r.left - 2, r.top - 2, r.right + 2, r.bottom + 2), ink), nInk) << nOrientation;
    }
}

TEST(TextDrawing, FittingTheFontFollowsTheRectangle)
{
    CKivoraTextObject label;
    label.m_strText = "Fit me";
    label.m_rect = CRect(0, 0, 300, 80);
    label.FitFontToRect();
    const int nLarge = label.m_font.m_nHeight;
    EXPECT_LT(nLarge, -21);  // taller than the default
    EXPECT_LE(label.m_rect.Width(), 300 + 10);
    label.m_rect = CRect(0, 0, 40, 10);
    label.FitFontToRect();
    EXPECT_GT(label.m_font.m_nHeight, nLarge);

    CKivoraTextObject empty;  // nothing to fit: font and rectangle stay
    empty.m_rect = CRect(0, 0, 300, 80);
    empty.FitFontToRect();
    EXPECT_EQ(empty.m_font.m_nHeight, -21);
    EXPECT_EQ(empty.m_rect, CRect(0, 0, 300, 80));
}

TEST(TextDrawing, FittingTheFontHeightToAResizedRectangle)
{
    CProbeSurface surface(400, 300, kPage);
    CKoFont font;
    font.m_nHeight = -21;
    const CRect wide(0, 0, 400, 100);
    const int nGrown = CKivoraTextObject::FitFontHeight(surface.DC(), font, "Fit me", wide, 6, 6);
    EXPECT_LT(nGrown, -21);
    EXPECT_EQ(CKivoraTextObject::FitFontHeight(surface.DC(), font, "Fit me", CRect(0, 0, 4, 3), 6, 6), -2);
    font.m_nHeight = 21;  // a cell height keeps its sign
    EXPECT_GT(CKivoraTextObject::FitFontHeight(surface.DC(), font, "Fit me", wide, 6, 6), 21);
    EXPECT_EQ(CKivoraTextObject::FitFontHeight(surface.DC(), font, "", wide, 6, 6), 21);  // nothing to fit
}

TEST(TextDrawing, LabelOfAnUnknownOrientationDrawsNothing)
{
    CProbeSurface surface(400, 300, kPage);
    CKivoraTextObject label;
    label.m_strText = "Hello";
    label.m_nOrientation = 45;
    label.m_rect = CRect(10, 10, 60, 40);
    label.Draw(nullptr, surface.DC(), nullptr, 0);
    EXPECT_EQ(label.m_rect, CRect(10, 10, 60, 40));
    EXPECT_EQ(surface.Count(CRect(0, 0, 400, 300), kPage), 400 * 300);
}

TEST(TextDrawing, ParagraphFillBorderAndStandardScrollBar)
{
    CProbeSurface surface(400, 300, kPage);
    CKivoraParagraphObject paragraph;
    paragraph.m_rect = CRect(20, 20, 220, 120);
    paragraph.m_nBGStyle = 0;
    paragraph.m_crBGColor = RGB(255, 255, 255);
    paragraph.m_nBorderStyle = 1;
    paragraph.m_crBorderColor = RGB(0, 0, 255);
    paragraph.m_nScrollStyle = 0;
    paragraph.Draw(nullptr, surface.DC(), nullptr, 0);
    ASSERT_TRUE(paragraph.m_scrollBars.m_bVScrollShown);
    EXPECT_FALSE(paragraph.m_scrollBars.m_bHScrollShown);
    EXPECT_EQ(surface.At(20, 60), RGB(0, 0, 255));      // the border's left edge
    EXPECT_EQ(surface.At(203, 60), RGB(0, 0, 255));     // its right edge, left of the bar
    EXPECT_EQ(surface.At(22, 118), RGB(255, 255, 255));  // the fill inside
    // The up arrow's glyph tip: one black pixel 5 right and 4 down from the inner frame.
    EXPECT_EQ(surface.At(204 + 6, 20 + 5), RGB(0, 0, 0));
    EXPECT_EQ(surface.At(204 + 6, 20 + 4), ::GetSysColor(COLOR_BTNFACE));
}

TEST(TextDrawing, ParagraphWithoutTextOrFillShowsThePage)
{
    CProbeSurface surface(400, 300, kPage);
    CKivoraParagraphObject paragraph;
    paragraph.m_rect = CRect(20, 20, 220, 120);
    paragraph.m_strText = "";
    paragraph.Draw(nullptr, surface.DC(), nullptr, 0);
    EXPECT_FALSE(paragraph.m_scrollBars.m_bVScrollShown);
    EXPECT_EQ(surface.Count(CRect(0, 0, 400, 300), kPage), 400 * 300);
}

// An object keeps its font and text layouts from paint to paint. After a change of one of their
// inputs it must draw exactly as a new object with the changed inputs does, and differently from
// before the change.
template <class Object>
void ExpectRedrawLikeNew(const char* pszCase, const std::function<void(Object&)>& fnSetUp,
                         const std::function<void(Object&)>& fnChange)
{
    Object drawn;
    fnSetUp(drawn);
    CProbeSurface before(400, 300, kPage);
    drawn.Draw(nullptr, before.DC(), nullptr, 0);
    drawn.Draw(nullptr, before.DC(), nullptr, 0);  // the second paint takes the kept layouts
    fnChange(drawn);
    Object fresh;
    fnSetUp(fresh);
    fnChange(fresh);
    fresh.m_rect = drawn.m_rect;  // a label's paint sizes its rectangle from where it is
    CProbeSurface after(400, 300, kPage);
    CProbeSurface expected(400, 300, kPage);
    drawn.Draw(nullptr, after.DC(), nullptr, 0);
    fresh.Draw(nullptr, expected.DC(), nullptr, 0);
    EXPECT_EQ(drawn.m_rect, fresh.m_rect) << pszCase;
    EXPECT_TRUE(after.Pixels() == expected.Pixels()) << pszCase;
    EXPECT_FALSE(after.Pixels() == before.Pixels()) << pszCase << ": the change shows";
}

TEST(TextDrawing, ParagraphDrawsChangedInputsLikeANewParagraph)
{
    using Change = std::function<void(CKivoraParagraphObject&)>;
    const auto setUp = [](CKivoraParagraphObject& paragraph) {
        paragraph.m_rect = CRect(20, 20, 260, 200);
        paragraph.m_nScrollStyle = 0;
        paragraph.m_font.m_nAntialias = 0;
        paragraph.m_strText = "Words that wrap in the box, line after line.\r\nA second paragraph of words.";
    };
    const struct {
        const char* pszCase;
        Change fnChange;
    } cases[] = {
        {"text", [](CKivoraParagraphObject& p) { p.m_strText = CString("Other words. ") + p.m_strText; }},
        {"longer text", [](CKivoraParagraphObject& p) { p.m_strText = CKivoraParagraphObject::s_szPlaceholderText; }},
        {"font height", [](CKivoraParagraphObject& p) { p.m_font.m_nHeight = -20; }},
        {"font weight", [](CKivoraParagraphObject& p) { p.m_font.m_nWeight = 700; }},
        {"width", [](CKivoraParagraphObject& p) { p.m_rect.right = p.m_rect.left + 120; }},
        {"height", [](CKivoraParagraphObject& p) { p.m_rect.bottom = p.m_rect.top + 40; }},
        {"alignment", [](CKivoraParagraphObject& p) { p.m_nAlignment = 2; }},
        {"no wrapping", [](CKivoraParagraphObject& p) { p.m_nScrollHorizontal = 1; }},
        {"border", [](CKivoraParagraphObject& p) { p.m_nBorderStyle = 1; }},
        {"released", [](CKivoraParagraphObject& p) {
             p.ReleaseWindow();  // a page change that releases the page's objects
             p.m_font.m_nHeight = -20;
         }},
    };
    for (const auto& c : cases)
        ExpectRedrawLikeNew<CKivoraParagraphObject>(c.pszCase, setUp, c.fnChange);
}

TEST(TextDrawing, LabelDrawsChangedInputsLikeANewLabel)
{
    using Change = std::function<void(CKivoraTextObject&)>;
    const auto setUp = [](CKivoraTextObject& label) {
        label.m_rect = CRect(100, 100, 101, 101);
        label.m_font.m_nAntialias = 0;
        label.m_strText = "Hello\r\nWide world";
    };
    const struct {
        const char* pszCase;
        Change fnChange;
    } cases[] = {
        {"text", [](CKivoraTextObject& l) { l.m_strText = "Goodbye\r\nworld"; }},
        {"font height", [](CKivoraTextObject& l) { l.m_font.m_nHeight = -30; }},
        {"font face", [](CKivoraTextObject& l) { l.m_font.m_nWeight = 700; }},
        {"orientation", [](CKivoraTextObject& l) { l.m_nOrientation = 90; }},
        {"released", [](CKivoraTextObject& l) {
             l.ReleaseWindow();
             l.m_font.m_nHeight = -30;
         }},
        {"turned alignment", [](CKivoraTextObject& l) {
             l.m_nOrientation = 180;
             l.m_nAlignment = 1;
         }},
    };
    for (const auto& c : cases)
        ExpectRedrawLikeNew<CKivoraTextObject>(c.pszCase, setUp, c.fnChange);
}

}  // namespace

namespace {

// A host window that records the captures its objects begin and end; its page is the paragraphs'
// container.
class CCaptureContainer : public CWnd, public CTestObjectHost {
public:
    CCaptureContainer() : CTestObjectHost(m_player, this) { m_page.SetHost(this); }
    ~CCaptureContainer() override { m_page.SetHost(nullptr); }

    void SetCaptureObject(CKivoraBaseObject* pObject, int nMode) override
    {
        ++m_nBegins;
        CTestObjectHost::SetCaptureObject(pObject, nMode);
    }
    void ReleaseCaptureObject() override
    {
        ++m_nEnds;
        CTestObjectHost::ReleaseCaptureObject();
    }

    CTestObjectPlayer m_player;
    CKivoraMenuPage m_page;
    int m_nBegins = 0;
    int m_nEnds = 0;
};

// A paragraph of the container's page with a vertical bar laid out at (20, 20, 220, 120) and a
// press begun on its down arrow.
std::unique_ptr<CKivoraParagraphObject> PressDownArrow(CCaptureContainer& container)
{
    auto pParagraph = std::make_unique<CKivoraParagraphObject>();
    pParagraph->SetContainer(&container.m_page);
    pParagraph->m_rect = CRect(20, 20, 220, 120);
    pParagraph->m_nScrollStyle = 0;
    CProbeSurface surface(400, 300, kPage);
    pParagraph->Draw(nullptr, surface.DC(), nullptr, 0);
    pParagraph->OnScrollBarButtonDown(&container, 210, 115);
    return pParagraph;
}

TEST(ParagraphCapture, ReleaseAndDestructionEndARunningCapture)
{
    CCaptureContainer container;
    ASSERT_TRUE(container.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));

    auto pParagraph = PressDownArrow(container);
    EXPECT_EQ(container.GetCaptureMode(), kScrollPartDownArrow);
    EXPECT_EQ(pParagraph->GetScrollPos(true), 1);
    pParagraph->ReleaseWindow();  // the page is left during the press
    EXPECT_EQ(container.m_nEnds, 1);
    pParagraph->ReleaseWindow();  // nothing runs any more
    EXPECT_EQ(container.m_nEnds, 1);

    pParagraph = PressDownArrow(container);
    pParagraph.reset();  // the object is deleted during the press
    EXPECT_EQ(container.m_nEnds, 2);

    pParagraph = PressDownArrow(container);
    pParagraph->OnScrollBarButtonUp(&container);
    pParagraph.reset();  // an ended capture is not ended again
    EXPECT_EQ(container.m_nEnds, 3);
    EXPECT_EQ(container.m_nBegins, 3);
    container.DestroyWindow();
}

}  // namespace
