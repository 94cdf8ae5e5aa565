// The Crypto script library: MD5 digests, Base64 between files and texts, Blowfish over files
// and texts, and Rot13.
#pragma once

struct lua_State;
struct luaL_Reg;

extern const luaL_Reg g_CryptoLibrary[];
// Sets the status-code fields (OK, INVALID_BASE64_STRING, ...) in the table on top.
void AddCryptoLibraryFields(lua_State* L);
