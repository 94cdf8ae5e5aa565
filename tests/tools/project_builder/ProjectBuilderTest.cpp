// The project builder writes what the player reads: descriptions of every kind and of whole
// projects come back field for field through the player's own loading, members are found the way
// the player finds them, and broken data files are made on request.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/MissingTechnology.h"
#include "core/ProjectData.h"
#include "objects/MenuDialog.h"
#include "objects/MenuPage.h"
#include "platform/classlib/archive.h"
#include "platform/classlib/file.h"
#include "tests/platform/zip/ZipTestSupport.h"
#include "tests/support/RecordTestSupport.h"
#include "tests/tools/project_builder/LuaDescriptionWriter.h"
#include "tools/project_builder/BuildDataFile.h"
#include "tools/project_builder/DescriptionTable.h"
#include "tools/project_builder/MemberStream.h"
#include "tools/project_builder/ObjectKinds.h"
#include "util/ArchiveKey.h"
#include "util/KoTTF.h"
#include "util/KoZip.h"

namespace {

class ProjectBuilderTest : public ::testing::Test {
protected:
    // Builds the data file of a description given as Lua source.
    void Build(const std::string& source)
    {
        // BuildDataFile reads the description from a path, so the source is written to disk first;
        // each call overwrites the description and the data file of the previous call.
        ziptest::WriteFileBytes(description_, source);
        // A DescriptionError from the builder is not caught here and ends the test; only the
        // faults test catches it.
        builder::BuildDataFile(description_, data_);
    }

    // A member extracted as the player extracts it; fails the test when that does not work.
    std::vector<BYTE> Extract(const char* member)
    {
        CKoZipDir directory;
        // A nonzero result only records a failure, and the lookup below still runs.
        EXPECT_EQ(directory.ReadDirectory(data_.c_str(), member, FALSE), 0);
        const CKoZipEntryInfo* entry = directory.FindEntry(member);
        // A missing member gives an empty vector, so a caller then loads from zero bytes.
        if (!entry) {
            ADD_FAILURE() << member << " not found";
            return {};
        }
        // The buffer is sized from the directory's uncompressed size, and ExtractMember is given
        // exactly that capacity.
        std::vector<BYTE> bytes(entry->GetUncompressedSize());
        CKoUnzipToMemory unzip;
        // The built-in archive key is needed, because every member the builder writes fails to
        // extract without a key.
        EXPECT_EQ(unzip.ExtractMember(data_.c_str(), member, bytes.data(), static_cast<DWORD>(bytes.size()),
                                      GetArchiveKey()),
                  0);
        return bytes;
    }

    // Loads a member's bytes with `load`; the archive must be used up.
    template <typename Load>
    static void LoadMember(std::vector<BYTE> bytes, Load load)
    {
        // `bytes` is taken by value, so the memory file reads a copy that lives until this call
        // returns.
        CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
        CArchive ar(&file, CArchive::load);
        load(ar);
        BYTE extra;
        // After `load`, one more byte must not be readable, so a member with trailing data fails
        // even when `load` succeeded. If `load` throws, this line is not reached and the exception
        // passes to the caller.
        EXPECT_EQ(ar.Read(&extra, 1), 0u) << "bytes after the member's data";
    }

    void LoadProject(CProjectData& project)
    {
        // Goes through CProjectData::Serialize on `_proj.dat`, as the player loads the project.
        LoadMember(Extract("_proj.dat"), [&](CArchive& ar) { project.Serialize(ar); });
    }

    ziptest::TempFolder folder_;
    // The paths rely on `folder_`, which is declared before them and is therefore initialised
    // first.
    std::string description_ = folder_ / "project.lua";
    std::string data_ = folder_ / "project.cdd";
};

// Two field dumps agree; on a difference, names the first field that differs (values shortened).
void ExpectSameFields(CKoRecord& loaded, CKoRecord& expected)
{
    const auto a = recordtest::DumpFields(loaded);
    const auto b = recordtest::DumpFields(expected);
    // Only the common prefix is compared first, so the first differing field is reported ahead of
    // a count mismatch. Values are cut to 160 characters because some fields hold texts of 100000
    // characters.
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        if (a[i] != b[i]) {
            ADD_FAILURE() << "loaded   " << a[i].substr(0, 160) << "\nexpected " << b[i].substr(0, 160);
            return;
        }
    }
    // Reached only when the common prefix matched; it catches one dump having more fields than the
    // other.
    EXPECT_EQ(a.size(), b.size()) << "field count";
}

