// Registry access by a root number and a key path, every value exchanged as text. Each operation
// opens and closes its own keys; none raises or shows anything: a failure is the false result.
//
// Root numbers: 0 the classes root, 1 the current configuration, 3 the local machine, 4 the users,
// any other number the current user. A value name "NoName" (any letter case) or an empty one
// addresses the key's unnamed value.
//
// Text forms by value type (the registry's type numbers): 1 string and 2 expandable string, the
// text; 3 binary, each byte as two upper-case hexadecimal digits, separated by blanks; 4 DWORD,
// unsigned decimal; 7 multi-string, the strings joined by "|".
#pragma once

#include <cstdint>
#include <vector>

#include "platform/classlib/collections.h"
#include "platform/classlib/text.h"

class CKoRegistry {
public:
    // The operations on the registry (Windows only).
    // Opens the key for reading, creating it with every missing level; true when it opened.
    static bool CreateKey(int nRoot, const char* pszKey);
    // Deletes every sub-key below the key, deepest first, then the key; each deletion is tried,
    // and the result is true only when all succeeded. An empty key path is refused.
    static bool DeleteKey(int nRoot, const char* pszKey);
    static bool DeleteValue(int nRoot, const char* pszKey, const char* pszValueName);
    // Whether the key opens for reading (nothing is created).
    static bool DoesKeyExist(int nRoot, const char* pszKey);
    // Whether the key opens with the access mask (leading and trailing "\" of the path removed).
    static bool GetAccess(int nRoot, const char* pszKey, std::uint32_t nAccess);
    // Opens the key for writing, creating it when missing, and writes the text in the form of the
    // type (1, 2, 3, 4 or 7); false for any other type and any failure to open or write.
    static bool SetValue(int nRoot, const char* pszKey, const char* pszValueName, const char* pszText, int nType);
    // Reads the value's text by its stored type (expandable strings expanded when bExpand is set;
    // leading and trailing "\" of the path removed). True with the text; false, with the default
    // in the text, for a key that does not open, a missing value, a failed read and any other
    // type. A multi-string whose read fails gives an empty text and true.
    static bool GetValue(int nRoot, const char* pszKey, const char* pszValueName, const char* pszDefault,
                         CString& strText, bool bExpand);
    // The value's stored type number, 0 for a missing value; false, with 0, when the key does not
    // open (leading and trailing "\" of the path removed).
    static bool GetValueType(int nRoot, const char* pszKey, const char* pszValueName, std::uint32_t& nType);
    // Append the names of the key's direct sub-keys, or of its values (the unnamed one as
    // "(Default)"), in the registry's order; false when the key cannot be walked.
    static bool GetKeyNames(int nRoot, const char* pszKey, CStringList& names);
    static bool GetValueNames(int nRoot, const char* pszKey, CStringList& names);

    // The text rules (both builds).
    // The root's name for the registry item ("ClassesRoot", ..., "CurrentUser").
    static CString GetRegistryRootName(int nRoot);
    // The value name the registry knows: "" for "NoName" in any letter case.
    static CString StoredValueName(const char* pszValueName);
    // The key path without leading and trailing backslashes.
    static CString TrimmedKeyPath(const char* pszKey);
    // Binary data as text ("0A FF 10"), and back: the text trimmed of white space at both ends and
    // cut at every blank, each piece's leading hexadecimal digits read as a number whose low byte
    // is stored (an empty piece or one without digits gives 0); an empty text gives no bytes.
    static CString BinaryText(const std::vector<std::uint8_t>& bytes);
    static std::vector<std::uint8_t> BinaryFromText(const CString& strText);
    // A DWORD's text is "%u"; the number of a text is its leading decimal digits after white
    // space (none gives 0; more than the largest DWORD gives the largest DWORD).
    static std::uint32_t DwordFromText(const CString& strText);
    // A multi-string's text, and back: every "|" that ends a run of other characters ends one
    // string; a "|" right after it belongs to the next string's text, so no string is empty.
    static CString MultiStringText(const std::vector<CString>& strings);
    static std::vector<CString> MultiStringFromText(const CString& strText);
};
