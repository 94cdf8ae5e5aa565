// Helpers of the fuzz targets: the input as text parts and as a file for readers that take a path.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

namespace fuzz {

// The input as text up to its first NUL (the way a C string reaches the readers).
std::string Text(const uint8_t* data, size_t size);

// The input split at its first newline into two texts (each up to its first NUL).
std::pair<std::string, std::string> TwoTexts(const uint8_t* data, size_t size);

// Writes the input to this process's scratch file (its name ends in `suffix`) and returns the path.
std::string ScratchFile(const uint8_t* data, size_t size, const char* suffix);

// This process's scratch folder, empty and existing.
std::string EmptyScratchFolder();

} // namespace fuzz
