#include "platform/zip/AddItems.h"

#include "platform/zip/LocalFiles.h"
#include "platform/zip/ZipNames.h"

#include <algorithm>
#include <cstdlib>

namespace zipkit {
namespace {

std::string NativeSeparators(std::string path) {
    for (char& c : path)
        if (c == '/' || c == '\\')
            c = files::kSeparator;
    return path;
}

std::string FullPath(const std::string& path) {
#ifdef _WIN32
    char full[_MAX_PATH];
    return _fullpath(full, path.c_str(), sizeof full) ? full : path;
#else
    char* full = realpath(path.c_str(), nullptr);
    if (!full)
        return path;
    std::string result = full;
    std::free(full);
    return result;
#endif
}

#ifdef _WIN32
// A token that starts with a drive-relative "R:" gets drive R:'s current folder in its place, so
// that the folder listed and the paths built from it are one ("R:" + "\" would be the drive's
// root). False when the drive's folder cannot be had.
bool ResolveDriveRelative(std::string& path) {
    if (path.size() < 2 || path[1] != ':' || (path.size() > 2 && files::IsSeparator(path[2])))
        return true;
    char full[_MAX_PATH];
    if (!_fullpath(full, path.substr(0, 2).c_str(), sizeof full))
        return false;
    std::string folder = full;
    if (!files::IsSeparator(folder.back()))
        folder += files::kSeparator;
    path = folder + path.substr(2);
    return true;
}
#endif

bool SamePath(const std::string& a, const std::string& b) {
#ifdef _WIN32
    return EqualNoCase(a, b);
#else
    return a == b;
#endif
}

// The stored form of a path: drive letter and leading separators removed, "." and ".." parts
// dropped, "/" between the parts.
std::string StoredForm(const std::string& path) {
    std::string_view rest = path;
    if (rest.size() >= 2 && rest[1] == ':')
        rest.remove_prefix(2);
    std::string stored;
    size_t start = 0;
    while (start <= rest.size()) {
        size_t end = rest.find_first_of("/\\", start);
        if (end == std::string_view::npos)
            end = rest.size();
        std::string_view part = rest.substr(start, end - start);
        if (!part.empty() && part != "." && part != "..")
            stored += (stored.empty() ? "" : "/") + std::string(part);
        start = end + 1;
    }
    return stored;
}

class Collector {
public:
    Collector(const ZIPCMDSTRUCT& command, std::vector<AddItem>& items)
        : command_(command), items_(items), archive_(FullPath(command.lpszZIPFile)),
          folderEntries_(!command.noDirectoryNamesFlag && !command.noDirectoryEntriesFlag) {}

    ZipKitResult AddToken(const std::string& token);

private:
    // `relative` is the path below the item's own folder, with "/" and a trailing "/" when set.
    void Walk(const std::string& folder, const std::string& pattern, const std::string& relative);
    void AddFile(const std::string& path, const std::string& relative);
    // Puts the entry of a folder in front of what was added from it since `before`.
    void AddFolderEntry(size_t before, const std::string& path, const std::string& relative);
    std::string NameFor(const std::string& path, const std::string& relative) const;

    const ZIPCMDSTRUCT& command_;
    std::vector<AddItem>& items_;
    std::string archive_;
    bool folderEntries_;
};

ZipKitResult Collector::AddToken(const std::string& token) {
    std::string path = NativeSeparators(token);
    bool bareDrive = false; // "R:" alone: the drive's current folder, added as "." is
#ifdef _WIN32
    bareDrive = path.size() == 2 && path[1] == ':';
    if (!ResolveDriveRelative(path))
        return ZK_FILE_NOT_FOUND;
#endif
    while (path.size() > 1 && path.back() == files::kSeparator && path[path.size() - 2] != ':')
        path.pop_back();
    size_t cut = path.find_last_of(files::kSeparator);
    std::string folder = cut == std::string::npos ? "" : path.substr(0, cut + 1);
    std::string last = cut == std::string::npos ? path : path.substr(cut + 1);
    if (last.find_first_of("*?") != std::string::npos) {
        Walk(folder.empty() ? "." : folder, last, "");
        return ZK_OK;
    }
    switch (files::KindOf(path)) {
    case files::Kind::File:
        AddFile(path, last);
        return ZK_OK;
    case files::Kind::Folder:
        if (files::IsLink(path))
            return ZK_OK; // not gone into, even when named (see Walk), and no entry of its own
        if (bareDrive || last.empty() || last == "." || last == "..") {
            Walk(path, "*", "");
        } else {
            size_t before = items_.size();
            Walk(path, "*", last + "/");
            AddFolderEntry(before, path, last);
        }
        return ZK_OK;
    default:
        return ZK_FILE_NOT_FOUND;
    }
}

void Collector::Walk(const std::string& folder, const std::string& pattern,
                     const std::string& relative) {
    // A link to a folder is never gone into, as no walk of the player's does: what it leads to
    // belongs to another tree, or to this one again.
    std::vector<std::string> names;
    if (files::IsLink(folder) || !files::ListFolder(folder, names))
        return;
    std::sort(names.begin(), names.end());
    const std::string prefix =
        files::IsSeparator(folder.back()) ? folder : folder + files::kSeparator;
    std::vector<std::string> subfolders;
    for (const std::string& name : names) {
        std::string path = prefix + name;
        files::Kind kind = files::KindOf(path);
        if (kind == files::Kind::File && MatchPart(pattern, name))
            AddFile(path, relative + name);
        else if (kind == files::Kind::Folder)
            subfolders.push_back(name);
    }
    if (!command_.recurseFlag)
        return;
    for (const std::string& name : subfolders) {
        size_t before = items_.size();
        Walk(prefix + name, pattern, relative + name + "/");
        if (items_.size() > before)
            AddFolderEntry(before, prefix + name, relative + name);
    }
}

std::string Collector::NameFor(const std::string& path, const std::string& relative) const {
    if (command_.noDirectoryNamesFlag)
        return StoredForm(relative.substr(relative.find_last_of('/') + 1));
    if (command_.wZipSubOptions & ZIP_SUB_RELATIVE_FOLDERS)
        return StoredForm(relative);
    return StoredForm(path);
}

void Collector::AddFile(const std::string& path, const std::string& relative) {
    if (!SamePath(FullPath(path), archive_))
        items_.push_back(AddItem{path, NameFor(path, relative), false});
}

void Collector::AddFolderEntry(size_t before, const std::string& path, const std::string& relative) {
    if (folderEntries_)
        items_.insert(items_.begin() + static_cast<ptrdiff_t>(before),
                      AddItem{path, NameFor(path, relative), true});
}

} // namespace

ZipKitResult CollectAddItems(const ZIPCMDSTRUCT& command, std::vector<AddItem>& items) {
    Collector collector(command, items);
    for (const std::string& token : SplitNameList(command.lpszItemList))
        if (ZipKitResult result = collector.AddToken(token); result != ZK_OK)
            return result;
    // A stored name met twice is kept from its first item.
    std::vector<AddItem> unique;
    for (AddItem& item : items) {
        bool seen = std::any_of(unique.begin(), unique.end(), [&](const AddItem& kept) {
            return SameMemberName(kept.name, item.name);
        });
        if (!seen)
            unique.push_back(std::move(item));
    }
    items = std::move(unique);
    bool anyFile = std::any_of(items.begin(), items.end(), [](const AddItem& item) {
        return !item.folder;
    });
    return anyFile ? ZK_OK : ZK_FILE_NOT_FOUND;
}

} // namespace zipkit
