// The records of the xButton, SlideShow, Tree, RadioButton, RichText and Progress kinds: every
// field through the archive, the defaults and default events of each kind, the stored order
// where it is easy to get wrong, and the xButton settings that loading normalises.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "objects/ProgressObject.h"
#include "objects/RadioButtonObject.h"
#include "objects/RichTextObject.h"
#include "objects/SlideShowObject.h"
#include "objects/TreeObject.h"
#include "objects/xButtonObject.h"
#include "tests/objects/KindDefaults.h"
#include "tests/support/RecordTestSupport.h"

namespace {

using namespace kindtest;

// The xButton normalises five settings on loading, so its filled values are made valid first.
void MakeValidxButtonSettings(CKivoraxButtonObject& button)
{
    // Each value is one that the normalisation test below loads unchanged. For example, text
    // alignment 7 lies inside 0 to 8, while style 2 or -1 would come back as 0.
    button.m_nTextAlignment = 7;
    button.m_nImageAlignment = 8;
    button.m_nImageTextRelation = 4;
    button.m_nTheme = 1;
    button.m_nStyle = 1;
}

// Five kinds go through the shared round-trip helper. The xButton is done by hand because its
// values have to be changed between filling and storing, or loading would alter some of them and
// the field dumps would differ.
TEST(ControlKindRecords, KeepEveryFieldThroughTheArchive)
{
    for (CRuntimeClass* pClass : {RUNTIME_CLASS(CKivoraSlideShowObject), RUNTIME_CLASS(CKivoraTreeObject),
                                  RUNTIME_CLASS(CKivoraRadioButtonObject), RUNTIME_CLASS(CKivoraRichTextObject),
                                  RUNTIME_CLASS(CKivoraProgressObject)})
        recordtest::ExpectRoundTripKeepsEveryField(pClass);

    CKivoraxButtonObject button;
    recordtest::FillFields(button);
    // Runs after FillFields, so these values, not the filled ones, are the ones stored and
    // compared on both sides of the archive.
    MakeValidxButtonSettings(button);
    // The test owns the object rebuilt from the archive, and the unique_ptr frees it on every exit
    // path, including a failed ASSERT.
    std::unique_ptr<CObject> pLoaded(recordtest::StoreAndLoad(button));
    // The archive must rebuild the xButton class itself, not just some CObject. The static_cast on
    // the next lines depends on that.
    ASSERT_NE(dynamic_cast<CKivoraxButtonObject*>(pLoaded.get()), nullptr);
    // Equal dumps mean every field that DumpFields lists survived the store and load.
    EXPECT_EQ(recordtest::DumpFields(*static_cast<CKivoraxButtonObject*>(pLoaded.get())),
              recordtest::DumpFields(button));
}

TEST(ControlKindRecords, FilledTreeCarriesItsNodesThroughTheArchive)
{
    CKivoraTreeObject tree;
    recordtest::FillFields(tree);
    // This checks the filler, not the archive. The round trip above only proves that nodes are
    // kept if FillFields gave the tree nodes to keep, including a child with non-empty text.
    ASSERT_NE(tree.m_pNodes, nullptr);
    ASSERT_NE(tree.m_pNodes->m_pFirstChild, nullptr);  // the second filled node sits one level down
    EXPECT_NE(tree.m_pNodes->m_pFirstChild->m_pData->m_strText, CString());
}

// Events are written as name, a bar, then the parameter list. Nothing after the bar means the
// event takes no arguments. RadioButton uses exactly these four.
const Lines kClick = {"On Click|", "On Right-Click|", "On Enter|", "On Leave|"};

// Each entry gives the class, its class name, the Kind number and default Rect, the default events
// in their expected order, and the kind's own default fields. Fields written as plain "name=value"
// strings, such as booleans and ImageFiles, are compared as they stand.
const KindDefaults kKinds[] = {
    {RUNTIME_CLASS(CKivoraxButtonObject), "CKivoraxButtonObject", {F("Kind", 20), "Rect=0,0,75,23"},
     {"On Click|", "On Right-Click|", "On Enter|", "On Leave|", "On Hyperlink|string e_Hyperlink"},
     {T("Text", "Click Here"), F("TextColor", 0), "EnableMarkup=false", T("ButtonImage", ""), F("TextAlignment", 2),
      F("ImageAlignment", 0), F("ImageTextRelation", 3), F("Theme", 6), F("Style", 0), F("ToggleState", 0),
      F("Font.Height", -11), F("Font.Weight", 700), T("Font.FaceName", "Microsoft Sans Serif"),
      T("HighlightSoundFile", ""), T("ClickSoundFile", ""), F("HighlightSound", 0), F("ClickSound", 0)}},
    {RUNTIME_CLASS(CKivoraSlideShowObject), "CKivoraSlideShowObject", {F("Kind", 16), "Rect=0,0,350,262"},
     {"On Click|", "On Right-Click|", "On Enter|", "On Leave|", "On Play|", "On Pause|", "On Finished|",
      "On Slide Changed|number e_Index, string e_FilePath"},
     {"ImageFiles=", F("BackgroundStyle", 0), F("BackgroundColor", 0), F("BorderStyle", 0), F("BorderColor", 0),
      F("ResizeMode", 0), F("Interval", 3000), F("AutoStart", 1), F("Loop", 1), F("Shuffle", 0),
      F("Transitions", 0), F("NoEnlarge", 0), T("HighlightSoundFile", ""), T("ClickSoundFile", ""),
      F("HighlightSound", 0), F("ClickSound", 0)}},
    {RUNTIME_CLASS(CKivoraTreeObject), "CKivoraTreeObject", {F("Kind", 12), "Rect=0,0,225,115"},
     {"On Select|string e_NodeIndex", "On Double-Click|string e_NodeIndex", "On Key|number e_Key, table e_Modifiers",
      "On Focus|", "On EditLabel|string e_NodeIndex, string e_NewText, string e_OldText",
      "On Check|string e_NodeIndex, boolean e_Checked", "On Expanded|string e_NodeIndex, boolean e_Expanded"},
     {T("ImageList", ""), F("BackgroundColor", 0xFFFFFF), F("TextColor", 0), F("ImageListTransColor", 0xFFFFFF),
      F("ShowCheckBoxes", 0), F("HasLines", 1), F("LinesAtRoot", 1), F("HasButtons", 1), F("EditLabels", 0),
      F("AlwaysShowSelection", 1), F("UseImageList", 0), F("ReadOrder", 0), F("Reserved6", 0), F("BorderMode", 2),
      F("Font.Height", -12), F("Font.Weight", 400), T("Font.FaceName", "Arial"), F("Nodes.count", 0)}},
    {RUNTIME_CLASS(CKivoraRadioButtonObject), "CKivoraRadioButtonObject", {F("Kind", 13), "Rect=0,0,200,17"}, kClick,
     {T("GroupID", ""), T("Value", ""), F("Checked", 0), T("Text", "RadioButton"), F("Font.Height", -13),
      F("Font.Weight", 400), T("Font.FaceName", "Arial"), F("TextAlignment", 0), F("ButtonAlignment", 0),
      F("ReadOrder", 0), F("ColorNormal", 0), F("ColorHighlight", 0), F("ColorDown", 0), F("ColorDisabled", 0xC0C0C0),
      F("HighlightSound", 0), T("HighlightSoundFile", ""), F("ClickSound", 0), T("ClickSoundFile", "")}},
    {RUNTIME_CLASS(CKivoraRichTextObject), "CKivoraRichTextObject", {F("Kind", 14), "Rect=0,0,350,175"},
     {"On Key|number e_Key, table e_Modifiers", "On Focus|", "On Link|number e_Min, number e_Max, string e_Link",
      "On Selection Changed|number e_Min, number e_Max"},
     {T("RawRTF", CKivoraRichTextObject::kPlaceholderRTF), F("Transparent", 1), F("BackgroundColor", 0xFFFFFF),
      F("ReadOnly", 1), F("WordSelection", 1), F("VScrollbar", 1), F("HScrollbar", 0), F("AutoDetectURL", 0),
      F("Border", 2), F("ReadOrder", 0), F("ShowContextMenu", 1)}},
    {RUNTIME_CLASS(CKivoraProgressObject), "CKivoraProgressObject", {F("Kind", 11), "Rect=0,0,355,15"}, {"On Click|"},
     {F("Orientation", 0), F("Style", 0), F("MaxRange", 100), F("MinRange", 0), F("Step", 10),
      F("BarColor", 0x2BD228), F("BackgroundColor", 0xFFFFFF), F("TextColor", 0), T("Text", ""), F("XPStyle", 0),
      "UseCustomColors=false", F("Font.Height", -16), F("Font.Weight", 400), T("Font.FaceName", "Arial")}},
};

TEST(ControlKindRecords, HaveTheirDefaultsAndDefaultEvents)
{
    // ExpectKindDefaults checks one kind from its entry, so adding a kind only needs a new row in
    // kKinds.
    for (const KindDefaults& kind : kKinds)
        ExpectKindDefaults(kind);
}

TEST(ControlKindRecords, RichTextPlaceholderIsAnRtfDocumentInOneFont)
{
    const std::string rtf = CKivoraRichTextObject::kPlaceholderRTF;
    // rfind with position 0 only matches at the start, so this is a prefix test on the RTF header.
    EXPECT_EQ(rtf.rfind("{\\rtf1\\ansi\\ansicpg1252", 0), 0u);
    EXPECT_NE(rtf.find("{\\fonttbl{\\f0\\fnil\\fcharset0 MS Shell Dlg;}}"), std::string::npos);
    EXPECT_NE(rtf.find("\\fs40\\b Lorem\\b0  \\i ipsum\\i0  \\ul dolor\\ulnone\\fs20"), std::string::npos);
    // The exact length pins the whole placeholder, so any edit to it fails here even if the
    // sampled pieces above still match.
    EXPECT_EQ(rtf.size(), 1046u);
    // Equal counts of opening and closing braces, which is a cheap check that groups are balanced
    // but not that they nest correctly.
    EXPECT_EQ(std::count(rtf.begin(), rtf.end(), '{'), std::count(rtf.begin(), rtf.end(), '}'));
}

// Expected bytes of a record part.
struct Bytes {
    std::vector<BYTE> v;
    // Appends n as four little-endian bytes. For example, 0x010203 gives 03 02 01 00, and -5 gives
    // FB FF FF FF.
    Bytes& I(int32_t n)
    {
        for (int i = 0; i < 4; ++i)
            v.push_back(static_cast<BYTE>(static_cast<uint32_t>(n) >> (8 * i)));
        return *this;
    }
    Bytes& B(BYTE b)
    {
        v.push_back(b);
        return *this;
    }
    // Writes one length byte and then the characters, with no terminator. The texts used here are
    // all a single character long.
    Bytes& S(const char* psz)  // a short text
    {
        v.push_back(static_cast<BYTE>(std::char_traits<char>::length(psz)));
        for (; *psz; ++psz)
            v.push_back(static_cast<BYTE>(*psz));
        return *this;
    }
    // Mirrors SetFont: a leading int 1, height -20, weight 300, four one-byte fields ending with
    // charset 2, face "F" and antialias 0. Changing SetFont means changing this too.
    Bytes& Font() { return I(1).I(-20).I(300).B(1).B(0).B(1).B(2).S("F").I(0); }
};

// The values differ from every kind's font defaults in kKinds, so the expected bytes cannot match
// merely because nothing was set.
void SetFont(CKoFont& font)
{
    font.m_nHeight = -20;
    font.m_nWeight = 300;
    font.m_bItalic = 1;
    font.m_bStrikeOut = 1;
    font.m_nCharSet = 2;
    font.m_strFaceName = "F";
    font.m_nAntialias = 0;
}

// Tail compares only the last bytes, so the shared header written before the kind's own fields is
// not pinned.
TEST(ControlKindRecords, xButtonStoresTextColorAndMarkupByteBeforeTheImageAndTheFontAfterTheStates)
{
    CKivoraxButtonObject button;
    button.m_strText = "t";
    button.m_crTextColor = 0x010203;
    button.m_bEnableMarkup = true;
    button.m_strButtonImage = "i";
    button.m_nTextAlignment = 4;
    button.m_nImageAlignment = 5;
    button.m_nImageTextRelation = 0;
    button.m_nTheme = 3;
    button.m_nStyle = 1;
    button.m_nToggleState = 1;
    SetFont(button.m_font);
    button.m_strHighlightSoundFile = "h";
    button.m_strClickSoundFile = "c";
    button.m_nHighlightSound = 2;
    button.m_nClickSound = 1;
    // Text colour is an int followed by the markup byte, and both come before the image. The font
    // follows the toggle state. The two sound files come before both sound kinds, which is the
    // reverse of RadioButton's pairing.
    const Bytes expected = Bytes().I(1).S("t").I(0x010203).B(1).S("i").I(4).I(5).I(0).I(3).I(1).I(1).Font()
                               .S("h").S("c").I(2).I(1);
    EXPECT_EQ(Tail(recordtest::StoreObject(button), expected.v.size()), expected.v);
}

TEST(ControlKindRecords, RadioButtonStoresGroupValueAndCheckFirstAndEachSoundKindBeforeItsFile)
{
    CKivoraRadioButtonObject radio;
    radio.m_strGroupID = "g";
    radio.m_strValue = "v";
    radio.m_nChecked = 1;
    radio.m_strText = "r";
    SetFont(radio.m_font);
    radio.m_nTextAlignment = 2;
    radio.m_nButtonAlignment = 1;
    radio.m_nReadOrder = 1;
    radio.m_crColorNormal = 0x11;
    radio.m_crColorHighlight = 0x22;
    radio.m_crColorDown = 0x33;
    radio.m_crColorDisabled = 0x44;
    radio.m_nHighlightSound = 2;
    radio.m_strHighlightSoundFile = "h";
    radio.m_nClickSound = 1;
    radio.m_strClickSoundFile = "c";
    // Group, value and the checked int come first, then the text and font, the alignments, read
    // order and four colours. Each sound kind is immediately followed by its own file.
    const Bytes expected = Bytes().I(1).S("g").S("v").I(1).S("r").Font().I(2).I(1).I(1).I(0x11).I(0x22).I(0x33)
                               .I(0x44).I(2).S("h").I(1).S("c");
    EXPECT_EQ(Tail(recordtest::StoreObject(radio), expected.v.size()), expected.v);
}

TEST(ControlKindRecords, ProgressStoresTheCustomColourByteAndThenTheFontLast)
{
    CKivoraProgressObject progress;
    progress.m_nOrientation = 1;
    progress.m_nStyle = 1;
    progress.m_nMaxRange = 200;
    // A negative minimum checks that signed values are stored as two's complement bytes.
    progress.m_nMinRange = -5;
    progress.m_nStep = 7;
    progress.m_crBarColor = 0x11;
    progress.m_crBackgroundColor = 0x22;
    progress.m_crTextColor = 0x33;
    progress.m_strText = "p";
    progress.m_nXPStyle = 1;
    progress.m_bUseCustomColors = true;
    SetFont(progress.m_font);
    // UseCustomColors is a single byte after XPStyle, and the font is last with nothing after it.
    const Bytes expected =
        Bytes().I(1).I(1).I(1).I(200).I(-5).I(7).I(0x11).I(0x22).I(0x33).S("p").I(1).B(1).Font();
    EXPECT_EQ(Tail(recordtest::StoreObject(progress), expected.v.size()), expected.v);
}

TEST(ControlKindRecords, xButtonLoadingNormalisesOutOfRangeSettings)
{
    struct Case {
        int text, image, relation, theme, style;
        int wantText, wantImage, wantRelation, wantTheme, wantStyle;
    };
    // Out-of-range text and image alignments load as 2, relation 5 loads as 1, theme 7 loads as 0,
    // and style 2 or -1 loads as 0. The third row shows in-range values unchanged. For example,
    // row one maps 9, -1, 1, 0, 2 to 2, 2, 1, 0, 0.
    const Case cases[] = {
        {9, -1, 1, 0, 2, 2, 2, 1, 0, 0},
        {8, 0, 5, 7, -1, 8, 0, 1, 0, 0},
        {0, 3, 2, 6, 1, 0, 3, 2, 6, 1},
        {-3, 100, 4, 1, 0, 2, 2, 4, 1, 0},
    };
    for (const Case& c : cases) {
        CKivoraxButtonObject button;
        button.m_nTextAlignment = c.text;
        button.m_nImageAlignment = c.image;
        button.m_nImageTextRelation = c.relation;
        button.m_nTheme = c.theme;
        button.m_nStyle = c.style;
        std::unique_ptr<CObject> pLoaded(recordtest::StoreAndLoad(button));
        const auto* pButton = static_cast<const CKivoraxButtonObject*>(pLoaded.get());
        EXPECT_EQ(pButton->m_nTextAlignment, c.wantText) << c.text;
        EXPECT_EQ(pButton->m_nImageAlignment, c.wantImage) << c.image;
        EXPECT_EQ(pButton->m_nImageTextRelation, c.wantRelation) << c.relation;
        EXPECT_EQ(pButton->m_nTheme, c.wantTheme) << c.theme;
        EXPECT_EQ(pButton->m_nStyle, c.wantStyle) << c.style;
    }
}

TEST(ControlKindRecords, xButtonAlignmentsBecomeButtonStyleBits)
{
    // Row value / 3: vertical centre, top, bottom; column value % 3: left, right, centre. Values
    // outside 0 to 8 centre both ways.
    const unsigned expected[] = {0xD00, 0xE00, 0xF00, 0x500, 0x600, 0x700, 0x900, 0xA00, 0xB00};
    // Example: 5 is row 1 (top) and column 2 (centre), which gives expected[5] = 0x700.
    for (int n = 0; n <= 8; ++n)
        EXPECT_EQ(CKivoraxButtonObject::AlignmentStyleBits(n), expected[n]) << n;
    // Out-of-range values give the same bits as 2, vertical centre and centre, which matches
    // loading turning out-of-range alignments into 2.
    EXPECT_EQ(CKivoraxButtonObject::AlignmentStyleBits(9), 0xF00U);
    EXPECT_EQ(CKivoraxButtonObject::AlignmentStyleBits(-1), 0xF00U);
}

}  // namespace
