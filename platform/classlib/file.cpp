/*
 * Implements CFile over a C stdio stream opened from a platform descriptor, and CMemFile over a
 * growable block of memory. Platform differences (64-bit seek, length, truncation, share modes,
 * error codes) live in small helpers in the anonymous namespace. CFile reports failures by
 * throwing CFileException through ThrowError, except Open, which fills an optional error object
 * instead. Stream throws when no file is open, so every CFile operation except Open, Close and
 * Abort needs a successful Open first. CMemFile tracks buffer size, file size and position
 * separately, and grows the buffer only on writes or SetLength.
 */
#include "platform/classlib/file.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <limits>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>

#ifdef _WIN32
#include <io.h>
#include <share.h>
#else
#include <unistd.h>
#endif

namespace {

#ifdef _WIN32
int SeekStream(std::FILE* f, LONGLONG off, int origin) { return _fseeki64(f, off, origin); }
LONGLONG TellStream(std::FILE* f) { return _ftelli64(f); }
LONGLONG DescriptorLength(int fd) { return _filelengthi64(fd); }
int TruncateDescriptor(int fd, LONGLONG length) { return _chsize_s(fd, length) == 0 ? 0 : -1; }
int LastOsError() { return static_cast<int>(_doserrno); }

// The cause for a failed open: the C runtime reports sharing and lock violations as EACCES,
// the system error code tells them apart.
int OpenFailureCause(int nErrno)
{
    if (_doserrno == 32)  // sharing violation
        return CFileException::sharingViolation;
    if (_doserrno == 33)  // lock violation
        return CFileException::lockViolation;
    return CFileException::ErrnoToCause(nErrno);
}

int OpenDescriptor(const char* path, int oflag, UINT nOpenFlags)
{
    int share;
    // Picks the share mode from the open flags; any share value other than the three named ones
    // denies both reading and writing.
    switch (nOpenFlags & 0x70) {
    case CFile::shareDenyNone: share = _SH_DENYNO; break;
    case CFile::shareDenyRead: share = _SH_DENYRD; break;
    case CFile::shareDenyWrite: share = _SH_DENYWR; break;
    default: share = _SH_DENYRW; break;  // shareCompat and shareExclusive
    }
    if (nOpenFlags & CFile::modeNoInherit)
        oflag |= _O_NOINHERIT;
    // Binary mode is always added, so there is no newline translation; the permission argument
    // matters only when the file is created.
    return _sopen(path, oflag | _O_BINARY, share, _S_IREAD | _S_IWRITE);
}
#else
int SeekStream(std::FILE* f, LONGLONG off, int origin) { return fseeko(f, static_cast<off_t>(off), origin); }
LONGLONG TellStream(std::FILE* f) { return ftello(f); }
LONGLONG DescriptorLength(int fd)
{
    struct stat st;
    return fstat(fd, &st) == 0 ? static_cast<LONGLONG>(st.st_size) : -1;
}
int TruncateDescriptor(int fd, LONGLONG length) { return ftruncate(fd, static_cast<off_t>(length)); }
int LastOsError() { return errno; }
int OpenFailureCause(int nErrno) { return CFileException::ErrnoToCause(nErrno); }

int OpenDescriptor(const char* path, int oflag, UINT nOpenFlags)
{
    if (nOpenFlags & CFile::modeNoInherit)
        oflag |= O_CLOEXEC;
    // 0666 is the mode for a newly created file, reduced by the process's umask.
    return open(path, oflag, 0666);
}
#endif

bool IsDirectory(int fd)
{
#ifdef _WIN32
    struct _stat64 st;
    return _fstat64(fd, &st) == 0 && (st.st_mode & _S_IFDIR);
#else
    struct stat st;
    return fstat(fd, &st) == 0 && S_ISDIR(st.st_mode);
#endif
}

}  // namespace

// ---------------------------------------------------------------------------------------- CFile

CFile::CFile(const char* lpszFileName, UINT nOpenFlags)
{
    CFileException error;
    // The constructor turns Open's failure into a thrown exception that carries the cause and the
    // file name.
    if (!Open(lpszFileName, nOpenFlags, &error))
        throw error;
}

CFile::~CFile()
{
    if (m_pStream)
        std::fclose(m_pStream);
}

