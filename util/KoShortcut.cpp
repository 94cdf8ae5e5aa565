// The rules of shortcut paths, hot keys and the start-pin option.
#include "util/KoShortcut.h"

#include "util/KoOSVersionInfo.h"

CString ShortcutFilePath(const char* pszFolder, const char* pszName, const char* pszExtension)
{
    CString strFolder(pszFolder);
    // Trailing backslashes are dropped so that exactly one separates the folder and the name:
    // "C:\Links\\" with "a" and ".lnk" gives "C:\Links\a.lnk".
    strFolder.TrimRight('\\');
    return strFolder + "\\" + pszName + pszExtension;
}

int StartPinOptionOf(int nOption)
{
    return nOption == 1 || nOption == 2 ? nOption : 0;
}

bool IsStartPinOptionSupported(const CKoOSVersionInfo& version)
{
    return version.m_nPlatform == 2 && version.m_nMajorVersion == 6 && version.m_nMinorVersion > 1;
}

uint16_t MakeShortcutHotKey(bool bShift, bool bCtrl, bool bAlt, int nKeyCode)
{
    const unsigned nModifiers = (bShift ? 1u : 0u) | (bCtrl ? 2u : 0u) | (bAlt ? 4u : 0u);
    // Ctrl and alt with key code 0x41 give (2|4)<<8 | 0x41 = 0x0641. Higher bits of the key code
    // are cut off.
    return static_cast<uint16_t>((nModifiers << 8) | (static_cast<unsigned>(nKeyCode) & 0xFFu));
}