// The records of two lists compare field by field.
void ExpectSameRecords(const CObList& loaded, const CObList& expected)
{
    // Stops the test on a count mismatch, so the walk below, which moves `l` in step with `e`,
    // never runs past the end of the shorter list.
    ASSERT_EQ(loaded.GetCount(), expected.GetCount());
    POSITION l = loaded.GetHeadPosition();
    for (POSITION e = expected.GetHeadPosition(); e;) {
        auto* pLoaded = static_cast<CKoRecord*>(loaded.GetNext(l));
        auto* pExpected = static_cast<CKoRecord*>(expected.GetNext(e));
        // The class must match as well as the field dump.
        EXPECT_EQ(pLoaded->GetRuntimeClass(), pExpected->GetRuntimeClass());
        ExpectSameFields(*pLoaded, *pExpected);
    }
}

// The Lua table of a record with a `kind` key in front.
std::string KindTableOf(const char* kind, CKoRecord& object)
{
    std::string table = buildertest::LuaTableOf(object);
    // Inserting at index 1 assumes the table text opens with its brace, so "{ A = 1 }" becomes
    // "{kind = "Button", A = 1 }" with `kind` as the first key.
    return table.insert(1, std::string("kind = \"") + kind + "\", ");
}

// What the player loads from the builder's data file equals what it loads from the record's own
// storing: every field set, through the description, on every kind.
TEST_F(ProjectBuilderTest, EveryKindKeepsEveryFieldFromDescriptionToPlayer)
{
    for (const auto& kind : builder::ObjectKinds()) {
        SCOPED_TRACE(kind.scriptName);
        std::unique_ptr<CKoRecord> pFilled(static_cast<CKoRecord*>(kind.pClass->CreateObject()));
        recordtest::FillFields(*pFilled);
        // The expectation is the filled record after its own store and load, not the filled record
        // itself, so a field the record does not keep through its own storing is not counted
        // against the builder.
        std::unique_ptr<CKoRecord> pExpected(static_cast<CKoRecord*>(recordtest::StoreAndLoad(*pFilled)));
        // One page whose ObjectList holds only this object.
        Build("return { pages = { { ObjectList = { " + KindTableOf(kind.scriptName, *pFilled) + " } } } }");

        CProjectData project;
        LoadProject(project);
        ASSERT_EQ(project.m_pages.GetCount(), 1);
        const auto& objects = static_cast<CKivoraMenuPage*>(project.m_pages.GetHead())->m_ObjectList;
        ASSERT_EQ(objects.GetCount(), 1);
        auto* pLoaded = static_cast<CKoRecord*>(objects.GetHead());
        // The builder must create exactly the class that the named kind stands for.
        EXPECT_EQ(pLoaded->GetRuntimeClass(), kind.pClass);
        ExpectSameFields(*pLoaded, *pExpected);
    }
}

