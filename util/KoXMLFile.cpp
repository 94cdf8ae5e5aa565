// CKoXMLDocument: files in their encodings (UTF-16LE with its byte-order mark, UTF-8 with or
// without one, or the bytes as they are when the declaration names another encoding).
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/classlib/codepage.h"
#include "util/KoXMLDocument.h"
#include "util/KoXMLText.h"
#include "util/ReplaceFile.h"

namespace {

// Keeps the file size within int, the type used for lengths below.
constexpr long kMaxFile = 0x7FFFFFF0;
const char kUtf16Prefix[] = "UTF-16LE BOM + ";
const char kUtf8Prefix[] = "UTF-8 BOM + ";

// One UTF-8 sequence at p[i]: the code point, or -1 for an invalid sequence. A byte without the
// top bit ends a sequence early and is not consumed.
long DecodeUtf8Char(const char* p, int n, int& i)
{
    // Lead bytes with bit 5 clear take one continuation byte, E0 to EF take two, F0 to F7 three,
    // and any other lead gives -1. Example: C3 A9 gives (0x03 << 6) | 0x29 = 0xE9.
    const unsigned char lead = static_cast<unsigned char>(p[i++]);
    if (lead < 0x80)
        return lead;
    int nMore;
    unsigned long nValue;
    if (!(lead & 0x20)) {
        nMore = 1;
        nValue = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        nMore = 2;
        nValue = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF7) {
        nMore = 3;
        nValue = lead & 0x07;
    } else {
        return -1;
    }
    for (; nMore > 0; --nMore) {
        if (i >= n || !(static_cast<unsigned char>(p[i]) & 0x80))
            return -1;
        nValue = (nValue << 6) | (static_cast<unsigned char>(p[i]) & 0x3F);
        ++i;
    }
    return static_cast<long>(nValue);
}

// Writes the code point as 1 to 4 UTF-8 bytes (pOut may be null to count them only).
int EncodeUtf8Char(unsigned long nCode, char* pOut)
{
    unsigned char buf[4];
    int n;
    if (nCode < 0x80) {
        buf[0] = static_cast<unsigned char>(nCode);
        n = 1;
    } else if (nCode < 0x800) {
        buf[0] = static_cast<unsigned char>(0xC0 | (nCode >> 6));
        buf[1] = static_cast<unsigned char>(0x80 | (nCode & 0x3F));
        n = 2;
    } else if (nCode < 0x10000) {
        buf[0] = static_cast<unsigned char>(0xE0 | (nCode >> 12));
        buf[1] = static_cast<unsigned char>(0x80 | ((nCode >> 6) & 0x3F));
        buf[2] = static_cast<unsigned char>(0x80 | (nCode & 0x3F));
        n = 3;
    } else {
        buf[0] = static_cast<unsigned char>(0xF0 | ((nCode >> 18) & 0x07));
        buf[1] = static_cast<unsigned char>(0x80 | ((nCode >> 12) & 0x3F));
        buf[2] = static_cast<unsigned char>(0x80 | ((nCode >> 6) & 0x3F));
        buf[3] = static_cast<unsigned char>(0x80 | (nCode & 0x3F));
        n = 4;
    }
    if (pOut)
        std::memcpy(pOut, buf, static_cast<std::size_t>(n));
    return n;
}

// The declared encoding is empty or starts with "UTF-8" (any case).
bool IsUtf8Declared(const CString& strText)
{
    const CString strEncoding = CKoXMLDocument::GetDeclaredEncoding(strText);
    return strEncoding.IsEmpty() || strEncoding.Left(5).CompareNoCase("UTF-8") == 0;
}

}  // namespace

// Cut at the first line break so a result message stays on one line; empty when strerror gives
// null.
CString CKoXMLDocument::GetSystemErrorText()
{
    const char* pszText = std::strerror(errno);
    const CString strText(pszText ? pszText : "");
    const int nBreak = strText.FindOneOf("\r\n");
    return nBreak < 0 ? strText : strText.Left(nBreak);
}

