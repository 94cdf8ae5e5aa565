#pragma once
// The data file (".cdd"): a zip archive of the project's members, each zipped with the archive
// password. For test data files a member can be left out, stored under another name or encrypted
// with another password.

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace builder {

class DescriptionTable;

struct Member {
    std::string name;
    std::vector<uint8_t> bytes;
};

class DataFile {
public:
    // Takes the description's "omit", "rename" and "wrong_password" fields; every name they give must
    // be one of knownMembers.
    void ReadOptions(const DescriptionTable& description, const std::set<std::string>& knownMembers);
    void Add(Member member) { members_.push_back(std::move(member)); }
    // Writes the archive at path; throws std::runtime_error when the zip kit fails.
    void Write(const std::string& path) const;

private:
    std::vector<Member> members_;
    std::set<std::string> omitted_;
    std::map<std::string, std::string> renamed_;
    std::set<std::string> wrongPassword_;
};

}  // namespace builder
