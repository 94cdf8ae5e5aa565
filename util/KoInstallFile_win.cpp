// The install job's file work, prompts, file protection and shared-DLL counts on Win32.
#include "util/KoInstallFile.h"

#include <windows.h>

#include "platform/classlib/winapp.h"
#include "platform/classlib/wnd.h"
#include "util/FileInfo.h"
#include "util/FullPath.h"
#include "util/KoFileJobSupport_win.h"
#include "util/KoFolder.h"
#include "util/KoGetFileVersionInfo.h"
#include "util/KoLUACopyFiles.h"
#include "util/LoadedLibrary_win.h"

namespace {

// The install's copier: its progress goes to the owning job.
class CInstallFileCopy : public CKoLUACopyFiles {
public:
    // With a null owner every progress report goes on.
    explicit CInstallFileCopy(CKoInstallFile* pOwner) : m_pOwner(pOwner) {}

    int OnProgress(const char* pszSource, const char* pszDestination, std::uint64_t nDoneAll,
                   std::uint64_t nTotal, std::uint64_t, std::uint64_t) override
    {
        // Only the run's overall done and total bytes reach the job's hook; the per-file counts
        // are dropped.
        return m_pOwner == nullptr ? 1 : m_pOwner->OnProgress(pszSource, pszDestination, nDoneAll, nTotal);
    }

private:
    CKoInstallFile* m_pOwner;
};

bool PathExists(const char* pszPath)
{
    return GetFileAttributesA(pszPath) != INVALID_FILE_ATTRIBUTES;
}

// Whether the existing file could be replaced now: writable attributes and no other user holding
// it against deletion. The attributes are left normal; the old ones are given back on failure.
bool PrepareForReplace(const CString& strPath, DWORD dwOldAttributes)
{
    // Clearing the attributes first lets a read-only file pass the delete-access probe below.
    if (!SetFileAttributesA(strPath, FILE_ATTRIBUTE_NORMAL))
        return false;
    // Asking for DELETE while sharing everything fails when another process holds the file without
    // delete sharing, which would also stop the later rename onto it.
    CKoFileHandle probe(CreateFileA(strPath, DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, 0, nullptr));
    if (probe.IsValid())
        return true;
    // The probe failed, so the file's attributes are put back as they were.
    SetFileAttributesA(strPath, dwOldAttributes);
    return false;
}

}  // namespace

int CKoInstallFile::Install()
{
    // A source without any backslash is refused before its path is resolved.
    const int nSlash = m_strSource.ReverseFind('\\');
    if (nSlash < 0)
        return kInstallNoSourceFolder;
    // Paths with a drive are made absolute once: the folder walk and the prompts (which let
    // messages through) must not change what a drive-relative "R:dir\file" names.
    if (!ResolveDrivePath(m_strSource))
        return kInstallNoSource;
    if (!ResolveDrivePath(m_strDestination))
        return kInstallNoFolder;
    // The name is taken from the resolved source and names the backup copy.
    const CString strFileName = m_strSource.Mid(m_strSource.ReverseFind('\\') + 1);
    const DWORD dwSource = GetFileAttributesA(m_strSource);
    if (dwSource == INVALID_FILE_ATTRIBUTES || (dwSource & FILE_ATTRIBUTE_DIRECTORY))
        return kInstallNoSource;
    const int nDestinationSlash = m_strDestination.ReverseFind('\\');
    // A destination without a backslash gets no folder created, and its backup name is then built
    // from the bare file name.
    if (nDestinationSlash >= 0 && !CreateFolderPath(m_strDestination.Left(nDestinationSlash)))
        return kInstallNoFolder;
    const DWORD dwExisting = GetFileAttributesA(m_strDestination);
    if (dwExisting != INVALID_FILE_ATTRIBUTES) {
        // Decision, backup and probe run only when the destination exists; a new file is copied
        // straight away.
        if (!DecideReplace())
            return kInstallKept;
        if (m_bBackup) {
            const CString strBackup = MakeBackupName(m_strDestination.Left(nDestinationSlash + 1), strFileName,
                                                     [](const CString& strName) { return PathExists(strName); });
            // CopyFileA is told to fail rather than overwrite, so a taken ".bak2000" ends the
            // install with kInstallBackupFailed before the destination is touched.
            if (!CopyFileA(m_strDestination, strBackup, TRUE))
                return kInstallBackupFailed;
        }
        // The probe runs after the backup, so a refused replacement still leaves the backup copy
        // in place.
        if (!PrepareForReplace(m_strDestination, dwExisting))
            return kInstallCannotReplace;
    }
    CInstallFileCopy copier(this);
    copier.m_strSource = m_strSource;
    copier.m_strDestination = m_strDestination;
    // The decision to replace is made above; without overwrite the copier would skip the existing
    // file and still report success.
    copier.m_bOverwrite = TRUE;
    copier.m_bIncludeHiddenSystem = TRUE;
    copier.m_nAbbreviateLength = m_nAbbreviateLength;
    if (copier.Run() != CKoLUACopyFiles::kCopyOk) {
        // PrepareForReplace left the existing file with normal attributes; its old ones are given
        // back.
        if (dwExisting != INVALID_FILE_ATTRIBUTES)
            SetFileAttributesA(m_strDestination, dwExisting);
        return kInstallCopyFailed;
    }
    // The shared-DLL count is raised only after a successful copy, and its result never changes
    // kInstallOk.
    if (m_bSharedDll)
        IncrementSharedDllCount(m_strDestination);
    return kInstallOk;
}

