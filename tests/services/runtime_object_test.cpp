// Objects made at run time without a window: the checks that come before the object is made
// (name in use, unknown kind), a failing property applier, and each kind's keys read from a
// property table with their value classes, ranges and the steps that follow the keys.
#include "services/RuntimeObjectFactory.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include <lua.hpp>

#include "objects/ButtonObject.h"
#include "objects/CheckBoxObject.h"
#include "objects/ComboBoxObject.h"
#include "objects/EditFieldObject.h"
#include "objects/FlashObject.h"
#include "objects/HotspotObject.h"
#include "objects/ImageObject.h"
#include "objects/MenuPage.h"
#include "objects/ParagraphObject.h"
#include "objects/ProgressObject.h"
#include "objects/RadioButtonObject.h"
#include "objects/RichTextObject.h"
#include "objects/TextObject.h"
#include "objects/VideoObject.h"
#include "objects/WebObject.h"

namespace {

int TwicePoints(int nPoints) { return -2 * nPoints; }
CString InProject(const CString& strPath) { return "P:\\" + strPath; }

class RuntimeObjectTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        L = luaL_newstate();
        context.pageOffset = CPoint(30, 40);
        context.pfnPointsToHeight = TwicePoints;
        context.pfnResolvePath = InProject;
    }
    void TearDown() override { lua_close(L); }

    // Builds an object of the kind from the table the Lua expression makes; the stack is left as
    // it was.
    int Build(int nKind, const char* pszTable, std::unique_ptr<CKivoraBaseObject>& pObject,
              RuntimeKindApplier pfnApplier = nullptr, const char* pszName = "New")
    {
        const std::string chunk = std::string("return ") + pszTable;
        EXPECT_EQ(luaL_loadstring(L, chunk.c_str()), 0) << pszTable;
        EXPECT_EQ(lua_pcall(L, 0, 1, 0), 0) << pszTable;
        const int nStatus = BuildRuntimeObject(page, pszName, nKind, L, 1, context, pfnApplier, pObject);
        lua_pop(L, 1);
        EXPECT_EQ(lua_gettop(L), 0) << pszTable;
        return nStatus;
    }

    void AddObject(CKivoraBaseObject* pObject, const char* pszName)
    {
        pObject->m_strObjectName = pszName;
        page.AddObject(pObject);
    }

    lua_State* L = nullptr;
    RuntimeKeyContext context;
    CKivoraMenuPage page;
};

int g_nApplierCalls = 0;
int RefusingApplier(CKivoraBaseObject&, lua_State*, int)
{
    ++g_nApplierCalls;
    return 4400;
}
int AcceptingApplier(CKivoraBaseObject&, lua_State*, int)
{
    ++g_nApplierCalls;
    return 0;
}

TEST_F(RuntimeObjectTest, ChecksTheNameBeforeTheKindAndMakesNothingOnFailure)
{
    AddObject(new CKivoraButtonObject, "Button1");
    AddObject(new CKivoraHotspotObject, "");
    const struct {
        int nKind;
        const char* pszName;
        int nStatus;
    } cases[] = {
        {kKindButton, "Button1", kStatusObjectNameInUse},
        {21, "Button1", kStatusObjectNameInUse},  // the name is checked first
        {kKindLabel, "", kStatusObjectNameInUse},  // an empty name is a name too
        {21, "Other", kStatusUnknownObjectKind},
        {-1, "Other", kStatusUnknownObjectKind},
        {kKindPlugin, "Other", kStatusUnknownObjectKind},
        {kKindButton, "button1", 0},  // names compare with case
        {kKindxButton, "Other", 0},
    };
    for (const auto& c : cases) {
        std::unique_ptr<CKivoraBaseObject> pObject;
        EXPECT_EQ(Build(c.nKind, "{}", pObject, AcceptingApplier, c.pszName), c.nStatus) << c.nKind << c.pszName;
        EXPECT_EQ(pObject != nullptr, c.nStatus == 0) << c.nKind << c.pszName;
        if (pObject != nullptr) {
            EXPECT_EQ(pObject->m_nKind, c.nKind);
            EXPECT_STREQ(pObject->m_strObjectName, c.pszName);
            EXPECT_EQ(pObject->GetContainer(), nullptr);
        }
        EXPECT_EQ(page.m_ObjectList.GetCount(), 2);
    }
}

