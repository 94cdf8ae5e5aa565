/*
 * Turns raw fuzz input into strings and into scratch files or folders. Text stops at the first
 * zero byte, and TwoTexts first splits at a newline. Scratch paths are built from TMPDIR (or
 * /tmp), the process id and a suffix. Each path is recorded, and an exit handler registered with
 * the first one removes them all.
 */
#include "tests/fuzz/FuzzInput.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <unistd.h>

namespace fuzz {
namespace {

// The scratch files and folders this process made; they go when it exits.
std::set<std::string>& Scratches() {
    static std::set<std::string> paths;
    return paths;
}

void RemoveScratches() {
    std::error_code error;
    for (const auto& path : Scratches())
        std::filesystem::remove_all(path, error);
}

std::string ScratchBase(const char* suffix) {
    const char* dir = std::getenv("TMPDIR");
    std::string path = std::string(dir && *dir ? dir : "/tmp") + "/kivora-fuzz-" + std::to_string(getpid()) + suffix;
    // The set is empty only before the first path, so the handler is registered once.
    if (Scratches().empty())
        std::atexit(RemoveScratches);
    Scratches().insert(path);
    return path;
}

} // namespace

std::string Text(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    return text.substr(0, text.find('\0'));
}

std::pair<std::string, std::string> TwoTexts(const uint8_t* data, size_t size) {
    const std::string whole(reinterpret_cast<const char*>(data), size);
    const size_t split = whole.find('\n');
    // Without a newline, the whole input is the first text; otherwise each side is cut at its own
    // first zero byte.
    if (split == std::string::npos)
        return {Text(data, size), std::string()};
    return {Text(data, split), Text(data + split + 1, size - split - 1)};
}

std::string ScratchFile(const uint8_t* data, size_t size, const char* suffix) {
    const std::string path = ScratchBase(suffix);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        std::abort();
    if (size > 0 && std::fwrite(data, 1, size, file) != size)
        std::abort();
    std::fclose(file);
    return path;
}

std::string EmptyScratchFolder() {
    const std::string path = ScratchBase("-folder");
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
    return path;
}

} // namespace fuzz