TEST_F(ProjectBuilderTest, AWholeProjectKeepsEveryField)
{
    // Pages and dialogs that repeat classes (the archive then refers back to them), long texts
    // and a list longer than the 16-bit count form.
    CProjectData expected;
    // Every record gets its own seed, 1 for the project info and then 11 upward, so the filled
    // records differ from one another.
    recordtest::FillFields(expected.m_projectInfo, 1);
    // Button, Label and Hotspot repeat within and across pages, so the archive has to refer back
    // to classes it has already written.
    const char* const pageKinds[][3] = {
        {"Button", "Label", "Button"}, {"Label", "ListBox", "Tree"}, {"Hotspot", "Hotspot", "Button"}};
    std::string pages, dialogs;
    int seed = 10;
    for (const auto& kinds : pageKinds) {
        auto* pPage = new CKivoraMenuPage;
        recordtest::FillFields(*pPage, ++seed);
        for (const char* kind : kinds) {
            auto* pObject = static_cast<CKoRecord*>(builder::FindObjectKind(kind)->CreateObject());
            recordtest::FillFields(*pObject, ++seed);
            pPage->m_ObjectList.AddTail(pObject);
        }
        expected.m_pages.AddTail(pPage);
        pages += buildertest::LuaTableOf(*pPage) + ",\n";
    }
    // Two dialogs with one Input object each, so the dialog class and the Input class also repeat.
    for (int i = 0; i < 2; ++i) {
        auto* pDialog = new CKivoraMenuDialog;
        recordtest::FillFields(*pDialog, ++seed);
        auto* pObject = static_cast<CKoRecord*>(builder::FindObjectKind("Input")->CreateObject());
        recordtest::FillFields(*pObject, ++seed);
        pDialog->m_ObjectList.AddTail(pObject);
        expected.m_dialogs.AddTail(pDialog);
        dialogs += buildertest::LuaTableOf(*pDialog) + ",\n";
    }
    // Only the last page gets the long description and the 70000 events. 70000 is more than 65535,
    // so the event count does not fit the 16-bit form.
    auto* pLongPage = static_cast<CKivoraMenuPage*>(expected.m_pages.GetTail());
    pLongPage->m_strDescription = CString('d', 100000);
    for (int i = 0; i < 70000; ++i) {
        CString name;
        name.Format("E%d", i);
        // The Lua side sets only EventName ('E' .. i for i from 0 to 69999), so this list matches
        // it only if the fields it leaves out equal what the two empty arguments give.
        pLongPage->m_EventList.AddTail(new CKoEvent("", name, ""));
    }
    // The long texts and the events are added in Lua instead of being dumped with LuaTableOf. The
    // header is set only here, because `expected`'s header is never filled, so it is checked field
    // by field further down.
    Build("local d = { header = { startup = string.rep('s', 70000), run_mode = 2, folder = 'Demo' },\n"
          "  project = " + buildertest::LuaTableOf(expected.m_projectInfo) + ",\n"
          "  pages = {" + pages + "},\n  dialogs = {" + dialogs + "} }\n"
          "local last = d.pages[#d.pages]\n"
          "last.Description = string.rep('d', 100000)\n"
          "for i = 0, 69999 do last.EventList[#last.EventList + 1] = { EventName = 'E' .. i } end\n"
          "return d");

    // The player's reading of the expected project stored directly.
    CProjectData expectedLoaded;
    // The expected project is stored with the builder's own StoreMember and then read back, so
    // both sides are compared as the player reads them. LoadMember also checks that StoreMember
    // leaves no spare bytes.
    LoadMember(builder::StoreMember([&](CArchive& ar) { expected.Serialize(ar); }),
               [&](CArchive& ar) { expectedLoaded.Serialize(ar); });

    CProjectData project;
    LoadProject(project);
    // The header is part of neither dump, so its three fields are checked one by one.
    EXPECT_EQ(project.m_header.m_strStartupScript, CString('s', 70000));
    EXPECT_EQ(project.m_header.m_nRunMode, 2);
    EXPECT_EQ(project.m_header.m_strProjectFolder, CString("Demo"));
    ExpectSameFields(project.m_projectInfo, expectedLoaded.m_projectInfo);
    ExpectSameRecords(project.m_pages, expectedLoaded.m_pages);
    ExpectSameRecords(project.m_dialogs, expectedLoaded.m_dialogs);
}

TEST_F(ProjectBuilderTest, DetectionListAndFontsKeepEveryField)
{
    CMissingTechnologyList detect;
    recordtest::FillFields(detect, 3);
    CKoTTFManager fonts;
    std::string fontTables;
    for (int i = 0; i < 2; ++i) {
        auto* pFont = new CKoTTFInfo;
        recordtest::FillFields(*pFont, 5 + i);
        fonts.GetFonts().AddTail(pFont);
        fontTables += buildertest::LuaTableOf(*pFont) + ", ";
    }
    Build("return { detect = " + buildertest::LuaTableOf(detect) + ", fonts = { " + fontTables + " } }");

    CMissingTechnologyList loadedDetect;
    // The detection list is read from `_detect.dat` and the fonts from `_fonts.dat`, each with the
    // player's own serializer.
    LoadMember(Extract("_detect.dat"), [&](CArchive& ar) { loadedDetect.Serialize(ar); });
    ExpectSameFields(loadedDetect, detect);
    CKoTTFManager loadedFonts;
    LoadMember(Extract("_fonts.dat"), [&](CArchive& ar) { loadedFonts.SerializeFontList(ar); });
    // The fonts are compared with the filled originals directly, without a store-and-load step.
    ExpectSameRecords(loadedFonts.GetFonts(), fonts.GetFonts());
}

