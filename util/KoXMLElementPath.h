// Element paths over a CKoXMLDocument: names separated by "/", each optionally followed by a
// delimiter and a 1-based index ("config/item:2"); a doubled backslash stands for "/".
//
// A path of kMaxElementPathLength characters or more is refused. A walk with creation adds at
// most kMaxElementsAddedPerWalk elements, so an index taken from a script cannot grow the
// document without bound; it never adds a second top-level element.
#pragma once

#include <string>

class CKoXMLDocument;

inline constexpr std::size_t kMaxElementPathLength = 260;
inline constexpr int kMaxElementsAddedPerWalk = 1000;

// The path with each pair of backslashes replaced by "/".
std::string NormaliseElementPath(const char* pszPath);

// True for a name that can stand in a tag unchanged: a letter, "_", ":" or a byte of 0x80 and
// above first, then also digits, "-" and ".".
bool IsXmlName(const char* pszName);

// Moves the document's cursor from the top to the element the path names and returns true; false
// for an empty or too long path, an index that is not a number of 1 or more, or an element that
// is missing (and, with bCreate, could not be added as an empty element).
bool WalkElementPath(CKoXMLDocument& doc, const char* pszPath, char chDelimiter, bool bCreate);
