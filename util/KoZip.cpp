/*
 * Wraps the unzip kit's single entry point ZkUnzip, which takes its whole request in an
 * UNZIPCMDSTRUCT. Each request starts from a zeroed command made by NewCommand, sets the function
 * code and the fields it needs, calls ZkUnzip and hands back the kit's result code. CKoZipDir
 * lists the members that match a pattern into heap records it owns. CKoUnzipToMemory extracts one
 * member into a caller's buffer. CKoUnzipMemToMem unzips an image in memory through the static
 * MemAccess callback, which reaches the object through userData. CKoUnzipFiles keeps a command and
 * a file name for later requests.
 */
#include "util/KoZip.h"

#include "platform/classlib/text.h"

#include <cstring>

namespace {

// The pattern without surrounding double quotes, enclosed in one pair, so that a name with
// blanks reaches the kit as one name.
CString QuotedName(LPCTSTR lpszName)
{
    // A null pattern becomes an empty one. Quotes are stripped at both ends first, so a b and "a
    // b" both become "a b".
    CString name = lpszName ? lpszName : "";
    name.Trim('"');
    return "\"" + name + "\"";
}

UNZIPCMDSTRUCT NewCommand(int32_t function)
{
    UNZIPCMDSTRUCT command;
    // Zeroing leaves every pointer and option not set later null or off.
    std::memset(&command, 0, sizeof command);
    command.unzipStructSize = UNZIPCMD_STRUCT_SIZE;
    command.function = function;
    return command;
}

} // namespace

CKoZipEntryInfo::CKoZipEntryInfo()
{
    std::memset(&m_info, 0, sizeof m_info);
}

CKoZipEntryInfo::~CKoZipEntryInfo() = default;

CKoZipDir::CKoZipDir() : m_entries(10) {}

CKoZipDir::~CKoZipDir()
{
    // The list owns its records, and they are freed here.
    DeleteListObjects(m_entries);
}

int CKoZipDir::ReadDirectory(LPCTSTR lpszZipFile, LPCTSTR lpszPattern, BOOL bRecurse)
{
    // A new listing drops the previous one, so earlier FindEntry pointers become invalid.
    DeleteListObjects(m_entries);
    CString pattern = QuotedName(lpszPattern);
    UNZIPCMDSTRUCT command = NewCommand(UNZIP_COUNTNAMEDZIPMEMBERS);
    command.lpszZIPFile = lpszZipFile;
    command.lpszFilespec = pattern;
    command.recurseFlag = bRecurse ? 1 : 0;
    command.quietFlag = 1;
    // Counting comes first, then the same command is reused: filespec and flags stay, and each
    // GETNEXT call fills the next record.
    if (int result = ZkUnzip(&command); result != ZK_OK)
        return result;
    const int32_t count = command.returnCount;
    command.function = UNZIP_GETNEXTNAMEDZIPINFO;
    for (int32_t i = 0; i < count; ++i) {
        CKoZipEntryInfo* entry = new CKoZipEntryInfo;
        // The kit writes the record straight into the new entry.
        command.zInfo = &entry->m_info;
        // A refused record is left out; the listing goes on.
        if (ZkUnzip(&command) == ZK_OK)
            m_entries.AddTail(entry);
        else
            delete entry;
    }
    return ZK_OK;
}

CKoZipEntryInfo* CKoZipDir::FindEntry(LPCTSTR lpszName) const
{
    CString name = lpszName ? lpszName : "";
    // Forward slashes become backslashes, and the comparison ignores case. The first match is
    // returned, owned by the directory; null means no match.
    name.Replace('/', '\\');
    for (POSITION pos = m_entries.GetHeadPosition(); pos;) {
        CKoZipEntryInfo* entry = static_cast<CKoZipEntryInfo*>(m_entries.GetNext(pos));
        if (name.CompareNoCase(entry->m_info.szFileName) == 0)
            return entry;
    }
    return nullptr;
}

CKoUnzipToMemory::CKoUnzipToMemory() : m_bQuiet(0) {}

CKoUnzipToMemory::~CKoUnzipToMemory() = default;

