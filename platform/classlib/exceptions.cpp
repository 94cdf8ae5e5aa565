/*
 * Builds the readable messages of the file and archive exceptions when they are constructed: a
 * fixed text per cause, then an optional detail and file name. The result is stored in the
 * CException base and handed out by GetErrorMessage and what(). ErrnoToCause maps C runtime errno
 * values to file causes.
 */
#include "platform/classlib/exceptions.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

const char* FileCauseText(int cause)
{
    switch (cause) {
    case CFileException::none: return "No error occurred";
    case CFileException::fileNotFound: return "The file could not be located";
    case CFileException::badPath: return "All or part of the path is invalid";
    case CFileException::tooManyOpenFiles: return "Too many files are open";
    case CFileException::accessDenied: return "Access to the file was denied";
    case CFileException::invalidFile: return "The file handle is invalid";
    case CFileException::removeCurrentDir: return "The current folder cannot be removed";
    case CFileException::directoryFull: return "The folder is full";
    case CFileException::badSeek: return "The file position could not be set";
    case CFileException::hardIO: return "A hardware error occurred";
    case CFileException::sharingViolation: return "A sharing violation occurred";
    case CFileException::lockViolation: return "A locked region was accessed";
    case CFileException::diskFull: return "The disk is full";
    case CFileException::endOfFile: return "The end of the file was reached";
    // genericException and any number outside the list land here.
    default: return "An unspecified error occurred";
    }
}

const char* ArchiveCauseText(int cause)
{
    switch (cause) {
    case CArchiveException::none: return "No error occurred";
    case CArchiveException::readOnly: return "Tried to write to an archive opened for loading";
    case CArchiveException::endOfFile: return "Unexpected end of archive";
    case CArchiveException::writeOnly: return "Tried to read from an archive opened for storing";
    case CArchiveException::badIndex: return "Invalid object or class reference in archive";
    case CArchiveException::badClass: return "Unexpected or unknown class in archive";
    case CArchiveException::badSchema: return "Unsupported class version in archive";
    default: return "An unspecified archive error occurred";
    }
}

CString FileMessage(int cause, const char* lpszFileName)
{
    // accessDenied with "a.txt" gives "Access to the file was denied: a.txt"; a null or empty name
    // adds nothing.
    CString message(FileCauseText(cause));
    if (lpszFileName && *lpszFileName)
        message.AppendFormat(": %s", lpszFileName);
    return message;
}

CString ArchiveMessage(int cause, const char* lpszArchiveName, const char* lpszDetail)
{
    // The detail comes before the name: badClass with "a.dat" and "CFoo" gives "Unexpected or
    // unknown class in archive (CFoo): a.dat".
    CString message(ArchiveCauseText(cause));
    if (lpszDetail && *lpszDetail)
        message.AppendFormat(" (%s)", lpszDetail);
    if (lpszArchiveName && *lpszArchiveName)
        message.AppendFormat(": %s", lpszArchiveName);
    return message;
}

}  // namespace

BOOL CException::GetErrorMessage(char* lpszError, UINT nMaxError, UINT* pnHelpContext) const
{
    // The help context is always reported as 0.
    if (pnHelpContext)
        *pnHelpContext = 0;
    if (!lpszError || nMaxError == 0)
        return FALSE;
    // The text is cut to fit along with its NUL: a 10-character message with nMaxError 4 copies 3
    // characters, and the result is still TRUE.
    const size_t length = std::min<size_t>(static_cast<size_t>(m_strMessage.GetLength()), nMaxError - 1);
    std::memcpy(lpszError, m_strMessage.GetString(), length);
    lpszError[length] = '\0';
    return TRUE;
}

CFileException::CFileException(int cause, LONG lOsError, const char* lpszFileName)
    : CException(FileMessage(cause, lpszFileName)), m_cause(cause), m_lOsError(lOsError), m_strFileName(lpszFileName)
{
}

int CFileException::ErrnoToCause(int nErrno)
{
    // Several errno values share a cause; for example, EEXIST and EISDIR both give accessDenied.
    // Any value not listed gives genericException.
    switch (nErrno) {
    case 0: return none;
    case ENOENT: return fileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case EINVAL: return badPath;
    case EMFILE:
    case ENFILE: return tooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case EEXIST: return accessDenied;
    case EBADF: return invalidFile;
    case ENOSPC:
    case EFBIG: return diskFull;
    case EIO: return hardIO;
    case ESPIPE: return badSeek;
    case EBUSY: return sharingViolation;
    case EDEADLK: return lockViolation;
    default: return genericException;
    }
}

CArchiveException::CArchiveException(int cause, const char* lpszArchiveName, const char* lpszDetail)
    : CException(ArchiveMessage(cause, lpszArchiveName, lpszDetail)),
      m_cause(cause),
      m_strFileName(lpszArchiveName),
      m_strDetail(lpszDetail)
{
}
