// The copy engine's file work on the Win32 file functions.
#include "util/KoLUACopyFiles.h"

#include <windows.h>

#include "util/FullPath.h"
#include "util/KoFileJobSupport_win.h"
#include "util/MessagePump.h"
#include "util/KoFolder.h"

namespace {

// Bytes read per piece; a read that returns fewer ends the file's loop.
constexpr DWORD kPieceSize = 8192;

// The part before the last "\" (empty without one).
CString FolderOf(const CString& strPath)
{
    const int nSlash = strPath.ReverseFind('\\');
    // Example: "C:\a\b.txt" gives "C:\a", and "C:\b.txt" gives "C:", which IsFolder probes as the
    // root "C:\".
    return nSlash < 0 ? CString() : strPath.Left(nSlash);
}

bool IsFolder(const CString& strPath)
{
    // "C:" alone names the current folder of the drive; its root is meant.
    const CString strProbe = strPath.GetLength() == 2 && strPath[1] == ':' ? strPath + '\\' : strPath;
    const DWORD dwAttributes = GetFileAttributesA(strProbe);
    return dwAttributes != INVALID_FILE_ATTRIBUTES && (dwAttributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

int CKoLUACopyFiles::Run()
{
    OnStatusText(m_bMove ? "Start moving files" : "Start copying files");
    // The byte counters start from zero on each Run; m_strErrorPaths is not cleared here, so paths
    // from earlier runs stay in it.
    m_nTotalBytes = m_nDoneBytes = m_nFileDoneBytes = m_nFileSize = 0;
    int nResult = kCopyOk;
    // The checks run in order and the first refusal decides the result; the "Start" and "End"
    // texts are sent whatever happens.
    if (const char* pszReason = CheckAndResolvePath(m_strSource, CheckSource)) {
        OnStatusText(pszReason);
        OnStatusText("Invalid source");
        AddErrorPath(m_strSource);
        nResult = kCopyInvalidSource;
    } else if (!ResolveDrivePath(m_strDestination)) {
        OnStatusText("Destination could not be resolved");
        OnStatusText("Invalid destination");
        // An unresolvable destination records the source path, as the later destination check also
        // does.
        AddErrorPath(m_strSource);
        nResult = kCopyInvalidDestination;
    } else if (!AnalyseDestination()) {
        OnStatusText("The destination directory doesn't exist");
        AddErrorPath(m_strDestination);
        nResult = kCopyNoDestinationFolder;
    } else if (const char* pszReason = CheckDestination(m_strDestination, m_strSource,
                                                            m_bDestinationIsFile)) {
        OnStatusText(pszReason);
        OnStatusText("Invalid destination");
        AddErrorPath(m_strSource);
        nResult = kCopyInvalidDestination;
    } else if (!BuildFileList()) {
        OnStatusText("The source file(s) doesn't exist");
        AddErrorPath(m_strSource);
        nResult = kCopyNoSourceFile;
    } else if (m_bDestinationIsFile) {
        nResult = CopyOntoFile();
    } else {
        nResult = CopyIntoFolder();
    }
    OnStatusText(m_bMove ? "End moving files" : "End copying files");
    return nResult;
}

bool CKoLUACopyFiles::AnalyseDestination()
{
    m_bDestinationIsFile = FALSE;
    if (m_strDestination.IsEmpty())
        return false;
    // With a trailing backslash only an existing folder is accepted, and it is the folder to copy
    // into.
    if (m_strDestination[m_strDestination.GetLength() - 1] == '\\')
        return IsFolder(m_strDestination);
    // An existing path is a folder to copy into or a file to replace.
    if (GetFileAttributesA(m_strDestination) != INVALID_FILE_ATTRIBUTES) {
        m_bDestinationIsFile = !IsFolder(m_strDestination);
        return true;
    }
    // A missing path names a new file when its parent folder exists, e.g. "D:\out\new.txt" with
    // "D:\out" present; a path with no backslash at all is refused.
    const CString strFolder = FolderOf(m_strDestination);
    if (m_strDestination.Find('\\') < 0 || !IsFolder(strFolder))
        return false;
    m_bDestinationIsFile = TRUE;
    return true;
}

bool CKoLUACopyFiles::BuildFileList()
{
    m_files.RemoveAll();
    // Without a mask the source is one record; with one, the text before nMask is searched using
    // the text from nMask as the mask.
    const int nMask = FindNameMask(m_strSource);
    if (nMask < 0) {
        m_files.AddFile(m_strSource, 0);
    } else {
        m_files.SearchDirectory(m_strSource.Left(nMask), m_strSource.Mid(nMask), m_bRecurse, 0, FALSE, nullptr);
    }
    // The list is usable once any record is a file record; one holding none fails, even if the
    // search found folders.
    for (int i = 0; i < m_files.GetSize(); ++i) {
        if (IsFileRecord(m_files[i]))
            return true;
    }
    return false;
}

int CKoLUACopyFiles::CopyOntoFile()
{
    CString strStatus;
    strStatus.Format("Copying \"%s\"", m_strSource.GetString());
    OnStatusText(strStatus);
    // A file destination passed CheckDestination only with an unmasked source, so this record is
    // the single source file and its size is the whole total.
    m_nTotalBytes = m_files[0].m_nSize;
    if (CopyOneFile(m_strSource, m_strDestination, m_files[0].m_nSize)) {
        OnStatusText("Copy successful");
        return kCopyOk;
    }
    OnStatusText("Copy failed");
    AddErrorPath(m_strSource);
    return kCopyFailed;
}

int CKoLUACopyFiles::CopyIntoFolder()
{
    // The total is summed before any copy so every progress report carries the final figure.
    for (int i = 0; i < m_files.GetSize(); ++i) {
        if (IsFileRecord(m_files[i]))
            m_nTotalBytes += m_files[i].m_nSize;
    }
    const CString strSourceFolder = FolderOf(m_strSource);
    CString strDestinationFolder = m_strDestination;
    strDestinationFolder.TrimRight('\\');
    int nResult = kCopyOk;
    for (int i = 0; i < m_files.GetSize(); ++i) {
        const CFileInfo& info = m_files[i];
        if (!IsFileRecord(info))
            continue;
        CString strStatus;
        strStatus.Format("Copying \"%s\"", info.m_strPath.GetString());
        OnStatusText(strStatus);
        // Example: source "C:\src\*.txt" with recursion, file "C:\src\sub\a.txt" and destination
        // "D:\out\" give relative "sub\a.txt", target "D:\out\sub\a.txt" and folder "D:\out\sub",
        // created if missing.
        CString strRelative = info.m_strPath;
        if (strRelative.Left(strSourceFolder.GetLength()).CompareNoCase(strSourceFolder) == 0)
            strRelative = strRelative.Mid(strSourceFolder.GetLength());
        strRelative.TrimLeft('\\');
        const CString strTarget = strDestinationFolder + '\\' + strRelative;
        const CString strTargetFolder = FolderOf(strTarget);
        const bool bCopied = (IsFolder(strTargetFolder) || CreateFolderPath(strTargetFolder)) &&
                             CopyOneFile(info.m_strPath, strTarget, info.m_nSize);
        if (bCopied) {
            OnStatusText("Copy successful");
        } else {
            OnStatusText("Copy failed");
            nResult = kCopyFailed;
            AddErrorPath(info.m_strPath);
            // Without m_bContinueOnError the first failed file ends the run.
            if (!m_bContinueOnError)
                break;
        }
        // A stop seen after a file marks the run failed, even when that file was copied.
        if (StopRequested()) {
            nResult = kCopyFailed;
            break;
        }
    }
    return nResult;
}

bool CKoLUACopyFiles::CopyOneFile(const CString& strSource, const CString& strTarget,
                                  std::uint64_t nSize)
{
    const DWORD dwAttributes = GetFileAttributesA(strSource);
    if (dwAttributes == INVALID_FILE_ATTRIBUTES)
        return false;
    // A hidden or system file left out counts as done: its bytes leave the total so the done count
    // can still reach it.
    if (!m_bIncludeHiddenSystem && (dwAttributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM))) {
        DropFromTotal(nSize);
        return true;
    }
    const DWORD dwTarget = GetFileAttributesA(strTarget);
    const bool bReplace = dwTarget != INVALID_FILE_ATTRIBUTES;
    // An existing target without overwrite is skipped the same way and counts as success.
    if (bReplace && !m_bOverwrite) {
        DropFromTotal(nSize);
        return true;
    }
    if (bReplace && ((dwTarget & FILE_ATTRIBUTE_DIRECTORY) || IsSameFile(strSource, strTarget))) {
        // Replacing a folder, or a file with itself, would lose data.
        OnStatusText("Source and destination are the same file or the destination is a folder");
        DropFromTotal(nSize);
        return false;
    }
    // Set before CopyData so every progress report of this file carries its size.
    m_nFileSize = nSize;
    if (!CopyData(strSource, strTarget, dwAttributes, bReplace ? dwTarget : INVALID_FILE_ATTRIBUTES))
        return false;
    if (!m_bMove)
        return true;
    // Clearing the attributes lets a read-only source be deleted.
    if (!SetFileAttributesA(strSource, FILE_ATTRIBUTE_NORMAL)) {
        OnStatusText("Failed to set source file attribute to normal during move");
        return false;
    }
    if (!DeleteFileA(strSource)) {
        OnStatusText("Failed to delete file after copy");
        return false;
    }
    const CString strFolder = FolderOf(strSource);
    // Only subfolders reached through recursion are tried for removal; the source's own folder is
    // kept.
    if (strFolder.CompareNoCase(FolderOf(m_strSource)) != 0)
        RemoveFolder(strFolder);  // fails, as meant, while the folder holds anything
    return true;
}

bool CKoLUACopyFiles::CopyData(const CString& strSource, const CString& strTarget,
                               DWORD dwSourceAttributes, DWORD dwOldTargetAttributes)
{
    m_nFileDoneBytes = 0;
    // Sharing read only keeps other processes from writing to the source while it is copied.
    CKoFileHandle source(CreateFileA(strSource, GENERIC_READ, FILE_SHARE_READ, nullptr,
                                     OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!source.IsValid())
        return false;
    CKoTemporaryFile temporary(strTarget);
    if (!temporary.IsOpen()) {
        // One progress report and a message pump happen before the failure, so the caller sees the
        // attempt.
        OnProgress(strSource, strTarget, m_nDoneBytes, m_nTotalBytes, m_nFileDoneBytes, m_nFileSize);
        PumpWaitingMessages();
        return false;
    }
    char buffer[kPieceSize];
    for (;;) {
        DWORD dwRead = 0;
        if (!ReadFile(source.Get(), buffer, kPieceSize, &dwRead, nullptr))
            return false;
        // Both counters grow before the hook, so its report includes the piece just read.
        m_nDoneBytes += dwRead;
        m_nFileDoneBytes += dwRead;
        if (OnProgress(strSource, strTarget, m_nDoneBytes, m_nTotalBytes, m_nFileDoneBytes,
                       m_nFileSize) == 0)
            return false;
        PumpWaitingMessages();
        // A stop leaves the file unfinished: it must not count as copied (a move would then
        // delete its source).
        if (StopRequested() || !temporary.Write(buffer, dwRead))
            return false;
        // Example: a 16384-byte file reads 8192, 8192, then 0 bytes, giving three progress
        // reports; the empty last piece is passed to Write too.
        if (dwRead < kPieceSize)
            break;
    }
    // The copy must hold every byte the source has before it may replace anything.
    LARGE_INTEGER sourceSize{};
    // Both the source's size and the temporary file's size must equal the bytes read, so a source
    // that changed size during the copy fails.
    if (!GetFileSizeEx(source.Get(), &sourceSize) ||
        static_cast<std::uint64_t>(sourceSize.QuadPart) != m_nFileDoneBytes ||
        temporary.GetSize() != m_nFileDoneBytes)
        return false;
    FILETIME created{}, accessed{}, written{};
    // Times are copied when they can be read; failing to read them does not fail the copy.
    if (GetFileTime(source.Get(), &created, &accessed, &written))
        temporary.SetTimes(created, accessed, written);
    if (!temporary.Finish(m_bMove != FALSE))
        return false;
    // A read-only target cannot be replaced, so its attributes are cleared first and put back if
    // the rename fails.
    if (dwOldTargetAttributes != INVALID_FILE_ATTRIBUTES &&
        !SetFileAttributesA(strTarget, FILE_ATTRIBUTE_NORMAL))
        return false;
    if (!temporary.MoveOnto(strTarget)) {
        if (dwOldTargetAttributes != INVALID_FILE_ATTRIBUTES)
            SetFileAttributesA(strTarget, dwOldTargetAttributes);
        return false;
    }
    // The target takes the source's attributes, or normal ones when those are 0.
    SetFileAttributesA(strTarget, dwSourceAttributes != 0 ? dwSourceAttributes : FILE_ATTRIBUTE_NORMAL);
    return true;
}