TEST_F(RuntimeObjectTest, KindsFromSlideShowOnAreReadByTheirApplierWhoseFailureEndsTheCreation)
{
    for (int nKind = kKindButton; nKind <= kKindxButton; ++nKind) {
        g_nApplierCalls = 0;
        std::unique_ptr<CKivoraBaseObject> pObject;
        const int nStatus = Build(nKind, "{X = 5}", pObject, RefusingApplier);
        const bool bApplier = nKind >= kKindSlideShow;
        EXPECT_EQ(g_nApplierCalls, bApplier ? 1 : 0) << nKind;
        EXPECT_EQ(nStatus, bApplier ? 4400 : 0) << nKind;
        EXPECT_EQ(pObject == nullptr, bApplier) << nKind;
        EXPECT_TRUE(page.m_ObjectList.IsEmpty());
    }
}

// One table read into one kind, and what the new object must then hold.
struct KeyCase {
    int nKind;
    const char* pszTable;
    std::function<void(CKivoraBaseObject&)> check;
};

template <class T>
std::function<void(CKivoraBaseObject&)> As(std::function<void(T&)> check)
{
    return [check](CKivoraBaseObject& object) {
        T* pObject = dynamic_cast<T*>(&object);
        ASSERT_NE(pObject, nullptr);
        check(*pObject);
    };
}

// The constructor's rectangle of the kinds whose placement the cases look at.
CRect DefaultRect(int nKind)
{
    switch (nKind) {
    case kKindHotspot: return CKivoraHotspotObject().m_rect;
    case kKindCheckBox: return CKivoraCheckBoxObject().m_rect;
    case kKindRichText: return CKivoraRichTextObject().m_rect;
    case kKindButton: return CKivoraButtonObject().m_rect;
    case kKindLabel: return CKivoraTextObject().m_rect;
    default: return CRect();
    }
}

// The rectangle at left, top of the width and height; kKept: the constructor's size.
constexpr int kKept = -1;
void ExpectRect(const CKivoraBaseObject& o, int left, int top, int width, int height)
{
    const CRect d = DefaultRect(o.m_nKind);
    EXPECT_EQ(o.m_rect, CRect(left, top, left + (width == kKept ? d.Width() : width),
                              top + (height == kKept ? d.Height() : height)));
}

