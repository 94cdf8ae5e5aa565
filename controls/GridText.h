// The plain-text forms of grid cells: splitting a line of the delimited text file into fields,
// splitting a pasted or dropped text block into lines and fields, and the grid's own cells form of
// what it copies. The composing side of the plain forms lives with the grid
// (CGridCore::GetSelectedText, CGridCore::SaveFile).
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

// The plain text block of lines of fields: lines joined by "\r\n", fields by "\t", as they are.
CString JoinGridText(const std::vector<std::vector<CString>>& lines);

// The grid's own form of copied cells, which other programs never see as plain text: lines end at
// "\r\n" and fields at tabs, and within a field a backslash, tab, carriage return or line feed is
// written as a backslash followed by a backslash, "t", "r" or "n". Every field is kept as it was
// (blanks, commas, empty fields at the end of a line); a line holds at least one field.
CString JoinGridCellsText(const std::vector<std::vector<CString>>& lines);
// The lines and fields of a text in that form (up to its first zero byte). A backslash before any
// other character, or at the end, stands for itself.
std::vector<std::vector<CString>> SplitGridCellsText(const char* pszText);
