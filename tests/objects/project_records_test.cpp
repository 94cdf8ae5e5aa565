// The project-level records: project information with its global script, background music,
// intro and menu manager, pages, dialog definitions and language settings. Every field through
// the archive, the defaults and default events, the stored order of the project information,
// and the values that loading normalises.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controls/KoMenuManager.h"
#include "objects/ProjectGlobals.h"
#include "objects/BaseObject.h"
#include "objects/CheckBoxObject.h"
#include "objects/ComboBoxObject.h"
#include "objects/EditFieldObject.h"
#include "objects/HotspotObject.h"
#include "objects/LanguageSetting.h"
#include "objects/ListBoxObject.h"
#include "objects/MenuDialog.h"
#include "objects/MenuPage.h"
#include "objects/NewObjectReadOrder.h"
#include "objects/ProjectInfo.h"
#include "objects/RadioButtonObject.h"
#include "objects/RichTextObject.h"
#include "objects/TreeObject.h"
#include "platform/classlib/archive.h"
#include "platform/classlib/file.h"
#include "platform/classlib/tooltipinfo.h"
#include "platform/skin/ThemeImages.h"
#include "objects/AudioBGMusic.h"
#include "tests/support/RecordTestSupport.h"
#include "util/ListObjects.h"

// Two small kinds for the object lists of pages and dialogs (outside the anonymous namespace:
// registered classes have linkage).
class CPageTestObjectA : public CKivoraBaseObject {
    // DECLARE_SERIAL and IMPLEMENT_SERIAL register the class by name, so loading can create it
    // again from the archive and it comes back as its own class.
    DECLARE_SERIAL(CPageTestObjectA)
public:
    CPageTestObjectA() : CKivoraBaseObject(kKindHotspot, nullptr, 0) {}
    // The base class's fields go first, then the version marker, then this class's own field.
    // Storing and loading make the same calls, so this order is the stored format.
    void Exchange(CRecordVisitor& visitor) override
    {
        CKivoraBaseObject::Exchange(visitor);
        visitor.Version();
        visitor.Text("Caption", m_strCaption);
    }
    CString m_strCaption;
};
IMPLEMENT_SERIAL(CPageTestObjectA, CKivoraBaseObject, VERSIONABLE_SCHEMA | 1)

class CPageTestObjectB : public CKivoraBaseObject {
    DECLARE_SERIAL(CPageTestObjectB)
public:
    // A different kind and an int field instead of a text, so a mix-up between the two classes
    // shows in the dump.
    CPageTestObjectB() : CKivoraBaseObject(kKindImage, nullptr, 0) {}
    void Exchange(CRecordVisitor& visitor) override
    {
        CKivoraBaseObject::Exchange(visitor);
        visitor.Version();
        visitor.Int("Value", m_nValue);
    }
    int m_nValue = 0;
};
IMPLEMENT_SERIAL(CPageTestObjectB, CKivoraBaseObject, VERSIONABLE_SCHEMA | 1)

