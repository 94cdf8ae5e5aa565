// An INI file read and written through the system's private-profile functions (Windows only):
// one object per operation, holding the file's path.
#pragma once

#include "platform/classlib/collections.h"

class CKoIniFile {
public:
    // Paths of this many characters or more are refused, as the system's path buffers hold less.
    static constexpr int kMaxPathLength = 260;

    CKoIniFile() = default;
    virtual ~CKoIniFile() = default;

    // Clears the path, then stores it and returns 0, unless it is too long or must exist and
    // does not: then 1, and the path stays empty.
    int SetFileName(const char* pszPath, BOOL bMustExist);
    // The value's text (longer values are cut at 8191 characters); the default when it is missing.
    CString GetValue(const char* pszSection, const char* pszName, const char* pszDefault) const;
    // Writes the value, removes the value, removes the section with its values; TRUE on success.
    BOOL SetValue(const char* pszSection, const char* pszName, const char* pszText) const;
    BOOL DeleteValue(const char* pszSection, const char* pszName) const;
    BOOL DeleteSection(const char* pszSection) const;
    // Empties the list and fills it with the section names in file order; 1, or 0 when no list
    // is given or the names do not fit 32767 characters (the list is then left empty).
    int GetSectionNames(CStringList* pList) const;
    // Appends the names of the section's lines in file order; 1, or 0 when no list is given or the
    // section does not fit 65534 characters.
    int GetValueNames(const char* pszSection, CStringList* pList) const;
    // The text before and after the line's first "="; both empty without one.
    static void SplitNameValue(const CString& strLine, CString& strName, CString& strValue);

private:
    CString m_strPath;
};
