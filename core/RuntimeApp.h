// CRuntimeApp: the player's application object. Its start finds the project's data file, starts
// the zip kit, loads the rich edit library, pre-reads the project header, starts COM and lets the
// single-document template make the document, the main frame and the page view. Its exit stops
// what the start started, once, in reverse.
#pragma once

#include "platform/classlib/text.h"
#include "platform/classlib/winapp.h"

// The process's exit code: 0 at start, set by scripts (Application.Exit).
extern int g_nExitCode;

class CRuntimeApp : public CWinApp {
public:
    CRuntimeApp();

    BOOL InitInstance() override;
    // Runs its sequence once; a later call returns the first result. The result is nonzero when
    // the start failed, else g_nExitCode.
    int ExitInstance() override;

    // Lists the data file, extracts "_proj.dat" and reads its header (keeping the run mode).
    // FALSE after a message box saying what failed.
    BOOL ReadProjectHeader();

    // The data file of a program file: "<folder>\Kivora\<name>.cdd", else "<folder>\<name>.cdd",
    // where <name> is the program file's name without extension; empty when neither exists.
    static CString FindDataFile(const CString& strProgramPath);

    const CString& GetDataFilePath() const { return m_strDataFilePath; }
    const CString& GetArchivePath() const { return m_strArchivePath; }
    int GetRunMode() const { return m_nRunMode; }

private:
    void AttachZipKit();
    void DetachZipKit();

    CString m_strDataFilePath;
    CString m_strArchivePath;
    int m_nRunMode = 0;

    bool m_bUnzipAttached = false;
    bool m_bZipAttached = false;
    bool m_bComStarted = false;
    bool m_bExited = false;
    int m_nExitResult = 0;
};

// The first command-line argument (the program path included) whose upper-case form contains
// the upper-case key, as written; empty when none does.
CString FindCommandLineArgument(LPCSTR lpszKey);
CString FindCommandLineArgument(LPCSTR lpszKey, int argc, const char* const* argv);

// The Windows Installer's folder (no trailing "\") and the full path of its "msi.dll".
CString GetInstallerFolder();
CString GetMsiDllPath();