// Gives one byte per character: each code point goes to Utf16ToAnsi as a single unit, and the
// first byte of the result is kept. Invalid sequences and code points above 0xFFFF become "?".
// DecodeUtf8Char always consumes at least one byte, so the loop advances.
CString CKoXMLDocument::Utf8ToMultibyte(const CString& strText)
{
    const char* p = strText.GetString();
    const int n = strText.GetLength();
    std::string out;
    out.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n;) {
        const long nCode = DecodeUtf8Char(p, n, i);
        if (nCode < 0 || nCode > 0xFFFF) {
            out += '?';
            continue;
        }
        const std::uint16_t unit = static_cast<std::uint16_t>(nCode);
        out += Utf16ToAnsi(&unit, 1).GetString()[0];
    }
    return CString(out.data(), static_cast<int>(out.size()));
}

// Every byte goes through AnsiToUtf16 and is written in UTF-8.
CString CKoXMLDocument::MultibyteToUtf8(const CString& strText)
{
    const char* p = strText.GetString();
    const int n = strText.GetLength();
    std::string out;
    out.reserve(static_cast<std::size_t>(n) + static_cast<std::size_t>(n) / 4);
    for (int i = 0; i < n; ++i) {
        char buf[4];
        out.append(buf, static_cast<std::size_t>(EncodeUtf8Char(AnsiToUtf16(p[i]), buf)));
    }
    return CString(out.data(), static_cast<int>(out.size()));
}

// Returns the encoding attribute only when the first "<" opens "<?" and the text up to the first
// "?>" parses as a processing instruction; otherwise empty. The scan starts after "<?", so the
// target name is passed over as the first token.
CString CKoXMLDocument::GetDeclaredEncoding(const CString& strText)
{
    const char* p = strText.GetString();
    const int n = strText.GetLength();
    const void* pLess = std::memchr(p, '<', static_cast<std::size_t>(n));
    if (!pLess)
        return CString();
    const int nStart = static_cast<int>(static_cast<const char*>(pLess) - p);
    if (nStart + 1 >= n || p[nStart + 1] != '?')
        return CString();
    const int nEnd = strText.Find("?>", nStart);
    if (nEnd < 0)
        return CString();
    const char* pDecl = p + nStart;
    const int nDecl = nEnd + 2 - nStart;
    if (ParseXmlNode(pDecl, nDecl, 0).nType != nodeProcessingInstruction)
        return CString();
    XmlAttribToken tok;
    if (!XmlFindAttribToken(pDecl, 2, nDecl, "encoding", 8, -1, tok))
        return CString();
    return XmlAttribValue(pDecl, tok);
}

