// The file and product versions of a file's version resource, as texts.
#pragma once

#include "platform/classlib/text.h"

class CKoGetFileVersionInfo {
public:
    virtual ~CKoGetFileVersionInfo() = default;

    // The fixed file version as "a.b.c.d"; empty without the file, its resource or the fixed part.
    CString GetFileVersion(const char* pszPath);
    // The ProductVersion string of the first translation; when it is missing or empty, the fixed
    // product version as "a.b.c.d". Empty without a translation table.
    CString GetProductVersion(const char* pszPath);
};
