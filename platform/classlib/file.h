// CFile and CMemFile: the class library's binary files.
//
// CFile works over the C runtime's streams. Failures throw CFileException with the cause and
// the file name; Open instead returns FALSE and fills an optional CFileException. Share modes
// are honoured on Windows; the host has none and ignores them. Files are always binary.
//
// CMemFile keeps the file in memory: it grows by a fixed step, or works over a caller's buffer
// (Attach), read-only when the grow step is 0.
#pragma once

#include <cstdio>

#include "platform/classlib/exceptions.h"
#include "platform/classlib/text.h"
#include "platform/classlib/types.h"

class CFile {
public:
    enum OpenFlags : UINT {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        shareCompat = 0x0000,
        shareExclusive = 0x0010,
        shareDenyWrite = 0x0020,
        shareDenyRead = 0x0030,
        shareDenyNone = 0x0040,
        modeNoInherit = 0x0080,
        modeCreate = 0x1000,
        modeNoTruncate = 0x2000,
        typeText = 0x4000,
        typeBinary = 0x8000,
    };
    enum SeekPosition : UINT { begin = 0, current = 1, end = 2 };

    CFile() = default;
    CFile(const char* lpszFileName, UINT nOpenFlags);  // throws CFileException
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;
    virtual ~CFile();  // closes; errors are dropped (call Close to see them)

    virtual BOOL Open(const char* lpszFileName, UINT nOpenFlags, CFileException* pError = nullptr);
    // Reads up to nCount bytes; fewer at the end of the file.
    virtual UINT Read(void* lpBuf, UINT nCount);
    virtual void Write(const void* lpBuf, UINT nCount);
    // Returns the new position; a position before the start throws badSeek.
    virtual ULONGLONG Seek(LONGLONG lOff, UINT nFrom);
    void SeekToBegin() { Seek(0, begin); }
    ULONGLONG SeekToEnd() { return Seek(0, end); }
    virtual ULONGLONG GetLength() const;
    virtual void SetLength(ULONGLONG dwNewLen);
    virtual ULONGLONG GetPosition() const;
    virtual void Flush();
    virtual void Close();
    // Closes without reporting errors.
    virtual void Abort();

    // The path as given to Open, and its last component.
    CString GetFilePath() const { return m_strFileName; }
    CString GetFileName() const;

protected:
    [[noreturn]] void ThrowError(int cause) const;
    CString m_strFileName;

private:
    enum class LastOp { none, read, write };
    std::FILE* Stream() const;  // throws invalidFile when closed
    void PrepareFor(LastOp op);

    std::FILE* m_pStream = nullptr;
    LastOp m_lastOp = LastOp::none;
};

class CMemFile : public CFile {
public:
    explicit CMemFile(UINT nGrowBytes = 1024);
    CMemFile(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes = 0);
    ~CMemFile() override;

    // A memory file has no name to open: Open always fails.
    BOOL Open(const char* lpszFileName, UINT nOpenFlags, CFileException* pError = nullptr) override;

    // Works over the caller's buffer, which stays the caller's. With nGrowBytes 0 the file is
    // the whole buffer and read-only; otherwise it starts empty, fills the buffer and, when it
    // outgrows it, moves to memory of its own in steps of nGrowBytes.
    void Attach(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes = 0);
    // Hands the memory to the caller and leaves the file empty. Memory the file allocated
    // itself (anything but an attached buffer) is freed with free().
    BYTE* Detach();

    UINT Read(void* lpBuf, UINT nCount) override;
    // Writing past the end zero-fills any gap; growing beyond what the step allows throws diskFull.
    void Write(const void* lpBuf, UINT nCount) override;
    ULONGLONG Seek(LONGLONG lOff, UINT nFrom) override;
    ULONGLONG GetLength() const override { return m_nFileSize; }
    void SetLength(ULONGLONG dwNewLen) override;
    ULONGLONG GetPosition() const override { return m_nPosition; }
    void Flush() override {}
    // Frees the memory the file owns and leaves it empty.
    void Close() override;
    void Abort() override { Close(); }

private:
    void Grow(size_t nNewSize);
    void Free();

    BYTE* m_lpBuffer = nullptr;
    size_t m_nBufferSize = 0;
    size_t m_nFileSize = 0;
    size_t m_nPosition = 0;
    UINT m_nGrowBytes = 1024;
    bool m_bOwnsBuffer = true;
    bool m_bReadOnly = false;
};