BOOL CFile::Open(const char* lpszFileName, UINT nOpenFlags, CFileException* pError)
{
    // Reopening closes the current stream first, ignoring any close error.
    if (m_pStream)
        Abort();
    m_strFileName = lpszFileName;
    auto fail = [&](int cause, int osError) {
        if (pError)
            *pError = CFileException(cause, osError, lpszFileName);
        return FALSE;
    };
    // A null or empty name fails as badPath without touching the file system.
    if (!lpszFileName || !*lpszFileName)
        return fail(CFileException::badPath, 0);

    int oflag;
    const char* mode;
    // The access value chooses both the open flags and the matching fdopen mode; any other access
    // value fails as genericException.
    switch (nOpenFlags & 3) {
    case modeRead: oflag = O_RDONLY; mode = "rb"; break;
    case modeWrite: oflag = O_WRONLY; mode = "wb"; break;
    case modeReadWrite: oflag = O_RDWR; mode = "r+b"; break;
    default: return fail(CFileException::genericException, 0);
    }
    // modeCreate truncates an existing file unless modeNoTruncate is also given.
    if (nOpenFlags & modeCreate)
        oflag |= (nOpenFlags & modeNoTruncate) ? O_CREAT : (O_CREAT | O_TRUNC);

    // errno is cleared so a stale value cannot end up as the cause.
    errno = 0;
    const int fd = OpenDescriptor(lpszFileName, oflag, nOpenFlags);
    if (fd < 0)
        return fail(OpenFailureCause(errno), LastOsError());
    // A directory may open read-only on some systems; it is refused here as accessDenied.
    if (IsDirectory(fd)) {
        ::close(fd);
        return fail(CFileException::accessDenied, 0);
    }
    // The descriptor is already open with the right access; fdopen neither creates nor truncates.
    std::FILE* stream = ::fdopen(fd, mode);
    if (!stream) {
        const int err = errno;
        ::close(fd);
        return fail(CFileException::ErrnoToCause(err), err);
    }
    m_pStream = stream;
    // No read or write has happened yet, so the first one needs no positioning call.
    m_lastOp = LastOp::none;
    return TRUE;
}

UINT CFile::Read(void* lpBuf, UINT nCount)
{
    std::FILE* f = Stream();
    if (nCount == 0)
        return 0;
    PrepareFor(LastOp::read);
    const size_t got = std::fread(lpBuf, 1, nCount, f);
    // A short read is an error only when the stream's error flag is set; reaching the end returns
    // the smaller count without throwing. The flag is cleared so later reads can go on.
    if (got < nCount && std::ferror(f)) {
        std::clearerr(f);
        ThrowError(errno ? CFileException::ErrnoToCause(errno) : CFileException::hardIO);
    }
    return static_cast<UINT>(got);
}

void CFile::Write(const void* lpBuf, UINT nCount)
{
    std::FILE* f = Stream();
    if (nCount == 0)
        return;
    PrepareFor(LastOp::write);
    errno = 0;
    // A short write with no errno, or with ENOSPC, is reported as diskFull.
    if (std::fwrite(lpBuf, 1, nCount, f) != nCount) {
        std::clearerr(f);
        ThrowError(errno && errno != ENOSPC ? CFileException::ErrnoToCause(errno) : CFileException::diskFull);
    }
}

ULONGLONG CFile::Seek(LONGLONG lOff, UINT nFrom)
{
    std::FILE* f = Stream();
    int origin;
    switch (nFrom) {
    case begin: origin = SEEK_SET; break;
    case current: origin = SEEK_CUR; break;
    case end: origin = SEEK_END; break;
    // ThrowError always throws, so origin is set whenever the seek below runs.
    default: ThrowError(CFileException::badSeek);
    }
    if (SeekStream(f, lOff, origin) != 0)
        ThrowError(CFileException::badSeek);
    // A seek counts as the positioning call between reads and writes, so PrepareFor needs no extra
    // seek next time.
    m_lastOp = LastOp::none;
    return GetPosition();
}

ULONGLONG CFile::GetLength() const
{
    std::FILE* f = Stream();
    // Buffered writes are flushed so that the descriptor's length includes them.
    if (m_lastOp == LastOp::write)
        std::fflush(f);
    const LONGLONG length = DescriptorLength(fileno(f));
    if (length < 0)
        ThrowError(CFileException::ErrnoToCause(errno));
    return static_cast<ULONGLONG>(length);
}

void CFile::SetLength(ULONGLONG dwNewLen)
{
    std::FILE* f = Stream();
    // A length beyond the signed range cannot be passed to truncation, so it fails as badSeek.
    if (dwNewLen > static_cast<ULONGLONG>(std::numeric_limits<LONGLONG>::max()))
        ThrowError(CFileException::badSeek);
    // Flushing first writes out buffered data, which a later flush would otherwise write back
    // after the truncation.
    std::fflush(f);
    if (TruncateDescriptor(fileno(f), static_cast<LONGLONG>(dwNewLen)) != 0)
        ThrowError(CFileException::ErrnoToCause(errno));
}

