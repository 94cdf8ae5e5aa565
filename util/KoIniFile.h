// An INI file read and written through the system's profile functions (Windows only, but for the
// text rules): one object per operation, holding the file's path.
//
// Every text the class hands the system is checked first. The system's ANSI profile functions
// take texts shorter than 32767 bytes: a longer value is written as garbage or as nothing, a
// longer name makes the call act on another name (deleting a value then deletes its whole
// section) or crash. A value written is one line of the file, so nothing is written that would
// become another line, a section header or a comment. Reads grow their buffer until what the
// system gives fits, so what was written comes back whole.
#pragma once

#include "platform/classlib/collections.h"

class CKoIniFile {
public:
    // Paths of this many characters or more are refused, as the system's path buffers hold less.
    static constexpr int kMaxPathLength = 260;
    // Sections, names, values and defaults of this many bytes or more are refused.
    static constexpr int kMaxTextLength = 32767;
    // The largest read, in characters: a value or a list of names that does not fit is not read.
    static constexpr unsigned long kMaxReadLength = 16UL << 20;

    CKoIniFile() = default;
    virtual ~CKoIniFile() = default;

    // Clears the path, then stores it and returns 0, unless it is too long or must exist and
    // does not: then 1, and the path stays empty.
    int SetFileName(const char* pszPath, BOOL bMustExist);
    // Puts the value's whole text (the default when it is missing) in strValue; FALSE, with
    // strValue empty, when a text is too long or the value does not fit kMaxReadLength.
    BOOL GetValue(const char* pszSection, const char* pszName, const char* pszDefault, CString& strValue) const;
    // Writes the value (as ValueAsStored), unless IsWritable refuses it; TRUE when it reads back
    // whole. Removes the value, removes the section with its values; TRUE on success.
    BOOL SetValue(const char* pszSection, const char* pszName, const char* pszText) const;
    BOOL DeleteValue(const char* pszSection, const char* pszName) const;
    BOOL DeleteSection(const char* pszSection) const;
    // Empties the list and fills it with the section names in file order; 1, or 0 when no list
    // is given or the names do not fit kMaxReadLength (the list is then left empty).
    int GetSectionNames(CStringList* pList) const;
    // Appends the names of the section's lines in file order; 1, or 0 when no list is given, the
    // section's name is too long or the section does not fit kMaxReadLength.
    int GetValueNames(const char* pszSection, CStringList* pList) const;
    // The text before and after the line's first "="; both empty without one.
    static void SplitNameValue(const CString& strLine, CString& strName, CString& strValue);

    // Whether the system's profile functions take the text: shorter than kMaxTextLength.
    static bool IsTextAccepted(const char* pszText);
    // The text a value is written as, so that it reads back whole: the system's reading drops the
    // blanks around a value and one pair of quotes ('...' or "...") around what is left, so a value
    // that starts or ends with a blank, or is such a pair itself, is written in double quotes
    // (" a " as "" a "", "x" as ""x""). Files that other programs read through the same functions
    // read the same value.
    static CString ValueAsStored(const char* pszText);
    // Whether the entry can be written so that it reads back as written and changes nothing else
    // in the file: every text accepted (the value as stored), none holding a line break, and a
    // name that holds no "="
    // and, after the blanks the system skips at a line's start, starts with neither "[" (a
    // section header) nor ";" (a comment). A "]" in a section's name is kept: the system reads a
    // header's name up to the line's last "]".
    static bool IsWritable(const char* pszSection, const char* pszName, const char* pszText);

private:
    CString m_strPath;
};
