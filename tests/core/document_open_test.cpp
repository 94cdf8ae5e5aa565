// The document's open of a data file: "_proj.dat" and "_detect.dat" with their messages, member
// names in any case, and damaged project files that fail the open with a message naming the part.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/RuntimeApp.h"
#include "core/RuntimeDoc.h"
#include "objects/MenuDialog.h"
#include "objects/MenuPage.h"
#include "platform/classlib/archive.h"
#include "platform/classlib/file.h"
#include "platform/zip/ZipWriter.h"
#include "util/ArchiveKey.h"
#include "tests/support/RecordTestSupport.h"

namespace {

// A document that records its messages instead of showing them.
class CWatchedDoc : public CRuntimeDoc {
public:
    // Each text the document would have shown during an open, in order.
    std::vector<std::string> messages;

protected:
    void ShowOpenMessage(LPCSTR lpszText) override { messages.emplace_back(lpszText); }
};

// Serializes a record through an archive and returns the stored bytes, used as the content of a
// data-file member.
template <class T>
std::vector<BYTE> StoreBytes(T& record)
{
    return recordtest::Stored([&](CArchive& ar) {
        record.Serialize(ar);
    });
}

// A project of two pages and one dialog.
std::vector<BYTE> ProjectBytes(int nRunMode = 2)
{
    // Sets every header and info field the first open test reads back, so each value can be
    // checked after the open.
    CProjectData project;
    project.m_header.m_strStartupScript = "x = 1";
    project.m_header.m_nRunMode = nRunMode;
    project.m_header.m_strProjectFolder = "Folder";
    project.m_header.m_nDebugWindow = 1;
    project.m_projectInfo.m_strTitle = "Title";
    for (const char* pszName : {"Page1", "Page2"}) {
        auto* pPage = new CKivoraMenuPage;
        pPage->m_strPageName = pszName;
        project.m_pages.AddTail(pPage);
    }
    auto* pDialog = new CKivoraMenuDialog;
    pDialog->m_strPageName = "Dialog1";
    project.m_dialogs.AddTail(pDialog);
    return StoreBytes(project);
}

// A detection list with one item, read back as GetMissingTechnology.
std::vector<BYTE> DetectBytes()
{
    CMissingTechnologyList list;
    list.m_strTitle = "Missing";
    auto* pItem = new CMissingTechnologyItemRT;
    pItem->m_strName = "Viewer";
    list.m_items.AddTail(pItem);
    return StoreBytes(list);
}

struct Member {
    std::string name;
    std::vector<BYTE> bytes;
    const char* password;  // null: the archive key
};

// A data file in the temporary folder, removed at the end.
class DataFile {
public:
    // GetTempFileNameA with unique 0 creates an empty file under a new name, and the zip writer
    // then builds the archive at that path. Each member is encrypted with its own password, or
    // with GetArchiveKey when none is given.
    explicit DataFile(const std::vector<Member>& members)
    {
        char folder[MAX_PATH];
        ::GetTempPathA(MAX_PATH, folder);
        char name[MAX_PATH];
        ::GetTempFileNameA(folder, "kvd", 0, name);
        m_path = name;
        zipkit::ZipWriter writer;
        EXPECT_EQ(writer.Create(m_path), ZK_OK);
        for (const Member& member : members) {
            zipkit::ZipAddOptions options;
            options.password = member.password ? member.password : GetArchiveKey();
            EXPECT_EQ(writer.AddMemory(member.name, member.bytes.data(), member.bytes.size(), options), ZK_OK);
        }
        EXPECT_EQ(writer.Finish(), ZK_OK);
    }
    ~DataFile() { ::DeleteFileA(m_path.c_str()); }
    // Copying is deleted, so only one destructor ever deletes the file.
    DataFile(const DataFile&) = delete;
    DataFile& operator=(const DataFile&) = delete;

    const char* Path() const { return m_path.c_str(); }

private:
    std::string m_path;
};

// Both casings of the project name, and a mixed-case detect name, must open without any message.
// Pages are counted from 0, so GetPage(1) is "Page2" and GetPage(2) is null. FindDialog matches
// the name's case exactly.
TEST(DocumentOpen, ReadsTheProjectAndTheDetectionList)
{
    for (const char* pszProject : {"_proj.dat", "_PROJ.DAT"}) {
        SCOPED_TRACE(pszProject);
        DataFile file({{pszProject, ProjectBytes(), nullptr}, {"_Detect.Dat", DetectBytes(), nullptr}});
        CWatchedDoc doc;
        ASSERT_TRUE(doc.OnOpenDocument(file.Path()));
        EXPECT_TRUE(doc.messages.empty());
        EXPECT_STREQ(doc.GetArchivePath(), file.Path());
        EXPECT_EQ(doc.GetPageCount(), 2);
        ASSERT_NE(doc.GetPage(1), nullptr);
        EXPECT_STREQ(doc.GetPage(1)->m_strPageName, "Page2");
        EXPECT_EQ(doc.GetPage(2), nullptr);
        EXPECT_NE(doc.FindDialog("Dialog1"), nullptr);
        EXPECT_EQ(doc.FindDialog("dialog1"), nullptr);
        EXPECT_STREQ(doc.GetProjectInfo().m_strTitle, "Title");
        EXPECT_STREQ(doc.GetStartupScript(), "x = 1");
        EXPECT_EQ(doc.GetRunMode(), 2);
        EXPECT_STREQ(doc.GetProjectFolderName(), "Folder");
        EXPECT_EQ(doc.GetDebugWindowFlag(), 1);
        EXPECT_STREQ(doc.GetMissingTechnology().m_strTitle, "Missing");
        EXPECT_EQ(doc.GetMissingTechnology().m_items.GetCount(), 1);
    }
}

// A stored run mode of 7 reads back as 0 and counts as no preview mode.
TEST(DocumentOpen, RunModeSevenPlaysNormally)
{
    DataFile file({{"_proj.dat", ProjectBytes(7), nullptr}, {"_detect.dat", DetectBytes(), nullptr}});
    CWatchedDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(file.Path()));
    EXPECT_EQ(doc.GetRunMode(), 0);
    EXPECT_FALSE(doc.IsAnyPreviewMode());
}