TEST_F(ProjectBuilderTest, FieldsLeftOutTakeTheirDefaults)
{
    // An empty page, a page with one Button that has only its kind, and an empty dialog. There is
    // no header, project, detect or fonts key.
    Build("return { pages = { {}, { ObjectList = { { kind = 'Button' } } } }, dialogs = { {} } }");

    CProjectData project;
    LoadProject(project);
    // A newly constructed project, page, Button, dialog and detection list stand for the defaults.
    CProjectData defaults;
    EXPECT_EQ(project.m_header.m_nRunMode, 0);
    EXPECT_EQ(project.m_header.m_strStartupScript, CString());
    ExpectSameFields(project.m_projectInfo, defaults.m_projectInfo);
    CKivoraMenuPage page;
    ASSERT_EQ(project.m_pages.GetCount(), 2);
    EXPECT_EQ(recordtest::DumpFields(*static_cast<CKivoraMenuPage*>(project.m_pages.GetHead())),
              recordtest::DumpFields(page));
    const auto& objects = static_cast<CKivoraMenuPage*>(project.m_pages.GetTail())->m_ObjectList;
    ASSERT_EQ(objects.GetCount(), 1);
    std::unique_ptr<CKoRecord> pButton(static_cast<CKoRecord*>(builder::FindObjectKind("Button")->CreateObject()));
    ExpectSameFields(*static_cast<CKoRecord*>(objects.GetHead()), *pButton);
    CKivoraMenuDialog dialog;
    ASSERT_EQ(project.m_dialogs.GetCount(), 1);
    EXPECT_EQ(recordtest::DumpFields(*static_cast<CKivoraMenuDialog*>(project.m_dialogs.GetHead())),
              recordtest::DumpFields(dialog));

    // Even with no `detect` key, `_detect.dat` is written and holds a default detection list.
    CMissingTechnologyList detect, loadedDetect;
    LoadMember(Extract("_detect.dat"), [&](CArchive& ar) { loadedDetect.Serialize(ar); });
    ExpectSameFields(loadedDetect, detect);
    std::vector<std::string> names;
    ASSERT_EQ(ziptest::ListAll(data_, names), ZK_OK);
    // The vector comparison also fixes the order. With no `fonts` key there is no `_fonts.dat`,
    // while the members test shows that an empty fonts table does write one.
    EXPECT_EQ(names, (std::vector<std::string>{"_proj.dat", "_detect.dat"})) << "no fonts, no font member";
}

TEST_F(ProjectBuilderTest, ARawPageCountAndATruncatedProjectFileAreWrittenOnRequest)
{
    // Asks for the page count 2501 to be written as given. The player's loading must then throw
    // CArchiveException instead of returning.
    Build("return { page_count = 2501 }");
    CProjectData project;
    EXPECT_THROW(LoadProject(project), CArchiveException);

    // An empty description is built first only to learn the full size of `_proj.dat`, which the
    // next build then cuts one byte short.
    Build("return {}");
    const size_t size = Extract("_proj.dat").size();
    Build("return { truncate_proj = " + std::to_string(size - 1) + " }");
    const auto bytes = Extract("_proj.dat");
    // The archive itself stays readable and the member extracts with its shortened size; only its
    // content is cut.
    EXPECT_EQ(bytes.size(), size - 1);
    // Serialize throws on the short data before LoadMember's trailing-byte check is reached.
    EXPECT_THROW(LoadProject(project), CArchiveException);
}

TEST_F(ProjectBuilderTest, TheDemoProjectBuildsAndLoads)
{
    // KIVORA_DEMO_DESCRIPTION is not defined in this code. The demo must give at least three pages
    // and its title.
    builder::BuildDataFile(KIVORA_DEMO_DESCRIPTION, data_);
    CProjectData project;
    LoadProject(project);
    EXPECT_GE(project.m_pages.GetCount(), 3);
    EXPECT_EQ(project.m_projectInfo.m_strTitle, CString("Kivora Demo"));
}

