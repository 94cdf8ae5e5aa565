// The System library's status codes and the maps from the answers of its utility classes. No
// Win32: the maps are tested on the host too.
#pragma once

#include <cstdint>

namespace SystemStatus {
inline constexpr int kOSVersionFailed = 1800;
inline constexpr int kRebootVersionFailed = 1801;
inline constexpr int kLibraryNotLoaded = 1802;
inline constexpr int kNoRegistrationEntry = 1803;
inline constexpr int kRegisterFailed = 1804;
inline constexpr int kTypeLibNotLoaded = 1805;
inline constexpr int kTypeLibNotRegistered = 1806;
inline constexpr int kEmptyFontName = 1807;
inline constexpr int kFontNameMissing = 1808;
inline constexpr int kFontNotAdded = 1809;
inline constexpr int kFontValueNotWritten = 1810;
inline constexpr int kFontNotRemoved = 1811;
inline constexpr int kFontValueNotDeleted = 1812;
inline constexpr int kUserInfoVersionFailed = 1813;
inline constexpr int kUnknownDateFormat = 1814;
inline constexpr int kUnknownTimeFormat = 1815;
inline constexpr int kNoDefaultLanguage = 1816;
inline constexpr int kNoDisplayInfo = 1817;
inline constexpr int kRegisterTypeLibError = 1818;
inline constexpr int kRegisterClassError = 1819;
inline constexpr int kUnregisterTypeLibError = 1820;
inline constexpr int kUnregisterClassError = 1821;
inline constexpr int kUnregisterFailed = 1822;
inline constexpr int kRestorePointFailed = 1823;  // a restore-point error without a code of its own
inline constexpr int kProcessListNotUsable = 1831;
inline constexpr int kProcessListNotTaken = 1832;
inline constexpr int kProcessNotOpened = 1833;
inline constexpr int kOutOfMemory = 1041;
}  // namespace SystemStatus

// The status of a self-registration entry point's result (register or unregister).
int SelfRegistrationStatus(bool bRegister, std::int32_t nResult);
// The status of the restore-point service's Windows error number: 0 for success, the code of a
// listed error, kRestorePointFailed for any other.
int RestorePointStatus(int nError);
// The status of the font registration class's result (register or unregister).
int FontRegistrationStatus(bool bRegister, int nResult);
// Whole megabytes of a byte count, rounded down.
double WholeMegabytes(std::uint64_t nBytes);