ULONGLONG CFile::GetPosition() const
{
    const LONGLONG position = TellStream(Stream());
    if (position < 0)
        ThrowError(CFileException::badSeek);
    return static_cast<ULONGLONG>(position);
}

void CFile::Flush()
{
    std::FILE* f = Stream();
    if (std::fflush(f) != 0)
        ThrowError(CFileException::ErrnoToCause(errno));
}

void CFile::Close()
{
    std::FILE* f = m_pStream;
    // The pointer is cleared before fclose, so a throw still leaves the object closed and the
    // destructor does not close the stream again.
    m_pStream = nullptr;
    if (f && std::fclose(f) != 0)
        ThrowError(errno == ENOSPC ? CFileException::diskFull : CFileException::ErrnoToCause(errno));
}

void CFile::Abort()
{
    // Abort never throws; any error from fclose is ignored.
    if (m_pStream)
        std::fclose(m_pStream);
    m_pStream = nullptr;
}

CString CFile::GetFileName() const
{
    // Follows the same rule as a document title: the text after the last slash or backslash, or
    // the whole name when there is none.
    const int slash = std::max(m_strFileName.ReverseFind('\\'), m_strFileName.ReverseFind('/'));
    return m_strFileName.Mid(slash + 1);
}

void CFile::ThrowError(int cause) const
{
    // The OS error recorded is whatever LastOsError reads at the moment of the throw.
    throw CFileException(cause, LastOsError(), m_strFileName);
}

std::FILE* CFile::Stream() const
{
    if (!m_pStream)
        ThrowError(CFileException::invalidFile);
    return m_pStream;
}

void CFile::PrepareFor(LastOp op)
{
    // A stream open for update needs a positioning call between reading and writing.
    if (m_lastOp != LastOp::none && m_lastOp != op)
        SeekStream(m_pStream, 0, SEEK_CUR);
    m_lastOp = op;
}

// ------------------------------------------------------------------------------------- CMemFile

CMemFile::CMemFile(UINT nGrowBytes) : m_nGrowBytes(nGrowBytes) {}

CMemFile::CMemFile(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes)
{
    Attach(lpBuffer, nBufferSize, nGrowBytes);
}

CMemFile::~CMemFile()
{
    Free();
}

BOOL CMemFile::Open(const char* lpszFileName, UINT, CFileException* pError)
{
    if (pError)
        *pError = CFileException(CFileException::genericException, 0, lpszFileName);
    return FALSE;
}

void CMemFile::Attach(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes)
{
    Free();
    m_lpBuffer = lpBuffer;
    // A null buffer counts as size 0 whatever nBufferSize says.
    m_nBufferSize = lpBuffer ? nBufferSize : 0;
    // With nGrowBytes 0, the buffer is a fixed, read-only file whose contents are the whole
    // buffer. Otherwise the buffer is writable space and the file starts empty.
    m_nFileSize = nGrowBytes == 0 ? m_nBufferSize : 0;
    m_nPosition = 0;
    m_nGrowBytes = nGrowBytes;
    // The caller keeps ownership: Free will not release the buffer, and Grow copies out of it
    // instead of reallocating it.
    m_bOwnsBuffer = false;
    m_bReadOnly = nGrowBytes == 0;
}

BYTE* CMemFile::Detach()
{
    BYTE* lpBuffer = m_lpBuffer;
    m_lpBuffer = nullptr;
    m_nBufferSize = m_nFileSize = m_nPosition = 0;
    // After Detach the object holds nothing and behaves like a new empty file; the caller now owns
    // the returned buffer.
    m_bOwnsBuffer = true;
    m_bReadOnly = false;
    return lpBuffer;
}

UINT CMemFile::Read(void* lpBuf, UINT nCount)
{
    // Reading at or past the end, which is possible after a Seek beyond it, returns 0.
    if (nCount == 0 || m_nPosition >= m_nFileSize)
        return 0;
    const size_t n = std::min<size_t>(nCount, m_nFileSize - m_nPosition);
    std::memcpy(lpBuf, m_lpBuffer + m_nPosition, n);
    m_nPosition += n;
    return static_cast<UINT>(n);
}

