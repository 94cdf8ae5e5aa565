// The text rules of CKoRegistry.
#include "util/KoRegistry.h"

namespace {

// Gives the value of one hexadecimal digit in either letter case, or -1, which ends the digit run
// in ByteOfHexPiece.
int HexDigitValue(char ch)
{
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    return -1;
}

// The low byte of the number the piece's leading hexadecimal digits make.
std::uint8_t ByteOfHexPiece(const CString& strPiece)
{
    unsigned nValue = 0;
    // Only the low byte is kept at each step, so a longer run keeps its last two digits: "1FF"
    // goes 0x1, 0x1F, 0xFF. A piece that starts with a non-digit, such as "G1", stays 0.
    for (int i = 0; i < strPiece.GetLength() && HexDigitValue(strPiece[i]) >= 0; ++i)
        nValue = (nValue << 4 | static_cast<unsigned>(HexDigitValue(strPiece[i]))) & 0xFFu;
    return static_cast<std::uint8_t>(nValue);
}

}  // namespace

CString CKoRegistry::GetRegistryRootName(int nRoot)
{
    // Root number 2, and every number outside 0 to 4, falls to the default, CurrentUser.
    switch (nRoot) {
    case 0: return "ClassesRoot";
    case 1: return "CurrentConfig";
    case 3: return "LocalMachine";
    case 4: return "Users";
    default: return "CurrentUser";
    }
}

CString CKoRegistry::StoredValueName(const char* pszValueName)
{
    const CString strName(pszValueName);
    // Only the whole word, in any letter case, maps to the unnamed value; "NoName2" stays as
    // written.
    return strName.CompareNoCase("NoName") == 0 ? CString() : strName;
}

CString CKoRegistry::TrimmedKeyPath(const char* pszKey)
{
    CString strKey(pszKey);
    strKey.Trim('\\');
    return strKey;
}

CString CKoRegistry::BinaryText(const std::vector<std::uint8_t>& bytes)
{
    CString strText;
    for (std::size_t i = 0; i < bytes.size(); ++i)
        strText.AppendFormat(i == 0 ? "%02X" : " %02X", static_cast<unsigned>(bytes[i]));
    return strText;
}

std::vector<std::uint8_t> CKoRegistry::BinaryFromText(const CString& strText)
{
    CString strTrimmed(strText);
    strTrimmed.Trim();
    std::vector<std::uint8_t> bytes;
    // A blank or all-white text yields no bytes rather than one zero byte.
    if (strTrimmed.IsEmpty()) return bytes;
    int nStart = 0;
    for (;;) {
        // Each blank ends a piece, so two blanks in a row make an empty piece: "0A  FF" gives 0A,
        // 00, FF.
        const int nBlank = strTrimmed.Find(' ', nStart);
        const int nEnd = nBlank < 0 ? strTrimmed.GetLength() : nBlank;
        bytes.push_back(ByteOfHexPiece(strTrimmed.Mid(nStart, nEnd - nStart)));
        if (nBlank < 0) return bytes;
        nStart = nBlank + 1;
    }
}

std::uint32_t CKoRegistry::DwordFromText(const CString& strText)
{
    const char* p = strText.GetString();
    while (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n') ++p;
    std::uint64_t nValue = 0;
    // Before each multiply the value is at most 0xFFFFFFFF, so the 64-bit value cannot wrap.
    // "4294967296" stops at the clamp, and "  42x" gives 42.
    for (; *p >= '0' && *p <= '9'; ++p) {
        nValue = nValue * 10 + static_cast<std::uint64_t>(*p - '0');
        if (nValue > 0xFFFFFFFFu) return 0xFFFFFFFFu;
    }
    return static_cast<std::uint32_t>(nValue);
}

CString CKoRegistry::MultiStringText(const std::vector<CString>& strings)
{
    CString strText;
    for (std::size_t i = 0; i < strings.size(); ++i) {
        if (i > 0) strText += '|';
        strText += strings[i];
    }
    return strText;
}

std::vector<CString> CKoRegistry::MultiStringFromText(const CString& strText)
{
    std::vector<CString> strings;
    CString strCurrent;
    for (int i = 0; i < strText.GetLength(); ++i) {
        const char ch = strText[i];
        // A "|" with nothing collected yet is kept as text: "a||b" gives "a" and "|b", which
        // MultiStringText joins back to "a||b". A trailing "|" ends the last string and adds none.
        if (ch == '|' && !strCurrent.IsEmpty()) {
            strings.push_back(strCurrent);
            strCurrent.Empty();
        } else {
            strCurrent += ch;
        }
    }
    if (!strCurrent.IsEmpty()) strings.push_back(strCurrent);
    return strings;
}