TEST(DocumentOpen, FailsWithTheMessageOfWhatIsWrong)
{
    std::vector<BYTE> truncated = ProjectBytes();
    // Cutting 3 bytes leaves the project's last integer incomplete.
    truncated.resize(truncated.size() - 3);
    std::vector<BYTE> tooManyPages;
    {
        CProjectData empty;
        tooManyPages = StoreBytes(empty);
        // Overwrites four bytes, ten from the end of an empty project's stored bytes, with 2501.
        // The case below expects this to fail at the page count.
        const int nCount = 2501;
        std::memcpy(&tooManyPages[tooManyPages.size() - 10], &nCount, 4);
    }
    std::vector<BYTE> badDetect = DetectBytes();
    badDetect.resize(badDetect.size() - 1);

    const struct Case {
        const char* label;
        std::vector<Member> members;
        std::string message;
        // The pages still held after the failure: 2 when the project was read and only the detect
        // step failed, 0 when the project itself failed.
        int pagesRead;
    } cases[] = {
        {"no project file", {{"_detect.dat", DetectBytes(), nullptr}}, "Failed to find project file in archive.", 0},
        {"wrong password",
         {{"_proj.dat", ProjectBytes(), "not the key"}, {"_detect.dat", DetectBytes(), nullptr}},
         "Failed to extract project file to memory.",
         0},
        {"no detect file", {{"_proj.dat", ProjectBytes(), nullptr}}, "Failed to find detect file in archive.", 2},
        {"detect file with the wrong password",
         {{"_proj.dat", ProjectBytes(), nullptr}, {"_detect.dat", DetectBytes(), "not the key"}},
         "Failed to extract detect file to memory.",
         2},
        {"truncated project file",
         {{"_proj.dat", truncated, nullptr}, {"_detect.dat", DetectBytes(), nullptr}},
         "Failed to read the project file at the last integer: ",
         0},
        {"too many pages",
         {{"_proj.dat", tooManyPages, nullptr}, {"_detect.dat", DetectBytes(), nullptr}},
         "Failed to read the project file at the page count: ",
         0},
        {"damaged detect file",
         {{"_proj.dat", ProjectBytes(), nullptr}, {"_detect.dat", badDetect, nullptr}},
         "Failed to read the detect file: ",
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        DataFile file(c.members);
        CWatchedDoc doc;
        EXPECT_FALSE(doc.OnOpenDocument(file.Path()));
        ASSERT_EQ(doc.messages.size(), 1u);
        // Only the prefix is compared, because several messages go on with detail after the colon.
        EXPECT_EQ(doc.messages[0].substr(0, c.message.size()), c.message) << doc.messages[0];
        EXPECT_EQ(doc.GetPageCount(), c.pagesRead);
        // The key never appears in what the user sees.
        EXPECT_EQ(doc.messages[0].find(GetArchiveKey()), std::string::npos);
    }
}

// An empty file is no archive, so the open fails at the directory listing with exactly this
// message.
TEST(DocumentOpen, ADataFileThatIsNoArchiveCannotBeListed)
{
    char folder[MAX_PATH];
    ::GetTempPathA(MAX_PATH, folder);
    char name[MAX_PATH];
    ::GetTempFileNameA(folder, "kvd", 0, name);  // an empty file
    CWatchedDoc doc;
    EXPECT_FALSE(doc.OnOpenDocument(name));
    ::DeleteFileA(name);
    ASSERT_EQ(doc.messages.size(), 1u);
    EXPECT_EQ(doc.messages[0], "Failed to get archive directory listing.");
}

// Style 0 gives caption and border, with resizing as asked. Style 1 has no caption, style 2 no
// frame and style 3 is full screen. Style 4 gives no flag, while 5 and -1 behave as style 0.
TEST(WindowStyle, GivesTheFourFlagsOfEachStyle)
{
    const struct {
        int style;
        bool resizable;
        CRuntimeApp::WindowFlags expected;
    } cases[] = {
        {0, true, {true, true, true, false}},    {0, false, {true, true, false, false}},
        {1, true, {false, true, true, false}},   {2, true, {false, false, false, false}},
        {3, true, {false, false, false, true}},  {4, true, {false, false, false, false}},
        {5, true, {true, true, true, false}},    {-1, false, {true, true, false, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        const CRuntimeApp::WindowFlags flags = CRuntimeApp::WindowFlagsOfStyle(c.style, c.resizable);
        EXPECT_EQ(flags.bCaption, c.expected.bCaption);
        EXPECT_EQ(flags.bBorder, c.expected.bBorder);
        EXPECT_EQ(flags.bResizable, c.expected.bResizable);
        EXPECT_EQ(flags.bFullScreen, c.expected.bFullScreen);
    }
}

}  // namespace