void CMemFile::Write(const void* lpBuf, UINT nCount)
{
    if (m_bReadOnly)
        ThrowError(CFileException::accessDenied);
    if (nCount == 0)
        return;
    // Keeps the end position from wrapping around size_t.
    if (nCount > std::numeric_limits<size_t>::max() - m_nPosition)
        ThrowError(CFileException::diskFull);
    const size_t end = m_nPosition + nCount;
    Grow(end);
    // After a Seek past the end, the gap between the old end and the position is zero-filled. For
    // example, with size 10 and position 20, writing 5 bytes gives size 25 with bytes 10 to 19
    // zeroed.
    if (m_nPosition > m_nFileSize)
        std::memset(m_lpBuffer + m_nFileSize, 0, m_nPosition - m_nFileSize);
    std::memcpy(m_lpBuffer + m_nPosition, lpBuf, nCount);
    m_nPosition = end;
    m_nFileSize = std::max(m_nFileSize, end);
}

ULONGLONG CMemFile::Seek(LONGLONG lOff, UINT nFrom)
{
    LONGLONG base;
    switch (nFrom) {
    case begin: base = 0; break;
    case current: base = static_cast<LONGLONG>(m_nPosition); break;
    case end: base = static_cast<LONGLONG>(m_nFileSize); break;
    default: ThrowError(CFileException::badSeek);
    }
    // Memory sizes are far below the LONGLONG range, so only a negative offset can overflow.
    if (lOff < -base || (lOff > 0 && static_cast<ULONGLONG>(base) + static_cast<ULONGLONG>(lOff) >
                                         static_cast<ULONGLONG>(std::numeric_limits<size_t>::max())))
        ThrowError(CFileException::badSeek);
    // The checks above keep the result between 0 and the size_t maximum; the position may lie
    // beyond the file's end.
    m_nPosition = static_cast<size_t>(static_cast<ULONGLONG>(base) + static_cast<ULONGLONG>(lOff));
    return m_nPosition;
}

void CMemFile::SetLength(ULONGLONG dwNewLen)
{
    if (m_bReadOnly)
        ThrowError(CFileException::accessDenied);
    if (dwNewLen > static_cast<ULONGLONG>(std::numeric_limits<size_t>::max()))
        ThrowError(CFileException::diskFull);
    const size_t length = static_cast<size_t>(dwNewLen);
    Grow(length);
    // Growing zero-fills the new tail; shrinking pulls a position beyond the new end back to it.
    if (length > m_nFileSize)
        std::memset(m_lpBuffer + m_nFileSize, 0, length - m_nFileSize);
    m_nFileSize = length;
    m_nPosition = std::min(m_nPosition, length);
}

void CMemFile::Close()
{
    Free();
}

void CMemFile::Grow(size_t nNewSize)
{
    if (nNewSize <= m_nBufferSize)
        return;
    // A fixed buffer, attached with nGrowBytes 0, cannot grow.
    if (m_nGrowBytes == 0)
        ThrowError(CFileException::diskFull);
    // Whole grow steps, at least half the buffer again: a file written in many small pieces is
    // then copied a logarithmic number of times, not once per step.
    nNewSize = std::max(nNewSize, m_nBufferSize + m_nBufferSize / 2);
    // Rounds up to whole grow steps. With buffer 100, grow 64 and 120 needed, the target becomes
    // max(120, 150) = 150, so steps = (50 + 63) / 64 = 1 and the new buffer holds 164 bytes.
    const size_t steps = (nNewSize - m_nBufferSize + m_nGrowBytes - 1) / m_nGrowBytes;
    // Rejects a step count whose total size would overflow size_t.
    if (steps > (std::numeric_limits<size_t>::max() - m_nBufferSize) / m_nGrowBytes)
        ThrowError(CFileException::diskFull);
    const size_t newBufferSize = m_nBufferSize + steps * m_nGrowBytes;
    BYTE* newBuffer;
    if (m_bOwnsBuffer) {
        // realloc on a null pointer acts as malloc, which covers the first growth of an empty
        // file.
        newBuffer = static_cast<BYTE*>(std::realloc(m_lpBuffer, newBufferSize));
    } else {
        // The caller's buffer stays where it is, untouched; the file moves to its own memory.
        newBuffer = static_cast<BYTE*>(std::malloc(newBufferSize));
        if (newBuffer && m_nFileSize)
            std::memcpy(newBuffer, m_lpBuffer, m_nFileSize);
    }
    // Running out of memory is reported as diskFull, and the old buffer is left as it was.
    if (!newBuffer)
        ThrowError(CFileException::diskFull);
    m_lpBuffer = newBuffer;
    m_nBufferSize = newBufferSize;
    m_bOwnsBuffer = true;
}

void CMemFile::Free()
{
    if (m_bOwnsBuffer)
        std::free(m_lpBuffer);
    m_lpBuffer = nullptr;
    m_nBufferSize = m_nFileSize = m_nPosition = 0;
    // Resets to an owning, empty state, so the next growth allocates fresh memory.
    m_bOwnsBuffer = true;
    m_bReadOnly = false;
}
