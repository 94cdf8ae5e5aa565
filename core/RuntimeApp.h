// CRuntimeApp: the player's application object. Its start finds the project's data file, starts
// the zip kit, pre-reads the project header and the project
// information (the window settings the frame is made with), starts COM and the audio kit and lets
// the single-document template make the document, the main frame and the page view. The audio kit
// starts on a thread of its own meanwhile: its device takes about as long as everything else up to
// the first script, which waits for it. Its exit stops what the start started, once, in reverse.
#pragma once

#include <thread>
#include <utility>
#include <vector>

#include "platform/classlib/text.h"
#include "platform/classlib/winapp.h"

// The process's exit code: 0 at start, set by scripts (Application.Exit).
extern int g_nExitCode;

class COccManager;

class CRuntimeApp : public CWinApp {
public:
    CRuntimeApp();
    ~CRuntimeApp() override;

    BOOL InitInstance() override;
    // Runs its sequence once; a later call returns the first result. The result is nonzero when
    // the start failed, else g_nExitCode.
    int ExitInstance() override;
    // Every message of the message loops is first shown to the loaded object plug-ins; it then
    // goes on as usual, whatever they answer.
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // Lists the data file, extracts "_proj.dat" and reads its header and the project information,
    // keeping the run mode and the window settings. FALSE after a message box saying what failed.
    BOOL ReadProjectHeader();
    // The "_proj.dat" that ReadProjectHeader extracted, handed over once (then empty), so that the
    // document reads it without extracting it again.
    std::vector<BYTE> TakeProjectFile() { return std::exchange(m_projectFile, {}); }

    // The four window flags of a window style (0 to 4; any other is style 0). The resizable flag
    // comes in as the project information's own and is kept by styles 0 and 1.
    struct WindowFlags {
        bool bCaption;
        bool bBorder;
        bool bResizable;
        bool bFullScreen;
    };
    static WindowFlags WindowFlagsOfStyle(int nWindowStyle, bool bResizable);

    // The data file of a program file: "<folder>\Kivora\<name>.cdd", else "<folder>\<name>.cdd",
    // where <name> is the program file's name without extension; empty when neither exists.
    static CString FindDataFile(const CString& strProgramPath);

    const CString& GetDataFilePath() const { return m_strDataFilePath; }
    const CString& GetArchivePath() const { return m_strArchivePath; }
    int GetRunMode() const { return m_nRunMode; }
    int GetPageWidth() const { return m_nPageWidth; }
    int GetPageHeight() const { return m_nPageHeight; }
    const WindowFlags& GetWindowFlags() const { return m_windowFlags; }
    const CString& GetTitle() const { return m_strTitle; }
    bool IsSkinOn() const { return m_bSkinOn; }
    const CString& GetSkinFile() const { return m_strSkinFile; }
    const CString& GetSkinSettings() const { return m_strSkinSettings; }
    bool HasOwnIcon() const { return m_bOwnIcon; }
    const CString& GetIconFile() const { return m_strIconFile; }
    int GetTaskbarMode() const { return m_nTaskbarMode; }
    bool IsMovable() const { return m_bMovable; }
    bool IsTopmost() const { return m_bTopmost; }
    // Objects made at run time take their tool-tip ids from here.
    int TakeToolTipId() { return m_nNextToolTipId++; }
    // Whether the audio kit started (scripts see it as _SoundInitialized), once its start ended.
    bool WaitForAudioKit();

private:
    void AttachZipKit();
    void DetachZipKit();
    // The audio kit's start: on its own thread from the start of InitInstance.
    void BeginAudioKit();
    void StartAudioKit();

    CString m_strDataFilePath;
    CString m_strArchivePath;
    std::vector<BYTE> m_projectFile;
    int m_nRunMode = 0;
    int m_nPageWidth = 0;
    int m_nPageHeight = 0;
    WindowFlags m_windowFlags{true, true, false, false};
    CString m_strTitle;
    bool m_bSkinOn = false;
    CString m_strSkinFile;
    CString m_strSkinSettings;
    bool m_bOwnIcon = false;
    CString m_strIconFile;
    int m_nTaskbarMode = 0;
    bool m_bMovable = true;
    bool m_bTopmost = false;
    int m_nNextToolTipId = 1;
    bool m_bSoundInitialized = false;
    bool m_bAudioStarted = false;
    std::thread m_audioStarter;  // joinable while the start may run

    bool m_bUnzipAttached = false;
    bool m_bZipAttached = false;
    bool m_bComStarted = false;
    COccManager* m_pOccManager = nullptr;  // the control-site manager, from start to exit
    bool m_bExited = false;
    int m_nExitResult = 0;
};

// The first command-line argument (the program path included) whose upper-case form contains
// the upper-case key, as written; empty when none does.
CString FindCommandLineArgument(LPCSTR lpszKey);
CString FindCommandLineArgument(LPCSTR lpszKey, int argc, const char* const* argv);

// The program file's full path.
CString GetProgramPath();

// The Windows Installer's folder (no trailing "\") and the full path of its "msi.dll".
CString GetInstallerFolder();
CString GetMsiDllPath();
