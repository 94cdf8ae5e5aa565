// The run-once value's texts.
#include "util/KoReboot.h"

// Strips double quotes from both ends of the program, then quotes it once; for example, program
// "C:\a b.exe with arguments /x gives the name "C:\a b.exe" and the data "C:\a b.exe" /x.
void CKoReboot::MakeRunOnceEntry(const char* pszProgram, const char* pszArguments, CString& strName,
                                 CString& strData)
{
    CString strProgram(pszProgram);
    strProgram.Trim('"');
    strName = CString("\"") + strProgram + "\"";
    strData = strName;
    if (pszArguments != nullptr && *pszArguments != '\0') {
        strData += ' ';
        strData += pszArguments;
    }
}
