// The project fonts' installation for this process: each font the system lacks is written to a
// temporary folder of the manager's own and added privately, and removed again at the end.
#include <windows.h>

#include <cstring>
#include <utility>
#include <vector>

#include "platform/classlib/msgbox.h"
#include "util/ArchiveMember.h"
#include "util/KoTTF.h"

namespace {

// How many numbered temporary folders are tried before the fonts are given up.
constexpr int kMaxTempFolders = 1000;

using AddFontResourceExFn = int(WINAPI*)(LPCSTR, DWORD, PVOID);
using RemoveFontResourceExFn = BOOL(WINAPI*)(LPCSTR, DWORD, PVOID);

// EnumFontFamiliesEx callback; lParam points at the pair of wanted face and found flag. Returning
// 0 stops at the first TrueType face that matches exactly, including case; 1 goes on.
int CALLBACK FindTrueTypeFace(const LOGFONTA* pLogFont, const TEXTMETRICA*, DWORD dwFontType, LPARAM lParam)
{
    auto* pFound = reinterpret_cast<std::pair<const char*, bool>*>(lParam);
    if ((dwFontType & TRUETYPE_FONTTYPE) != 0 && std::strcmp(pLogFont->lfFaceName, pFound->first) == 0) {
        pFound->second = true;
        return 0;
    }
    return 1;
}

// True when the system has a TrueType font of that face (cut to what a LOGFONT holds) and set.
bool SystemHasFont(const CString& strFaceName, BYTE nCharSet)
{
    LOGFONTA logFont{};
    logFont.lfCharSet = nCharSet;
    // The face is cut to LF_FACESIZE - 1 characters, and the pair compares against this cut copy,
    // so a long face still matches as the system lists it.
    lstrcpynA(logFont.lfFaceName, strFaceName, LF_FACESIZE);
    std::pair<const char*, bool> found(logFont.lfFaceName, false);
    HDC hDC = ::GetDC(nullptr);
    ::EnumFontFamiliesExA(hDC, &logFont, FindTrueTypeFace, reinterpret_cast<LPARAM>(&found), 0);
    ::ReleaseDC(nullptr, hDC);
    return found.second;
}

// Writes the bytes to a file that did not exist before.
bool WriteNewFile(const CString& strPath, const CByteArray& data)
{
    // CREATE_NEW fails with ERROR_FILE_EXISTS when the file exists; InstallFonts reads that error
    // to try a numbered name.
    HANDLE hFile = ::CreateFileA(strPath, GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (hFile == INVALID_HANDLE_VALUE)
        return false;
    DWORD dwWritten = 0;
    const DWORD dwSize = static_cast<DWORD>(data.GetSize());
    const bool bOk = ::WriteFile(hFile, data.GetData(), dwSize, &dwWritten, nullptr) && dwWritten == dwSize;
    ::CloseHandle(hFile);
    // A short or failed write leaves no partial font file behind.
    if (!bOk)
        ::DeleteFileA(strPath);
    return bOk;
}

}  // namespace

bool CKoTTFManager::LoadFontList(const char* pszArchivePath)
{
    // Removed before Clear so that fonts installed for the old list are still found through its
    // entries.
    RemoveFonts();
    Clear();
    std::vector<BYTE> data;
    switch (ReadArchiveMember(pszArchivePath, kMemberName, data)) {
    case ArchiveMemberResult::kNoDirectory:
    case ArchiveMemberResult::kMissing:
        // No data directory or no font member means an empty list and success.
        return true;
    case ArchiveMemberResult::kNotExtracted:
        AfxMessageBox("Failed to extract font data to memory.");
        return false;
    case ArchiveMemberResult::kRead:
        break;
    }
    return ReadFontList(data.data(), data.size());
}

void CKoTTFManager::InstallFonts()
{
    if (m_fonts.IsEmpty())
        return;
    // AddFontResourceExA is looked up at run time; when it is absent, the .FON route below is
    // taken instead.
    HMODULE hGdi = ::LoadLibraryA("gdi32.dll");
    auto pfnAdd = hGdi == nullptr ? nullptr
                                  : reinterpret_cast<AddFontResourceExFn>(
                                        reinterpret_cast<void*>(::GetProcAddress(hGdi, "AddFontResourceExA")));
    // Done on every call, before any file name is derived from the faces.
    MakeFaceNamesUnique();

    // The folder is made once per manager and reused by later calls until RemoveFonts deletes it.
    if (m_strTempFolder.IsEmpty()) {
        char szTemp[MAX_PATH + 1];
        const DWORD n = ::GetTempPathA(sizeof szTemp, szTemp);
        // GetTempPathA returns the needed size when the buffer is too small, and 0 on failure;
        // both give an empty path, so no folder is made and nothing is installed.
        CString strTemp(szTemp, n <= MAX_PATH ? static_cast<int>(n) : 0);
        // The trailing backslash goes so that the format adds exactly one.
        strTemp.TrimRight('\\');
        // A folder that exists already, perhaps made by someone else, is never used.
        for (int i = 1; i <= kMaxTempFolders && !strTemp.IsEmpty(); ++i) {
            CString strFolder;
            strFolder.Format("%s\\_ko_tmpfnt_%d", strTemp.GetString(), i);
            if (::CreateDirectoryA(strFolder, nullptr)) {
                m_strTempFolder = strFolder;
                break;
            }
            // Only a name that already exists moves on to the next number; any other failure gives
            // up on the folder.
            if (::GetLastError() != ERROR_ALREADY_EXISTS)
                break;
        }
    }

    // Without a folder, the loop ends at once.
    for (POSITION pos = m_fonts.GetHeadPosition(); pos != nullptr && !m_strTempFolder.IsEmpty();) {
        auto* pInfo = static_cast<CKoTTFInfo*>(m_fonts.GetNext(pos));
        // Skipping fonts already installed keeps a repeated call from adding a font twice.
        if (!pInfo->m_strInstalledBase.IsEmpty() || SystemHasFont(pInfo->m_strFaceName, pInfo->m_nCharSet))
            continue;
        // Faces that differ only in replaced characters get numbered files.
        const CString strStem = m_strTempFolder + "\\" + SafeFileName(pInfo->m_strFaceName);
        CString strBase = strStem;
        bool bWritten = WriteNewFile(strBase + ".TFT", pInfo->m_fontData);
        // Faces that differ only in replaced characters, e.g. "A:B" and "A?B", both give "A_B";
        // the second is written as "A_B_1.TFT". Numbers go up to 999.
        for (int n = 1; !bWritten && n < kMaxTempFolders && ::GetLastError() == ERROR_FILE_EXISTS; ++n) {
            strBase.Format("%s_%d", strStem.GetString(), n);
            bWritten = WriteNewFile(strBase + ".TFT", pInfo->m_fontData);
        }
        if (!bWritten)
            continue;
        bool bAdded;
        if (pfnAdd != nullptr) {
            // Added privately for this process; the result counts the fonts added, so at least 1
            // is success.
            bAdded = pfnAdd(strBase + ".TFT", FR_PRIVATE, nullptr) >= 1;
        } else {
            // A scalable .FON resource is made that refers to the .TFT file, and the .FON is what
            // gets added.
            bAdded = ::CreateScalableFontResourceA(1, strBase + ".FON", strBase + ".TFT", nullptr) &&
                     ::AddFontResourceA(strBase + ".FON") >= 1;
            if (!bAdded)
                ::DeleteFileA(strBase + ".FON");
        }
        // The base is recorded only on success; RemoveFonts derives both file names from it.
        if (bAdded)
            pInfo->m_strInstalledBase = strBase;
        else
            ::DeleteFileA(strBase + ".TFT");
    }
    if (hGdi != nullptr)
        ::FreeLibrary(hGdi);
}

void CKoTTFManager::RemoveFonts()
{
    HMODULE hGdi = ::LoadLibraryA("gdi32.dll");
    auto pfnRemove = hGdi == nullptr ? nullptr
                                     : reinterpret_cast<RemoveFontResourceExFn>(
                                           reinterpret_cast<void*>(::GetProcAddress(hGdi, "RemoveFontResourceExA")));
    for (POSITION pos = m_fonts.GetHeadPosition(); pos != nullptr;) {
        auto* pInfo = static_cast<CKoTTFInfo*>(m_fonts.GetNext(pos));
        if (pInfo->m_strInstalledBase.IsEmpty())
            continue;
        const CString& strBase = pInfo->m_strInstalledBase;
        // Removal takes the same route as InstallFonts, chosen by whether the Ex function exists:
        // the .TFT privately, else the .FON.
        const BOOL bRemoved = pfnRemove != nullptr ? pfnRemove(strBase + ".TFT", FR_PRIVATE, nullptr)
                                                   : ::RemoveFontResourceA(strBase + ".FON");
        // When removal fails, the files and the base stay, so a later call tries again.
        if (bRemoved) {
            ::DeleteFileA(strBase + ".FON");
            ::DeleteFileA(strBase + ".TFT");
            pInfo->m_strInstalledBase.Empty();
        }
    }
    if (hGdi != nullptr)
        ::FreeLibrary(hGdi);
    // RemoveDirectoryA succeeds only on an empty folder; while any file remains, the folder's name
    // is kept.
    if (!m_strTempFolder.IsEmpty() && ::RemoveDirectoryA(m_strTempFolder))
        m_strTempFolder.Empty();
}
