#pragma once
// A fresh temporary folder that holds one run: the program, its DLL and its data files.

#include <string>

namespace e2e {

// Turns a Unix path (as the build passes under Wine) into a Windows path; other paths are unchanged.
std::string NativePath(const std::string& path);

// The folder part of a Windows path, without the trailing separator.
std::string FolderOf(const std::string& path);

class RunFolder {
public:
    RunFolder() = default;
    RunFolder(const RunFolder&) = delete;
    RunFolder& operator=(const RunFolder&) = delete;
    ~RunFolder();

    // Creates the folder under the system's temporary folder; false with error set on failure.
    bool Create(std::string& error);
    // Copies source to the relative path inside the folder, creating one sub-folder level if needed.
    bool Place(const std::string& source, const std::string& relative, std::string& error);
    // Leaves the folder on disk at the end.
    void Keep() { keep_ = true; }

    const std::string& Path() const { return path_; }

private:
    std::string path_;
    bool keep_ = false;
};

}  // namespace e2e
