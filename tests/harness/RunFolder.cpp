/*
 * Manages the temporary folder of one run. Create makes a new, uniquely numbered folder under the
 * system's temporary folder. Place copies files into it and creates any folder levels on the way;
 * it needs the path that Create set. The destructor deletes the whole tree unless Keep was called.
 * NativePath and FolderOf turn paths handed in by the build into Windows paths and their folders.
 */
#include "tests/harness/RunFolder.h"

#include <windows.h>

#include <cstdio>

namespace e2e {

namespace {

std::string LastErrorText() {
    return "error " + std::to_string(GetLastError());
}

// Deletes a folder and everything in it; false when something stayed.
bool RemoveTree(const std::string& folder) {
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            const std::string name = found.cFileName;
            if (name == "." || name == "..") continue;
            const std::string path = folder + "\\" + name;
            // Sub-folders are emptied and removed depth first. Only the final RemoveDirectoryA
            // decides the result, and it fails whenever anything below stayed.
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) RemoveTree(path);
            else {
                // DeleteFileA fails on a read-only file, so its attributes are reset first.
                SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
                DeleteFileA(path.c_str());
            }
        } while (FindNextFileA(search, &found));
        FindClose(search);
    }
    return RemoveDirectoryA(folder.c_str()) != 0;
}

}  // namespace

std::string NativePath(const std::string& path) {
    // Only a path starting with '/' counts as a Unix path. Drive and relative paths come back
    // unchanged, and so does any path when the export cannot be found.
    if (path.empty() || path[0] != '/') return path;
    // Wine maps Unix paths to drive paths with this export of its kernel32.
    using ToDos = WCHAR* (*)(const char*);
    const auto toDos = reinterpret_cast<ToDos>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_dos_file_name")));
    if (!toDos) return path;
    WCHAR* wide = toDos(path.c_str());
    if (!wide) return path;
    std::string native;
    // The size includes the terminating zero, so 1 or less means an empty or failed conversion.
    // That leaves native empty, and the input path is returned. The buffer is made one longer for
    // the terminator, then trimmed.
    const int size = WideCharToMultiByte(CP_ACP, 0, wide, -1, nullptr, 0, nullptr, nullptr);
    if (size > 1) {
        native.resize(static_cast<size_t>(size));
        WideCharToMultiByte(CP_ACP, 0, wide, -1, native.data(), size, nullptr, nullptr);
        native.resize(static_cast<size_t>(size - 1));
    }
    // The export's wide buffer is freed from the process heap.
    HeapFree(GetProcessHeap(), 0, wide);
    return native.empty() ? path : native;
}

std::string FolderOf(const std::string& path) {
    // Both separators count: C:\a\b.exe gives C:\a, and a bare b.exe gives ".".
    const size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? "." : path.substr(0, slash);
}

RunFolder::~RunFolder() {
    if (path_.empty()) return;
    if (keep_) {
        std::printf("kept the run folder %s\n", path_.c_str());
        return;
    }
    // The just-ended player can hold its files a moment longer.
    for (int attempt = 0; attempt < 20; ++attempt) {
        if (RemoveTree(path_)) return;
        Sleep(100);
    }
    std::printf("could not remove the run folder %s\n", path_.c_str());
}

bool RunFolder::Create(std::string& error) {
    char temp[MAX_PATH + 1];
    // When the buffer is too small, GetTempPathA returns the size it needs, so any length above
    // MAX_PATH means the path did not fit.
    const DWORD length = GetTempPathA(sizeof temp, temp);
    if (length == 0 || length > MAX_PATH) {
        error = "no temporary folder: " + LastErrorText();
        return false;
    }
    std::string base = temp;
    if (!base.empty() && base.back() == '\\') base.pop_back();
    // Names run kivora-e2e-<pid>-0, then -1 and so on. Only an existing name moves on to the next
    // number; any other failure stops at once.
    for (unsigned attempt = 0; attempt < 1000; ++attempt) {
        const std::string candidate = base + "\\kivora-e2e-" + std::to_string(GetCurrentProcessId()) + "-" +
                                      std::to_string(attempt);
        if (CreateDirectoryA(candidate.c_str(), nullptr)) {
            path_ = candidate;
            return true;
        }
        if (GetLastError() != ERROR_ALREADY_EXISTS) break;
    }
    error = "cannot create a run folder under " + base + ": " + LastErrorText();
    return false;
}

bool RunFolder::Place(const std::string& source, const std::string& relative, std::string& error) {
    const std::string target = path_ + "\\" + relative;
    // Every missing folder level between the run folder and the target.
    for (size_t slash = path_.size() + 1; (slash = target.find_first_of("\\/", slash)) != std::string::npos; ++slash) {
        const std::string folder = target.substr(0, slash);
        if (!CreateDirectoryA(folder.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) {
            error = "cannot create " + folder + ": " + LastErrorText();
            return false;
        }
    }
    if (!CopyFileA(source.c_str(), target.c_str(), FALSE)) {
        error = "cannot copy " + source + " to " + target + ": " + LastErrorText();
        return false;
    }
    return true;
}

}  // namespace e2e