TEST_F(RuntimeObjectTest, ReadsEachKindsKeysByTheirValueRules)
{
    const KeyCase cases[] = {
        // Position and size: the object moves keeping its size, whatever the order of the entries;
        // a negative size is skipped, zero is taken; keys compare with case; other keys are skipped.
        {kKindHotspot, "{X = 10, Width = 50}", [](auto& o) { ExpectRect(o, 10, DefaultRect(kKindHotspot).top, 50, kKept); }},
        {kKindHotspot, "{Width = 50, X = 10, Y = '7', Height = 0}", [](auto& o) { ExpectRect(o, 10, 7, 50, 0); }},
        {kKindHotspot, "{Width = -5, Height = -1, X = 'left'}", [](auto& o) { EXPECT_EQ(o.m_rect, DefaultRect(kKindHotspot)); }},
        {kKindHotspot, "{width = 100, x = 3, [1] = 5, [true] = 1, [2.5] = 'X'}",
         [](auto& o) { EXPECT_EQ(o.m_rect, DefaultRect(kKindHotspot)); }},
        // RichText and CheckBox add the page offset; the others store X and Y as they are.
        {kKindCheckBox, "{X = 10, Y = 1}", [](auto& o) { ExpectRect(o, 40, 41, kKept, kKept); }},
        {kKindRichText, "{X = 10, Y = 1}", [](auto& o) { ExpectRect(o, 40, 41, kKept, kKept); }},
        {kKindButton, "{X = 10, Y = 1}", [](auto& o) { ExpectRect(o, 10, 1, kKept, kKept); }},
        // Booleans only: a number is skipped.
        {kKindButton, "{Enabled = 1, Visible = 'no'}",
         [](auto& o) { EXPECT_EQ(o.m_nEnabled, 1); EXPECT_EQ(o.m_nVisible, 1); }},
        {kKindHotspot, "{Visible = false, Enabled = false, Cursor = 3, TooltipText = 42}",
         [](auto& o) {
             EXPECT_EQ(o.m_nVisible, 1);  // a hotspot reads no "Visible"
             EXPECT_EQ(o.m_nEnabled, 0);
             EXPECT_EQ(o.m_nCursor, 3);
             EXPECT_STREQ(o.m_strTooltipText, "42");
         }},
        {kKindVideo, "{TooltipText = 'tip', ResizeLeft = true, ResizeBottom = true, ResizeTop = 1}",
         [](auto& o) {
             EXPECT_STREQ(o.m_strTooltipText, "");
             EXPECT_EQ(o.m_nResizeFlags, kResizeLeft | kResizeBottom);
         }},
        // A label's size follows its text: no "Width" or "Height"; an orientation outside 0, 90,
        // 180 and 270 is skipped, a valid one turns the rectangle.
        {kKindLabel, "{Width = 300, Height = 9, X = 10, Orientation = 45}",
         As<CKivoraTextObject>([](auto& o) {
             ExpectRect(o, 10, DefaultRect(kKindLabel).top, kKept, kKept);
             EXPECT_EQ(o.m_nOrientation, 0);
         })},
        {kKindLabel, "{Orientation = 270, Text = 'Hi', Alignment = 3}",
         As<CKivoraTextObject>([](auto& o) {
             EXPECT_EQ(o.m_nOrientation, 270);
             const CRect d = DefaultRect(kKindLabel);
             EXPECT_EQ(o.m_rect, CRect(d.left, d.top, d.left + d.Height(), d.top + d.Width()));
             EXPECT_STREQ(o.m_strText, "Hi");
             EXPECT_EQ(o.m_nAlignment, 0);
         })},
        // The Button's toggle state counts only for a toggle button, and the state follows
        // "Enabled", a down button staying down.
        {kKindButton, "{Style = 1, ToggleState = 1}",
         As<CKivoraButtonObject>([](auto& o) { EXPECT_EQ(o.m_nDrawState, kStateDown); EXPECT_EQ(o.m_nToggleState, 1); })},
        {kKindButton, "{ToggleState = 1, Style = 1, Enabled = false}",
         As<CKivoraButtonObject>([](auto& o) { EXPECT_EQ(o.m_nDrawState, kStateDownDisabled); })},
        {kKindButton, "{Style = 0, ToggleState = 1}",
         As<CKivoraButtonObject>([](auto& o) { EXPECT_EQ(o.m_nDrawState, kStateNormal); EXPECT_EQ(o.m_nToggleState, 0); })},
        {kKindButton, "{Style = 1, ToggleState = 2, Enabled = false}",
         As<CKivoraButtonObject>([](auto& o) { EXPECT_EQ(o.m_nDrawState, kStateDisabled); EXPECT_EQ(o.m_nToggleState, 0); })},
        {kKindButton, "{Style = 2, Text = 12, XOffset = '4', Alignment = 2, ButtonFile = 'skin.btn'}",
         As<CKivoraButtonObject>([](auto& o) {
             EXPECT_EQ(o.m_nStyle, 0);
             EXPECT_STREQ(o.m_strText, "12");  // a number is taken as text
             EXPECT_EQ(o.m_nXOffset, 4);
             EXPECT_EQ(o.m_nAlignment, 2);
             EXPECT_STREQ(o.m_strButtonFile, "skin.btn");
         })},
        // Sound files count only with the sound choice 2 once every key is read; a choice outside
        // 0..2 is skipped.
        {kKindButton, "{HighlightSoundFile = 'a.wav', ClickSoundFile = 'b.wav', ClickSound = 2}",
         As<CKivoraButtonObject>([](auto& o) {
             EXPECT_EQ(o.m_nHighlightSound, 1);
             EXPECT_STREQ(o.m_strHighlightSoundFile, "");
             EXPECT_EQ(o.m_nClickSound, 2);
             EXPECT_STREQ(o.m_strClickSoundFile, "b.wav");
         })},
        {kKindImage, "{HighlightSound = 3, ClickSound = -1, HighlightSoundFile = 'a.wav'}",
         As<CKivoraImageObject>([](auto& o) {
             EXPECT_EQ(o.m_nHighlightSound, 0);
             EXPECT_EQ(o.m_nClickSound, 0);
             EXPECT_STREQ(o.m_strHighlightSoundFile, "");
         })},
        // Colours keep the low 32 bits of the 64-bit truncation.
        {kKindButton, "{ColorNormal = 0xFFFFFFFF, ColorDown = -1, ColorHighlight = '255', ColorDisabled = 0x1000000FF}",
         As<CKivoraButtonObject>([](auto& o) {
             EXPECT_EQ(o.m_crColorNormal, 0xFFFFFFFFu);
             EXPECT_EQ(o.m_crColorDown, 0xFFFFFFFFu);
             EXPECT_EQ(o.m_crColorHighlight, 255u);
             EXPECT_EQ(o.m_crColorDisabled, 255u);
         })},
        // Fonts: the size in points becomes a height; an empty face name is skipped; the script
        // keeps the low 8 bits.
        {kKindInput, "{FontSize = 12.9, FontName = '', FontScript = 0x1CC, FontWeight = 700, FontItalic = true, FontAntiAlias = false}",
         As<CKivoraEditFieldObject>([](auto& o) {
             EXPECT_EQ(o.m_font.m_nHeight, -24);
             EXPECT_STREQ(o.m_font.m_strFaceName, "Arial");
             EXPECT_EQ(o.m_font.m_nCharSet, 0xCC);
             EXPECT_EQ(o.m_font.m_nWeight, 700);
             EXPECT_EQ(o.m_font.m_bItalic, 1);
             EXPECT_EQ(o.m_font.m_nAntialias, 0);
         })},
        {kKindInput, "{FontColor = 0xFFFFFFFF, InputStyle = 3, Border = 0, ReadOrder = 7, Placeholder = '_'}",
         As<CKivoraEditFieldObject>([](auto& o) {
             EXPECT_EQ(o.m_crFontColor, 0xFFFFFFFFu);
             EXPECT_EQ(o.m_nInputStyle, 0);
             EXPECT_EQ(o.m_nBorder, 0);
             EXPECT_EQ(o.m_nReadOrder, 7);
             EXPECT_STREQ(o.m_strPlaceholder, "_");
         })},
        // Image opacity and tolerance are held in range.
        {kKindImage, "{Opacity = 150, Tolerance = -5}",
         As<CKivoraImageObject>([](auto& o) { EXPECT_EQ(o.m_nOpacity, 100); EXPECT_EQ(o.m_nTolerance, 0); })},
        {kKindImage, "{Opacity = -20, Tolerance = 30, HitTest = 2}",
         As<CKivoraImageObject>([](auto& o) {
             EXPECT_EQ(o.m_nOpacity, 0);
             EXPECT_EQ(o.m_nTolerance, 30);
             EXPECT_EQ(o.m_nHitTest, 0);
         })},
        // Skin files only with the style that uses them, resolved in the project.
        {kKindParagraph, "{SkinFile = 'Mine', ScrollStyle = 0}",
         As<CKivoraParagraphObject>([](auto& o) { EXPECT_STREQ(o.m_strSkinFile, "Windows7"); })},
        {kKindParagraph, "{SkinFile = 'Mine'}",
         As<CKivoraParagraphObject>([](auto& o) { EXPECT_STREQ(o.m_strSkinFile, "P:\\Mine"); })},
        {kKindVideo, "{SkinFile = 'Mine', CPStyle = 1}",
         As<CKivoraVideoObject>([](auto& o) { EXPECT_STREQ(o.m_strSkinFile, "Qel-Gray"); })},
        {kKindVideo, "{CPStyle = 2, SkinFile = 'Mine'}",
         As<CKivoraVideoObject>([](auto& o) { EXPECT_STREQ(o.m_strSkinFile, "P:\\Mine"); })},
        // The time display is read without a type test: a text that is no number counts as 0.
        {kKindVideo, "{CPTime = 'long'}", As<CKivoraVideoObject>([](auto& o) { EXPECT_EQ(o.m_nCPTime, 0); })},
        {kKindVideo, "{CPTime = 7}", As<CKivoraVideoObject>([](auto& o) { EXPECT_EQ(o.m_nCPTime, 1); })},
        {kKindVideo, "{CPTime = '3'}", As<CKivoraVideoObject>([](auto& o) { EXPECT_EQ(o.m_nCPTime, 3); })},
        {kKindFlash, "{FlashFile = 'movie.swf', Quality = 4, Alignment = 8, Loop = false}",
         As<CKivoraFlashObject>([](auto& o) {
             EXPECT_STREQ(o.m_strFlashFile, "P:\\movie.swf");
             EXPECT_EQ(o.m_nQuality, 3);
             EXPECT_EQ(o.m_nAlignment, 8);
             EXPECT_EQ(o.m_nLoop, 0);
         })},
        {kKindWeb, "{URL = 'page.html', ShowBorder = false, ShowScrollbars = 0}",
         As<CKivoraWebObject>([](auto& o) {
             EXPECT_STREQ(o.m_strURL, "page.html");
             EXPECT_FALSE(o.m_bShowBorder);
             EXPECT_TRUE(o.m_bShowScrollbars);
         })},
        {kKindComboBox, "{LinesToDisplay = -1, ComboStyle = 1, Sort = true}",
         As<CKivoraComboBoxObject>([](auto& o) {
             EXPECT_EQ(o.m_nLinesToDisplay, 4);
             EXPECT_EQ(o.m_nComboStyle, 1);
             EXPECT_EQ(o.m_nSort, 1);
         })},
        {kKindProgress, "{MinRange = -10, MaxRange = '50', Step = 0, UseCustomColors = true, Orientation = 2}",
         As<CKivoraProgressObject>([](auto& o) {
             EXPECT_EQ(o.m_nMinRange, -10);
             EXPECT_EQ(o.m_nMaxRange, 50);
             EXPECT_EQ(o.m_nStep, 0);
             EXPECT_TRUE(o.m_bUseCustomColors);
             EXPECT_EQ(o.m_nOrientation, 0);
         })},
        // RichText: "RawRTF" before "Text"; "Text" alone is plain text.
        {kKindRichText, "{Text = 'plain', RawRTF = '{\\\\rtf1 raw}'}",
         As<CKivoraRichTextObject>([](auto& o) {
             EXPECT_STREQ(o.m_strRawRTF, "{\\rtf1 raw}");
             EXPECT_TRUE(o.m_bTextIsRTF);
         })},
        {kKindRichText, "{Text = 'plain', RawRTF = true}",
         As<CKivoraRichTextObject>([](auto& o) {
             EXPECT_STREQ(o.m_strRawRTF, "plain");
             EXPECT_FALSE(o.m_bTextIsRTF);
         })},
        {kKindCheckBox, "{Checked = true, ReadOrder = 5, ButtonAlignment = 2, HighlightSound = 2, HighlightSoundFile = 'h.wav'}",
         As<CKivoraCheckBoxObject>([](auto& o) {
             EXPECT_EQ(o.m_nChecked, 1);
             EXPECT_EQ(o.m_nReadOrder, 5);
             EXPECT_EQ(o.m_nButtonAlignment, 0);
             EXPECT_STREQ(o.m_strHighlightSoundFile, "h.wav");
         })},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.pszTable);
        std::unique_ptr<CKivoraBaseObject> pObject;
        ASSERT_EQ(Build(c.nKind, c.pszTable, pObject), 0);
        ASSERT_NE(pObject, nullptr);
        EXPECT_EQ(pObject->m_nKind, c.nKind);
        c.check(*pObject);
    }
}

TEST_F(RuntimeObjectTest, ACheckedRadioButtonLeavesTheOthersOfItsGroupChecked)
{
    auto* pFirst = new CKivoraRadioButtonObject;
    pFirst->m_strGroupID = "G";
    pFirst->SetChecked(true);
    AddObject(pFirst, "First");
    std::unique_ptr<CKivoraBaseObject> pObject;
    ASSERT_EQ(Build(kKindRadioButton, "{GroupID = 'G', Value = 2, Checked = true, TextAlignment = 2}", pObject), 0);
    auto* pSecond = dynamic_cast<CKivoraRadioButtonObject*>(pObject.get());
    ASSERT_NE(pSecond, nullptr);
    EXPECT_EQ(pSecond->m_nChecked, 1);
    EXPECT_STREQ(pSecond->m_strValue, "2");
    EXPECT_EQ(pSecond->m_nTextAlignment, 2);
    EXPECT_EQ(pFirst->m_nChecked, 1);
}

}  // namespace