namespace {

using Lines = std::vector<std::string>;

// Loads the bytes and returns the record as T. When the object is not a T, the expectation fails,
// nullptr comes back, and pObject still deletes what was loaded; only a match is released into the
// result.
template <typename T>
std::unique_ptr<T> LoadAs(const std::vector<BYTE>& bytes)
{
    std::unique_ptr<CObject> pObject(recordtest::LoadObject(bytes));
    T* pRecord = dynamic_cast<T*>(pObject.get());
    EXPECT_NE(pRecord, nullptr);
    if (pRecord)
        pObject.release();
    return std::unique_ptr<T>(pRecord);
}

// The bytes that a storing archive receives from the writer.
std::vector<BYTE> Stored(const std::function<void(CArchive&)>& write)
{
    return recordtest::Stored([&](CArchive& ar) {
        write(ar);
    });
}

// CKoEvent takes arguments, name and script in that order, while this helper takes the name first.
void AddEvent(CObList& events, const char* pszName, const char* pszArguments, const char* pszScript)
{
    events.AddTail(new CKoEvent(pszArguments, pszName, pszScript));
}

// One name|arguments line per event, in list order. Scripts are left out, so tests check them
// through GetEventScript.
Lines EventLines(const CObList& events)
{
    Lines lines;
    for (POSITION pos = events.GetHeadPosition(); pos;) {
        const auto* pEvent = static_cast<const CKoEvent*>(events.GetNext(pos));
        lines.push_back(std::string(pEvent->m_strEventName.GetString()) + "|" + pEvent->m_strArguments.GetString());
    }
    return lines;
}

TEST(ProjectRecords, KeepEveryFieldThroughTheArchive)
{
    // Each class goes through the shared round trip, which checks that every dumped field survives
    // storing and loading.
    for (CRuntimeClass* pClass : {RUNTIME_CLASS(CProjectGlobals), RUNTIME_CLASS(CKoMenuItem),
                                  RUNTIME_CLASS(CKoMenuManager), RUNTIME_CLASS(CKivoraLanguageSetting),
                                  RUNTIME_CLASS(CKivoraMenuPage)})
        recordtest::ExpectRoundTripKeepsEveryField(pClass);
}

// Records whose loading normalises some values or completes the events: filled, then given
// values that loading keeps, every field compares equal after the archive.
struct AdjustedRecord {
    CRuntimeClass* pClass;
    // Runs after FillFields and puts back values that loading would change, so the round trip can
    // compare equal.
    std::function<void(CKoRecord&)> adjust;
};

TEST(ProjectRecords, NormalisingRecordsKeepEveryValidValue)
{
    const AdjustedRecord records[] = {
        {RUNTIME_CLASS(CKivoraProjectInfo),
         [](CKoRecord& record) {
             auto& info = static_cast<CKivoraProjectInfo&>(record);
             // Loading keeps a tooltip style of 0 .. 2 and a theme of 0 .. 5, as the normalising
             // table shows, and 2 and 3 lie inside those ranges.
             info.m_nTooltipStyle = 2;
             info.m_nThemeIndex = 3;
         }},
        {RUNTIME_CLASS(CKivoraMenuDialog),
         [](CKoRecord& record) {
             auto& dialog = static_cast<CKivoraMenuDialog&>(record);
             // 3 is the largest dialog style that loading keeps.
             dialog.m_nDialogStyle = 3;
             // A loaded dialog completes its event list, so the filled dialog is completed too
             // before the dumps are compared.
             dialog.AddDefaultEvents();
         }},
    };
    for (const AdjustedRecord& test : records) {
        SCOPED_TRACE(test.pClass->m_lpszClassName);
        std::unique_ptr<CObject> pDefault(test.pClass->CreateObject());
        std::unique_ptr<CObject> pFilled(test.pClass->CreateObject());
        auto& filled = dynamic_cast<CKoRecord&>(*pFilled);
        recordtest::FillFields(filled);
        test.adjust(filled);

        const Lines defaults = recordtest::DumpFields(dynamic_cast<CKoRecord&>(*pDefault));
        const Lines values = recordtest::DumpFields(filled);
        // Every filled value has to differ from its default; otherwise a field that the archive
        // dropped would reload as its default and still compare equal. Counts, class names and
        // event entries are skipped.
        for (const std::string& line : defaults) {
            const std::string path = line.substr(0, line.find('='));
            if (path.ends_with(".count") || path.ends_with(".class") || path.starts_with("EventList["))
                continue;
            for (const std::string& other : values) {
                if (other.substr(0, other.find('=')) == path) {
                    EXPECT_NE(line, other) << "the filled value equals the default";
                }
            }
        }
        std::unique_ptr<CObject> pLoaded(recordtest::StoreAndLoad(filled));
        ASSERT_NE(pLoaded, nullptr);
        // The whole dump after storing and loading equals the filled one.
        EXPECT_EQ(recordtest::DumpFields(dynamic_cast<CKoRecord&>(*pLoaded)), values);
    }
}

TEST(ProjectRecords, ProjectInformationStoresItsFieldsInTheirOrder)
{
    CKivoraProjectInfo info;
    recordtest::FillFields(info);
    // Emptying both object lists leaves only counts of 0 to write, so the expected bytes contain
    // no encoded objects.
    DeleteListObjects(info.m_Events);
    DeleteListObjects(info.m_MenuManager.m_Items);
    const auto& intro = info.m_IntroVideo;
    const auto& music = info.m_BackgroundMusic;
    const auto& menu = info.m_MenuManager;

    const auto expected = Stored([&](CArchive& ar) {
        // A string list is written as its count followed by each string in order.
        auto texts = [&](const CStringList& list) {
            ar.WriteCount(static_cast<DWORD>(list.GetCount()));
            for (POSITION pos = list.GetHeadPosition(); pos;)
                ar << list.GetNext(pos);
        };
        // Each section opens with an int 1; the window settings follow the first one.
        ar << 1 << info.m_nWindowWidth << info.m_nWindowHeight << info.m_strTitle;
        ar << info.m_nWindowStyle << info.m_BackgroundColor << info.m_nMovable << info.m_nTopMost << info.m_nResizable
           << info.m_nMinWidth << info.m_nMinHeight << info.m_nUseCustomIcon << info.m_nTaskbarMode;
        ar << info.m_strIconFile << info.m_strMaskImageFile << info.m_nStretchMask;
        ar << intro.m_nSkipOnClick << intro.m_nCustomWidth << intro.m_nCustomHeight << intro.m_nFixedWidth
           << intro.m_nFixedHeight << intro.m_BackgroundColor << intro.m_nScale << intro.m_nSizeMode
           << intro.m_strMediaFile << intro.m_nEnabled << intro.m_nMediaKind << intro.m_nReserved1
           << intro.m_nReserved2 << intro.m_strReserved3;
        // The background music section comes next, then its track list, then the global script,
        // each section again opened by a 1.
        ar << 1 << music.m_nRandomOrder << music.m_nLoop << music.m_nMusicVolume << music.m_nEffectsVolume;
        texts(music.m_Tracks);
        ar << 1 << info.m_Globals.m_strScript;
        ar << info.m_strStartPage << info.m_strDefaultHighlightSound << info.m_strDefaultClickSound;
        ar << info.m_nObjectRetentionMode << info.m_nProjectValue1 << info.m_strProjectText1 << info.m_nProjectValue2;
        texts(info.m_ActionPlugins);
        ar << 1 << menu.m_nShowMenuBar << menu.m_nUseIcons << menu.m_strIconFile << menu.m_IconMaskColor;
        ar.WriteCount(0);  // menu items
        ar.WriteCount(0);  // events
        // After the two empty counts come the reading order, the tooltip style and the theme, then
        // the skin and the flags.
        ar << info.m_nRightToLeft << info.m_nTooltipStyle << info.m_nThemeIndex;
        ar << info.m_bUseSkin << info.m_strSkinFile << info.m_strSkinIni;
        for (bool bFlag : info.m_bProjectFlag)
            ar << bFlag;
    });
    // Serialize has to produce exactly these bytes, so moving any field inside it fails here.
    EXPECT_EQ(Stored([&](CArchive& ar) { info.Serialize(ar); }), expected);
}

TEST(ProjectRecords, PageAndDialogStoreTheirPartsInTheirOrder)
{
    CKivoraMenuDialog dialog;
    recordtest::FillFields(dialog);
    DeleteListObjects(dialog.m_EventList);
    const auto expected = Stored([&](CArchive& ar) {
        // The dialog writes the page part first (name through keywords, then the event and object
        // counts), and only after that its own section behind another 1.
        ar << 1 << dialog.m_strPageName << dialog.m_nBackgroundType << dialog.m_nImageStretchMode
           << dialog.m_strImageFilename << dialog.m_GradientColorTop << dialog.m_BackgroundColor
           << dialog.m_bUseCustomSettings << dialog.m_strTransitionName << dialog.m_strTransitionSettings
           << dialog.m_strDescription << dialog.m_strKeywords;
        ar.WriteCount(0);  // events
        ar.WriteCount(0);  // objects
        ar << 1 << dialog.m_nWidth << dialog.m_nHeight << dialog.m_strDialogTitle << dialog.m_nDialogStyle
           << dialog.m_nMovable << dialog.m_nUseCustomIcon << dialog.m_strCustomIcon << dialog.m_nAlwaysOnTop
           << dialog.m_nResizable << dialog.m_nMinWidth << dialog.m_nMinHeight << dialog.m_strCustomMask
           << dialog.m_nFitCustomMaskToWindow;
    });
    EXPECT_EQ(Stored([&](CArchive& ar) { dialog.Serialize(ar); }), expected);
}

TEST(ProjectRecords, MenuItemStoresItsSubItemsLast)
{
    CKoMenuItem item;
    item.m_nID = 7;
    item.m_strText = "File";
    item.m_nIconID = 2;
    const std::vector<BYTE> expected = {
        0xFF, 0xFF, 0x01, 0x00, 0x0B, 0x00, 'C', 'K', 'o', 'M', 'e', 'n', 'u', 'I', 't', 'e', 'm',
        1, 0, 0, 0,  7, 0, 0, 0,  1, 0, 0, 0,  0, 0, 0, 0,  4, 'F', 'i', 'l', 'e',  2, 0, 0, 0,  0, 0};
    // The whole stored object, class header included, has to match these bytes, with the sub items
    // placed after the other fields.
    EXPECT_EQ(recordtest::StoreObject(item), expected);
}

// Field defaults, by the paths of the field dump.
struct Defaults {
    CRuntimeClass* pClass;
    // path=value lines, each of which has to appear in a fresh record's dump; dump lines that are
    // not listed go unchecked.
    Lines lines;
};

TEST(ProjectRecords, NewRecordsCarryTheirDefaults)
{
    const Defaults table[] = {
        {RUNTIME_CLASS(CKivoraProjectInfo),
         {"WindowWidth=790", "WindowHeight=545", "Title=\"Kivora\"", "WindowStyle=0", "BackgroundColor=0",
          "Movable=1", "TopMost=0", "Resizable=0", "MinWidth=790", "MinHeight=545", "UseCustomIcon=0",
          "TaskbarMode=0", "IconFile=\"\"", "MaskImageFile=\"\"", "StretchMask=1",
          "IntroVideo.SkipOnClick=1", "IntroVideo.CustomWidth=630", "IntroVideo.CustomHeight=425",
          "IntroVideo.FixedWidth=630", "IntroVideo.FixedHeight=425", "IntroVideo.BackgroundColor=16777215",
          "IntroVideo.Scale=1", "IntroVideo.SizeMode=0", "IntroVideo.MediaFile=\"\"", "IntroVideo.Enabled=0",
          "IntroVideo.MediaKind=0", "IntroVideo.Reserved1=0", "IntroVideo.Reserved2=0", "IntroVideo.Reserved3=\"\"",
          "BackgroundMusic.RandomOrder=0", "BackgroundMusic.Loop=1", "BackgroundMusic.MusicVolume=255",
          "BackgroundMusic.EffectsVolume=255", "BackgroundMusic.Tracks=",
          "Globals.Script=\"-- Enter global functions here...\r\n\"", "StartPage=\"_PageFirst\"",
          "DefaultHighlightSound=\"\"", "DefaultClickSound=\"\"", "ObjectRetentionMode=0", "ProjectValue1=4",
          "ProjectText1=\"0\"", "ProjectValue2=0", "ActionPlugins=", "MenuManager.ShowMenuBar=0",
          "MenuManager.UseIcons=0", "MenuManager.IconFile=\"\"", "MenuManager.IconMaskColor=16777215",
          "MenuManager.Items.count=0", "Events.count=4", "RightToLeft=0", "TooltipStyle=0", "ThemeIndex=5",
          "UseSkin=false", "SkinFile=\"\"", "SkinIni=\"\"", "ProjectFlag1=false", "ProjectFlag5=false"}},
        {RUNTIME_CLASS(CKivoraMenuPage),
         {"PageName=\"\"", "BackgroundType=0", "ImageStretchMode=0", "ImageFilename=\"\"",
          "GradientColorTop=16711680", "BackgroundColor=16777215", "UseCustomSettings=false",
          "TransitionName=\"\"", "TransitionSettings=\"\"", "Description=\"\"", "Keywords=\"\"",
          "EventList.count=11", "ObjectList.count=0"}},
        {RUNTIME_CLASS(CKivoraMenuDialog),
         {"PageName=\"Dialog\"", "GradientColorTop=16711680", "BackgroundColor=16777215", "EventList.count=10",
          "Width=480", "Height=300", "DialogTitle=\"MyDialog\"", "DialogStyle=0", "Movable=1", "UseCustomIcon=0",
          "CustomIcon=\"\"", "AlwaysOnTop=0", "Resizable=0", "MinWidth=480", "MinHeight=300", "CustomMask=\"\"",
          "FitCustomMaskToWindow=1"}},
        {RUNTIME_CLASS(CKoMenuItem),
         {"ID=1", "Enabled=1", "Checked=0", "Text=\"\"", "IconID=-1", "SubItems.count=0"}},
        {RUNTIME_CLASS(CKivoraLanguageSetting), {"Reserved1=0", "Reserved2=\"\"", "Reserved3=0"}},
    };
    for (const Defaults& test : table) {
        SCOPED_TRACE(test.pClass->m_lpszClassName);
        std::unique_ptr<CObject> pObject(test.pClass->CreateObject());
        const Lines dump = recordtest::DumpFields(dynamic_cast<CKoRecord&>(*pObject));
        // Only presence is checked, so the order of the lines does not matter.
        for (const std::string& line : test.lines)
            EXPECT_NE(std::find(dump.begin(), dump.end(), line), dump.end()) << line;
    }
}

struct DefaultEvents {
    const char* pszClassName;
    // Builds a fresh record and returns its events as lines.
    std::function<Lines()> events;
    Lines expected;  // "name|arguments" in order
};

TEST(ProjectRecords, NewRecordsCarryTheirDefaultEvents)
{
    // The On Size arguments that the project and the page share; the dialog's version names the
    // dialog's size instead.
    const std::string size = "number e_WindowWidth, number e_WindowHeight, number e_PageWidth, number e_PageHeight, number e_Type";
    const DefaultEvents table[] = {
        {"CKivoraProjectInfo", [] { return EventLines(CKivoraProjectInfo().m_Events); },
         {"On Startup|", "On Shutdown|", "On Size|" + size, "On Menu|number e_ID, table e_ItemInfo"}},
        {"CKivoraMenuPage", [] { return EventLines(CKivoraMenuPage().m_EventList); },
         {"On Preload|", "On Show|", "On Close|", "On Timer|number e_ID", "On Audio|number e_Channel, string e_State",
          "On Size|" + size, "On Menu|number e_ID, table e_ItemInfo", "On Key|number e_Key, table e_Modifiers",
          "On Mouse Button|number e_Type, number e_X, number e_Y", "On Mouse Move|number e_X, number e_Y",
          "On Mouse Wheel|table e_Flags, number e_Delta, number e_X, number e_Y"}},
        {"CKivoraMenuDialog", [] { return EventLines(CKivoraMenuDialog().m_EventList); },
         {"On Preload|", "On Show|", "On Close|", "On Timer|number e_ID", "On Audio|number e_Channel, string e_State",
          "On Size|number e_WindowWidth, number e_WindowHeight, number e_DialogWidth, number e_DialogHeight, number e_Type",
          "On Key|number e_Key, table e_Modifiers", "On Mouse Button|number e_Type, number e_X, number e_Y",
          "On Mouse Move|number e_X, number e_Y", "On Mouse Wheel|table e_Flags, number e_Delta, number e_X, number e_Y"}},
    };
    for (const DefaultEvents& test : table) {
        SCOPED_TRACE(test.pszClassName);
        // Names, arguments and their order all have to match.
        EXPECT_EQ(test.events(), test.expected);
    }
}

TEST(ProjectRecords, StoredEventsReplaceThePageAndProjectDefaults)
{
    CKivoraMenuPage page;
    // With the defaults removed, the stored page holds only On Show.
    DeleteListObjects(page.m_EventList);
    AddEvent(page.m_EventList, "On Show", "", "x = 1");
    auto pPage = LoadAs<CKivoraMenuPage>(recordtest::StoreObject(page));
    ASSERT_TRUE(pPage);
    EXPECT_EQ(EventLines(pPage->m_EventList), Lines{"On Show|"});
    // The loaded list is the stored list alone: no default such as On Timer is added back.
    EXPECT_EQ(pPage->FindEvent("On Timer"), nullptr);
    // Event names are matched regardless of case.
    EXPECT_EQ(pPage->GetEventScript("ON SHOW"), CString("x = 1"));

    CKivoraProjectInfo info;
    DeleteListObjects(info.m_Events);
    AddEvent(info.m_Events, "On Startup", "", "Page.Jump(\"Two\")");
    auto pInfo = LoadAs<CKivoraProjectInfo>(recordtest::StoreObject(info));
    ASSERT_TRUE(pInfo);
    // The same holds for the project: On Menu, a default, is gone after loading.
    EXPECT_EQ(pInfo->FindEvent("On Menu"), nullptr);
    EXPECT_EQ(pInfo->GetEventScript("on startup"), CString("Page.Jump(\"Two\")"));
}

TEST(ProjectRecords, ALoadedDialogCompletesItsEvents)
{
    CKivoraMenuDialog dialog;
    DeleteListObjects(dialog.m_EventList);
    // Stored in lower case with old arguments: loading keeps the name but applies the default
    // arguments, while On Size keeps its own.
    AddEvent(dialog.m_EventList, "on timer", "number e_Old", "t = 1");
    AddEvent(dialog.m_EventList, "On Size", "number e_Mine", "");
    auto pDialog = LoadAs<CKivoraMenuDialog>(recordtest::StoreObject(dialog));
    ASSERT_TRUE(pDialog);
    const Lines events = EventLines(pDialog->m_EventList);
    // 2 stored events plus the 8 of the 10 defaults that are still missing make 10.
    ASSERT_EQ(events.size(), 10u);
    EXPECT_EQ(events[0], "on timer|number e_ID");
    EXPECT_EQ(events[1], "On Size|number e_Mine");
    // The first missing default, On Preload, follows the stored events.
    EXPECT_EQ(events[2], "On Preload|");
    // The lookup ignores case, and the stored script survives.
    EXPECT_EQ(pDialog->GetEventScript("On Timer"), CString("t = 1"));
}

// Records read from a record list are made without the defaults their load replaces; a loaded
// dialog still completes its list, and a record made outside a load (also right after a load that
// failed or met an empty place) gets its defaults as ever.
TEST(ProjectRecords, RecordsReadFromAListHoldTheirStoredEventsAndNewOnesTheirDefaults)
{
    // The fresh defaults are taken first, to compare with objects made after the loads below.
    const Lines hotspotDefaults = EventLines(CKivoraHotspotObject().m_EventList);
    ASSERT_FALSE(hotspotDefaults.empty());
    const Lines dialogDefaults = EventLines(CKivoraMenuDialog().m_EventList);

    CObList stored;
    auto* pHotspot = new CKivoraHotspotObject;
    DeleteListObjects(pHotspot->m_EventList);
    AddEvent(pHotspot->m_EventList, "On Click", "", "x = 1");
    stored.AddTail(pHotspot);
    auto* pBare = new CKivoraHotspotObject;
    // This hotspot is stored with no events at all, to show that an empty list stays empty.
    DeleteListObjects(pBare->m_EventList);
    stored.AddTail(pBare);
    auto* pDialog = new CKivoraMenuDialog;
    DeleteListObjects(pDialog->m_EventList);
    AddEvent(pDialog->m_EventList, "On Size", "number e_Mine", "");
    stored.AddTail(pDialog);
    std::vector<BYTE> bytes = Stored([&](CArchive& ar) {
        CArchiveRecordVisitor(ar).List("Objects", stored, RUNTIME_CLASS(CKoRecord));
    });
    // The originals are deleted before loading, so the loaded list is all that remains.
    DeleteListObjects(stored);

    CObList loaded;
    {
        CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
        CArchive ar(&file, CArchive::load);
        CArchiveRecordVisitor(ar).List("Objects", loaded, RUNTIME_CLASS(CKoRecord));
    }
    ASSERT_EQ(loaded.GetCount(), 3);
    POSITION pos = loaded.GetHeadPosition();
    EXPECT_EQ(EventLines(static_cast<CKivoraHotspotObject*>(loaded.GetNext(pos))->m_EventList), Lines{"On Click|"});
    // The bare hotspot stays empty: reading from a list adds no defaults.
    EXPECT_EQ(EventLines(static_cast<CKivoraHotspotObject*>(loaded.GetNext(pos))->m_EventList), Lines{});
    Lines dialogEvents = EventLines(static_cast<CKivoraMenuDialog*>(loaded.GetNext(pos))->m_EventList);
    // The dialog is completed up to its full default count, with the stored event first.
    ASSERT_EQ(dialogEvents.size(), dialogDefaults.size());
    EXPECT_EQ(dialogEvents[0], "On Size|number e_Mine");
    DeleteListObjects(loaded);
    // After a load, a hotspot made in the ordinary way has its defaults again.
    EXPECT_EQ(EventLines(CKivoraHotspotObject().m_EventList), hotspotDefaults);

    // A list cut inside its second record, and a list whose only place is empty.
    const std::vector<BYTE> cut(bytes.begin(), bytes.begin() + static_cast<long>(bytes.size() / 2));
    // A count of 1 followed by a null object: a list whose only place is empty.
    std::vector<BYTE> hole = Stored([](CArchive& ar) {
        ar.WriteCount(1);
        ar.WriteObject(nullptr);
    });
    for (const std::vector<BYTE>& broken : {cut, hole}) {
        std::vector<BYTE> copy = broken;
        CMemFile file(copy.data(), static_cast<UINT>(copy.size()));
        CArchive ar(&file, CArchive::load);
        // Both broken lists throw, and the partly read list is freed afterwards.
        EXPECT_THROW(CArchiveRecordVisitor(ar).List("Objects", loaded, RUNTIME_CLASS(CKoRecord)), CArchiveException);
        DeleteListObjects(loaded);
        // Records made after a failed load still carry their defaults: the hotspot's, and the
        // page's 11.
        EXPECT_EQ(EventLines(CKivoraHotspotObject().m_EventList), hotspotDefaults);
        EXPECT_EQ(EventLines(CKivoraMenuPage().m_EventList).size(), 11u);
    }
}

struct Normalised {
    int nStored;
    int nTooltipStyle;
    int nThemeIndex;
    int nDialogStyle;
};

TEST(ProjectRecords, LoadingNormalisesStylesAndTheme)
{
    // Tooltip styles 0 .. 2, themes 0 .. 5 and dialog styles 0 .. 3 load unchanged, and any other
    // value becomes 0, or 5 for the theme. For example, a stored 4 loads as tooltip 0, theme 4,
    // dialog 0.
    const Normalised table[] = {
        {0, 0, 0, 0}, {1, 1, 1, 1}, {2, 2, 2, 2}, {3, 0, 3, 3}, {4, 0, 4, 0},
        {5, 0, 5, 0}, {7, 0, 5, 0}, {9, 0, 5, 0}, {-1, 0, 5, 0},
    };
    for (const Normalised& test : table) {
        SCOPED_TRACE(test.nStored);
        CKivoraProjectInfo info;
        info.m_nTooltipStyle = test.nStored;
        info.m_nThemeIndex = test.nStored;
        auto pInfo = LoadAs<CKivoraProjectInfo>(recordtest::StoreObject(info));
        ASSERT_TRUE(pInfo);
        EXPECT_EQ(pInfo->GetTooltipStyle(), test.nTooltipStyle);
        EXPECT_EQ(pInfo->m_nThemeIndex, test.nThemeIndex);
        // Loading points the UI kit's theme image set at the stored index's colour set.
        EXPECT_EQ(GetOffice2007Images().GetResourceName(), ThemeResourceName(test.nThemeIndex));

        CKivoraMenuDialog dialog;
        dialog.m_nDialogStyle = test.nStored;
        auto pDialog = LoadAs<CKivoraMenuDialog>(recordtest::StoreObject(dialog));
        ASSERT_TRUE(pDialog);
        EXPECT_EQ(pDialog->m_nDialogStyle, test.nDialogStyle);
    }
}

TEST(ProjectRecords, PagesAndDialogsKeepObjectsOfAnyKindInOrder)
{
    CKivoraMenuDialog dialog;
    dialog.m_nWidth = 333;
    dialog.m_nHeight = 222;
    const char* kNames[] = {"First", "Second", "Third"};
    for (int i = 0; i < 3; ++i) {
        CKivoraBaseObject* pObject = nullptr;
        if (i == 1)
            pObject = new CPageTestObjectB;
        else
            pObject = new CPageTestObjectA;
        // Seeds 1, 2 and 3 give each object different values, so a swap between them would show.
        recordtest::FillFields(*pObject, i + 1);
        pObject->m_strObjectName = kNames[i];
        dialog.m_ObjectList.AddTail(pObject);
    }
    auto pDialog = LoadAs<CKivoraMenuDialog>(recordtest::StoreObject(dialog));
    ASSERT_TRUE(pDialog);
    // The dialog's dump, objects included, survives the archive; below, the objects keep their
    // order and class: A, B, A.
    EXPECT_EQ(recordtest::DumpFields(*pDialog), recordtest::DumpFields(dialog));
    ASSERT_EQ(pDialog->m_ObjectList.GetCount(), 3);
    int i = 0;
    for (POSITION pos = pDialog->m_ObjectList.GetHeadPosition(); pos; ++i) {
        auto* pObject = static_cast<CKivoraBaseObject*>(pDialog->m_ObjectList.GetNext(pos));
        EXPECT_EQ(pObject->m_strObjectName, CString(kNames[i]));
        EXPECT_EQ(pObject->GetRuntimeClass(), i == 1 ? RUNTIME_CLASS(CPageTestObjectB) : RUNTIME_CLASS(CPageTestObjectA));
        // A dialog's objects lay out against the dialog's size.
        EXPECT_EQ(pObject->m_LayoutPageSize, CSize(333, 222));
    }
}

// The reading order that a loaded project publishes for new objects, put back when a test ends.
class ReadOrderOfNewObjects : public ::testing::Test {
protected:
    // Loading a project changes a value that later tests would otherwise see, so the fixture puts
    // the earlier value back.
    ~ReadOrderOfNewObjects() override { SetNewObjectReadOrder(m_nBefore); }
    // Read when the fixture is constructed, before the test body loads anything.
    const int m_nBefore = GetNewObjectReadOrder();
};

TEST_F(ReadOrderOfNewObjects, FollowTheLoadedProject)
{
    struct Kind {
        CRuntimeClass* pClass;
        bool bProjects;  // takes the project's reading order
    };
    const Kind kinds[] = {
        {RUNTIME_CLASS(CKivoraEditFieldObject), true}, {RUNTIME_CLASS(CKivoraListBoxObject), true},
        {RUNTIME_CLASS(CKivoraComboBoxObject), true},  {RUNTIME_CLASS(CKivoraTreeObject), true},
        {RUNTIME_CLASS(CKivoraRadioButtonObject), true}, {RUNTIME_CLASS(CKivoraCheckBoxObject), true},
        {RUNTIME_CLASS(CKivoraRichTextObject), false},
    };
    // Order 1 first, then 0, so a 1 left over from the first pass would make the second pass fail.
    for (const int nProjectOrder : {1, 0}) {
        CKivoraProjectInfo info;
        info.m_nRightToLeft = nProjectOrder;
        // The project is loaded, not just built, since it is the loaded project whose order new
        // objects take.
        ASSERT_TRUE(LoadAs<CKivoraProjectInfo>(recordtest::StoreObject(info)));
        for (const Kind& kind : kinds) {
            SCOPED_TRACE(kind.pClass->m_lpszClassName);
            std::unique_ptr<CObject> pObject(kind.pClass->CreateObject());
            const Lines dump = recordtest::DumpFields(dynamic_cast<CKoRecord&>(*pObject));
            // Rich text objects stay at 0 whatever the project says.
            const std::string expected = "ReadOrder=" + std::to_string(kind.bProjects ? nProjectOrder : 0);
            EXPECT_NE(std::find(dump.begin(), dump.end(), expected), dump.end()) << expected << " " << nProjectOrder;
        }
    }
}

TEST_F(ReadOrderOfNewObjects, StoredOrderWinsOverTheProjects)
{
    CKivoraProjectInfo info;
    info.m_nRightToLeft = 1;
    ASSERT_TRUE(LoadAs<CKivoraProjectInfo>(recordtest::StoreObject(info)));
    CKivoraCheckBoxObject checkBox;
    // A stored 0 wins over the project's 1.
    checkBox.m_nReadOrder = 0;
    std::unique_ptr<CObject> pLoaded(recordtest::StoreAndLoad(checkBox));
    EXPECT_EQ(static_cast<CKivoraCheckBoxObject&>(*pLoaded).m_nReadOrder, 0);
}

TEST(ProjectRecords, APageRefusesAForeignRecordAmongItsObjects)
{
    CKivoraMenuPage page;
    page.m_ObjectList.AddTail(new CPageTestObjectA);
    page.m_ObjectList.AddTail(new CKoEvent("", "On Click", ""));
    // An event among the page's objects makes loading throw; delete runs only if the load
    // returned.
    EXPECT_THROW(delete recordtest::LoadObject(recordtest::StoreObject(page)), CArchiveException);
}

TEST(ProjectRecords, BackgroundMusicRefillsItsPoolWhenLoaded)
{
    CKivoraProjectInfo info;
    // Three tracks including a repeat, and the duplicate is kept.
    for (const char* pszTrack : {"a.ogg", "b.ogg", "a.ogg"})
        info.m_BackgroundMusic.m_Tracks.AddTail(pszTrack);
    auto pInfo = LoadAs<CKivoraProjectInfo>(recordtest::StoreObject(info));
    ASSERT_TRUE(pInfo);
    const CAudioBGMusic& music = pInfo->m_BackgroundMusic;
    // Loading fills the pool of unplayed tracks with all three in stored order and sets the track
    // index to -1.
    ASSERT_EQ(music.m_UnplayedTracks.GetSize(), 3);
    EXPECT_EQ(music.m_UnplayedTracks.GetAt(2), CString("a.ogg"));
    EXPECT_EQ(music.m_nTrackIndex, -1);

    // A reset empties the play list and keeps the pool.
    pInfo->m_BackgroundMusic.m_nLoop = 0;
    // The reset empties the play list and restores Loop to 1, but the pool keeps its 3 tracks.
    pInfo->ResetDefaults();
    EXPECT_EQ(music.m_Tracks.GetCount(), 0);
    EXPECT_EQ(music.m_UnplayedTracks.GetSize(), 3);
    EXPECT_EQ(music.m_nLoop, 1);
}

TEST(ProjectRecords, ResetBringsBackTheDefaultsAndDefaultEvents)
{
    CKivoraProjectInfo info;
    recordtest::FillFields(info);
    info.ResetDefaults();
    CKivoraProjectInfo fresh;
    // Every field, and the default events, match those of a new record.
    EXPECT_EQ(recordtest::DumpFields(info), recordtest::DumpFields(fresh));
}

TEST(ProjectRecords, TruncatedRecordsThrowAndLeakNothing)
{
    CKivoraProjectInfo info;
    recordtest::FillFields(info);
    CKivoraMenuDialog dialog;
    recordtest::FillFields(dialog);
    // An object in the dialog makes some cuts fall inside the object list.
    dialog.m_ObjectList.AddTail(new CPageTestObjectA);
    for (const CObject* pRecord : {static_cast<const CObject*>(&info), static_cast<const CObject*>(&dialog)}) {
        const auto bytes = recordtest::StoreObject(*pRecord);
        // Every prefix up to 8 bytes, then wider steps (10, 12, 14, 16, 19, 22, 25, 29 and so on);
        // the empty prefix is included.
        for (size_t cut = 0; cut < bytes.size(); cut += 1 + cut / 8) {
            const std::vector<BYTE> part(bytes.begin(), bytes.begin() + static_cast<long>(cut));
            // Each prefix has to throw; delete frees a record only if loading returned one.
            EXPECT_THROW(delete recordtest::LoadObject(part), CArchiveException) << cut;
        }
    }
}

}  // namespace

