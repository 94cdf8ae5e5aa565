// Script locations: where a running script comes from.
//
// Every chunk the runner starts begins with a header line: a prefix of Lua statements, the marker
// "--@@" and the script's location ("Page1 -> Button1 -> On Click", "Startup", ...). The engine
// names each chunk by its own text, so the location of a running script is read back from the
// chunk's first line through the debug interface (error texts and tracebacks name it). Which
// container a running script belongs to is not read from it: the event road records that.
#pragma once

#include <cstddef>

// The location of a chunk: the text after the first "--@@" of its first line (the text before the
// first "\r\n"), as a pointer into the chunk and a length, without allocating (for the
// interpreter's error handling); null when the chunk has no "\r\n", its first line is shorter than
// 5 characters or holds no "--@@".
const char* FindChunkLocation(const char* pszChunk, size_t& nLength);
