// The records of the Label, Paragraph, Video, Web, PDF, QuickTime and plug-in objects: their
// defaults and default events, their stored order and types, and loading them back.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "objects/ParagraphObject.h"
#include "objects/PDFObject.h"
#include "objects/PluginObject.h"
#include "objects/QuickTimeObject.h"
#include "objects/SystemColors.h"
#include "objects/TextObject.h"
#include "objects/VideoObject.h"
#include "objects/WebObject.h"
#include "platform/classlib/archive.h"
#include "tests/support/RecordTestSupport.h"
#include "util/ListObjects.h"

namespace {

// The kind's own part of a record, one "type Name=value" line per field in stored order: the
// fields after the version that follows the shared part. A record in place is one line; a long
// text shows its first 56 characters and its length.
class COwnPartVisitor : public CRecordVisitor {
public:
    std::vector<std::string> lines;

    // Counts version markers; fields are kept only from the second marker on, which skips the
    // shared part of the record.
    void Version() override { ++m_nVersions; }
    void Int(const char* name, int& value) override { Add("int", name, std::to_string(value)); }
    void DWord(const char* name, DWORD& value) override
    {
        char hex[16];
        // Upper-case hex without padding, for example 0x993300, matching the expected lines and
        // the Hex helper.
        std::snprintf(hex, sizeof hex, "0x%X", static_cast<unsigned>(value));
        Add("dword", name, hex);
    }
    void Word(const char* name, WORD& value) override { Add("word", name, std::to_string(value)); }
    void Byte(const char* name, BYTE& value) override { Add("byte", name, std::to_string(value)); }
    void Bool(const char* name, bool& value) override { Add("bool", name, value ? "true" : "false"); }
    // std::to_string prints a double with six decimals, so an expected line must spell it that
    // way.
    void Double(const char* name, double& value) override { Add("double", name, std::to_string(value)); }
    void Text(const char* name, CString& value) override
    {
        const std::string text(value.GetString(), static_cast<size_t>(value.GetLength()));
        Add("text", name,
            text.size() <= 64 ? "\"" + text + "\"" : "\"" + text.substr(0, 56) + "\"...(" + std::to_string(text.size()) + ")");
    }
    // Times, rectangles and sizes show only their type and name, so the lines do not depend on
    // their values.
    void Time(const char* name, CTime&) override { Add("time", name, ""); }
    void Rect(const char* name, CRect&) override { Add("rect", name, ""); }
    void Size(const char* name, CSize&) override { Add("size", name, ""); }
    // A nested record gives one line; its own fields are not visited, because Exchange is not
    // called on it.
    void Record(const char* name, CKoRecord&) override
    {
        if (m_nVersions >= 2)
            lines.push_back(std::string("record ") + name);
    }
    void List(const char* name, CObList&, CRuntimeClass*) override { Add("list", name, ""); }
    void TextList(const char* name, CStringList&) override { Add("textlist", name, ""); }
    void Bytes(const char* name, CByteArray&) override { Add("bytes", name, ""); }

private:
    void Add(const char* type, const char* name, const std::string& value)
    {
        if (m_nVersions >= 2)
            lines.push_back(std::string(type) + " " + name + "=" + value);
    }
    int m_nVersions = 0;
};

// Runs the record's Exchange with a fresh visitor, so the version count starts at zero for each
// record.
std::vector<std::string> OwnPart(CKoRecord& record)
{
    COwnPartVisitor visitor;
    record.Exchange(visitor);
    return visitor.lines;
}

// Same format as COwnPartVisitor::DWord, so expected lines built from system colours compare
// equal.
std::string Hex(DWORD value)
{
    char hex[16];
    std::snprintf(hex, sizeof hex, "0x%X", static_cast<unsigned>(value));
    return hex;
}

struct KindCase {
    CRuntimeClass* pClass;
    int nKind;
    CRect rect;
    int nReserved4;
    // Only the Label kind has nReserved4 set to 1. Each kind's events are listed in creation
    // order.
    std::vector<std::pair<std::string, std::string>> events;  // name, argument description
    std::vector<std::string> ownPart;
};

std::vector<KindCase> KindCases()
{
    const std::vector<std::pair<std::string, std::string>> labelEvents = {
        {"On Click", ""}, {"On Right-Click", ""}, {"On Enter", ""}, {"On Leave", ""}};
    const std::string mouse = "number e_Button, table e_Modifiers, number e_XObject, number e_YObject, number e_X, number e_Y";
    return {
        {RUNTIME_CLASS(CKivoraTextObject), 1, CRect(0, 0, 200, 150), 1, labelEvents,
         {"text Text=\"\"", "dword ColorNormal=0x993300", "dword ColorHighlight=0x993300", "dword ColorDown=0x993300",
          "dword ColorDisabled=0xC0C0C0", "record Font", "int Alignment=0", "int Orientation=0", "int AutoSize=1",
          "text HighlightSoundFile=\"\"", "int HighlightSound=0", "text ClickSoundFile=\"\"", "int ClickSound=0"}},
        {RUNTIME_CLASS(CKivoraParagraphObject), 2, CRect(0, 0, 350, 175), 0, labelEvents,
         {"text Text=\"Lorem ipsum dolor sit amet, consectetur adipiscing elit.\"...(708)", "dword ColorNormal=0x0",
          "dword ColorHighlight=0x0", "dword ColorDown=0x0", "dword ColorDisabled=0xC0C0C0", "dword BorderColor=0x0",
          "dword BGColor=0xFFFFFF", "record Font", "int Alignment=0", "int BGStyle=1", "int ScrollVertical=0",
          "int ScrollHorizontal=2", "int ScrollStyle=1", "text SkinFile=\"Windows7\"", "int BorderStyle=0",
          "text HighlightSoundFile=\"\"", "int HighlightSound=0", "text ClickSoundFile=\"\"", "int ClickSound=0"}},
        {RUNTIME_CLASS(CKivoraVideoObject), 5, CRect(0, 0, 200, 150), 0,
         {{"On Click", ""}, {"On Enter", ""}, {"On Leave", ""}, {"On Play", ""}, {"On Pause", ""}, {"On Stop", ""},
          {"On Finish", ""}},
         {"text VideoFile=\"\"", "int AutoStart=1", "int HighlightSound=0", "text HighlightSoundFile=\"\"",
          "int ClickSound=0", "text ClickSoundFile=\"\"", "int Loop=0", "int CPStyle=2", "text SkinFile=\"Qel-Gray\"",
          "int ScalingMode=1", "int ControlButtons=1", "int Slider=1", "int CPTime=1", "dword StageColor=0x0",
          "dword PanelColor=" + Hex(GetSystemColor(KoSysColor::ButtonFace)), "dword TextColor=" + Hex(GetSystemColor(KoSysColor::ButtonText)), "int Border=0",
          "text MaskFile=\"\"", "int FitToObject=1", "int ApplyCustomMask=0"}},
        {RUNTIME_CLASS(CKivoraWebObject), 6, CRect(0, 0, 400, 300), 0,
         {{"On Navigate", "string e_URL"}, {"On Loaded", "string e_URL"}},
         {"text URL=\"about:blank\"", "int Reserved6=1", "text Reserved7=\"\"", "bool ShowBorder=true",
          "bool ShowScrollbars=true"}},
        {RUNTIME_CLASS(CKivoraPDFObject), 18, CRect(0, 0, 400, 300), 0, {},
         {"text File=\"\"", "bool ShowScrollbars=true", "bool ShowToolbar=true", "bool ShowBorder=true",
          "text Layout=\"SinglePage\"", "text Page=\"none\"", "text View=\"FitH\"", "int ViewOffset=0"}},
        {RUNTIME_CLASS(CKivoraQuickTimeObject), 19, CRect(0, 0, 370, 230), 0,
         {{"On Mouse Button Down", mouse}, {"On Mouse Button Up", mouse}, {"On Mouse Move", mouse},
          {"On Rate Change", "number e_Rate"}, {"On Movie End", ""}, {"On Error", "number e_ErrorCode, number e_ErrorOrigin"}},
         {"text MovieFile=\"\"", "int SizingMode=2", "int BorderStyle=1", "bool Loop=false", "bool Autostart=false",
          "bool ShowControls=false", "bool FullScreen=false", "int FullScreenFlags=6", "int FullScreenSizing=2",
          "int FullScreenOption=0", "dword BackgroundColor=0x0", "bool UseBackgroundColor=true",
          "text HighlightSoundFile=\"\"", "text ClickSoundFile=\"\"", "int HighlightSound=0", "int ClickSound=0"}},
        {RUNTIME_CLASS(CKivoraPluginObject), 40, CRect(0, 0, 200, 150), 0, {},
         {"text PluginName=\"\"", "text Properties=\"\"", "int HighlightSound=0", "text HighlightSoundFile=\"\"",
          "int ClickSound=0", "text ClickSoundFile=\"\""}},
    };
}

std::unique_ptr<CKivoraBaseObject> Create(CRuntimeClass* pClass)
{
    // Dynamic creation through the runtime class; the cast holds for every class listed in
    // KindCases, and the unique_ptr deletes the object.
    return std::unique_ptr<CKivoraBaseObject>(static_cast<CKivoraBaseObject*>(pClass->CreateObject()));
}

TEST(TextAndHostedObjects, NewObjectsHaveTheirKindsDefaultsAndEvents)
{
    for (const KindCase& kind : KindCases()) {
        SCOPED_TRACE(kind.pClass->m_lpszClassName);
        auto pObject = Create(kind.pClass);
        EXPECT_EQ(pObject->m_nKind, kind.nKind);
        EXPECT_EQ(pObject->m_rect, kind.rect);
        EXPECT_EQ(pObject->m_LayoutRect, kind.rect);
        EXPECT_EQ(pObject->m_nReserved4, kind.nReserved4);
        std::vector<std::pair<std::string, std::string>> events;
        // GetNext returns the current element and moves pos on; the walk ends when pos becomes
        // null.
        for (POSITION pos = pObject->m_EventList.GetHeadPosition(); pos;) {
            const auto* pEvent = static_cast<const CKoEvent*>(pObject->m_EventList.GetNext(pos));
            EXPECT_TRUE(pEvent->m_strScript.IsEmpty());
            events.emplace_back(pEvent->m_strEventName.GetString(), pEvent->m_strArguments.GetString());
        }
        EXPECT_EQ(events, kind.events);
        // Fields, types and defaults in their stored order.
        EXPECT_EQ(OwnPart(*pObject), kind.ownPart);
    }
}

TEST(TextAndHostedObjects, TextKindsCarryTheirFontHeights)
{
    CKivoraTextObject label;
    CKivoraParagraphObject paragraph;
    // Negative GDI font heights give the character height rather than the cell height: 21 for the
    // Label and 13 for the Paragraph, in the same face.
    EXPECT_EQ(label.m_font.m_nHeight, -21);
    EXPECT_EQ(paragraph.m_font.m_nHeight, -13);
    EXPECT_EQ(label.m_font.m_strFaceName, paragraph.m_font.m_strFaceName);
    EXPECT_EQ(label.m_FitRect, label.m_rect);
}

TEST(TextAndHostedObjects, EveryKindKeepsEveryFieldThroughTheArchive)
{
    for (const KindCase& kind : KindCases()) {
        if (kind.pClass == RUNTIME_CLASS(CKivoraQuickTimeObject))
            continue;  // loading corrects three of its values: below
        recordtest::ExpectRoundTripKeepsEveryField(kind.pClass);
    }

    CKivoraQuickTimeObject movie;
    recordtest::FillFields(movie);
    // Sizing 3, border 0 and full-screen sizing 4 are values that loading keeps as they are. This
    // lets the whole field dump of the loaded copy equal the original's.
    movie.m_nSizingMode = 3;
    movie.m_nBorderStyle = 0;
    movie.m_nFullScreenSizing = 4;
    std::unique_ptr<CObject> pLoaded(recordtest::StoreAndLoad(movie));
    ASSERT_NE(dynamic_cast<CKivoraQuickTimeObject*>(pLoaded.get()), nullptr);
    EXPECT_EQ(recordtest::DumpFields(*static_cast<CKivoraQuickTimeObject*>(pLoaded.get())), recordtest::DumpFields(movie));
}

TEST(TextAndHostedObjects, LoadingDerivesTheLabelsFitRectangle)
{
    CKivoraTextObject label;
    label.m_rect = CRect(10, 20, 110, 45);
    std::unique_ptr<CObject> pLoaded(recordtest::StoreAndLoad(label));
    auto* pLabel = dynamic_cast<CKivoraTextObject*>(pLoaded.get());
    ASSERT_NE(pLabel, nullptr);
    // Loading sets the Label's fit and layout rectangles from its stored m_rect.
    EXPECT_EQ(pLabel->m_FitRect, CRect(10, 20, 110, 45));
    EXPECT_EQ(pLabel->m_LayoutRect, CRect(10, 20, 110, 45));
}

TEST(TextAndHostedObjects, LoadingTurnsQuickTimeValuesTheControlRefusesIntoAcceptedOnes)
{
    struct Case {
        int nStored;
        int nSizingMode, nBorderStyle, nFullScreenSizing;
    };
    // Sizing maps 0 and anything outside 0..4 to 1. Border keeps 0 to 2 and maps the rest to 2.
    // Full-screen sizing maps 0 and anything outside 0..4 to 2.
    const Case cases[] = {
        {0, 1, 0, 2}, {1, 1, 1, 1}, {2, 2, 2, 2}, {3, 3, 2, 3}, {4, 4, 2, 4}, {5, 1, 2, 2}, {9, 1, 2, 2}, {-1, 1, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nStored);
        CKivoraQuickTimeObject movie;
        movie.m_nSizingMode = movie.m_nBorderStyle = movie.m_nFullScreenSizing = c.nStored;
        std::unique_ptr<CObject> pLoaded(recordtest::StoreAndLoad(movie));
        auto* pMovie = dynamic_cast<CKivoraQuickTimeObject*>(pLoaded.get());
        ASSERT_NE(pMovie, nullptr);
        EXPECT_EQ(pMovie->m_nSizingMode, c.nSizingMode);
        EXPECT_EQ(pMovie->m_nBorderStyle, c.nBorderStyle);
        EXPECT_EQ(pMovie->m_nFullScreenSizing, c.nFullScreenSizing);
    }
}

TEST(TextAndHostedObjects, StoresTheQuickTimePartInItsOrder)
{
    CKivoraQuickTimeObject movie;
    movie.m_strMovieFile = "m.mov";
    movie.m_nSizingMode = 3;
    movie.m_nBorderStyle = 0;
    movie.m_bLoop = true;
    movie.m_bShowControls = true;
    movie.m_nFullScreenFlags = 7;
    movie.m_nFullScreenSizing = 4;
    movie.m_nFullScreenOption = 5;
    movie.m_crBackgroundColor = 0x112233;
    movie.m_bUseBackgroundColor = false;
    movie.m_strHighlightSoundFile = "h";
    movie.m_strClickSoundFile = "c";
    movie.m_nHighlightSound = 2;
    movie.m_nClickSound = 1;
    // Ints take four bytes, low byte first. Texts are a length byte followed by the characters.
    // Bools take one byte each. The colour 0x112233 is stored as 33 22 11 00.
    const auto bytes = recordtest::StoreObject(movie);
    // Version, movie file, sizing, border, four flag bytes (loop, autostart, controls, full
    // screen), the three full-screen ints, colour, its flag byte, both sound files, both kinds.
    const std::vector<BYTE> expected = {
        1, 0, 0, 0,  5, 'm', '.', 'm', 'o', 'v',  3, 0, 0, 0,  0, 0, 0, 0,  1, 0, 1, 0,
        7, 0, 0, 0,  4, 0, 0, 0,  5, 0, 0, 0,  0x33, 0x22, 0x11, 0,  0,  1, 'h',  1, 'c',
        2, 0, 0, 0,  1, 0, 0, 0};
    ASSERT_GE(bytes.size(), expected.size());
    // Only the tail of the bytes is compared, because the shared part of the record comes first
    // and its length is not fixed here.
    EXPECT_EQ(std::vector<BYTE>(bytes.end() - static_cast<long>(expected.size()), bytes.end()), expected);
}

TEST(TextAndHostedObjects, StoredEventsReplaceTheDefaultsAndThePluginAddsNone)
{
    CKivoraPluginObject plugin;
    // The plugin has no default events, so the stored one is the only event after loading.
    plugin.m_EventList.AddTail(new CKoEvent("number e_Value", "On Change", "x = 1"));
    std::unique_ptr<CObject> pLoaded(recordtest::StoreAndLoad(plugin));
    auto* pPlugin = dynamic_cast<CKivoraPluginObject*>(pLoaded.get());
    ASSERT_NE(pPlugin, nullptr);
    ASSERT_EQ(pPlugin->m_EventList.GetCount(), 1);
    // The lower-case name finds "On Change", so GetEventScript matches names regardless of case.
    EXPECT_EQ(pPlugin->GetEventScript("on change"), CString("x = 1"));

    CKivoraWebObject web;
    // The Web object's default events are cleared first, so only the added event is stored.
    DeleteListObjects(web.m_EventList);
    web.m_EventList.AddTail(new CKoEvent("string e_URL", "On Loaded", "done()"));
    pLoaded.reset(recordtest::StoreAndLoad(web));
    auto* pWeb = dynamic_cast<CKivoraWebObject*>(pLoaded.get());
    ASSERT_NE(pWeb, nullptr);
    EXPECT_EQ(pWeb->m_EventList.GetCount(), 1);
    // The loaded list replaces the constructor's defaults instead of merging with them, so the
    // default "On Navigate" is gone.
    EXPECT_EQ(pWeb->FindEvent("On Navigate"), nullptr);
}

TEST(TextAndHostedObjects, ATruncatedRecordOfAnyKindThrowsAndLeaksNothing)
{
    for (const KindCase& kind : KindCases()) {
        SCOPED_TRACE(kind.pClass->m_lpszClassName);
        auto pObject = Create(kind.pClass);
        const auto bytes = recordtest::StoreObject(*pObject);
        // Every prefix, from empty up to one byte short of the full record, must throw
        // CArchiveException while loading.
        for (size_t cut = 0; cut < bytes.size(); ++cut) {
            const std::vector<BYTE> part(bytes.begin(), bytes.begin() + static_cast<long>(cut));
            EXPECT_THROW(delete recordtest::LoadObject(part), CArchiveException) << cut;
        }
    }
}

}  // namespace
