#pragma once
// Storing helpers shared by the writers of the data file's members.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/classlib/text.h"

class CArchive;

namespace builder {

// The bytes of one member, written by `store` through a storing archive over memory.
std::vector<uint8_t> StoreMember(const std::function<void(CArchive&)>& store);

// A description text (which may hold any byte, NUL included) as a text element.
CString ToText(const std::string& text);

}  // namespace builder
