#include "util/KoFlashFileInfo.h"

#include "platform/zip/ZipKit.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

IMPLEMENT_DYNAMIC(CKoFlashFileInfo, CObject)

namespace {

// Bytes the compressed file gives after its 8-byte header: at least 16 (as many as any real
// movie's rectangle takes), at most the longest rectangle.
constexpr UINT kMinInflated = 16;
constexpr UINT kMaxInflated = CKoFlashFileInfo::kHeaderSize - 8;
// Compressed bytes handed to the inflater: far more than any deflate block header and 17 bytes
// of output take, so a file that needs more is not a movie.
constexpr size_t kMaxCompressedInput = 64 * 1024;
// The zip kit's image of one deflated member: a central-directory-like header of 44 bytes.
constexpr size_t kImageHeaderSize = 44;

struct FileCloser {
    void operator()(std::FILE* pFile) const { std::fclose(pFile); }
};

DWORD ReadLittleEndian32(const BYTE* p)
{
    return DWORD{p[0]} | DWORD{p[1]} << 8 | DWORD{p[2]} << 16 | DWORD{p[3]} << 24;
}

// The zip kit's memory access for the inflation: the image from memory, and the output kept
// only up to the wanted count; once that many bytes are in, further output is refused, which
// ends the inflation there.
struct InflateTarget {
    const std::vector<BYTE>* pImage;
    BYTE* pOutput;
    UINT nWanted;
    UINT nHave;

    static void Access(uint32_t operation, uint8_t* data, uint32_t* count, uint32_t positionLow,
                       uint32_t positionHigh, uint32_t outputOffset, void* userData,
                       uint32_t* status)
    {
        InflateTarget* self = static_cast<InflateTarget*>(userData);
        if (operation == MA_READ) {
            const uint64_t position = (uint64_t{positionHigh} << 32) | positionLow;
            const uint64_t size = self->pImage->size();
            const uint64_t left = position < size ? size - position : 0;
            if (*count < left) {
                *status = MA_MORE;
            } else {
                *count = static_cast<uint32_t>(left);
                *status = MA_END;
            }
            if (*count > 0)
                std::memcpy(data, self->pImage->data() + position, *count);
        } else if (operation == MA_WRITE) {
            if (outputOffset != self->nHave) {
                *status = MA_FAILED;
                return;
            }
            const UINT nTake = std::min<uint32_t>(*count, self->nWanted - self->nHave);
            std::memcpy(self->pOutput + self->nHave, data, nTake);
            self->nHave += nTake;
            *status = self->nHave < self->nWanted ? MA_MORE : MA_FAILED;
        }
    }
};

} // namespace

CKoFlashFileInfo::CKoFlashFileInfo()
    : m_nHeaderLength(0), m_nBitsLeft(0), m_byCurrent(0), m_nNextByte(0)
{
    std::memset(m_header, 0, sizeof m_header);
}

CKoFlashFileInfo::~CKoFlashFileInfo() = default;

BOOL CKoFlashFileInfo::Open(LPCTSTR lpszPath)
{
    if (!lpszPath || !*lpszPath || !FileExists(lpszPath))
        return FALSE;
    m_strPath = lpszPath;
    return ReadHeader() && IsValidSignature();
}

BOOL CKoFlashFileInfo::ReadHeader()
{
    std::memset(m_header, 0, sizeof m_header);
    m_nHeaderLength = 0;
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(m_strPath, "rb"));
    if (!file)
        return FALSE;
    BYTE start[8];
    const size_t nStart = std::fread(start, 1, sizeof start, file.get());
    if (nStart == sizeof start && std::memcmp(start, "CWS", 3) == 0)
        return ReadCompressed(file.get(), ReadLittleEndian32(start + 4));

    // Uncompressed: the header and as much of the rectangle as the file holds, at least 21
    // bytes in all.
    if (std::fseek(file.get(), 0, SEEK_SET) != 0)
        return FALSE;
    const size_t nRead = std::fread(m_header, 1, sizeof m_header, file.get());
    if (nRead < 21) {
        std::memset(m_header, 0, sizeof m_header);
        return FALSE;
    }
    m_nHeaderLength = static_cast<UINT>(nRead);
    return TRUE;
}

