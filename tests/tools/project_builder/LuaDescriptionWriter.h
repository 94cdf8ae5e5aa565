// Writes a record as the Lua table a project description gives for it: every field under its
// name, list elements of a derived class with their `class`, so that the builder's reading of the table can be
// compared with the record it came from.
#pragma once

#include <string>

#include "util/RecordVisitor.h"

namespace buildertest {

// A Lua table constructor, e.g. {Kind = 8, ObjectName = "B", Rect = {1, 2, 3, 4}, ...}.
std::string LuaTableOf(CKoRecord& record);

// A Lua string literal holding the bytes exactly.
std::string LuaString(const std::string& bytes);

}  // namespace buildertest
