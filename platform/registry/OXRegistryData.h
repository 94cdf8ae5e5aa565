// The byte forms in which the registry stores strings, DWORDs and multi-strings, read and made
// (portable). Stored data is outside data: every read stays within the given bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/classlib/text.h"

namespace OXRegistryData {

// A stored string: its bytes up to the first zero byte, or all of them when there is none.
CString StringFromBytes(const std::uint8_t* pData, std::size_t nSize);
// A stored DWORD (four bytes, little-endian); false for data of any other length.
bool DwordFromBytes(const std::uint8_t* pData, std::size_t nSize, std::uint32_t& nValue);
// A stored multi-string: the strings one after the other, each ended by a zero byte; an empty
// string or the end of the data ends the list (a last string without its zero byte counts).
std::vector<CString> StringsFromBytes(const std::uint8_t* pData, std::size_t nSize);

// The bytes to store: the text with its zero byte; the strings each with its zero byte and one
// more zero byte after the last.
std::vector<std::uint8_t> BytesOfString(const CString& strText);
std::vector<std::uint8_t> BytesOfStrings(const std::vector<CString>& strings);

}  // namespace OXRegistryData
