// The text rules of CKoIniFile, which need no system.
#include "util/KoIniFile.h"

#include <cstring>

namespace {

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
    const char* pszFirst = pszName + std::strspn(pszName, " \t\v\f\x1a");
    return *pszFirst != '[' && *pszFirst != ';';
}

}  // namespace

bool CKoIniFile::IsTextAccepted(const char* pszText)
{
    return std::strlen(pszText) < static_cast<size_t>(kMaxTextLength);
}

bool CKoIniFile::IsWritable(const char* pszSection, const char* pszName, const char* pszText)
{
    for (const char* pszPart : {pszSection, pszName, pszText}) {
        if (!IsTextAccepted(pszPart) || HasLineBreak(pszPart))
            return false;
    }
    return IsNameLine(pszName);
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
