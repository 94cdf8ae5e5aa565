#pragma once
// Expands the item list of an add command into the files and folder entries to store.

#include "platform/zip/ZipKit.h"

#include <string>
#include <vector>

namespace zipkit {

struct AddItem {
    std::string path; // on disk
    std::string name; // as it will be stored ("/" separators; "." and ".." parts dropped)
    bool folder = false;
};

// Each item is a file, a folder (standing for its files) or a wildcard in its last part. A name
// without wildcards that does not exist fails the whole list with ZK_FILE_NOT_FOUND; so does a
// list that yields no file. The archive itself is never added; a stored name met twice is added
// once, from its first item. Folder entries are made for the folders below an item that hold
// something added, unless the command drops folder names or folder entries. A link to a folder
// (a junction, a symbolic link) is never gone into, whether named or met below a folder: it adds
// nothing.
ZipKitResult CollectAddItems(const ZIPCMDSTRUCT& command, std::vector<AddItem>& items);

} // namespace zipkit
