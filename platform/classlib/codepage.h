// Conversion between UTF-16 and the ANSI text of the player, code page 1252.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/classlib/text.h"

// Each character that code page 1252 lacks becomes '?' (a surrogate pair is one character).
CString Utf16ToAnsi(const std::uint16_t* pUnits, std::size_t nCount);
// The UTF-16 unit of one ANSI character (bytes the code page leaves undefined stand for themselves).
std::uint16_t AnsiToUtf16(char ch);
