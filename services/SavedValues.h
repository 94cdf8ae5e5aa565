// CSavedValues: the values that scripts keep for the user between runs (Application.SaveValue and
// Application.LoadValue): registry values under the current user's key
// "Software\Quorvane\ACData\" followed by the application name the script gives.
#pragma once

#include "platform/classlib/text.h"

class CSavedValues {
public:
    // The key path of an application's saved values, below the current user's root.
    static CString KeyPath(const CString& strApplication);

#ifdef _WIN32
    // Reads the named value as text by its stored type (as the registry access renders it,
    // expandable strings expanded); false when the key or the value is missing or cannot be read,
    // and then the text is empty.
    static bool Load(const CString& strApplication, const CString& strName, CString& strText);
    // Writes the value as a string value, creating the key when it is missing.
    static bool Save(const CString& strApplication, const CString& strName, const CString& strValue);
#endif
};
