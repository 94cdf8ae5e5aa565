/*
 * Writes a DataFile's members into a zip archive through the zip kit writer, in the order they
 * were added. ReadOptions records which members to leave out, which to store under another name,
 * and which to encrypt with a fixed wrong password instead of the archive key. It rejects any name
 * outside the known set. Write applies those choices to each member by its own name and turns any
 * zip kit failure into an exception.
 */
#include "tools/project_builder/DataFile.h"

#include <stdexcept>

#include "platform/zip/ZipWriter.h"
#include "tools/project_builder/DescriptionTable.h"
#include "util/ArchiveKey.h"

namespace builder {

namespace {

// Members carry a fixed date (1 January 1980), not the time of the build: two builds of one
// description then differ only in the cipher's random headers.
constexpr uint32_t kMemberTime = 0x00210000;

// Encrypts the members that must not open with the archive password.
const char kWrongPassword[] = "not the archive password";

// Makes an option that names a member the build never adds fail, rather than silently doing
// nothing.
void CheckKnown(const char* field, const std::string& name, const std::set<std::string>& known) {
    if (known.count(name) == 0)
        throw DescriptionError(std::string(field) + ": \"" + name + "\" is not a member the builder writes");
}

void Check(ZipKitResult result, const std::string& what) {
    if (result != ZK_OK) throw std::runtime_error(what + " failed with zip kit code " + std::to_string(result));
}

}  // namespace

void DataFile::ReadOptions(const DescriptionTable& description, const std::set<std::string>& knownMembers) {
    for (const auto& name : description.TextList("omit")) {
        CheckKnown("omit", name, knownMembers);
        omitted_.insert(name);
    }
    for (const auto& [name, storedName] : description.TextMap("rename")) {
        CheckKnown("rename", name, knownMembers);
        renamed_[name] = storedName;
    }
    for (const auto& name : description.TextList("wrong_password")) {
        CheckKnown("wrong_password", name, knownMembers);
        wrongPassword_.insert(name);
    }
}

void DataFile::Write(const std::string& path) const {
    zipkit::ZipWriter writer;
    Check(writer.Create(path), "creating " + path);
    for (const auto& member : members_) {
        // Omitting wins over renaming and the wrong password for the same member.
        if (omitted_.count(member.name)) continue;
        const auto renamed = renamed_.find(member.name);
        const std::string& storedName = renamed == renamed_.end() ? member.name : renamed->second;
        zipkit::ZipAddOptions options;
        options.dosDateTime = kMemberTime;
        // The password is chosen by the member's name before any renaming, so rename and
        // wrong_password both take the original name.
        options.password = wrongPassword_.count(member.name) ? kWrongPassword : GetArchiveKey();
        Check(writer.AddMemory(storedName, member.bytes.data(), member.bytes.size(), options),
              "adding " + storedName);
    }
    Check(writer.Finish(), "writing " + path);
}

}  // namespace builder
