// The DialogEx script library: scripts open the project's dialogs as modal windows, close them,
// and work on the objects, timers and window of the dialog open on top. The object functions are
// the object operations the Page library shares, with the top dialog's definition as container.
#pragma once

struct luaL_Reg;

// Status codes of the library besides the shared ones.
inline constexpr int kStatusNoSuchDialog = 5000;
inline constexpr int kStatusNoDialogOpen = 5001;
inline constexpr int kStatusDialogShowing = 5004;
inline constexpr int kStatusNoDialogWindow = 5005;
inline constexpr int kStatusShowDuringStatusDlg = 5006;
inline constexpr int kStatusCloseDuringStatusDlg = 5007;

extern const luaL_Reg g_DialogExLibrary[];
