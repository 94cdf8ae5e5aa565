#pragma once
// Read access to zip archives through the zip kit: the directory of an archive with lookup by
// member name, extraction of one member into a caller's buffer, inflation of an image held in
// memory, and the prepared listing command of the Zip script library. Each operation is one or
// more calls of the kit's unzip entry; no archive stays open between calls. Results are the kit's
// codes (ZipKitResult): 0 success.

#include "platform/classlib/collections.h"
#include "platform/classlib/object.h"
#include "platform/classlib/types.h"
#include "platform/zip/ZipKit.h"
#include "util/ListObjects.h"

// One listed entry: the kit's record, zero-filled until the kit fills it.
class CKoZipEntryInfo : public CObject {
public:
    CKoZipEntryInfo();
    ~CKoZipEntryInfo() override;

    DWORD GetUncompressedSize() const { return m_info.uncompressedSize; }
    // Folder parts separated by "\".
    LPCTSTR GetFileName() const { return m_info.szFileName; }

    ZIPENTRYINFO m_info;
};

// The directory of an archive, or of its members that match a pattern, in archive order.
class CKoZipDir {
public:
    CKoZipDir();
    CKoZipDir(const CKoZipDir&) = delete;
    CKoZipDir& operator=(const CKoZipDir&) = delete;
    virtual ~CKoZipDir();

    // Lists the members matching the pattern (a name or wildcard; surrounding double quotes are
    // optional). A member that matches nothing is not an error: the list is then empty. Each call
    // starts from an empty list.
    int ReadDirectory(LPCTSTR lpszZipFile, LPCTSTR lpszPattern, BOOL bRecurse);
    // The first listed entry whose name equals lpszName without regard to case; "/" and "\" are
    // the same separator. NULL when there is none.
    CKoZipEntryInfo* FindEntry(LPCTSTR lpszName) const;

    const CPtrList& GetEntries() const { return m_entries; }

private:
    CPtrList m_entries; // owned CKoZipEntryInfo pointers
};

// Extracts one member into a buffer the caller provides.
class CKoUnzipToMemory {
public:
    CKoUnzipToMemory();
    virtual ~CKoUnzipToMemory();

    // pPassword: a NUL-terminated block, or NULL for none. A member larger than the buffer is
    // refused (ZK_BUFFER_TOO_SMALL) and nothing is written past dwBufferSize. A member of size 0
    // extracts into a NULL buffer of size 0. One attempt is made.
    int ExtractMember(LPCTSTR lpszZipFile, LPCTSTR lpszMember, void* pBuffer, DWORD dwBufferSize,
                      const char* pPassword);

    int m_bQuiet;
};

// Inflates a zip image of one member held in memory (the kit's function 10) into an output
// buffer. Output that would pass the end of the buffer is refused and the result is
// ZK_BUFFER_TOO_SMALL; nothing is written past it.
class CKoUnzipMemToMem {
public:
    CKoUnzipMemToMem();
    virtual ~CKoUnzipMemToMem();

    int UnzipToBuffer(const BYTE* pImage, DWORD dwImageSize, BYTE* pOutput, DWORD dwOutputSize);

    // The kit's memory-access callback; userData is the object.
    static void MemAccess(uint32_t operation, uint8_t* data, uint32_t* count, uint32_t positionLow,
                          uint32_t positionHigh, uint32_t outputOffset, void* userData,
                          uint32_t* status);

private:
    const BYTE* m_pImage;
    DWORD m_dwImageSize;
    BYTE* m_pOutput;
    DWORD m_dwOutputSize;
};

// The prepared listing command of Zip.GetContents: size set, quiet, no password, no recursion.
// The caller sets the function (1 count, 2 next record) and calls the kit itself.
class CKoUnzipFiles {
public:
    CKoUnzipFiles();
    CKoUnzipFiles(const CKoUnzipFiles&) = delete;
    CKoUnzipFiles& operator=(const CKoUnzipFiles&) = delete;
    virtual ~CKoUnzipFiles();

    // Copies the path into the command's archive buffer. A path longer than 259 characters is
    // refused: FALSE, and the command names no archive, so the kit answers ZK_BAD_COMMAND.
    BOOL SetZipFileName(LPCTSTR lpszZipFile);

    UNZIPCMDSTRUCT m_cmd;

private:
    char m_szZipFile[260];
};