BOOL CKoFlashFileInfo::ReadCompressed(std::FILE* pFile, DWORD dwDeclaredLength)
{
    // The declared length counts the 8 header bytes; anything shorter than the header and the
    // smallest rectangle is not a movie.
    if (dwDeclaredLength < 8 || dwDeclaredLength - 8 < kMinInflated)
        return FALSE;
    const UINT nWanted = std::min<DWORD>(dwDeclaredLength - 8, kMaxInflated);

    std::vector<BYTE> image(kImageHeaderSize + kMaxCompressedInput);
    std::memset(image.data(), 0, kImageHeaderSize);
    std::memcpy(image.data(), "PK\1\2", 4);
    image[4] = 10;
    image[10] = 8; // deflate
    const size_t nCompressed =
        std::fread(image.data() + kImageHeaderSize, 1, kMaxCompressedInput, pFile);
    if (nCompressed == 0)
        return FALSE;
    image.resize(kImageHeaderSize + nCompressed);

    BYTE inflated[kMaxInflated] = {};
    InflateTarget target{&image, inflated, nWanted, 0};
    MEMACCESSBLOCK block = {MEMACCESS_BLOCK_SIZE, &InflateTarget::Access, &target};
    UNZIPCMDSTRUCT command;
    std::memset(&command, 0, sizeof command);
    command.unzipStructSize = UNZIPCMD_STRUCT_SIZE;
    command.function = UNZIP_MEMTOMEM;
    command.lpMemAccess = &block;
    const int32_t result = ZkUnzip(&command);
    // The refusal after the wanted bytes is ours; a stream that ends early must still have given
    // them all.
    const bool bStoppedByUs = result == ZK_BUFFER_TOO_SMALL && target.nHave == nWanted;
    if ((result != ZK_OK && !bStoppedByUs) || target.nHave < kMinInflated)
        return FALSE;

    std::fseek(pFile, 0, SEEK_SET);
    if (std::fread(m_header, 1, 8, pFile) != 8) {
        std::memset(m_header, 0, sizeof m_header);
        return FALSE;
    }
    std::memcpy(m_header + 8, inflated, target.nHave);
    m_nHeaderLength = 8 + target.nHave;
    return TRUE;
}

BOOL CKoFlashFileInfo::IsValidSignature() const
{
    if (m_nHeaderLength < 8)
        return FALSE;
    const bool bPlain = std::memcmp(m_header, "FWS", 3) == 0;
    const bool bCompressed = std::memcmp(m_header, "CWS", 3) == 0;
    const BYTE version = m_header[3];
    if (version >= 1 && version <= 5)
        return bPlain;
    return bPlain || bCompressed;
}

BOOL CKoFlashFileInfo::GetFrameSize(int& nWidth, int& nHeight)
{
    nWidth = nHeight = 0;
    if (GetFlashPlayerMajorVersion() == -1)
        return FALSE;
    return ReadFrameSize(nWidth, nHeight);
}

BOOL CKoFlashFileInfo::ReadFrameSize(int& nWidth, int& nHeight)
{
    nWidth = nHeight = 0;
    StartBits(8);
    DWORD dwBits;
    int xMin, xMax, yMin, yMax;
    if (!ReadBits(5, dwBits) || !ReadSignedBits(dwBits, xMin) || !ReadSignedBits(dwBits, xMax) ||
        !ReadSignedBits(dwBits, yMin) || !ReadSignedBits(dwBits, yMax))
        return FALSE;
    // Differences of two 31-bit values fit in 64 bits; the pixel sizes fit in an int.
    nWidth = static_cast<int>((int64_t{xMax} - xMin) / 20);
    nHeight = static_cast<int>((int64_t{yMax} - yMin) / 20);
    return TRUE;
}

void CKoFlashFileInfo::StartBits(UINT nByte)
{
    m_nBitsLeft = 0;
    m_byCurrent = 0;
    m_nNextByte = nByte;
}

BOOL CKoFlashFileInfo::ReadBits(UINT nBits, DWORD& dwValue)
{
    dwValue = 0;
    for (UINT i = 0; i < nBits; ++i) {
        if (m_nBitsLeft == 0) {
            if (m_nNextByte >= m_nHeaderLength)
                return FALSE;
            m_byCurrent = m_header[m_nNextByte++];
            m_nBitsLeft = 8;
        }
        --m_nBitsLeft;
        dwValue = dwValue << 1 | ((m_byCurrent >> m_nBitsLeft) & 1);
    }
    return TRUE;
}

BOOL CKoFlashFileInfo::ReadSignedBits(UINT nBits, int& nValue)
{
    DWORD dwValue;
    if (!ReadBits(nBits, dwValue))
        return FALSE;
    // Sign extension from bit nBits - 1; a 0-bit value is 0.
    if (nBits > 0 && ((dwValue >> (nBits - 1)) & 1) != 0)
        nValue = static_cast<int>(static_cast<int64_t>(dwValue) - (int64_t{1} << nBits));
    else
        nValue = static_cast<int>(dwValue);
    return TRUE;
}

BOOL FileExists(LPCTSTR lpszPath)
{
    if (!lpszPath || !*lpszPath)
        return FALSE;
    std::error_code error;
    const auto status = std::filesystem::status(lpszPath, error);
    return !error && std::filesystem::exists(status) && !std::filesystem::is_directory(status);
}
