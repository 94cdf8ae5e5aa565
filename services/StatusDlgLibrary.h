// The StatusDlg script library: the status dialog for the scripts' long operations. Its functions
// check their arguments, drive the status dialog service and report a status (1400 to 1407 for a
// dialog that could not be made or is not there).
#pragma once

struct luaL_Reg;

inline constexpr int kStatusDlgShowFailed = 1400;
inline constexpr int kStatusDlgStatusTextFailed = 1402;
inline constexpr int kStatusDlgMeterRangeFailed = 1403;
inline constexpr int kStatusDlgMeterPosFailed = 1404;
inline constexpr int kStatusDlgMessageFailed = 1405;
inline constexpr int kStatusDlgTitleFailed = 1406;
inline constexpr int kStatusDlgNone = 1407;

// Show, Hide, SetTitle, SetMessage, SetStatusText, SetMeterRange, SetMeterPos, GetMeterPos,
// ShowCancelButton, IsCancelled, SetCancelled, GetAutoSize, SetAutoSize, ShowProgressMeter;
// ended by {nullptr, nullptr}.
extern const luaL_Reg g_StatusDlgLibrary[];
