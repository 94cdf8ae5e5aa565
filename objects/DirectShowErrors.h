// The texts of the media graph's result codes that the playback window keeps as its last error.
#pragma once

#include <cstdint>
#include <string>

// "<text> (0x<code>)" for a code of the table (lower-case hexadecimal, at least two digits);
// "Unknown Error." for any other code.
std::string DirectShowErrorText(std::uint32_t nResult);
