/*
 * Win32 support for file jobs: CKoFileHandle owns one handle, and CKoTemporaryFile creates a file
 * beside a target and renames it onto that target. IsSameFile and CheckAndResolvePath compare and
 * prepare a job's paths. A temporary file is written through Write, may get SetTimes, is closed by
 * Finish and then moved by MoveOnto, which fails while the handle is still open. The destructor
 * deletes the file unless MoveOnto succeeded.
 */
#include "util/KoFileJobSupport_win.h"
#include "util/FullPath.h"
#include "util/ReplaceFile.h"

namespace {

bool ReadFileIdentity(const char* pszPath, BY_HANDLE_FILE_INFORMATION& info)
{
    // Access 0 with backup semantics reads only metadata and opens folders too, and full sharing
    // lets the open succeed while others use the file.
    CKoFileHandle file(CreateFileA(pszPath, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                   nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    return file.IsValid() && GetFileInformationByHandle(file.Get(), &info);
}

CString FullPath(const char* pszPath)
{
    const CString strFull = ResolveFullPath(pszPath);
    return strFull.IsEmpty() ? CString(pszPath) : strFull;
}

}  // namespace

bool IsSameFile(const char* pszA, const char* pszB)
{
    BY_HANDLE_FILE_INFORMATION a{}, b{};
    if (ReadFileIdentity(pszA, a) && ReadFileIdentity(pszB, b))
        return a.dwVolumeSerialNumber == b.dwVolumeSerialNumber && a.nFileIndexHigh == b.nFileIndexHigh &&
               a.nFileIndexLow == b.nFileIndexLow;
    // If either identity cannot be read, full paths are compared without case; a path that cannot
    // be resolved is compared as given.
    return FullPath(pszA).CompareNoCase(FullPath(pszB)) == 0;
}

const char* CheckAndResolvePath(CString& strPath, const char* (*pfnCheck)(const CString&))
{
    if (const char* pszReason = pfnCheck(strPath))
        return pszReason;
    const CString strFull = ResolveFullPath(strPath);
    if (strFull.IsEmpty())
        return nullptr;
    if (const char* pszReason = pfnCheck(strFull))
        return pszReason;
    // The path is changed only after the resolved form passes too, so a refusal leaves it as
    // given.
    strPath = strFull;
    return nullptr;
}

bool CKoFileHandle::Close()
{
    if (m_hFile == INVALID_HANDLE_VALUE)
        return true;
    const bool bClosed = CloseHandle(m_hFile) != FALSE;
    // The handle is marked invalid even when CloseHandle fails, so a later Close or the destructor
    // does not close it again.
    m_hFile = INVALID_HANDLE_VALUE;
    return bClosed;
}

CKoTemporaryFile::CKoTemporaryFile(const CString& strTarget) : m_file(INVALID_HANDLE_VALUE)
{
    m_strPath = CreateFileBeside(strTarget);  // made new for this file: ours from here on
    if (!m_strPath.IsEmpty())
        m_file.Reset(CreateFileA(m_strPath, GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                                 nullptr));
}

CKoTemporaryFile::~CKoTemporaryFile()
{
    m_file.Close();
    if (!m_bMoved && !m_strPath.IsEmpty())
        DeleteFileA(m_strPath);
}

bool CKoTemporaryFile::Write(const void* pData, DWORD dwCount)
{
    DWORD dwWritten = 0;
    // A zero-byte write succeeds without calling WriteFile, and a short write counts as a failure.
    return dwCount == 0 || (WriteFile(m_file.Get(), pData, dwCount, &dwWritten, nullptr) && dwWritten == dwCount);
}

std::uint64_t CKoTemporaryFile::GetSize() const
{
    LARGE_INTEGER size{};
    return GetFileSizeEx(m_file.Get(), &size) ? static_cast<std::uint64_t>(size.QuadPart) : UINT64_MAX;
}

void CKoTemporaryFile::SetTimes(const FILETIME& created, const FILETIME& accessed, const FILETIME& written)
{
    SetFileTime(m_file.Get(), &created, &accessed, &written);
}

bool CKoTemporaryFile::Finish(bool bFlush)
{
    if (!m_file.IsValid())
        return false;
    // The file is closed even when the flush fails, and the result is true only if both steps
    // succeed.
    const bool bFlushed = !bFlush || FlushFileBuffers(m_file.Get());
    return m_file.Close() && bFlushed;
}

bool CKoTemporaryFile::MoveOnto(const CString& strTarget)
{
    // The handle must already be closed by Finish, otherwise nothing is renamed and the destructor
    // deletes the file.
    m_bMoved = !m_file.IsValid() && !m_strPath.IsEmpty() && ReplaceFileByRename(m_strPath, strTarget);
    return m_bMoved;
}
