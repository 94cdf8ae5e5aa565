// CBuiltInVariableSetter: publishes the folder, source and product variables of a document into
// its interpreter (`_WindowsFolder` to `_NoExitScriptOnPageJump`) and makes the source folder the
// process's working folder. Short-lived: made, run once and dropped by the document.
#pragma once

#include "platform/classlib/text.h"

class CLUAEngine;

class CBuiltInVariableSetter {
public:
    // The engine receives the globals; the source folder is the program's folder.
    CBuiltInVariableSetter(CLUAEngine& engine, const CString& strSourceFolder);

    // Sets the variables in their published order, with the wait cursor shown.
    void Run();

    static CString GetWindowsFolder();
    static CString GetSystemFolder();
    // "C:\Temp" when the system names no temporary folder.
    static CString GetTempFolder();
    // A shell folder by identifier (0 the user's desktop, 25 the common desktop) without one
    // trailing "\"; empty when the shell gives none.
    static CString GetShellFolder(int nFolder);
    // The common desktop; on the Windows 9x platform the user's.
    static CString GetCommonDesktopFolder();
    // "ProgramFilesDir" of the local machine's CurrentVersion key; "C:\Program Files" without it.
    static CString GetProgramFilesFolder();
    // The name of the self-extractor's source ("SFXSOURCE" argument), else of the program file.
    static CString GetSourceFilename();

private:
    CLUAEngine& m_engine;
    CString m_strSourceFolder;
};
