// File opening and the temporary output files of the cipher and codec file operations.
#include "util/KoCryptoFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>
#include <random>

#include "util/ReplaceFile.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace {

bool PathTooLong(const char* pszPath)
{
    return std::strlen(pszPath) >= kCryptoPathLimit;
}

// The folder part of a path, with its separator; empty for a bare name.
CString FolderOf(const CString& strPath)
{
    int nSlash = strPath.ReverseFind('/');
#ifdef _WIN32
    const int nBackslash = strPath.ReverseFind('\\');
    if (nBackslash > nSlash)
        nSlash = nBackslash;
    if (nSlash < 0 && strPath.GetLength() >= 2 && strPath[1] == ':')
        nSlash = 1;
#endif
    return strPath.Left(nSlash + 1);
}

bool FileExists(const char* pszPath)
{
    std::FILE* f = std::fopen(pszPath, "rb");
    if (f == nullptr)
        return false;
    std::fclose(f);
    return true;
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
    const CString strFolder = FolderOf(m_strTarget);
    static std::mt19937 s_random{std::random_device{}()};
    CString strTemp;
    for (int nTry = 0; strTemp.IsEmpty() || FileExists(strTemp); ++nTry) {
        if (nTry == 16)
            return CryptoStatus::readWrite;
        strTemp.Format("%s~kv%06x.tmp", static_cast<const char*>(strFolder),
                       static_cast<unsigned>(s_random() & 0xFFFFFF));
    }
    if (static_cast<std::size_t>(strTemp.GetLength()) >= kCryptoPathLimit)
        return CryptoStatus::badPath;
    const UINT nMode = (bReadBack ? CFile::modeReadWrite : CFile::modeWrite) | CFile::modeCreate |
                       CFile::shareExclusive | CFile::typeBinary;
    if (!m_file.Open(strTemp, nMode, &error))
        return OpenFailureStatus(error, strTemp);
    m_strTemp = strTemp;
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
