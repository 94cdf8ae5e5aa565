// The Crypto library: MD5 digests, Base64 coding and Blowfish ciphering of texts and files for
// project scripts, over CKoMD5, CKoBase64 and CKoBlowfish. Texts are taken up to their first zero
// byte.
#include "scriptlib/system/CryptoLibrary.h"

#include <lua.hpp>

#include <cmath>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "core/LibraryCall.h"
#include "util/KoBase64.h"
#include "util/KoBlowfish.h"
#include "util/KoCryptoFile.h"
#include "util/KoMD5.h"

namespace {

// Line length that both Base64 encoders use when their line-length argument is not a number.
// BlowfishEncryptString uses 0, one line, as its own default.
constexpr std::uint32_t kDefaultFileLineLength = 76;

// An optional line length: read only when the argument is a number or a numeric text,
// truncated; 0 means one line.
std::uint32_t GetLineLengthArg(lua_State* L, int n, std::uint32_t nDefault)
{
    // lua_isnumber also accepts a numeric text, so "12" counts as 12. nil, a boolean or a
    // non-numeric text keeps the default.
    if (!lua_isnumber(L, n))
        return nDefault;
    // The value is truncated toward zero, so 12.9 gives 12 and -3.5 gives -3.
    const double d = std::trunc(lua_tonumber(L, n));
    // Written as a negation so that NaN, zero and every negative value end here and mean one
    // unbroken line.
    if (!(d > 0))
        return 0;
    // Values at or above the largest 32-bit value are clamped before the cast so the conversion
    // cannot overflow; 1e12 gives 4294967295.
    return d >= 4294967295.0 ? 0xFFFFFFFFu : static_cast<std::uint32_t>(d);
}

// Pushes the digest text of the script text. The text is taken only up to its first zero byte,
// because it arrives as a C string.
int MD5DigestFromString(lua_State* L, CScriptArgs args)
{
    const char* pszText = args.Text(1);
    CKoMD5 md5;
    const CString strDigest = md5.DigestString(pszText);
    lua_pushstring(L, strDigest);
    return CryptoStatus::ok;
}

int MD5DigestFromFile(lua_State* L, CScriptArgs args)
{
    const char* pszPath = args.Text(1);
    CFile file;
    // When the source cannot be opened, its status is returned as is and nothing is pushed.
    const int nStatus = OpenCryptoSource(file, pszPath);
    if (nStatus != CryptoStatus::ok)
        return nStatus;
    CString strDigest;
    // An exception thrown while reading or digesting becomes readWrite, and no digest is pushed.
    try {
        CKoMD5 md5;
        strDigest = md5.DigestFile(file);
    } catch (...) {
        return CryptoStatus::readWrite;
    }
    lua_pushstring(L, strDigest);
    return CryptoStatus::ok;
}

int Base64EncodeToFile(lua_State* L, CScriptArgs args)
{
    const char* pszSource = args.Text(1);
    const char* pszTarget = args.Text(2);
    const std::uint32_t nLineLength = GetLineLengthArg(L, 3, kDefaultFileLineLength);
    // The codec's status is returned unchanged. This function pushes nothing.
    return CKoBase64::EncodeFileToFile(pszSource, pszTarget, nLineLength);
}

int Base64EncodeToString(lua_State* L, CScriptArgs args)
{
    const char* pszSource = args.Text(1);
    const std::uint32_t nLineLength = GetLineLengthArg(L, 2, kDefaultFileLineLength);
    std::string strText;
    const int nStatus = CKoBase64::EncodeFileToString(pszSource, nLineLength, strText);
    // The text is pushed whatever the status, so a failed encode still leaves a text (possibly
    // empty) for the script.
    lua_pushlstring(L, strText.data(), strText.size());
    return nStatus;
}

int Base64DecodeFromFile(lua_State*, CScriptArgs args)
{
    const char* pszSource = args.Text(1);
    const char* pszTarget = args.Text(2);
    // Both decoders only write a target file. They return CKoBase64's status and push nothing.
    return CKoBase64::DecodeFileToFile(pszSource, pszTarget);
}

int Base64DecodeFromString(lua_State*, CScriptArgs args)
{
    const char* pszText = args.Text(1);
    const char* pszTarget = args.Text(2);
    return CKoBase64::DecodeStringToFile(pszText, pszTarget);
}

// A Blowfish file operation over the source, target and key arguments.
template <int (CKoBlowfish::*pfnOperation)(const char*, const char*, const char*)>
int BlowfishFileOperation(lua_State*, CScriptArgs args)
{
    const char* pszSource = args.Text(1);
    const char* pszTarget = args.Text(2);
    const char* pszKey = args.Text(3);
    CKoBlowfish cipher;
    // One template serves two table entries, BlowfishEncrypt and BlowfishDecrypt, through the
    // member pointer. The cipher's status is returned unchanged.
    return (cipher.*pfnOperation)(pszSource, pszTarget, pszKey);
}

// The Base64 text of the padded, enciphered bytes of the text; a status.
int EncryptText(const char* pszText, const char* pszKey, std::uint32_t nLineLength, std::string& strOut)
{
    // Any exception, such as from the vector allocation, empties the output and reports
    // outOfMemory.
    try {
        const std::size_t nLength = std::strlen(pszText);
        // The vector is zero-filled, so the padding bytes after the copied text start as zeros.
        std::vector<std::uint8_t> buffer(CKoBlowfish::GetPaddedLength(nLength, true));
        std::memcpy(buffer.data(), pszText, nLength);
        CKoBlowfish cipher;
        // The cipher is given the text length, not the padded buffer size.
        cipher.EncryptBufferWithKey(buffer.data(), nLength, pszKey);
        CKoBase64 codec(nLineLength);
        // The whole padded buffer is Base64 coded, not only the text's bytes.
        strOut = codec.EncodeToString(buffer.data(), buffer.size());
        return CryptoStatus::ok;
    } catch (...) {
        strOut.clear();
        return CryptoStatus::outOfMemory;
    }
}

// The deciphered text of a Base64 text, up to its first zero byte; a status.
int DecryptText(const char* pszText, const char* pszKey, std::string& strOut)
{
    try {
        std::vector<std::uint8_t> buffer(CKoBase64::GetDecodedSize(std::strlen(pszText)));
        const std::size_t nBytes = CKoBase64::DecodeString(pszText, buffer.data(), buffer.size());
        // If no byte decodes, the status is invalidBase64String and the output stays empty.
        if (nBytes == 0)
            return CryptoStatus::invalidBase64String;
        CKoBlowfish cipher;
        if (cipher.DecryptBufferWithKey(buffer.data(), nBytes, pszKey))
            CKoBlowfish::RemovePadding(buffer.data(), nBytes);
        // The result ends at the first zero byte. For example, deciphered bytes "abc\0\0" give
        // "abc"; with no zero byte all nBytes are kept.
        const auto* pEnd = static_cast<const std::uint8_t*>(std::memchr(buffer.data(), 0, nBytes));
        strOut.assign(reinterpret_cast<const char*>(buffer.data()),
                      pEnd != nullptr ? static_cast<std::size_t>(pEnd - buffer.data()) : nBytes);
        return CryptoStatus::ok;
    } catch (...) {
        strOut.clear();
        return CryptoStatus::outOfMemory;
    }
}

int BlowfishEncryptString(lua_State* L, CScriptArgs args)
{
    const char* pszText = args.Text(1);
    const char* pszKey = args.Text(2);
    const std::uint32_t nLineLength = GetLineLengthArg(L, 3, 0);
    std::string strOut;
    int nStatus = CryptoStatus::ok;
    // An empty key reports noKey. An empty text with a key reports ok without calling EncryptText.
    // Both push an empty text.
    if (*pszKey == '\0')
        nStatus = CryptoStatus::noKey;
    else if (*pszText != '\0')
        nStatus = EncryptText(pszText, pszKey, nLineLength, strOut);
    // Always pushes exactly one value, which is empty whenever the status is not ok.
    lua_pushlstring(L, strOut.data(), strOut.size());
    return nStatus;
}

int BlowfishDecryptString(lua_State* L, CScriptArgs args)
{
    const char* pszText = args.Text(1);
    const char* pszKey = args.Text(2);
    std::string strOut;
    int nStatus = CryptoStatus::ok;
    if (*pszKey == '\0')
        nStatus = CryptoStatus::noKey;
    else if (*pszText != '\0')
        nStatus = DecryptText(pszText, pszKey, strOut);
    // As with encryption, one text is always pushed; it is empty after noKey, an empty input or a
    // failed decode.
    lua_pushlstring(L, strOut.data(), strOut.size());
    return nStatus;
}

int Rot13(lua_State* L, CScriptArgs args)
{
    const char* pszText = args.Text(1);
    std::string strText(pszText);
    for (char& ch : strText) {
        // Only ASCII letters rotate: a–m move up 13, n–z move down 13, so "Hello!" gives "Uryyb!".
        // Digits, punctuation and bytes above 127 pass through unchanged.
        if ((ch >= 'a' && ch <= 'm') || (ch >= 'A' && ch <= 'M'))
            ch = static_cast<char>(ch + 13);
        else if ((ch >= 'n' && ch <= 'z') || (ch >= 'N' && ch <= 'Z'))
            ch = static_cast<char>(ch - 13);
    }
    lua_pushlstring(L, strText.data(), strText.size());
    return CryptoStatus::ok;
}

}  // namespace

