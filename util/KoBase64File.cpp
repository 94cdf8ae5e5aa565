// The Base64 file operations: file to file, file to text, text to file.
#include <cstring>
#include <vector>

#include "util/KoBase64.h"
#include "util/KoCryptoFile.h"

namespace {

// Encoding reads a multiple of 3 bytes at a time, so only the last chunk ends in padding;
// decoding reads at most this many characters, which give at most kDecodeOutput bytes.
constexpr UINT kEncodeChunk = 32769;
constexpr UINT kDecodeChunk = 32768;
// 8192 groups of 4 characters give 24576 bytes, enough for all whole groups one chunk can hold.
constexpr std::size_t kDecodeOutput = kDecodeChunk / 4 * 3;

}  // namespace

int CKoBase64::EncodeFileToFile(const char* pszSource, const char* pszTarget, std::uint32_t nLineLength)
{
    CFile source;
    CKoCryptoOutputFile target;
    const int nStatus = OpenCryptoFiles(source, pszSource, target, pszTarget);
    if (nStatus != CryptoStatus::ok)
        return nStatus;
    try {
        // One codec for the whole file, so its column, and with it the line layout, runs on across
        // chunks as if the file were encoded in one call.
        CKoBase64 codec(nLineLength);
        std::vector<std::uint8_t> chunk(kEncodeChunk);
        std::string strText;
        // Enough for the largest chunk, so the cleared string is reused without growing: 32769
        // bytes give 43692 characters, plus 1150 for CRLFs at line length 76.
        strText.reserve(codec.GetEncodedSize(kEncodeChunk));
        for (;;) {
            const UINT nRead = source.Read(chunk.data(), kEncodeChunk);
            if (nRead == 0)
                break;
            strText.clear();
            codec.EncodeBuffer(chunk.data(), nRead, strText);
            target.File().Write(strText.data(), static_cast<UINT>(strText.size()));
        }
        // Closed inside the try so a failure to close also becomes a status; any early return or
        // exception skips Commit.
        source.Close();
    } catch (...) {
        return CryptoStatusOfException();
    }
    return target.Commit();
}

int CKoBase64::EncodeFileToString(const char* pszSource, std::uint32_t nLineLength, std::string& strOut)
{
    strOut.clear();
    CFile source;
    const int nStatus = OpenCryptoSource(source, pszSource);
    if (nStatus != CryptoStatus::ok)
        return nStatus;
    try {
        CKoBase64 codec(nLineLength);
        strOut.reserve(codec.GetEncodedSize(static_cast<std::size_t>(source.GetLength())));
        std::vector<std::uint8_t> chunk(kEncodeChunk);
        for (;;) {
            const UINT nRead = source.Read(chunk.data(), kEncodeChunk);
            if (nRead == 0)
                break;
            codec.EncodeBuffer(chunk.data(), nRead, strOut);
        }
    } catch (...) {
        // The capacity reserved for the whole file is released as well.
        strOut.clear();
        strOut.shrink_to_fit();
        return CryptoStatusOfException();
    }
    return CryptoStatus::ok;
}

int CKoBase64::DecodeFileToFile(const char* pszSource, const char* pszTarget)
{
    CFile source;
    CKoCryptoOutputFile target;
    const int nStatus = OpenCryptoFiles(source, pszSource, target, pszTarget);
    if (nStatus != CryptoStatus::ok)
        return nStatus;
    try {
        std::vector<char> text(kDecodeChunk);
        std::vector<std::uint8_t> bytes(kDecodeOutput);
        std::size_t nCarried = 0;  // digits of a group the previous chunk cut, at the start of text
        bool bAnyText = false;
        bool bAnyBytes = false;
        for (;;) {
            // Carried digits stay at the front and the read fills only the rest, so at most
            // kDecodeChunk characters are decoded at once.
            const UINT nRead = source.Read(text.data() + nCarried, static_cast<UINT>(kDecodeChunk - nCarried));
            if (nRead == 0)
                break;
            bAnyText = true;
            const std::size_t nTotal = nCarried + nRead;
            // Decode up to the end of the last whole group; carry the digits after it.
            std::size_t nDigits = 0;
            std::size_t nSplit = 0;
            // nSplit ends one past the fourth digit of the last whole group. Example: a chunk
            // ending "QUJD\r\nRE" splits after "D" and carries "RE".
            for (std::size_t i = 0; i < nTotal; ++i) {
                if (!IsSkipped(text[i]) && ++nDigits % 4 == 0)
                    nSplit = i + 1;
            }
            if (nSplit > 0) {
                const std::size_t nBytes = DecodeBuffer(text.data(), nSplit, bytes.data(), bytes.size());
                // nSplit > 0 means at least one whole group, and a valid group always yields 1 to
                // 3 bytes, so 0 can only mean bad text.
                if (nBytes == 0)
                    return CryptoStatus::errorDecodingBase64;
                target.File().Write(bytes.data(), static_cast<UINT>(nBytes));
                bAnyBytes = true;
            }
            nCarried = 0;
            // At most 3 digits are carried and blanks are dropped, so the next read still has room
            // for nearly a full chunk.
            for (std::size_t i = nSplit; i < nTotal; ++i) {
                if (!IsSkipped(text[i]))
                    text[nCarried++] = text[i];
            }
        }
        source.Close();
        // Digits left after the last read form no group; text holding only blanks decodes to
        // nothing and fails too, while an empty file gives an empty target.
        if (nCarried != 0 || (bAnyText && !bAnyBytes))
            return CryptoStatus::errorDecodingBase64;
    } catch (...) {
        return CryptoStatusOfException();
    }
    return target.Commit();
}

int CKoBase64::DecodeStringToFile(const char* pszText, const char* pszTarget)
{
    // The bound counts blanks as well, so it is never below the 3 bytes per 4 digits the text can
    // give; under 4 characters is refused before the target is opened.
    const std::size_t nBound = GetDecodedSize(std::strlen(pszText));
    if (nBound == 0)
        return CryptoStatus::invalidBase64String;
    CKoCryptoOutputFile target;
    const int nStatus = target.Open(pszTarget);
    if (nStatus != CryptoStatus::ok)
        return nStatus;
    try {
        std::vector<std::uint8_t> bytes(nBound);
        const std::size_t nBytes = DecodeString(pszText, bytes.data(), bytes.size());
        if (nBytes == 0)
            return CryptoStatus::errorDecodingBase64;
        target.File().Write(bytes.data(), static_cast<UINT>(nBytes));
    } catch (...) {
        return CryptoStatusOfException();
    }
    return target.Commit();
}