bool CKoInstallFile::DecideReplace()
{
    CKoGetFileVersionInfo versions;
    CFacts facts;
    facts.strSourceProductVersion = versions.GetProductVersion(m_strSource);
    facts.strDestinationProductVersion = versions.GetProductVersion(m_strDestination);
    facts.strSourceFileVersion = versions.GetFileVersion(m_strSource);
    facts.strDestinationFileVersion = versions.GetFileVersion(m_strDestination);
    // A file whose status cannot be read keeps a write time of 0 in the facts.
    CKoFileStatus source, destination;
    if (GetFileStatus(m_strSource, source))
        facts.tSourceWrite = source.m_tLastWrite;
    if (GetFileStatus(m_strDestination, destination))
        facts.tDestinationWrite = destination.m_tLastWrite;
    const CComparison comparison = Compare(facts);
    // File protection overrules every mode, including 2, which would otherwise always replace.
    if (IsFileProtected(m_strDestination))
        return false;
    switch (StepFor(m_nOverwriteMode, comparison)) {
    case EStep::Replace:
        return true;
    case EStep::Keep:
        return false;
    case EStep::AskUser:
        return AskUser(m_strExistingNotice);
    case EStep::NoticeThenAskHook:
        // No to the newer-file notice keeps the file; Yes leaves the answer to the hook.
        if (!AskUser(m_strNewerNotice))
            return false;
        return OnAskOverwrite(m_strSource, m_strDestination) != 0;
    case EStep::AskHook:
        return OnAskOverwrite(m_strSource, m_strDestination) != 0;
    }
    return false;
}

bool CKoInstallFile::AskUser(const CString& strNotice)
{
    CString strText;
    // The box shows the notice, a blank line, the question, a blank line, then the destination
    // path.
    strText.Format("%s\n\n%s\n\n%s", strNotice.GetString(), m_strPromptQuestion.GetString(),
                   m_strDestination.GetString());
    CWinApp* pApp = AfxGetApp();
    CWnd* pMain = pApp != nullptr ? pApp->m_pMainWnd : nullptr;
    // Without an application object or main window the box has no owner.
    const HWND hOwner = pMain != nullptr ? pMain->GetSafeHwnd() : nullptr;
    return MessageBoxA(hOwner, strText, m_strPromptTitle, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

bool CKoInstallFile::IsFileProtected(const char* pszPath)
{
    using SfcIsFileProtectedFn = BOOL(WINAPI*)(HANDLE, LPCWSTR);
    // Sfc.dll is loaded on each call; when it or the function cannot be found, the path counts as
    // unprotected.
    const CLoadedLibrary sfc("Sfc.dll");
    const auto pfn = sfc.Find<SfcIsFileProtectedFn>("SfcIsFileProtected");
    wchar_t szWide[MAX_PATH + 1] = {};
    // The conversion writes at most MAX_PATH wide characters; a path that does not fit makes it
    // return 0, and the path then counts as unprotected.
    return pfn != nullptr && MultiByteToWideChar(CP_ACP, 0, pszPath, -1, szWide, MAX_PATH) > 0 &&
           pfn(nullptr, szWide) != FALSE;
}

bool CKoInstallFile::IncrementSharedDllCount(const char* pszPath)
{
    HKEY hKey = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs", 0,
                      KEY_QUERY_VALUE | KEY_SET_VALUE, &hKey) != ERROR_SUCCESS)
        return false;
    // dwSize tells the query the buffer holds one DWORD.
    DWORD dwCount = 0, dwType = 0, dwSize = sizeof(dwCount);
    if (RegQueryValueExA(hKey, pszPath, nullptr, &dwType, reinterpret_cast<BYTE*>(&dwCount), &dwSize) !=
            ERROR_SUCCESS ||
        dwType != REG_DWORD)
        dwCount = 0;
    ++dwCount;
    // The write's result is not checked: true means only that the key opened.
    RegSetValueExA(hKey, pszPath, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dwCount), sizeof(dwCount));
    RegCloseKey(hKey);
    return true;
}
