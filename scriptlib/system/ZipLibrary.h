// The Zip script library: adding files to an archive, listing it and extracting its members.
#pragma once

#include <lua.hpp>

extern const luaL_Reg g_ZipLibrary[];

// The status code of a zip kit result of Zip.Add: 1 to 21 become 2600 to 2620.
int MapZipAddCode(int nCode);
// The status code of a zip kit result of Zip.GetContents and Zip.Extract.
int MapUnzipCode(int nCode);
