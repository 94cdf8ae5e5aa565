// Script locations: where a running script comes from.
//
// Every chunk the runner starts begins with a header line: a prefix of Lua statements, the marker
// "--@@" and the script's location ("Page1 -> Button1 -> On Click", "Startup", ...). The engine
// names each chunk by its own text, so the location of a running script is read back from the
// chunk's first line through the debug interface.
#pragma once

#include <cstddef>

#include "platform/classlib/text.h"

struct lua_State;

// The location of a chunk: the text after the first "--@@" of its first line (the text before the
// first "\r\n"). Empty when the chunk has no "\r\n", its first line is shorter than 5 characters
// or holds no "--@@".
CString GetChunkLocation(const char* pszChunk);
// The same as a pointer into the chunk and a length, without allocating (for the interpreter's
// error handling); null when the chunk has no location.
const char* FindChunkLocation(const char* pszChunk, size_t& nLength);

// The location of the chunk that called the running C function (stack level 1); empty without a
// state or when that level is not a chunk with a header.
CString GetCallerLocation(lua_State* L);

// The owner of a location: the text before the first "->" with trailing blanks removed; empty
// when the location holds no "->".
CString GetLocationOwner(const CString& strLocation);
CString GetCallerOwnerName(lua_State* L);

// The rest of a location: the text after the first "->", blanks removed at both ends; empty when
// the location holds no "->".
CString GetLocationTail(const CString& strLocation);
