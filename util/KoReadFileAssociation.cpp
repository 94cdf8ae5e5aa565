// The texts of a file-class lookup.
#include "util/KoReadFileAssociation.h"

// Builds the texts of a file-class lookup. The extension key drops blanks and leading dots, so "
// .t xt" and "..txt" both become ".txt". The ".EXE" search runs on an uppercase copy, while the
// cut keeps the original case.
CString CKoReadFileAssociation::MakeExtensionKey(const char* pszExtension)
{
    CString strExtension(pszExtension);
    strExtension.Remove(' ');
    strExtension.TrimLeft('.');
    return CString(".") + strExtension;
}

bool CKoReadFileAssociation::ExtractProgram(const CString& strCommand, CString& strProgram)
{
    CString strUpper = strCommand;
    strUpper.MakeUpper();
    const int nExe = strUpper.Find(".EXE");
    if (nExe < 0)
        return false;
    strProgram = strCommand.Left(nExe + 4);
    strProgram.TrimLeft('"');
    return true;
}
