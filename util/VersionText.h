// The text of a string value of a version resource. The file's text need not end in a zero, so it
// is read no further than the value's length and, when it lies in the resource block (the system
// may hand back a converted copy elsewhere), than the block's end.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "platform/classlib/text.h"

inline CString VersionValueText(const void* pValue, size_t nLength, const void* pBlock, size_t nBlockSize)
{
    const char* pszValue = static_cast<const char*>(pValue);
    const char* pBegin = static_cast<const char*>(pBlock);
    if (pszValue == nullptr)
        return CString();
    if (pszValue >= pBegin && pszValue < pBegin + nBlockSize)
        nLength = std::min(nLength, static_cast<size_t>(pBegin + nBlockSize - pszValue));
    const void* pZero = std::memchr(pszValue, 0, nLength);
    const size_t nText = pZero != nullptr ? static_cast<size_t>(static_cast<const char*>(pZero) - pszValue) : nLength;
    return CString(pszValue, static_cast<int>(nText));
}
