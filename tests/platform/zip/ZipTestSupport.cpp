/*
 * Gives the zip tests a scratch folder, raw-byte file helpers, reproducible data and thin wrappers
 * over the kit's commands. TextBytes and NoiseBytes derive their bytes from a seeded generator, so
 * a test can rebuild its expected data by calling them again. MakeArchive builds inputs through
 * ZipWriter. ListAll, ListNamed and ExtractToMemory drive ZkUnzip with commands from UnzipCommand:
 * they count members first, then fetch one record per call, and they return the kit's result
 * rather than asserting.
 */
#include "tests/platform/zip/ZipTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#ifdef _WIN32
#include "tests/support/UnixLinks_win.h"
#endif

namespace fs = std::filesystem;

namespace ziptest {

// Up to 100 random names are tried, and create_directory returns false for a name that already
// exists, so an existing folder is never taken over. If every attempt fails, path_ stays empty,
// the failure is recorded and the test goes on.
TempFolder::TempFolder() {
    std::random_device random;
    for (int attempt = 0; attempt < 100 && path_.empty(); ++attempt) {
        fs::path candidate = fs::temp_directory_path() / ("kvzip-" + std::to_string(random()));
        if (fs::create_directory(candidate))
            path_ = candidate.string();
    }
    if (path_.empty())
        ADD_FAILURE() << "cannot make a scratch folder";
}

TempFolder::~TempFolder() {
#ifdef _WIN32
    // A folder with links goes on Wine's Unix side, where no removal follows one.
    if (linked_) {
        unixlinks::RemoveUnixTree(path_);
        return;
    }
#endif
    // The error code keeps remove_all from throwing out of the destructor.
    std::error_code error;
    if (!path_.empty())
        fs::remove_all(path_, error);
}

std::string TempFolder::operator/(const std::string& relative) const {
    // make_preferred turns "/" into the platform's separator, so on Windows "src/a.txt" comes back
    // with backslashes.
    return (fs::path(path_) / fs::path(relative)).make_preferred().string();
}

bool TempFolder::Link(const std::string& relative, const std::string& target) {
    // linked_ is set before the attempt, so on Windows even a failed link sends the folder's
    // removal through RemoveUnixTree.
    linked_ = true;
#ifdef _WIN32
    // Wine shows a symbolic link made on its Unix side as a link (tests/support/UnixLinks_win.h).
    return unixlinks::MakeUnixLink(*this / relative, *this / target);
#else
    std::error_code error;
    // The link is made at `relative` and points to the full path of `target`; a failure is
    // reported through the error code, not an exception.
    fs::create_directory_symlink(*this / target, *this / relative, error);
    return !error;
#endif
}

std::string ReadFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void WriteFileBytes(const std::string& path, const std::string& bytes) {
    fs::path target(path);
    if (target.has_parent_path())
        fs::create_directories(target.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // ASSERT_TRUE here returns only from this helper; the test itself continues with the failure
    // recorded.
    ASSERT_TRUE(out.good()) << path;
}

bool FileExists(const std::string& path) {
    std::error_code error;
    return fs::exists(path, error);
}

// The error code makes a missing folder list nothing instead of throwing; sorting lets tests
// compare lists exactly.
std::vector<std::string> TemporariesIn(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("~kv") && name.ends_with(".tmp"))
            names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The same size and seed always give the same bytes. Words are appended until there are at least
// `size` characters, then the text is cut to exactly `size`, so a size of 3 keeps the first three
// characters of the first word drawn.
std::string TextBytes(size_t size, unsigned seed) {
    static const char* const words[] = {"page ", "object ", "script ", "archive ", "member ", "\n"};
    std::mt19937 random(seed);
    std::string text;
    while (text.size() < size)
        text += words[random() % 6];
    text.resize(size);
    return text;
}

// Each byte is the low eight bits of one draw from the seeded generator.
std::string NoiseBytes(size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& c : bytes)
        c = static_cast<char>(random() & 0xFF);
    return bytes;
}

// The 65 bytes follow a fixed formula, so every call returns the same password.
std::string BinaryPassword() {
    std::string password;
    for (int i = 0; i < 65; ++i)
        password += static_cast<char>(i % 3 == 0 ? 0x01 + i % 31 : 0x80 + (i * 37) % 128);
    return password;
}

// A folder member is added with only its name and time, so its data, level and password go unused;
// an empty password means no encryption. Any failing step fails the test and returns from this
// helper.
void MakeArchive(const std::string& path, const std::vector<MemberToWrite>& members) {
    zipkit::ZipWriter writer;
    ASSERT_EQ(writer.Create(path), ZK_OK);
    for (const MemberToWrite& member : members) {
        zipkit::ZipAddOptions options;
        options.level = member.level;
        options.password = member.password.empty() ? nullptr : member.password.c_str();
        options.dosDateTime = member.dosDateTime;
        ZipKitResult result = member.folder
                                  ? writer.AddFolder(member.name, member.dosDateTime)
                                  : writer.AddMemory(member.name, member.data.data(),
                                                     member.data.size(), options);
        ASSERT_EQ(result, ZK_OK) << member.name;
    }
    ASSERT_EQ(writer.Finish(), ZK_OK);
}

// Zeroing first leaves every field not set here, including flags, pointers and callbacks, at zero.
// The command borrows archive's characters, so the string must outlive any use of the command.
UNZIPCMDSTRUCT UnzipCommand(int32_t function, const std::string& archive) {
    UNZIPCMDSTRUCT command;
    std::memset(&command, 0, sizeof command);
    command.unzipStructSize = UNZIPCMD_STRUCT_SIZE;
    command.function = function;
    command.lpszZIPFile = archive.c_str();
    return command;
}

// The item list is borrowed like the archive name, and the level starts at 5.
ZIPCMDSTRUCT ZipCommand(const std::string& archive, const std::string& items) {
    ZIPCMDSTRUCT command;
    std::memset(&command, 0, sizeof command);
    command.zipStructSize = ZIPCMD_STRUCT_SIZE;
    command.function = ZIP_ADD;
    command.lpszZIPFile = archive.c_str();
    command.lpszItemList = items.c_str();
    command.compFactor = 5;
    return command;
}

// The count call leaves the member count in returnCount. Each UNZIP_GETNEXTZIPINFO call then
// refills the one record, whose name is copied out before the next call.
ZipKitResult ListAll(const std::string& archive, std::vector<std::string>& names) {
    names.clear();
    UNZIPCMDSTRUCT command = UnzipCommand(UNZIP_COUNTALLZIPMEMBERS, archive);
    if (int32_t result = ZkUnzip(&command); result != ZK_OK)
        return static_cast<ZipKitResult>(result);
    ZIPENTRYINFO record;
    command.function = UNZIP_GETNEXTZIPINFO;
    command.zInfo = &record;
    for (int32_t i = 0, count = command.returnCount; i < count; ++i) {
        if (int32_t result = ZkUnzip(&command); result != ZK_OK)
            return static_cast<ZipKitResult>(result);
        names.push_back(record.szFileName);
    }
    return ZK_OK;
}

ZipKitResult ListNamed(const std::string& archive, const std::string& filespec, bool recurse,
                       std::vector<ZIPENTRYINFO>& entries) {
    entries.clear();
    UNZIPCMDSTRUCT command = UnzipCommand(UNZIP_COUNTNAMEDZIPMEMBERS, archive);
    command.lpszFilespec = filespec.c_str();
    command.recurseFlag = recurse ? 1 : 0;
    if (int32_t result = ZkUnzip(&command); result != ZK_OK)
        return static_cast<ZipKitResult>(result);
    command.function = UNZIP_GETNEXTNAMEDZIPINFO;
    for (int32_t i = 0, count = command.returnCount; i < count; ++i) {
        ZIPENTRYINFO record;
        command.zInfo = &record;
        if (int32_t result = ZkUnzip(&command); result != ZK_OK)
            return static_cast<ZipKitResult>(result);
        entries.push_back(record);
    }
    return ZK_OK;
}

ZipKitResult ExtractToMemory(const std::string& archive, const std::string& member,
                             const char* password, std::string& data, long long bufferSize) {
    data.clear();
    const std::string filespec = "\"" + member + "\"";
    // With a negative size, the member's listed uncompressed size is looked up by its quoted name
    // so that blanks stay part of it; no listed member gives ZK_MEMBER_NOT_FOUND.
    if (bufferSize < 0) {
        std::vector<ZIPENTRYINFO> entries;
        if (ZipKitResult result = ListNamed(archive, filespec, false, entries); result != ZK_OK)
            return result;
        if (entries.empty())
            return ZK_MEMBER_NOT_FOUND;
        bufferSize = entries.front().uncompressedSize;
    }
    // A heap block of exactly the buffer size, so that the sanitizer sees any write past it.
    std::vector<char> buffer(static_cast<size_t>(bufferSize));
    UNZIPCMDSTRUCT command = UnzipCommand(UNZIP_FILETOMEM, archive);
    command.lpszFilespec = filespec.c_str();
    command.lpBuffer = buffer.empty() ? nullptr : buffer.data();
    command.bufferSize = static_cast<uint32_t>(buffer.size());
    command.wUnzipSubOptions = UNZIP_SUB_TO_MEMORY;
    if (password) {
        command.decryptFlag = 1;
        command.lpszDecryptCode = password;
    }
    ZipKitResult result = static_cast<ZipKitResult>(ZkUnzip(&command));
    // data is filled only on success, so after a failure it stays empty.
    if (result == ZK_OK)
        data.assign(buffer.begin(), buffer.end());
    return result;
}

int PatchFile(const std::string& path, const std::string& from, const std::string& to) {
    EXPECT_EQ(from.size(), to.size());
    std::string bytes = ReadFileBytes(path);
    int count = 0;
    // Each search resumes one byte past the last match's start, and equal lengths keep later
    // offsets valid; "aa" to "bb" in "aaa" gives "bba" and a count of 1. The file is rewritten
    // even when nothing matched.
    for (size_t at = bytes.find(from); at != std::string::npos; at = bytes.find(from, at + 1)) {
        bytes.replace(at, from.size(), to);
        ++count;
    }
    WriteFileBytes(path, bytes);
    return count;
}

} // namespace ziptest
