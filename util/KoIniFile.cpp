// The text rules of CKoIniFile, which need no system.
#include "util/KoIniFile.h"

#include <cstring>

namespace {

// What the profile functions skip at a line's start and around a value (with the DOS
// end-of-file mark).
constexpr char kBlanks[] = " \t\v\f\x1a";

bool IsBlank(char ch)
{
    return ch != '\0' && std::strchr(kBlanks, ch) != nullptr;
}

bool HasLineBreak(const char* pszText)
{
    return std::strpbrk(pszText, "\r\n") != nullptr;
}

// Whether the name, written at a line's start, is read back as a name: the profile functions skip
// blanks (and the DOS end-of-file mark) at a line's start before they look for a section header
// or a comment.
bool IsNameLine(const char* pszName)
{
    if (std::strchr(pszName, '=') != nullptr)
        return false;
    const char* pszFirst = pszName + std::strspn(pszName, kBlanks);
    return *pszFirst != '[' && *pszFirst != ';';
}

}  // namespace

bool CKoIniFile::IsTextAccepted(const char* pszText)
{
    return std::strlen(pszText) < static_cast<size_t>(kMaxTextLength);
}

CString CKoIniFile::ValueAsStored(const char* pszText)
{
    const size_t nLength = std::strlen(pszText);
    if (nLength == 0)
        return CString();
    const char chFirst = pszText[0];
    const char chLast = pszText[nLength - 1];
    const bool bQuoted = nLength >= 2 && chFirst == chLast && (chFirst == '"' || chFirst == '\'');
    if (!IsBlank(chFirst) && !IsBlank(chLast) && !bQuoted)
        return CString(pszText);
    return "\"" + CString(pszText) + "\"";
}

bool CKoIniFile::IsWritable(const char* pszSection, const char* pszName, const char* pszText)
{
    for (const char* pszPart : {pszSection, pszName, pszText}) {
        if (!IsTextAccepted(pszPart) || HasLineBreak(pszPart))
            return false;
    }
    return IsTextAccepted(ValueAsStored(pszText)) && IsNameLine(pszName);
}

void CKoIniFile::SplitNameValue(const CString& strLine, CString& strName, CString& strValue)
{
    const int nEquals = strLine.Find('=');
    if (nEquals < 0) {
        strName.Empty();
        strValue.Empty();
        return;
    }
    strName = strLine.Left(nEquals);
    strValue = strLine.Mid(nEquals + 1);
}
