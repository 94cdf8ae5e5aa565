// The Dialog script library: the player's stock dialogs for scripts: file and folder choosers,
// plain, password and masked input boxes, message boxes with and without a time limit, the page
// keyword search, a combo-box prompt and the splash screens. Every function returns only when its
// dialog or splash has closed; functions that return typed text answer "CANCEL" on cancel.
#pragma once

struct luaL_Reg;

// Status codes of the library besides the shared ones.
inline constexpr int kStatusMessageBoxFailed = 1106;

extern const luaL_Reg g_DialogLibrary[];
