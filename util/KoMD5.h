// CKoMD5: MD5 digests (RFC 1321) of texts and files, given as 32 lowercase hexadecimal digits.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/classlib/text.h"

class CFile;

class CKoMD5 {
public:
    CKoMD5() { Init(); }

    // Starts a new digest.
    void Init();
    // Feeds bytes; a missing buffer is ignored.
    void Update(std::size_t nCount, const void* pBytes);
    // Finishes the digest, formats it and starts the next one.
    CString FinalToHex();
    // The digest of the text's bytes up to its terminator, continuing what was fed since Init.
    CString DigestString(const char* pszText);
    // The digest of the file from its current position to its end, read in 4096-byte chunks.
    // Read errors throw the file's CFileException.
    CString DigestFile(CFile& file);

private:
    void Transform(const std::uint8_t* pBlock);

    std::uint32_t m_state[4] = {};
    std::uint64_t m_nBits = 0;
    std::uint8_t m_block[64] = {};
};
