// The status codes of the cipher and codec file operations, and the files they read and write.
#pragma once

#include <cstddef>

#include "platform/classlib/file.h"
#include "platform/classlib/text.h"

namespace CryptoStatus {
enum : int {
    ok = 0,
    fileNotFound = 1000,
    readWrite = 1001,  // also any other file failure
    accessDenied = 1004,
    outOfMemory = 1012,
    sharingViolation = 1014,
    badPath = 1019,  // also a path too long for the platform's limit
    noKey = 9999,
    invalidBase64String = 34000,
    errorDecodingBase64 = 34001,
    invalidBlowfishHeader = 34002,
    incompatibleBlowfishFile = 34003,
};
}

// Paths of this many characters and more are refused with badPath.
inline constexpr std::size_t kCryptoPathLimit = 260;

// The status for a file exception's cause.
int MapFileExceptionCause(int nCause);

// Opens a file for binary reading, other writers denied; badPath for an overlong path.
int OpenCryptoSource(CFile& file, const char* pszPath);

// The status for the exception being handled (call it only inside a catch block): outOfMemory
// for a failed allocation, readWrite for anything else.
int CryptoStatusOfException();

// The output of a file operation. It is written to a temporary file beside the target that
// Commit moves over the target, so a failed operation leaves the target as it was, and a target
// that is also the source is read whole before it is replaced.
class CKoCryptoOutputFile {
public:
    CKoCryptoOutputFile() = default;
    CKoCryptoOutputFile(const CKoCryptoOutputFile&) = delete;
    CKoCryptoOutputFile& operator=(const CKoCryptoOutputFile&) = delete;
    ~CKoCryptoOutputFile();  // removes the temporary file unless committed

    // Creates the temporary file (readable too when bReadBack); returns a status.
    int Open(const char* pszTarget, bool bReadBack = false);
    CFile& File() { return m_file; }
    // Closes the temporary file and moves it over the target; returns a status.
    int Commit();

private:
    CFile m_file;
    CString m_strTarget;
    CString m_strTemp;
};

// Opens the source with OpenCryptoSource, then the output for the target; the first failing status.
int OpenCryptoFiles(CFile& source, const char* pszSource, CKoCryptoOutputFile& target, const char* pszTarget,
                    bool bReadBack = false);
