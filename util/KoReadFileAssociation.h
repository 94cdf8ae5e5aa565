// The program that opens a file type, from the registered file classes.
#pragma once

#include "platform/classlib/text.h"

class CKoReadFileAssociation {
public:
    virtual ~CKoReadFileAssociation() = default;

    // 0 found (the program's path in strPath), 1 the extension has no class, 2 the class has no
    // open command, 3 the command names no ".EXE" program, 4 that program file does not exist.
    // strPath is empty unless the result is 0.
    int GetDefaultViewer(const char* pszExtension, CString& strPath);

    // The key of an extension: leading dots and every blank dropped, one "." in front.
    static CString MakeExtensionKey(const char* pszExtension);
    // The program of an open command: cut after its first ".EXE" (any case), leading quotes
    // dropped; false when there is none.
    static bool ExtractProgram(const CString& strCommand, CString& strProgram);

    CString m_strResult;  // the result text of the last lookup
};