int CKoUnzipToMemory::ExtractMember(LPCTSTR lpszZipFile, LPCTSTR lpszMember, void* pBuffer,
                                    DWORD dwBufferSize, const char* pPassword)
{
    CString member = QuotedName(lpszMember);
    UNZIPCMDSTRUCT command = NewCommand(UNZIP_FILETOMEM);
    command.lpszZIPFile = lpszZipFile;
    command.lpszFilespec = member;
    command.lpBuffer = pBuffer;
    command.bufferSize = dwBufferSize;
    command.wUnzipSubOptions |= UNZIP_SUB_TO_MEMORY;
    command.quietFlag = m_bQuiet ? 1 : 0;
    // Decryption is asked for only when a password is given.
    if (pPassword) {
        command.decryptFlag = 1;
        command.lpszDecryptCode = pPassword;
    }
    return ZkUnzip(&command);
}

CKoUnzipMemToMem::CKoUnzipMemToMem()
    : m_pImage(nullptr), m_dwImageSize(0), m_pOutput(nullptr), m_dwOutputSize(0)
{
}

CKoUnzipMemToMem::~CKoUnzipMemToMem() = default;

int CKoUnzipMemToMem::UnzipToBuffer(const BYTE* pImage, DWORD dwImageSize, BYTE* pOutput,
                                    DWORD dwOutputSize)
{
    m_pImage = pImage;
    // A null pointer forces its size to 0, so the callback reads or writes nothing.
    m_dwImageSize = pImage ? dwImageSize : 0;
    m_pOutput = pOutput;
    m_dwOutputSize = pOutput ? dwOutputSize : 0;
    // MemAccess is static; this object travels as userData, so its pointers are used only during
    // this call.
    MEMACCESSBLOCK block = {MEMACCESS_BLOCK_SIZE, &CKoUnzipMemToMem::MemAccess, this};
    UNZIPCMDSTRUCT command = NewCommand(UNZIP_MEMTOMEM);
    command.lpMemAccess = &block;
    return ZkUnzip(&command);
}

void CKoUnzipMemToMem::MemAccess(uint32_t operation, uint8_t* data, uint32_t* count,
                                 uint32_t positionLow, uint32_t positionHigh,
                                 uint32_t outputOffset, void* userData, uint32_t* status)
{
    CKoUnzipMemToMem* self = static_cast<CKoUnzipMemToMem*>(userData);
    if (operation == MA_READ) {
        // Example with size 100: position 60 and count 16 give MA_MORE with 16 bytes. Position 90
        // and count 16 reach the end, so count becomes 10 and the status is MA_END.
        const uint64_t position = (uint64_t{positionHigh} << 32) | positionLow;
        const uint64_t size = self->m_dwImageSize;
        if (position + *count < size) {
            *status = MA_MORE;
        } else {
            *count = position < size ? static_cast<uint32_t>(size - position) : 0;
            *status = MA_END;
        }
        if (*count > 0)
            std::memcpy(data, self->m_pImage + position, *count);
    } else if (operation == MA_WRITE) {
        // Output past the end of the buffer is refused, not written.
        if (outputOffset > self->m_dwOutputSize || *count > self->m_dwOutputSize - outputOffset) {
            *status = MA_FAILED;
            return;
        }
        if (*count > 0)
            std::memcpy(self->m_pOutput + outputOffset, data, *count);
        *status = MA_MORE;
    }
}

// The command starts zeroed with function 0 and quiet output.
CKoUnzipFiles::CKoUnzipFiles() : m_cmd(NewCommand(0))
{
    m_szZipFile[0] = '\0';
    m_cmd.quietFlag = 1;
}

CKoUnzipFiles::~CKoUnzipFiles() = default;

BOOL CKoUnzipFiles::SetZipFileName(LPCTSTR lpszZipFile)
{
    // The name is copied with its terminator into the object, so m_cmd's pointer stays valid while
    // the object lives. A null name or one that does not fit clears both and returns FALSE.
    const size_t length = lpszZipFile ? std::strlen(lpszZipFile) : 0;
    if (!lpszZipFile || length >= sizeof m_szZipFile) {
        m_szZipFile[0] = '\0';
        m_cmd.lpszZIPFile = nullptr;
        return FALSE;
    }
    std::memcpy(m_szZipFile, lpszZipFile, length + 1);
    m_cmd.lpszZIPFile = m_szZipFile;
    return TRUE;
}
