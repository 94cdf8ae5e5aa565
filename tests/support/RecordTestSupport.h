// Record tests: fill every field of a record with values that differ from its defaults, store and
// load it through the archive, and compare records field by field.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "util/RecordVisitor.h"

namespace recordtest {

// Sets every field to a value made from a running counter, so that no two fields share a value and
// none keeps its default (texts of every length form among them). Lists of a creatable element
// class get two filled elements; lists of other classes are left as they are.
void FillFields(CKoRecord& record, int seed = 1);

// One line per field, "path=value", in stored order; list elements carry their index and class.
std::vector<std::string> DumpFields(CKoRecord& record);

// Stores the record as a class-tagged object and loads it back: the loaded copy (owned by the
// caller) or a failed test assertion.
CObject* StoreAndLoad(const CObject& record);

// The bytes a storing archive receives from `write` (the file grows geometrically, so large
// stores stay fast).
std::vector<BYTE> Stored(const std::function<void(CArchive&)>& write);

// The record's bytes as a class-tagged object, and loading such bytes back (exceptions pass).
std::vector<BYTE> StoreObject(const CObject& record);
CObject* LoadObject(const std::vector<BYTE>& bytes);

// For a creatable record class: a default object and one with every field filled differ in every
// field, and the filled one keeps every field through storing and loading.
void ExpectRoundTripKeepsEveryField(CRuntimeClass* pClass);

}  // namespace recordtest