// Reads the whole file, then picks the form. FF FE means UTF-16LE, converted unit by unit. EF BB
// BF is a UTF-8 mark and is skipped. Text is converted from UTF-8 only when it declares UTF-8 or
// no encoding; other text keeps its bytes. m_nFlags records the form for Save, and ParseDocument
// then builds the records.
bool CKoXMLDocument::Load(const char* pszPath)
{
    std::FILE* pFile = pszPath ? std::fopen(pszPath, "rb") : nullptr;
    if (!pFile) {
        if (!pszPath)
            errno = ENOENT;
        m_strResult = GetSystemErrorText();
        return false;
    }
    std::vector<char> bytes;
    long nSize = -1;
    if (std::fseek(pFile, 0, SEEK_END) == 0)
        nSize = std::ftell(pFile);
    bool bOk = nSize >= 0 && nSize <= kMaxFile && std::fseek(pFile, 0, SEEK_SET) == 0;
    // Gives the error text a cause for a file that is too large, where no call failed.
    if (nSize > kMaxFile)
        errno = EFBIG;
    if (bOk) {
        bytes.resize(static_cast<std::size_t>(nSize));
        // Shrinks the buffer to what fread returned.
        bytes.resize(std::fread(bytes.data(), 1, bytes.size(), pFile));
        bOk = !std::ferror(pFile);
    }
    if (!bOk) {
        m_strResult = GetSystemErrorText();
        std::fclose(pFile);
        return false;
    }
    std::fclose(pFile);

    const int n = static_cast<int>(bytes.size());
    const unsigned char* pb = reinterpret_cast<const unsigned char*>(bytes.data());
    if (n >= 2 && pb[0] == 0xFF && pb[1] == 0xFE) {
        m_nFlags = encUtf16LE;
        // An odd last byte after the mark is dropped.
        std::vector<std::uint16_t> units(static_cast<std::size_t>((n - 2) / 2));
        for (std::size_t k = 0; k < units.size(); ++k)
            units[k] = static_cast<std::uint16_t>(pb[2 + 2 * k] | (pb[3 + 2 * k] << 8));
        const CString strText = Utf16ToAnsi(units.data(), units.size());
        m_text.assign(strText.GetString(), static_cast<std::size_t>(strText.GetLength()));
        m_strResult.Format("%s%d wide chars to %d bytes", kUtf16Prefix, static_cast<int>(units.size()),
                           strText.GetLength());
    } else {
        const bool bBom = n >= 3 && pb[0] == 0xEF && pb[1] == 0xBB && pb[2] == 0xBF;
        m_nFlags = bBom ? static_cast<std::uint32_t>(encUtf8Bom) : 0u;
        const int nSkip = bBom ? 3 : 0;
        CString strText(bytes.data() + nSkip, n - nSkip);
        if (!strText.IsEmpty() && IsUtf8Declared(strText))
            strText = Utf8ToMultibyte(strText);
        m_text.assign(strText.GetString(), static_cast<std::size_t>(strText.GetLength()));
        m_strResult.Format("%s%d bytes", bBom ? kUtf8Prefix : "", n - nSkip);
    }
    return ParseDocument();
}

// Encodes the text back into the form Load found, then writes it to pszPath.
bool CKoXMLDocument::Save(const char* pszPath)
{
    std::string out;
    CString strResult;
    const CString strText = GetDoc();
    if (m_nFlags & encUtf16LE) {
        out = "\xFF\xFE";
        out.reserve(2 + m_text.size() * 2);
        for (char ch : m_text) {
            const std::uint16_t unit = AnsiToUtf16(ch);
            out += static_cast<char>(unit & 0xFF);
            out += static_cast<char>(unit >> 8);
        }
        strResult.Format("%d bytes to %s%d wide chars", strText.GetLength(), kUtf16Prefix, strText.GetLength());
    } else {
        if (m_nFlags & encUtf8Bom)
            out = "\xEF\xBB\xBF";
        const CString strBody = (!strText.IsEmpty() && IsUtf8Declared(strText)) ? MultibyteToUtf8(strText) : strText;
        out.append(strBody.GetString(), static_cast<std::size_t>(strBody.GetLength()));
        strResult.Format("%s%d bytes", (m_nFlags & encUtf8Bom) ? kUtf8Prefix : "", strBody.GetLength());
    }

    // The old file stays as it is until the new one is complete: the text goes into a new file of
    // its own beside it, which then takes its place.
    if (!pszPath || !*pszPath) {
        errno = ENOENT;
        m_strResult = GetSystemErrorText();
        return false;
    }
    CKoFileBeside beside(pszPath);
    std::FILE* pFile = beside.IsMade() ? std::fopen(beside.GetPath(), "wb") : nullptr;
    if (!pFile) {
        m_strResult = GetSystemErrorText();
        return false;
    }
    bool bOk = std::fwrite(out.data(), 1, out.size(), pFile) == out.size();
    // Each error text is taken right after the call that failed, before later calls can change
    // errno.
    bOk = (std::fflush(pFile) == 0) && bOk;
    CString strError = bOk ? CString() : GetSystemErrorText();
    // A failing fclose counts as a failed save.
    if (std::fclose(pFile) != 0 && bOk) {
        bOk = false;
        strError = GetSystemErrorText();
    }
    if (bOk && !beside.Commit()) {
        bOk = false;
        strError = GetSystemErrorText();
    }
    if (!bOk) {
        m_strResult = strError;
        return false;
    }
    m_strResult = strResult;
    return true;
}
