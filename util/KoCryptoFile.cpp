// File opening and the temporary output files of the cipher and codec file operations.
#include "util/KoCryptoFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>

#include "util/ReplaceFile.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace {

bool PathTooLong(const char* pszPath)
{
    return std::strlen(pszPath) >= kCryptoPathLimit;
}

// Whether a failed open of the path failed because its folder is missing: the system's error
// says so on Windows; elsewhere the folder is looked at.
bool FolderMissing(const CFileException& error, const char* pszPath)
{
#ifdef _WIN32
    (void)pszPath;
    return error.m_lOsError == 3;  // path not found
#else
    (void)error;
    const CString strFolder = FolderOf(pszPath);
    struct stat st;
    return !strFolder.IsEmpty() && (::stat(strFolder, &st) != 0 || !S_ISDIR(st.st_mode));
#endif
}

// The status for a failed open. The C runtime reports a missing folder as a missing file, which
// is told apart here.
int OpenFailureStatus(const CFileException& error, const char* pszPath)
{
    if (error.m_cause == CFileException::fileNotFound && FolderMissing(error, pszPath))
        return CryptoStatus::badPath;
    return MapFileExceptionCause(error.m_cause);
}

}  // namespace

int MapFileExceptionCause(int nCause)
{
    switch (nCause) {
    case CFileException::fileNotFound: return CryptoStatus::fileNotFound;
    case CFileException::badPath: return CryptoStatus::badPath;
    case CFileException::accessDenied: return CryptoStatus::accessDenied;
    case CFileException::sharingViolation: return CryptoStatus::sharingViolation;
    default: return CryptoStatus::readWrite;
    }
}

int OpenCryptoSource(CFile& file, const char* pszPath)
{
    if (PathTooLong(pszPath))
        return CryptoStatus::badPath;
    CFileException error;
    if (!file.Open(pszPath, CFile::modeRead | CFile::shareDenyWrite | CFile::typeBinary, &error))
        return OpenFailureStatus(error, pszPath);
    return CryptoStatus::ok;
}

int CryptoStatusOfException()
{
    try {
        throw;
    } catch (const std::bad_alloc&) {
        return CryptoStatus::outOfMemory;
    } catch (...) {
        return CryptoStatus::readWrite;
    }
}

int OpenCryptoFiles(CFile& source, const char* pszSource, CKoCryptoOutputFile& target, const char* pszTarget,
                    bool bReadBack)
{
    const int nStatus = OpenCryptoSource(source, pszSource);
    return nStatus != CryptoStatus::ok ? nStatus : target.Open(pszTarget, bReadBack);
}

CKoCryptoOutputFile::~CKoCryptoOutputFile()
{
    if (!m_strTemp.IsEmpty()) {
        m_file.Abort();
        std::remove(m_strTemp);
    }
}

int CKoCryptoOutputFile::Open(const char* pszTarget, bool bReadBack)
{
    if (PathTooLong(pszTarget))
        return CryptoStatus::badPath;
    // A target that exists must be a file this process may open (a folder is refused here).
    CFile probe;
    CFileException error;
    if (probe.Open(pszTarget, CFile::modeRead | CFile::shareDenyNone, &error))
        probe.Close();
    else if (error.m_cause != CFileException::fileNotFound)
        return MapFileExceptionCause(error.m_cause);

    m_strTarget = pszTarget;
    errno = 0;
    m_strTemp = CreateFileBeside(pszTarget);  // ours from here on: the destructor removes it
    if (m_strTemp.IsEmpty())
        return errno == ENOENT ? CryptoStatus::badPath
                               : errno == EACCES ? CryptoStatus::accessDenied : CryptoStatus::readWrite;
    if (PathTooLong(m_strTemp))
        return CryptoStatus::badPath;
    const UINT nMode = (bReadBack ? CFile::modeReadWrite : CFile::modeWrite) | CFile::shareExclusive |
                       CFile::typeBinary;
    if (!m_file.Open(m_strTemp, nMode, &error))
        return OpenFailureStatus(error, m_strTemp);
    return CryptoStatus::ok;
}

int CKoCryptoOutputFile::Commit()
{
    try {
        m_file.Close();
    } catch (const CFileException&) {
        return CryptoStatus::readWrite;
    }
    errno = 0;
    if (!ReplaceFileByRename(m_strTemp, m_strTarget))
        return errno == EACCES || errno == EPERM ? CryptoStatus::accessDenied : CryptoStatus::readWrite;
    m_strTemp.Empty();
    return CryptoStatus::ok;
}