// A description, the member names the archive must list in this order, and the members that must
// not open with the archive key.
struct MemberCase {
    const char* description;
    std::vector<std::string> storedNames;
    std::vector<std::string> wrongPassword;
};

TEST_F(ProjectBuilderTest, MembersAreLeftOutRenamedOrMisencryptedOnRequest)
{
    const MemberCase cases[] = {
        {"return {}", {"_proj.dat", "_detect.dat"}, {}},
        {"return { fonts = {} }", {"_proj.dat", "_detect.dat", "_fonts.dat"}, {}},
        {"return { omit = { '_detect.dat' } }", {"_proj.dat"}, {}},
        {"return { rename = { ['_proj.dat'] = '_PROJ.DAT' } }", {"_PROJ.DAT", "_detect.dat"}, {}},
        {"return { wrong_password = { '_proj.dat' } }", {"_proj.dat", "_detect.dat"}, {"_proj.dat"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.description);
        Build(c.description);
        std::vector<std::string> names;
        ASSERT_EQ(ziptest::ListAll(data_, names), ZK_OK);
        EXPECT_EQ(names, c.storedNames);
        // No member opens without a key, and each opens with the archive key exactly when it is
        // not on the `wrongPassword` list.
        for (const auto& name : names) {
            std::string bytes;
            const bool wrong = std::find(c.wrongPassword.begin(), c.wrongPassword.end(), name) !=
                               c.wrongPassword.end();
            EXPECT_NE(ziptest::ExtractToMemory(data_, name, nullptr, bytes), ZK_OK) << name;
            EXPECT_EQ(ziptest::ExtractToMemory(data_, name, GetArchiveKey(), bytes) == ZK_OK, !wrong) << name;
        }
    }
}

TEST_F(ProjectBuilderTest, DescriptionFaultsNameTheFieldAndWriteNothing)
{
    // The message is matched with `find`, so the builder may add text, such as the allowed upper
    // bound after "from 0 to". Paths name fields with dots and list entries with 1-based indices,
    // as in "pages[2].ObjectList[1].ObjectNam".
    const struct {
        const char* source;
        const char* message;
    } cases[] = {
        {"return 1", "must return a table"},
        {"error('broken')", "broken"},
        {"return { page = {} }", "page: unknown field"},
        {"return { header = { run_mod = 1 } }", "header.run_mod: unknown field"},
        {"return { header = { run_mode = 1.5 } }", "header.run_mode: expected an integer"},
        {"return { project = { Titel = 'x' } }", "project.Titel: unknown field"},
        {"return { pages = 5 }", "pages: expected a table"},
        {"return { pages = { {}, 'x' } }", "pages[2]: expected a table"},
        {"return { pages = { {}, { ObjectList = { { kind = 'Button', ObjectNam = 'x' } } } } }",
         "pages[2].ObjectList[1].ObjectNam: unknown field"},
        {"return { pages = { { ObjectList = { { kind = 'Buton' } } } } }",
         "pages[1].ObjectList[1].kind: \"Buton\" is not an object kind"},
        {"return { dialogs = { { Width = 'wide' } } }", "dialogs[1].Width: expected an integer"},
        {"return { detect = { Technologies = { { Nmae = 'x' } } } }", "detect.Technologies[1].Nmae: unknown field"},
        {"return { fonts = { { FontData = { file = 'no-such-font.ttf' } } } }", "fonts[1].FontData: cannot read"},
        {"return { omit = { '_fonts.dat' } }", "omit: \"_fonts.dat\" is not a member"},
        {"return { wrong_password = { 1 } }", "wrong_password: entry 1 is not a text"},
        {"return { page_count = 'many' }", "page_count: expected an integer"},
        {"return { truncate_proj = 1000000 }", "truncate_proj: expected a size from 0 to"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        ziptest::WriteFileBytes(description_, c.source);
        // Only DescriptionError is caught; any other exception leaves the loop and fails the test.
        try {
            builder::BuildDataFile(description_, data_);
            ADD_FAILURE() << "no error";
        } catch (const builder::DescriptionError& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
        // No build in this test succeeds, so after every case the data file must still not exist.
        EXPECT_FALSE(ziptest::FileExists(data_));
    }
}

}  // namespace
