// Our reader against archives that no code of ours wrote: made by Info-ZIP's zip with a text
// password. The host build runs zip here; the Windows build (under Wine, where zip cannot run)
// reads the archive its build made (KV_INFOZIP_FIXTURE).

#include "tests/platform/zip/ZipTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

using namespace ziptest;

namespace {

const char kPassword[] = "kivora-secret-7";

// Every file and folder below `root`, as zip stores their names.
std::vector<std::string> NamesBelow(const std::string& root) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        std::string name = std::filesystem::relative(entry.path(), root).generic_string();
        // Folders get a trailing slash, as in "Sub Folder/", so they match the folder entries that
        // zip writes under -r.
        names.push_back(entry.is_directory() ? name + "/" : name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The check runs in three steps. First, the listing must name exactly the files and folders under
// inputs. Then each file must extract to memory byte for byte with the password. Last, a full
// extraction into work/out must recreate the same tree with the same contents.
void CheckArchive(const std::string& archive, const std::string& inputs, const TempFolder& work) {
    std::vector<std::string> listed;
    ASSERT_EQ(ListAll(archive, listed), ZK_OK);
    // ListAll gives archive order, which zip chose, so the names are sorted before they are
    // compared.
    std::sort(listed.begin(), listed.end());
    const std::vector<std::string> expected = NamesBelow(inputs);
    ASSERT_EQ(listed, expected);

    for (const std::string& name : expected) {
        if (name.back() == '/')
            continue;
        SCOPED_TRACE(name);
        const std::string original = ReadFileBytes(inputs + "/" + name);
        std::string data;
        EXPECT_EQ(ExtractToMemory(archive, name, kPassword, data), ZK_OK);
        EXPECT_TRUE(data == original);
        // Only non-empty files are also tried with a password that differs in its last character,
        // and that attempt must report ZK_BAD_PASSWORD.
        if (!original.empty()) {
            EXPECT_EQ(ExtractToMemory(archive, name, "kivora-secret-8", data), ZK_BAD_PASSWORD);
        }
    }

    // The folder is created first because the command is given it as its destination.
    const std::string destination = work / "out";
    std::filesystem::create_directories(destination);
    UNZIPCMDSTRUCT command = UnzipCommand(UNZIP_EXTRACT, archive);
    command.lpszDestination = destination.c_str();
    command.recurseFlag = 1;
    command.overWriteFlag = 1;
    command.decryptFlag = 1;
    command.lpszDecryptCode = kPassword;
    ASSERT_EQ(ZkUnzip(&command), ZK_OK);
    // The extracted tree must hold the same names, folders included, as the inputs.
    EXPECT_EQ(NamesBelow(destination), expected);
    for (const std::string& name : expected) {
        if (name.back() != '/') {
            EXPECT_TRUE(ReadFileBytes(destination + "/" + name) == ReadFileBytes(inputs + "/" + name))
                << name;
        }
    }
}

TEST(InfoZip, OurReaderReadsItsArchives) {
    TempFolder work;
#ifdef KV_INFOZIP_FIXTURE
    const std::string fixture = KV_INFOZIP_FIXTURE;
    CheckArchive(fixture + "/fixture.zip", fixture + "/in", work);
#else
    // Without zip at that path the test is skipped instead of failing.
    if (!FileExists("/usr/bin/zip"))
        GTEST_SKIP() << "Info-ZIP's zip is not installed at /usr/bin/zip";
    const std::string inputs = work / "in";
    // The inputs are a large text file, a name with a space and mixed case inside a subfolder,
    // incompressible noise and an empty file.
    WriteFileBytes(inputs + "/readme.txt", TextBytes(20000, 11));
    WriteFileBytes(inputs + "/Sub Folder/Notes.TXT", TextBytes(300, 12));
    WriteFileBytes(inputs + "/Sub Folder/noise.bin", NoiseBytes(5000, 13));
    WriteFileBytes(inputs + "/Sub Folder/empty.txt", "");
    const std::string archive = work / "infozip.zip";
    // Running zip from inside inputs and naming '.' stores names relative to inputs, matching
    // NamesBelow(inputs). The paths are single-quoted for the shell, and -r recurses while -P sets
    // the password.
    const std::string command = "cd '" + inputs + "' && /usr/bin/zip -q -r -P " + kPassword +
                                " '" + archive + "' .";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    CheckArchive(archive, inputs, work);
#endif
}

} // namespace
