// CSavedValues: the values that scripts keep for the user between runs (Application.SaveValue and
// Application.LoadValue): registry values under the current user's key
// "Software\Quorvane\ACData\" followed by the application name the script gives.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/classlib/text.h"

class CSavedValues {
public:
    // The key path of an application's saved values, below the current user's root.
    static CString KeyPath(const CString& strApplication);

    // The text form of a stored registry value by its type: strings and expandable strings as
    // they are (up to their terminator), binary data as upper-case hexadecimal pairs separated by
    // blanks, a DWORD in decimal, a multi-string's strings joined by "|". False for any other type
    // and for a DWORD that is not four bytes long.
    static bool ValueText(std::uint32_t nType, const std::uint8_t* pData, std::size_t nSize,
                          CString& strText);

#ifdef _WIN32
    // Reads the named value as text (expandable strings expanded); false when the key or the
    // value is missing or cannot be read, and then the text is empty.
    static bool Load(const CString& strApplication, const CString& strName, CString& strText);
    // Writes the value as a string value, creating the key when it is missing.
    static bool Save(const CString& strApplication, const CString& strName, const CString& strValue);
#endif
};
