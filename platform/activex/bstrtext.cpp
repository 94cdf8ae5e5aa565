/*
 * Converts between ANSI text in the system code page and wide strings. Each direction first asks
 * the conversion API for the size, then converts into a buffer of exactly that size.
 */
#include "platform/activex/bstrtext.h"

#include <cstring>
#include <vector>

BSTR AllocBstrFromAnsi(const char* psz, int nLength)
{
    if (psz == nullptr)
        psz = "";
    if (nLength < 0)
        nLength = static_cast<int>(std::strlen(psz));
    // Empty text, or a conversion that fails with 0, gives a zero-length BSTR rather than null.
    const int nChars = nLength > 0 ? ::MultiByteToWideChar(CP_ACP, 0, psz, nLength, nullptr, 0) : 0;
    BSTR bstr = ::SysAllocStringLen(nullptr, static_cast<UINT>(nChars > 0 ? nChars : 0));
    if (bstr != nullptr && nChars > 0)
        ::MultiByteToWideChar(CP_ACP, 0, psz, nLength, bstr, nChars);
    return bstr;
}

CString AnsiFromWide(const wchar_t* pwsz, int nUnits)
{
    if (pwsz == nullptr || nUnits <= 0)
        return CString();
    const int nBytes = ::WideCharToMultiByte(CP_ACP, 0, pwsz, nUnits, nullptr, 0, nullptr, nullptr);
    if (nBytes <= 0)
        return CString();
    std::vector<char> buffer(static_cast<size_t>(nBytes));
    ::WideCharToMultiByte(CP_ACP, 0, pwsz, nUnits, buffer.data(), nBytes, nullptr, nullptr);
    // The length is passed explicitly because the output carries a terminator only when the input
    // counted one.
    return CString(buffer.data(), nBytes);
}
