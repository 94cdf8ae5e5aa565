// The Window script library: any top-level window of the system, addressed by its handle as a
// number: the lists of windows with their titles or processes, position and size, show states,
// title, stacking order, closing a window or ending its process, and a shape from a mask picture.
#pragma once

struct luaL_Reg;

// Status codes of the library besides the shared ones.
inline constexpr int kStatusWindowNotAWindow = 2000;
inline constexpr int kStatusWindowNotHidden = 2001;
inline constexpr int kStatusWindowNotMaximized = 2002;
inline constexpr int kStatusWindowNotMinimized = 2003;
inline constexpr int kStatusWindowNotRestored = 2004;
inline constexpr int kStatusWindowMaskImage = 2006;
inline constexpr int kStatusWindowRegion = 2007;

// EnumerateTitles, EnumerateProcesses, GetPos, GetSize, Hide, Maximize, Minimize, Restore, Show,
// SetText, Close, SetSize, SetPos, SetOrder, SetMask; ended by {nullptr, nullptr}.
extern const luaL_Reg g_WindowLibrary[];
