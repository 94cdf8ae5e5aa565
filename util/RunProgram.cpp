// The command line of a program start.
#include "util/RunProgram.h"

bool BuildProgramCommandLine(const char* pszProgram, const char* pszArguments, CString& strCommandLine)
{
    CString strProgram(pszProgram);
    // Quote characters at either end are stripped first, so a path given with or without its
    // quotes gets exactly one pair.
    strProgram.Trim('"');
    CString strLine = CString("\"") + strProgram + "\"";
    if (pszArguments != nullptr && *pszArguments != '\0') {
        strLine += ' ';
        strLine += pszArguments;
    }
    if (strLine.GetLength() > kMaxCommandLineLength) {
        strCommandLine.Empty();
        return false;
    }
    strCommandLine = strLine;
    return true;
}
