// Permanent font registration. Both directions notify with a time-out, so that a hung window
// cannot hold the player.
#include <windows.h>

#include "util/KoRegisterFont.h"

namespace {

// The path is checked first, so a missing file gives kNoFile even when the name is also empty.
// Only with the file present does an empty name give kNoFontName. Register and Unregister both run
// this before changing anything.
int CheckArguments(const CString& strPath, const CString& strName)
{
    if (::GetFileAttributesA(strPath) == INVALID_FILE_ATTRIBUTES)
        return CKoRegisterFont::kNoFile;
    return strName.IsEmpty() ? CKoRegisterFont::kNoFontName : CKoRegisterFont::kDone;
}

}  // namespace

// Register and Unregister both end here. The font-change notice goes out only after a successful
// registry step, so a failed write or delete notifies no window, although the font resource has
// already been changed by then.
int CKoRegisterFont::FinishChange(long nRegistryResult) const
{
    if (nRegistryResult != ERROR_SUCCESS)
        return kValueFailed;
    if (m_bBroadcast)
        BroadcastFontChange();
    return kDone;
}

void BroadcastFontChange()
{
    // The reply is not read. SMTO_ABORTIFHUNG skips windows the system already sees as hung, and
    // the time-out bounds the wait on each of the others.
    DWORD_PTR nResult = 0;
    ::SendMessageTimeoutA(HWND_BROADCAST, WM_FONTCHANGE, 0, 0, SMTO_ABORTIFHUNG, CKoRegisterFont::kBroadcastTimeout,
                          &nResult);
}

int CKoRegisterFont::Register()
{
    if (const int nCheck = CheckArguments(m_strFontPath, m_strFontName); nCheck != kDone)
        return nCheck;
    if (::AddFontResourceA(m_strFontPath) == 0)
        return kResourceFailed;
    HKEY hKey;
    if (::RegCreateKeyExA(HKEY_LOCAL_MACHINE, kFontsKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_SET_VALUE, nullptr,
                          &hKey, nullptr) != ERROR_SUCCESS)
        return kValueFailed;
    // The byte count includes the terminating zero, so a 20-character path is stored as 21 bytes
    // of REG_SZ. The key is closed whatever the write returned.
    const LONG lResult = ::RegSetValueExA(hKey, m_strFontName, 0, REG_SZ,
                                          reinterpret_cast<const BYTE*>(m_strFontPath.GetString()),
                                          static_cast<DWORD>(m_strFontPath.GetLength() + 1));
    ::RegCloseKey(hKey);
    return FinishChange(lResult);
}

int CKoRegisterFont::Unregister()
{
    if (const int nCheck = CheckArguments(m_strFontPath, m_strFontName); nCheck != kDone)
        return nCheck;
    if (!::RemoveFontResourceA(m_strFontPath))
        return kResourceFailed;
    HKEY hKey;
    if (::RegOpenKeyExA(HKEY_LOCAL_MACHINE, kFontsKey, 0, KEY_SET_VALUE, &hKey) != ERROR_SUCCESS)
        return kValueFailed;
    const LONG lResult = ::RegDeleteValueA(hKey, m_strFontName);
    ::RegCloseKey(hKey);
    return FinishChange(lResult);
}
