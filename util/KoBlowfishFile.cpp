// The Blowfish file operations: plain-form output, plain and tagged input.
#include <cstring>
#include <vector>

#include "util/KoBlowfish.h"
#include "util/KoCryptoFile.h"

namespace {

// A multiple of 8, so chunk boundaries are block boundaries and only the last chunk needs padding.
constexpr UINT kChunk = 32768;

// Reads exactly nCount bytes; false at an early end of the file.
bool ReadExactly(CFile& file, void* pBuffer, UINT nCount)
{
    return file.Read(pBuffer, nCount) == nCount;
}

// Removes the padding at the end of a deciphered plain-form file; returns a status.
int StripFilePadding(CFile& file)
{
    // Works on the already deciphered output; an empty file held no block and so has no padding.
    const ULONGLONG nLength = file.GetLength();
    if (nLength == 0)
        return CryptoStatus::ok;
    if (nLength < CKoBlowfish::kBlockSize)
        return CryptoStatus::incompatibleBlowfishFile;
    std::uint8_t last[CKoBlowfish::kBlockSize];
    file.Seek(static_cast<LONGLONG>(nLength - CKoBlowfish::kBlockSize), CFile::begin);
    if (!ReadExactly(file, last, sizeof(last)))
        return CryptoStatus::readWrite;
    const std::uint8_t n = last[CKoBlowfish::kBlockSize - 1];
    if (n > CKoBlowfish::kBlockSize)
        return CryptoStatus::incompatibleBlowfishFile;
    // With n of 0 or 1 there is nothing to compare; n of 0 leaves the length unchanged below.
    for (std::size_t i = 2; i <= n; ++i) {
        if (last[CKoBlowfish::kBlockSize - i] != n)
            return CryptoStatus::incompatibleBlowfishFile;
    }
    file.SetLength(nLength - n);
    return CryptoStatus::ok;
}

}  // namespace

int CKoBlowfish::EncryptFile(const char* pszSource, const char* pszTarget, const char* pszKey)
{
    if (!SetTextKey(pszKey))
        return CryptoStatus::noKey;
    CFile source;
    CKoCryptoOutputFile target;
    const int nStatus = OpenCryptoFiles(source, pszSource, target, pszTarget);
    if (nStatus != CryptoStatus::ok)
        return nStatus;
    try {
        const ULONGLONG nLength = source.GetLength();
        // kBlockSize extra bytes hold the padding EncryptBuffer adds in place to a full last
        // chunk.
        std::vector<std::uint8_t> buffer(kChunk + kBlockSize);
        ULONGLONG nTotal = 0;
        for (;;) {
            const UINT nRead = source.Read(buffer.data(), kChunk);
            if (nRead == 0)
                break;
            nTotal += nRead;
            // Padding goes on the last chunk: the one that reaches the length or ends early.
            const bool bLast = nTotal >= nLength || nRead < kChunk;
            const std::size_t nPadded = EncryptBuffer(buffer.data(), buffer.data(), nRead, bLast);
            target.File().Write(buffer.data(), static_cast<UINT>(nPadded));
            // Stopping after the padded chunk means padding is written once.
            if (bLast)
                break;
        }
        source.Close();
    } catch (...) {
        return CryptoStatusOfException();
    }
    return target.Commit();
}

int CKoBlowfish::DecryptFile(const char* pszSource, const char* pszTarget, const char* pszKey)
{
    if (!SetTextKey(pszKey))
        return CryptoStatus::noKey;
    CFile source;
    CKoCryptoOutputFile target;
    int nStatus = OpenCryptoFiles(source, pszSource, target, pszTarget, true);
    if (nStatus != CryptoStatus::ok)
        return nStatus;
    try {
        const ULONGLONG nLength = source.GetLength();
        // The tagged form: the tag, then the plaintext length, which the data must fit.
        bool bTagged = false;
        ULONGLONG nPlain = 0;
        // A file under 14 bytes is taken as the plain form without looking for the tag.
        if (nLength >= kHeaderSize) {
            std::uint8_t header[kHeaderSize];
            if (!ReadExactly(source, header, sizeof(header)))
                return CryptoStatus::readWrite;
            bTagged = std::memcmp(header, kHeaderTag, kHeaderTagSize) == 0;
            if (bTagged) {
                nPlain = static_cast<ULONGLONG>(header[10]) | (static_cast<ULONGLONG>(header[11]) << 8) |
                         (static_cast<ULONGLONG>(header[12]) << 16) | (static_cast<ULONGLONG>(header[13]) << 24);
                const ULONGLONG nData = nLength - kHeaderSize;
                // The data must be the plaintext plus at most one block of padding: a stated
                // length of 13 allows 13 to 21 data bytes.
                if (nData < nPlain || nData > nPlain + kBlockSize)
                    return CryptoStatus::invalidBlowfishHeader;
            } else {
                // Not tagged: the 14 bytes just read are ciphertext, so reading starts again at 0.
                source.SeekToBegin();
            }
        }
        std::vector<std::uint8_t> buffer(kChunk);
        ULONGLONG nTotal = 0;
        for (;;) {
            const UINT nRead = source.Read(buffer.data(), kChunk);
            if (nRead == 0)
                break;
            nTotal += nRead;
            // Chunks stay block-aligned; a short final read is deciphered the way DecryptBuffer
            // treats a partial block.
            DecryptBuffer(buffer.data(), buffer.data(), nRead);
            target.File().Write(buffer.data(), nRead);
        }
        source.Close();
        if (bTagged) {
            // Checks the bytes actually read against the header, not only the file length.
            if (nTotal < nPlain || nTotal > nPlain + kBlockSize)
                return CryptoStatus::invalidBlowfishHeader;
            // The tagged form drops padding by truncating to the stated length rather than reading
            // the pad bytes.
            target.File().SetLength(nPlain);
        } else {
            nStatus = StripFilePadding(target.File());
            if (nStatus != CryptoStatus::ok)
                return nStatus;
        }
    } catch (...) {
        return CryptoStatusOfException();
    }
    return target.Commit();
}
