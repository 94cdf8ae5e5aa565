// The project builder writes what the player reads: members found and extracted the way the
// player does it, fields in the player's reading order, and broken data files on request.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/classlib/archive.h"
#include "platform/classlib/file.h"
#include "tests/platform/zip/ZipTestSupport.h"
#include "tools/project_builder/BuildDataFile.h"
#include "tools/project_builder/DescriptionTable.h"
#include "util/ArchiveKey.h"
#include "util/KoZip.h"

namespace {

class ProjectBuilderTest : public ::testing::Test {
protected:
    // Builds the data file of a description given as Lua source.
    std::string Build(const std::string& source) {
        ziptest::WriteFileBytes(description_, source);
        builder::BuildDataFile(description_, data_);
        return data_;
    }

    // A member extracted as the player extracts it; fails the test when that does not work.
    std::vector<BYTE> Extract(const char* member, const char* password) {
        CKoZipDir directory;
        EXPECT_EQ(directory.ReadDirectory(data_.c_str(), member, FALSE), 0);
        const CKoZipEntryInfo* entry = directory.FindEntry(member);
        if (!entry) {
            ADD_FAILURE() << member << " not found";
            return {};
        }
        std::vector<BYTE> bytes(entry->GetUncompressedSize());
        CKoUnzipToMemory unzip;
        EXPECT_EQ(unzip.ExtractMember(data_.c_str(), member, bytes.data(), static_cast<DWORD>(bytes.size()),
                                      password),
                  0);
        return bytes;
    }

    ziptest::TempFolder folder_;
    std::string description_ = folder_ / "project.lua";
    std::string data_ = folder_ / "project.cdd";
};

// Reads a member's stream from the start; EndsHere checks that nothing follows.
class MemberReader {
public:
    explicit MemberReader(std::vector<BYTE> bytes)
        : bytes_(std::move(bytes)),
          file_(bytes_.data(), static_cast<UINT>(bytes_.size())),
          ar_(&file_, CArchive::load) {}

    int Int() {
        int value = 0;
        ar_ >> value;
        return value;
    }
    std::string Text() {
        CString text;
        ar_ >> text;
        return std::string(text, static_cast<size_t>(text.GetLength()));
    }
    LONGLONG Time() {
        CTime time;
        ar_ >> time;
        return time.GetTime();
    }
    DWORD Count() { return ar_.ReadCount(); }
    bool EndsHere() {
        BYTE byte;
        return ar_.Read(&byte, 1) == 0;
    }

private:
    std::vector<BYTE> bytes_;
    CMemFile file_;
    CArchive ar_;
};

TEST_F(ProjectBuilderTest, WritesEveryFieldInReadingOrder) {
    Build(R"(return {
        header = { element1 = -7, startup = string.rep("s", 300), run_mode = 7, element4 = "four",
                   time = 1700000000, element6 = 6, element7 = "seven", folder = "Demo", debug_window = true },
        detect = { title = "T", message = "M", abort = "A", ignore = "I", help = "H", help_button = 1,
                   help_url = "http://help" },
    })");

    MemberReader project(Extract("_proj.dat", GetArchiveKey()));
    EXPECT_EQ(project.Int(), -7);
    EXPECT_EQ(project.Text(), std::string(300, 's'));
    EXPECT_EQ(project.Int(), 7);
    EXPECT_EQ(project.Text(), "four");
    EXPECT_EQ(project.Time(), 1700000000);
    EXPECT_EQ(project.Int(), 6);
    EXPECT_EQ(project.Text(), "seven");
    EXPECT_EQ(project.Text(), "Demo");
    EXPECT_EQ(project.Int(), 1);
    EXPECT_TRUE(project.EndsHere());

    MemberReader detect(Extract("_detect.dat", GetArchiveKey()));
    for (const char* text : {"T", "M", "A", "I", "H"}) EXPECT_EQ(detect.Text(), text);
    EXPECT_EQ(detect.Int(), 1);
    EXPECT_EQ(detect.Text(), "http://help");
    EXPECT_EQ(detect.Count(), 0u);
    EXPECT_TRUE(detect.EndsHere());
}

TEST_F(ProjectBuilderTest, FieldsLeftOutTakeTheirDefaults) {
    Build("return {}");

    MemberReader project(Extract("_proj.dat", GetArchiveKey()));
    EXPECT_EQ(project.Int(), 0);
    EXPECT_EQ(project.Text(), "");
    EXPECT_EQ(project.Int(), 0);
    EXPECT_EQ(project.Text(), "");
    EXPECT_EQ(project.Time(), 0);
    EXPECT_EQ(project.Int(), 0);
    EXPECT_EQ(project.Text(), "");
    EXPECT_EQ(project.Text(), "");
    EXPECT_EQ(project.Int(), 0);
    EXPECT_TRUE(project.EndsHere());

    MemberReader detect(Extract("_detect.dat", GetArchiveKey()));
    for (int i = 0; i < 5; ++i) EXPECT_EQ(detect.Text(), "");
    EXPECT_EQ(detect.Int(), 0);
    EXPECT_EQ(detect.Text(), "");
    EXPECT_EQ(detect.Count(), 0u);
    EXPECT_TRUE(detect.EndsHere());
}

struct MemberCase {
    const char* description;
    std::vector<std::string> storedNames;
    std::vector<std::string> wrongPassword;
};

TEST_F(ProjectBuilderTest, MembersAreLeftOutRenamedOrMisencryptedOnRequest) {
    const MemberCase cases[] = {
        {"return {}", {"_proj.dat", "_detect.dat"}, {}},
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
        for (const auto& name : names) {
            std::string bytes;
            const bool wrong = std::find(c.wrongPassword.begin(), c.wrongPassword.end(), name) !=
                               c.wrongPassword.end();
            EXPECT_NE(ziptest::ExtractToMemory(data_, name, nullptr, bytes), ZK_OK) << name;
            EXPECT_EQ(ziptest::ExtractToMemory(data_, name, GetArchiveKey(), bytes) == ZK_OK, !wrong) << name;
        }
    }
}

TEST_F(ProjectBuilderTest, DescriptionFaultsNameTheFieldAndWriteNothing) {
    const struct {
        const char* source;
        const char* message;
    } cases[] = {
        {"return 1", "must return a table"},
        {"error('broken')", "broken"},
        {"return { pages = {} }", "pages: unknown field"},
        {"return { header = { run_mod = 1 } }", "header.run_mod: unknown field"},
        {"return { header = { run_mode = '1' } }", "header.run_mode: expected an integer"},
        {"return { header = { run_mode = 1.5 } }", "header.run_mode: expected an integer"},
        {"return { header = { run_mode = 2^31 } }", "header.run_mode: expected an integer"},
        {"return { header = { folder = 1 } }", "header.folder: expected a text"},
        {"return { detect = 'x' }", "detect: expected a table"},
        {"return { omit = { '_fonts.dat' } }", "omit: \"_fonts.dat\" is not a member"},
        {"return { wrong_password = { 1 } }", "wrong_password: entry 1 is not a text"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        ziptest::WriteFileBytes(description_, c.source);
        try {
            builder::BuildDataFile(description_, data_);
            ADD_FAILURE() << "no error";
        } catch (const builder::DescriptionError& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
        EXPECT_FALSE(ziptest::FileExists(data_));
    }
}

}  // namespace
