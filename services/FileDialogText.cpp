/*
 * Converts the script's filter into the chooser's list of NUL-ended texts and splits the chooser's
 * result buffer into full paths.
 */
#include "services/FileDialogText.h"

#include <cstring>

std::string MakeFileDialogFilter(const char* pszFilter)
{
    std::string filter = pszFilter != nullptr ? pszFilter : "";
    for (char& ch : filter)
        if (ch == '|')
            ch = '\0';
    // Example: "Text|*.txt" becomes "Text", NUL, "*.txt", NUL, NUL, and an empty filter becomes a
    // single NUL.
    if (!filter.empty() && filter.back() != '\0')
        filter += '\0';
    filter += '\0';  // the list's end (the string's own NUL follows)
    return filter;
}

std::vector<CString> SplitFileDialogResult(const char* pBuffer, std::size_t nSize)
{
    std::vector<CString> parts;
    std::size_t nPos = 0;
    while (nPos < nSize && pBuffer[nPos] != '\0') {
        const void* pEnd = std::memchr(pBuffer + nPos, '\0', nSize - nPos);
        const std::size_t nLength = pEnd != nullptr ? static_cast<const char*>(pEnd) - (pBuffer + nPos) : nSize - nPos;
        parts.emplace_back(pBuffer + nPos, static_cast<int>(nLength));
        nPos += nLength + 1;
    }
    if (parts.size() <= 1)
        return parts;
    CString strFolder = parts.front();
    if (strFolder.Right(1) != "\\")
        strFolder += '\\';
    std::vector<CString> paths;
    for (std::size_t i = 1; i < parts.size(); ++i)
        paths.push_back(strFolder + parts[i]);
    return paths;
}
