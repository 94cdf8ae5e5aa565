#pragma once
// Helpers of the zip kit's tests: a scratch folder, files, archives made by our own writer, and
// the kit's commands in the forms the tests use.

#include "platform/zip/ZipKit.h"
#include "platform/zip/ZipWriter.h"

#include <string>
#include <vector>

namespace ziptest {

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempFolder {
public:
    TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder();

    const std::string& Path() const { return path_; }
    // The path of a file or folder inside, `relative` with "/" separators.
    std::string operator/(const std::string& relative) const;
    // Makes `relative` a link to the folder `target` (both inside, their folders there); false when
    // no link can be made here. Links go with the folder, never what they lead to.
    bool Link(const std::string& relative, const std::string& target);

private:
    std::string path_;
    bool linked_ = false;
};

std::string ReadFileBytes(const std::string& path);      // empty when unreadable
void WriteFileBytes(const std::string& path, const std::string& bytes); // creates the folders
bool FileExists(const std::string& path);
// The names of the writers' temporary files ("~kv*.tmp") in the folder, sorted.
std::vector<std::string> TemporariesIn(const std::string& folder);

// Bytes that deflate well, bytes that do not, and a password of non-text bytes.
std::string TextBytes(size_t size, unsigned seed = 1);
std::string NoiseBytes(size_t size, unsigned seed = 1);
std::string BinaryPassword();

struct MemberToWrite {
    MemberToWrite(std::string name, std::string data, int level = 5, std::string password = {},
               bool folder = false)
        : name(std::move(name)), data(std::move(data)), level(level),
          password(std::move(password)), folder(folder) {}

    std::string name;
    std::string data;
    int level;
    std::string password; // empty: none
    bool folder;
    uint32_t dosDateTime = 0; // 0: now
};
// An archive of the members, made by ZipWriter; fails the running test on error.
void MakeArchive(const std::string& path, const std::vector<MemberToWrite>& members);

UNZIPCMDSTRUCT UnzipCommand(int32_t function, const std::string& archive);
ZIPCMDSTRUCT ZipCommand(const std::string& archive, const std::string& items);

// Functions 1 and 2: every stored name; the result of the first failing call, else ZK_OK.
ZipKitResult ListAll(const std::string& archive, std::vector<std::string>& names);
// Functions 3 and 4.
ZipKitResult ListNamed(const std::string& archive, const std::string& filespec, bool recurse,
                       std::vector<ZIPENTRYINFO>& entries);
// Function 9 into a buffer of `bufferSize` bytes (the member's listed size when -1).
ZipKitResult ExtractToMemory(const std::string& archive, const std::string& member,
                             const char* password, std::string& data, long long bufferSize = -1);

// Replaces every occurrence of `from` in the file's bytes by `to` (same length); the count.
int PatchFile(const std::string& path, const std::string& from, const std::string& to);

} // namespace ziptest