TEST(ProjectRecords, SetThemePicksTheColourSetResourceByIndex)
{
    const struct {
        int nIndex;
        int nStored;
        const char* pszResource;
    } table[] = {
        {0, 0, "OFFICE2007AQUA_INI"},   {1, 1, "OFFICE2007BLACK_INI"},  {2, 2, "OFFICE2007BLUE_INI"},
        {3, 3, "OFFICE2007SCENIC_INI"}, {4, 4, "OFFICE2007SILVER_INI"}, {5, 5, "OFFICE2007WHITE_INI"},
        {6, 5, "OFFICE2007WHITE_INI"},  {-3, 5, "OFFICE2007WHITE_INI"},
    };
    CKivoraProjectInfo info;
    for (const auto& test : table) {
        // Indexes 0 .. 5 are kept, each with its own colour set; 6 and -3 are stored as 5 and use
        // that set.
        info.SetTheme(test.nIndex);
        EXPECT_EQ(info.m_nThemeIndex, test.nStored) << test.nIndex;
        EXPECT_EQ(GetOffice2007Images().GetResourceName(), test.pszResource) << test.nIndex;
    }
}

// The flags each tooltip style turns on, from parameters that start with every flag off (which
// shows that nothing else is turned on) and from the class library's defaults (nothing is turned
// off).
TEST(ProjectRecords, TooltipStylesTurnOnTheirDisplayParameters)
{
    const struct {
        int nStyle;
        bool bTheme, bBalloon, bDescription, bRounded, bBold, bSeparator;
    } table[] = {
        {0, true, false, false, false, false, false},
        {1, true, true, true, false, false, false},
        {2, true, false, true, true, true, true},
        {7, true, false, false, false, false, false},  // an unknown style is style 0
    };
    for (const auto& test : table) {
        SCOPED_TRACE(test.nStyle);
        CKivoraProjectInfo info;
        info.SetTooltipStyle(test.nStyle);
        CMFCToolTipInfo params;
        // These four flags start off, so any that ends up true was turned on by the style.
        params.m_bDrawIcon = params.m_bDrawDescription = params.m_bBoldLabel = params.m_bDrawSeparator = false;
        info.GetTooltipParams(params);
        EXPECT_EQ(params.m_bVislManagerTheme, test.bTheme);
        EXPECT_EQ(params.m_bBalloonTooltip, test.bBalloon);
        EXPECT_EQ(params.m_bDrawDescription, test.bDescription);
        EXPECT_EQ(params.m_bRoundedCorners, test.bRounded);
        EXPECT_EQ(params.m_bBoldLabel, test.bBold);
        EXPECT_EQ(params.m_bDrawSeparator, test.bSeparator);
        // No style turns the icon on.
        EXPECT_FALSE(params.m_bDrawIcon);

        CMFCToolTipInfo defaults;
        info.GetTooltipParams(defaults);
        // Starting from the library's defaults, no style turns any of these four off.
        EXPECT_TRUE(defaults.m_bDrawIcon && defaults.m_bDrawDescription && defaults.m_bBoldLabel &&
                    defaults.m_bDrawSeparator);
        EXPECT_EQ(defaults.m_bBalloonTooltip, test.bBalloon);
        EXPECT_EQ(defaults.m_bRoundedCorners, test.bRounded);
        // The description width is 200 for every style.
        EXPECT_EQ(defaults.m_nMaxDescrWidth, 200);
    }
}
