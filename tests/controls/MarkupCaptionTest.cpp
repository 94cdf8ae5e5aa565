// The markup button's caption: markup read into styled lines and hyperlinks (bad markup included),
// plain captions, the layout by a measurer and the hyperlink under a point, and the theme table.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>

#include "controls/MarkupButtonThemes.h"
#include "controls/MarkupCaption.h"
#include "platform/skin/ThemeImages.h"

namespace {

// The caption as text: "|" between lines, runs in brackets with their style letters
// (b bold, i italic, u underline, digit the link), e.g. "[a][b:bold]|[c]".
std::string Describe(const MarkupCaption& caption)
{
    std::string str;
    for (size_t l = 0; l < caption.lines.size(); ++l) {
        if (l > 0)
            str += "|";
        for (const MarkupRun& run : caption.lines[l]) {
            std::string strStyle;
            if (run.style.bBold)
                strStyle += "b";
            if (run.style.bItalic)
                strStyle += "i";
            if (run.style.bUnderline)
                strStyle += "u";
            if (run.style.nLink >= 0)
                strStyle += std::to_string(run.style.nLink);
            str += "[" + run.strText + (strStyle.empty() ? "" : ":" + strStyle) + "]";
        }
    }
    return str;
}

std::string Links(const MarkupCaption& caption)
{
    std::string str;
    for (const std::string& strLink : caption.links)
        str += "{" + strLink + "}";
    return str;
}

TEST(MarkupCaption, ReadsMarkupIntoStyledLinesAndLinks)
{
    const struct {
        const char* pszMarkup;
        const char* pszLines;
        const char* pszLinks;
    } cases[] = {
        {"", "", ""},
        {"Plain words", "[Plain words]", ""},
        {"<TextBlock>Hello <Bold>bold</Bold> world</TextBlock>", "[Hello ][bold:b][ world]", ""},
        {"<b>B<i>BI</i></b><I>I</I><u>U</u>", "[B:b][BI:bi][I:i][U:u]", ""},
        {"<Run>one</Run><LineBreak/><Run>two</Run>", "[one]|[two]", ""},
        {"a<br/>b<BR />c<LineBreak></LineBreak>d", "[a]|[b]|[c]|[d]", ""},
        // White space collapses into one space and goes at the ends of lines.
        {"  a \r\n\t b  <LineBreak/>  c  ", "[a b]|[c]", ""},
        {"<Span>x</Span> <Span>y</Span>", "[x y]", ""},
        // The split hyperlink's text arrives joined, runs nested in other elements included.
        {"Go <Hyperlink>read <Bold>the <Italic>full</Italic></Bold> text</Hyperlink>!",
         "[Go ][read :0][the :b0][full:bi0][ text:0][!]", "{read the full text}"},
        {"<a>one</a> and <A>two</A>", "[one:0][ and ][two:1]", "{one}{two}"},
        {"<a>out<a>in</a>side</a>", "[outinside:0]", "{outinside}"},
        // References are kept as written; &#10; breaks the shown line but stays in the link.
        {"&lt;b&gt; &amp; &quot;&apos; &#65;&#x42;", "[<b> & \"' AB]", ""},
        {"<a>say &quot;hi&quot;]]&#10;--x</a>", "[say \"hi\"]]\n--x:0]", "{say \"hi\"]]\n--x}"},
        {"a&#32;&#32;b", "[a  b]", ""},
        {"&#0; &#xZZ; &nope; & &amp", "[&#0; &#xZZ; &nope; & &amp]", ""},
        {"&#x110000;&#999;", "[&#x110000;?]", ""},
        // Bad markup.
        {"<b>never closed", "[never closed:b]", ""},
        {"<a>open link", "[open link:0]", "{open link}"},
        {"</b>stray</i> end", "[stray end]", ""},
        {"<Blink>unknown</Blink> kept", "[unknown kept]", ""},
        {"<b>bold <i>both</b> plain</i>", "[bold :b][both:bi][ plain]", ""},
        {"a < b > c", "[a < b > c]", ""},
        {"x <b y", "[x <b y]", ""},
        {"<", "[<]", ""},
        {"<>< />", "[<>< />]", ""},
        {"<!-- note <b> -->shown<!-- open", "[shown]", ""},
        {"<Hyperlink NavigateUri=\"x\">attrs</Hyperlink>", "[attrs:0]", "{attrs}"},
        {"<b/>empty<i/>", "[empty]", ""},
    };
    for (const auto& c : cases) {
        const MarkupCaption caption = ParseMarkupCaption(c.pszMarkup);
        EXPECT_EQ(Describe(caption), c.pszLines) << c.pszMarkup;
        EXPECT_EQ(Links(caption), c.pszLinks) << c.pszMarkup;
        EXPECT_FALSE(caption.lines.empty()) << c.pszMarkup;
    }
}

TEST(MarkupCaption, HostileSizesAndDepthsEndQuickly)
{
    std::string strDeep;
    for (int i = 0; i < 5000; ++i)
        strDeep += "<b><i>";
    strDeep += "core";
    const MarkupCaption deep = ParseMarkupCaption(strDeep);
    EXPECT_EQ(deep.GetPlainText(), "core");

    std::string strLong(200000, 'x');
    strLong += "<a>";
    strLong += std::string(100000, 'y');
    const MarkupCaption caption = ParseMarkupCaption(strLong);
    ASSERT_EQ(caption.links.size(), 1U);
    EXPECT_EQ(caption.links[0].size(), 100000U);

    // Many '<' and '&' that start nothing stay text.
    std::string strOpen;
    for (int i = 0; i < 50000; ++i)
        strOpen += "<b&x";
    EXPECT_EQ(ParseMarkupCaption(strOpen).GetPlainText(), strOpen);
    EXPECT_EQ(ParseMarkupCaption(strOpen + ">").GetPlainText(), "");

    std::string strLinks;
    for (int i = 0; i < 3000; ++i)
        strLinks += "<a>l</a><LineBreak/>&";
    EXPECT_EQ(ParseMarkupCaption(strLinks).links.size(), 3000U);
}

TEST(MarkupCaption, PlainCaptionsBreakAtEachLineEnd)
{
    const struct {
        const char* pszText;
        const char* pszLines;
    } cases[] = {
        {"", ""},
        {"Click <b>Here</b> &amp;", "[Click <b>Here</b> &amp;]"},
        {"a\r\nb\nc\rd", "[a]|[b]|[c]|[d]"},
        {"  spaced  ", "[  spaced  ]"},
        {"\n", "|"},
    };
    for (const auto& c : cases) {
        const MarkupCaption caption = ParsePlainCaption(c.pszText);
        EXPECT_EQ(Describe(caption), c.pszLines) << c.pszText;
        EXPECT_TRUE(caption.links.empty());
    }
}

// Characters 6 wide, bold ones 8; lines 10 high, italic ones 12.
MarkupExtent FixedMeasure(const std::string& strText, const MarkupStyle& style)
{
    return {static_cast<int>(strText.size()) * (style.bBold ? 8 : 6), style.bItalic ? 12 : 10};
}

TEST(MarkupCaption, LayoutPlacesPiecesOnAlignedLines)
{
    const MarkupCaption caption = ParseMarkupCaption("ab<b>cd</b><br/><i>e</i><br/><br/>f&#10;gh");
    const struct {
        MarkupLineAlign align;
        int nShiftOfE;
    } cases[] = {{MarkupLineAlign::Left, 0}, {MarkupLineAlign::Right, 22}, {MarkupLineAlign::Centre, 11}};
    for (const auto& c : cases) {
        const MarkupLayout layout = LayOutCaption(caption, FixedMeasure, c.align);
        EXPECT_EQ(layout.cx, 28);
        // Lines: 10, 12 (italic), an empty one of a space's 10, "f" 10 and "gh" 10.
        EXPECT_EQ(layout.cy, 52);
        ASSERT_EQ(layout.pieces.size(), 5U);
        const MarkupPiece& e = layout.pieces[2];
        EXPECT_EQ(std::tie(e.strText, e.x, e.y, e.cx, e.cy), std::make_tuple(std::string("e"), c.nShiftOfE, 10, 6, 12));
        EXPECT_EQ(layout.pieces[1].x, 12);
        EXPECT_EQ(layout.pieces[3].y, 32);
        EXPECT_EQ(layout.pieces[4].strText, "gh");
        EXPECT_EQ(layout.pieces[4].y, 42);
    }
}

TEST(MarkupCaption, LayoutOfAnEmptyCaptionIsOneEmptyLine)
{
    const MarkupLayout layout = LayOutCaption(ParseMarkupCaption(""), FixedMeasure, MarkupLineAlign::Centre);
    EXPECT_TRUE(layout.pieces.empty());
    EXPECT_EQ(layout.cx, 0);
    EXPECT_EQ(layout.cy, 10);
}

TEST(MarkupCaption, HitTestFindsTheLinkUnderThePoint)
{
    // "Go " 18 wide, then link 0 "read " (30) and its bold part "this" (32), then " or " and link 1.
    const MarkupCaption caption = ParseMarkupCaption("Go <a>read <b>this</b></a> or <a>that</a>");
    const MarkupLayout layout = LayOutCaption(caption, FixedMeasure, MarkupLineAlign::Left);
    const struct {
        int x;
        int y;
        int nLink;
    } cases[] = {{0, 5, -1}, {17, 5, -1}, {18, 5, 0}, {47, 5, 0}, {48, 0, 0}, {79, 9, 0}, {80, 5, -1},
                 {104, 5, 1}, {127, 5, 1}, {128, 5, -1}, {50, 10, -1}, {50, -1, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(HitTestLink(layout, c.x, c.y), c.nLink) << c.x << "," << c.y;
    EXPECT_EQ(caption.links[0], "read this");
}

TEST(MarkupButtonThemes, SevenDistinctThemesWithStateFaces)
{
    std::set<std::string> names;
    std::set<std::tuple<ThemeColor, ThemeColor, ThemeColor, ThemeColor, ThemeBorder>> looks;
    for (int i = 0; i < kMarkupButtonThemeCount; ++i) {
        const MarkupButtonTheme* pTheme = GetMarkupButtonTheme(i);
        ASSERT_NE(pTheme, nullptr) << i;
        names.insert(pTheme->pszName);
        looks.insert({pTheme->normal.crTop, pTheme->normal.crBottom, pTheme->normal.crBorder, pTheme->hot.crTop,
                      pTheme->border});
        // Each state looks different from the normal one.
        EXPECT_NE(pTheme->hot.crTop, pTheme->normal.crTop) << i;
        EXPECT_NE(pTheme->pressed.crTop, pTheme->normal.crTop) << i;
        EXPECT_NE(pTheme->crDisabledText, 0U) << i;
    }
    EXPECT_EQ(names.size(), 7U);
    EXPECT_EQ(looks.size(), 7U);
    EXPECT_EQ(GetMarkupButtonTheme(-1), nullptr);
    EXPECT_EQ(GetMarkupButtonTheme(7), nullptr);

    const MarkupButtonTheme& theme = *GetMarkupButtonTheme(2);
    const struct {
        MarkupButtonState state;
        const ThemeFace* pFace;
    } cases[] = {
        {{}, &theme.normal},
        {{true, false, false, false}, &theme.hot},
        {{true, true, false, false}, &theme.pressed},
        {{false, false, true, false}, &theme.pressed},
        {{true, true, true, true}, &theme.disabled},
    };
    for (const auto& c : cases)
        EXPECT_EQ(&SelectThemeFace(theme, c.state), c.pFace);
}

// Theme 6 is drawn in the button colours of the loaded theme image set, follows a newly loaded set
// and falls back to its own colours while no set is loaded.
TEST(MarkupButtonThemes, ThemeSixTakesTheLoadedSetsButtonColours)
{
    const std::string strSet = "[Default]\nMenuFace=1,1,1\nMenuText=2,2,2\nHighlight=3,3,3\nHighlightText=4,4,4\n"
                               "[Button]\nFace=%F\nBorder=10,20,30\nHot=200,100,0\nPressed=0,100,200\n";
    const MarkupButtonTheme fallback = *GetMarkupButtonTheme(6);
    COffice2007Images& images = GetOffice2007Images();
    const struct {
        const char* pszFace;
        ThemeColor crFace;
    } sets[] = {{"100,150,200", 0xC89664}, {"240,230,220", 0xDCE6F0}};
    for (const auto& set : sets) {
        std::string text = strSet;
        text.replace(text.find("%F"), 2, set.pszFace);
        ASSERT_TRUE(images.LoadText("OFFICE2007BLUE_INI", text));
        const MarkupButtonTheme& theme = *GetMarkupButtonTheme(6);
        EXPECT_EQ(theme.normal.crBottom, set.crFace);
        EXPECT_EQ(theme.normal.crBorder, 0x1E140Au);
        EXPECT_EQ(theme.hot.crBottom, 0x0064C8u);
        EXPECT_EQ(theme.pressed.crTop, 0xC86400u);
        // The face lightens towards its top; hot and pressed borders are darker than their faces.
        EXPECT_GT(theme.normal.crTop & 0xFF, set.crFace & 0xFF);
        EXPECT_LT(theme.hot.crBorder & 0xFF00, theme.hot.crBottom & 0xFF00);
        // The other themes keep their own colours.
        EXPECT_NE(GetMarkupButtonTheme(5)->normal.crBottom, set.crFace);
    }
    EXPECT_FALSE(images.LoadText("", ""));
    EXPECT_EQ(GetMarkupButtonTheme(6)->normal.crBottom, fallback.normal.crBottom);
    // A set without its button section is refused whole.
    EXPECT_FALSE(images.LoadText("OFFICE2007AQUA_INI", strSet.substr(0, strSet.find("[Button]"))));
    EXPECT_EQ(images.GetColours(), nullptr);
}

}  // namespace
