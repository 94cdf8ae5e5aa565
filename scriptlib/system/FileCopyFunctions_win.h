// The File functions that change files: File.Copy, File.Move, File.Delete, File.Install and
// File.Rename.
#pragma once

#include <lua.hpp>

extern const luaL_Reg g_FileCopyFunctions[];

// The status codes of these functions.
inline constexpr int kStatusInvalidSource = 1019;
inline constexpr int kStatusInvalidDestination = 1020;
inline constexpr int kStatusNoSourceFile = 1021;
inline constexpr int kStatusNoDestinationFolder = 1022;
inline constexpr int kStatusCopyFailed = 1023;
inline constexpr int kStatusDeleteFailed = 1024;
inline constexpr int kStatusRenameInvalidName = 1032;
inline constexpr int kStatusRenameTargetExists = 1033;
inline constexpr int kStatusRenameFailed = 1034;
inline constexpr int kStatusInstallNoFolder = 1039;
inline constexpr int kStatusInstallBackupFailed = 1040;
