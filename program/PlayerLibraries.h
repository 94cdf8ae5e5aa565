// The script libraries the player registers: one table per library, in registration order. A
// library whose functions are not built yet has an empty table.
#pragma once

#include "core/ScriptLibraries.h"

inline constexpr int kPlayerScriptLibraryCount = 49;
extern const ScriptLibrary g_PlayerScriptLibraries[kPlayerScriptLibraryCount];

// Makes them the libraries of every engine made from now on.
void UsePlayerScriptLibraries();
