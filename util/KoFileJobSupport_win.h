// What the copy, delete and install engines share on the Win32 file functions: an owned file
// handle, a temporary file written beside its target and renamed onto it when complete, the test
// whether two paths name one file and the resolution of a job's paths.
#pragma once

#include <windows.h>

#include <cstdint>

#include "platform/classlib/text.h"
#include "util/FileInfo.h"

// A record of an existing file (not a folder, not a path that was not found).
inline bool IsFileRecord(const CFileInfo& info)
{
    return info.m_dwAttributes != kNoFileAttributes && !info.IsDirectory();
}

// True when both paths lead to the same file (by volume and file index; by full path when either
// cannot be opened for that).
bool IsSameFile(const char* pszA, const char* pszB);

// A job's path checked as given, made absolute in place once (ResolveFullPath) and checked again
// as the job will use it: the reason of a refusal (the path then as given), or null. A path that
// passes but is too long to be made absolute names nothing the system's file functions reach (no
// rule of the checks is about length): it stays as given, and the records and searches, which
// resolve what they are given, find nothing there.
const char* CheckAndResolvePath(CString& strPath, const char* (*pfnCheck)(const CString&));

class CKoFileHandle {
public:
    explicit CKoFileHandle(HANDLE hFile) : m_hFile(hFile) {}
    CKoFileHandle(const CKoFileHandle&) = delete;
    CKoFileHandle& operator=(const CKoFileHandle&) = delete;
    ~CKoFileHandle() { Close(); }

    bool IsValid() const { return m_hFile != INVALID_HANDLE_VALUE; }
    HANDLE Get() const { return m_hFile; }
    bool Close();
    // Closes the handle held and takes the new one.
    void Reset(HANDLE hFile)
    {
        Close();
        m_hFile = hFile;
    }

private:
    HANDLE m_hFile;
};

// A new file beside the target under a name of its own (CreateFileBeside), open for exclusive
// writing. Unless MoveOnto succeeded, the file is removed again when the object goes.
class CKoTemporaryFile {
public:
    explicit CKoTemporaryFile(const CString& strTarget);
    CKoTemporaryFile(const CKoTemporaryFile&) = delete;
    CKoTemporaryFile& operator=(const CKoTemporaryFile&) = delete;
    ~CKoTemporaryFile();

    bool IsOpen() const { return m_file.IsValid(); }
    bool Write(const void* pData, DWORD dwCount);
    std::uint64_t GetSize() const;
    void SetTimes(const FILETIME& created, const FILETIME& accessed, const FILETIME& written);
    // Closes the file, first flushing it to the disk when asked.
    bool Finish(bool bFlush);
    // Renames the finished file onto the target, replacing a file there (ReplaceFileByRename).
    bool MoveOnto(const CString& strTarget);

private:
    CString m_strPath;
    CKoFileHandle m_file;
    bool m_bMoved = false;
};
