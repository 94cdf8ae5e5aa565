// The plain-text forms of grid cells: splitting a line of the delimited text file into fields
// and splitting a pasted or dropped text block into lines and fields. The composing side lives
// with the grid (CGridCore::GetSelectedText, CGridCore::SaveFile).
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "platform/classlib/text.h"

// The fields of one line of the grid text file (the line without its line end). A field ends at
// the delimiter or at the line end and counts even when empty; a line that ends the file without
// a line end (bLineEnded false) has a last field only when that is not empty.
void SplitGridFileLine(std::string_view line, char chDelimiter, bool bLineEnded,
                       std::vector<std::string_view>& fields);

// The lines of a pasted text block (up to its first zero byte), each the list of its fields; an
// empty line has no fields but still takes a row. Lines end at "\n", a "\r" before it is dropped.
// When the block holds a tab, fields end at tabs only and keep their blanks; otherwise a field
// ends at a tab or a comma and is trimmed of white space. After a separator that ends the line
// no further (empty) field is taken; an empty field between two separators is one.
std::vector<std::vector<CString>> SplitGridPasteText(const char* pszText);
