// The defaults and default events of object kinds, checked from tables.
#pragma once

#include <string>
#include <vector>

#include "platform/classlib/object.h"
#include "platform/classlib/types.h"

namespace kindtest {

using Lines = std::vector<std::string>;

// Dump lines ("name=value") of an integer field and of a text field.
std::string F(const char* name, long long value);
std::string T(const char* name, const char* text);

struct KindDefaults {
    CRuntimeClass* pClass;
    const char* pszClassName;  // the name the data holds
    Lines base;                // lines of the shared part the kind sets (kind, rectangle ...)
    Lines events;              // "name|arguments" in order
    Lines own;                 // the kind's own part in stored order; of the font, the lines named
};

// The last n stored bytes (all of them when there are fewer): a kind's own part ends the record.
std::vector<BYTE> Tail(const std::vector<BYTE>& bytes, size_t n);

// A new object of the kind: its class name, the base lines, exactly its default events with empty
// scripts, and exactly its own part (every field after the event list; font fields only where
// the table names them).
void ExpectKindDefaults(const KindDefaults& kind);

}  // namespace kindtest