// Each entry wraps its function in LibraryFunction with a number and, for the value-returning
// ones, a fallback pusher. The closing null pair is the terminator that luaL_Reg arrays need.
const luaL_Reg g_CryptoLibrary[] = {
    {"MD5DigestFromString", LibraryFunction<MD5DigestFromString, 1, PushEmptyText>},
    {"MD5DigestFromFile", LibraryFunction<MD5DigestFromFile, 1, PushEmptyText>},
    {"Base64EncodeToFile", LibraryFunction<Base64EncodeToFile, 2>},
    {"Base64EncodeToString", LibraryFunction<Base64EncodeToString, 1, PushEmptyText>},
    {"Base64DecodeFromFile", LibraryFunction<Base64DecodeFromFile, 2>},
    {"Base64DecodeFromString", LibraryFunction<Base64DecodeFromString, 2>},
    {"BlowfishEncrypt", LibraryFunction<BlowfishFileOperation<&CKoBlowfish::EncryptFile>, 3>},
    {"BlowfishDecrypt", LibraryFunction<BlowfishFileOperation<&CKoBlowfish::DecryptFile>, 3>},
    {"BlowfishEncryptString", LibraryFunction<BlowfishEncryptString, 2, PushEmptyText>},
    {"BlowfishDecryptString", LibraryFunction<BlowfishDecryptString, 2, PushEmptyText>},
    {"Rot13", LibraryFunction<Rot13, 1, PushEmptyText>},
    {nullptr, nullptr},
};

void AddCryptoLibraryFields(lua_State* L)
{
    // Only these five codes become named fields. The other statuses returned here, such as noKey,
    // outOfMemory or readWrite, get no field of their own.
    static const struct {
        const char* pszName;
        int nValue;
    } kFields[] = {
        {"OK", CryptoStatus::ok},
        {"INVALID_BASE64_STRING", CryptoStatus::invalidBase64String},
        {"ERROR_DECODING_BASE64_STRING", CryptoStatus::errorDecodingBase64},
        {"INVALID_BLOWFISH_HEADER", CryptoStatus::invalidBlowfishHeader},
        {"INCOMPATIBLE_BLOWFISH_FILE", CryptoStatus::incompatibleBlowfishFile},
    };
    for (const auto& field : kFields) {
        lua_pushnumber(L, field.nValue);
        // The field goes into the value just below the pushed number, which is the table that was
        // on top at entry. Each pair leaves the stack as it was.
        lua_setfield(L, -2, field.pszName);
    }
}
