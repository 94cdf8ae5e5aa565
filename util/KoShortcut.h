// Shortcut files: made and removed through the shell's link object, the rules of their paths and
// of the start-screen pin property.
#pragma once

#include <cstdint>

#include "platform/classlib/text.h"

class CKoOSVersionInfo;

// Results of CKoShortcut::CreateShortcut.
inline constexpr int kShortcutWritten = 0;
inline constexpr int kShortcutFolderNotCreated = 1;
inline constexpr int kShortcutLinkFailed = 2;
inline constexpr int kShortcutPathTooLong = 3;

// The longest link path a shortcut is written to.
inline constexpr int kMaxShortcutPathLength = 249;

// What one shortcut write sets.
struct KoLinkRecord {
    CString strTarget;
    CString strArguments;
    CString strLinkPath;
    CString strIconFile;
    int nIconIndex = 0;
    int nShowCommand = 1;
    CString strWorkingFolder;
    uint16_t wHotKey = 0;  // modifier bits in the high byte, the virtual-key code in the low one
    CString strDescription;
    int nStartPinOption = 0;
};

class CKoShortcut {
public:
    virtual ~CKoShortcut() = default;

    // Writes "<folder>\<name>.lnk", creating the folder with every missing level and replacing a
    // shortcut of that name: one of the results above. Nothing is created when the path is too
    // long. A folder with a drive is made absolute first ("R:" is drive R:'s current folder, not
    // its root), here and in DeleteShortcut. Needs COM started on the thread (Windows only).
    int CreateShortcut(const char* pszName, const char* pszFolder, const char* pszTarget, const char* pszArguments,
                       const char* pszWorkingFolder, const char* pszIconFile, int nIconIndex, int nShowCommand,
                       uint16_t wHotKey, const char* pszDescription, int nStartPinOption);
    // Deletes the first of the name's ".lnk", ".pif" and ".url" files in the folder that exists:
    // 1 when that deletion failed, else 0 (also when none exists). Windows only.
    int DeleteShortcut(const char* pszFolder, const char* pszName);

private:
    // Builds the link object from the record and saves it to its link path (Windows only).
    static bool WriteShellLink(const KoLinkRecord& record);
};

// "<folder>\<name><extension>", the folder's trailing backslashes removed.
CString ShortcutFilePath(const char* pszFolder, const char* pszName, const char* pszExtension);
// The start-pin option as written: 1 and 2 stay, anything else is 0 (none).
int StartPinOptionOf(int nOption);
// The start-screen pin property is written only on the NT platform at version 6.2 or 6.3, the
// versions that have the start screen.
bool IsStartPinOptionSupported(const CKoOSVersionInfo& version);
// The link's hot key: modifier bits (shift 1, ctrl 2, alt 4) in the high byte, the key code's low
// byte in the low one.
uint16_t MakeShortcutHotKey(bool bShift, bool bCtrl, bool bAlt, int nKeyCode);
