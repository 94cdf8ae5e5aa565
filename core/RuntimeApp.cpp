/*
 * Starts and stops the player's process. InitInstance finds the data file beside the program and
 * starts the audio kit on a thread of its own. It then attaches the zip kits and pre-reads the
 * head of the extracted project file into the window settings. Only then does it start COM and the
 * control-site manager and let the document template make the document, frame and view.
 * ExitInstance undoes this once, stopping only what its flags record as started. The free
 * functions find a command-line argument, the program path and the installer's folder.
 */
#include "core/RuntimeApp.h"

#include <objbase.h>
#include <windows.h>

#include <cstdlib>
#include <system_error>
#include <vector>

#include "core/CustomSiteManager.h"
#include "core/MainFrame.h"
#include "core/ProjectArchive.h"
#include "core/ProjectData.h"
#include "core/RichEditDLLHandler.h"
#include "core/RuntimeDoc.h"
#include "core/RuntimeView.h"
#include "platform/classlib/archive.h"
#include "platform/classlib/doctemplate.h"
#include "platform/classlib/file.h"
#include "platform/classlib/msgbox.h"
#include "platform/classlib/waitcursor.h"
#include "platform/classlib/wnd.h"
#include "platform/audio/AudioKit.h"
#include "platform/zip/ZipKit.h"
#include "util/KoThread.h"

int g_nExitCode = 0;

namespace {

// Resource of the document template: the frame's icon and the document string.
constexpr UINT IDR_MAINFRAME = 128;

// The audio kit's start: 44.1 kHz, 11 software channels, no flags.
constexpr int32_t kMixRate = 44100;
constexpr int32_t kSoftwareChannels = 11;

// A directory of that name counts as missing.
bool FileExists(const CString& strPath)
{
    const DWORD dwAttributes = ::GetFileAttributesA(strPath);
    return dwAttributes != INVALID_FILE_ATTRIBUTES && (dwAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

// The full path of a module (the program when null), however long.
CString ModulePath(HMODULE hModule)
{
    // When the path is truncated, GetModuleFileNameA returns the full buffer size, so the buffer
    // doubles (260, 520, ...) until the length fits below it.
    std::vector<char> buffer(MAX_PATH);
    for (;;) {
        const DWORD nLength = ::GetModuleFileNameA(hModule, buffer.data(), static_cast<DWORD>(buffer.size()));
        // Zero means the call failed, and the result is empty.
        if (nLength == 0)
            return CString();
        if (nLength < buffer.size())
            return CString(buffer.data(), static_cast<int>(nLength));
        buffer.resize(buffer.size() * 2);
    }
}

// The text before the last "\", without trailing "\" characters.
CString FolderOf(const CString& strPath)
{
    // Example: "C:\Games\play.exe" gives "C:\Games"; a path without "\" gives an empty folder.
    const int nSlash = strPath.ReverseFind('\\');
    CString strFolder = nSlash < 0 ? CString() : strPath.Left(nSlash);
    strFolder.TrimRight('\\');
    return strFolder;
}

}  // namespace

CRuntimeApp::CRuntimeApp() = default;

CRuntimeApp::~CRuntimeApp()
{
    // A still-joinable std::thread would call std::terminate when destroyed, so a start that
    // InitInstance began but ExitInstance never joined is joined here.
    WaitForAudioKit();  // a start that never reached the exit
}

BOOL CRuntimeApp::InitInstance()
{
    g_nExitCode = 0;

    m_strDataFilePath = FindDataFile(ModulePath(nullptr));
    if (m_strDataFilePath.IsEmpty()) {
        AfxMessageBox("Error: Could not find data file.");
        return FALSE;
    }

    // The audio kit starts first so that its device setup overlaps the zip kits and the header
    // read.
    BeginAudioKit();
    AttachZipKit();

    // A failure here returns before COM and the control-site manager have started.
    if (!ReadProjectHeader())
        return FALSE;

    // SUCCEEDED also counts S_FALSE, which needs a balancing CoUninitialize as well; a failed
    // CoInitialize is never uninitialized.
    m_bComStarted = SUCCEEDED(::CoInitialize(nullptr));
    // Every ActiveX control the objects create gets its site from the player's manager.
    RegisterCustomControlSiteMsg();
    m_pOccManager = new CCustomOccManager(CQelCustomSiteManager::GetInstance());
    // The container support is enabled before the template makes the view, whose objects create
    // ActiveX controls.
    AfxEnableControlContainer(m_pOccManager);

    AddDocTemplate(new CSingleDocTemplate(IDR_MAINFRAME, RUNTIME_CLASS(CRuntimeDoc), RUNTIME_CLASS(CMainFrame),
                                          RUNTIME_CLASS(CRuntimeView)));
    // OnFileNew makes the document, frame and view; without a main window the start fails.
    if (!OnFileNew() || m_pMainWnd == nullptr)
        return FALSE;
    m_pMainWnd->UpdateWindow();
    return TRUE;
}

BOOL CRuntimeApp::PreTranslateMessage(MSG* pMsg)
{
    auto* pFrame = dynamic_cast<CFrameWnd*>(m_pMainWnd);
    if (auto* pDoc = pFrame != nullptr ? dynamic_cast<CRuntimeDoc*>(pFrame->GetActiveDocument()) : nullptr) {
        // Once play ends, the mouse and keys of the main window and its pages' windows are dropped;
        // windows of their own (a message box or dialog of the close events) still take theirs.
        const bool bInput = (pMsg->message >= WM_MOUSEFIRST && pMsg->message <= WM_MOUSELAST) ||
                            (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST);
        // GA_ROOT compares top-level windows, so a message box or dialog with its own top-level
        // window still gets its input after play ends.
        if (bInput && pDoc->IsPlayEnding() && pMsg->hwnd != nullptr &&
            ::GetAncestor(pMsg->hwnd, GA_ROOT) == pFrame->m_hWnd)
            return TRUE;
        // The plug-ins see every message, and their answer does not change what happens next.
        pDoc->GetPluginManager()->TranslateMessage(pMsg);
    }
    return CWinApp::PreTranslateMessage(pMsg);
}

int CRuntimeApp::ExitInstance()
{
    // A repeated call returns the first result without running the sequence again.
    if (m_bExited)
        return m_nExitResult;
    m_bExited = true;
    // A worker detached by a timed-out stop may still be releasing its control: let it finish
    // before the process ends under it.
    Ko::CThread::WaitForAllEnded(3000);
    DetachZipKit();
    // The container support is disabled before the manager is deleted, so no control takes a site
    // from a deleted manager; the site manager goes after the manager that was made from it.
    AfxEnableControlContainer(nullptr);
    delete m_pOccManager;
    m_pOccManager = nullptr;
    CQelCustomSiteManager::DeleteInstance();
    if (m_bComStarted) {
        ::CoUninitialize();
        m_bComStarted = false;
    }
    // The start thread is joined before AkClose, so the kit is never closed while it may still be
    // starting.
    WaitForAudioKit();
    if (m_bAudioStarted) {
        AkClose();
        m_bAudioStarted = false;
    }
    g_RichEditDLLHandler.Free();
    const int nResult = CWinApp::ExitInstance();
    // Example: the base returns 0 and a script set 3, so the process exits with 3; a nonzero base
    // result wins.
    m_nExitResult = nResult != 0 ? nResult : g_nExitCode;
    return m_nExitResult;
}

void CRuntimeApp::AttachZipKit()
{
    // Each kit attaches its process first and then its thread. A failure shows a box but does not
    // stop the start, and the flags keep DetachZipKit to the kits that attached.
    m_bUnzipAttached = ZkUnzipProcessAttach(m_hInstance) != 0;
    if (m_bUnzipAttached)
        ZkUnzipThreadAttach();
    else
        AfxMessageBox("ERROR: Failed to initialize unzip library.");
    m_bZipAttached = ZkZipProcessAttach(m_hInstance) != 0;
    if (m_bZipAttached)
        ZkZipThreadAttach();
    else
        AfxMessageBox("ERROR: Failed to initialize zip library.");
}

void CRuntimeApp::DetachZipKit()
{
    // Each kit detaches in reverse order: the thread, then the process.
    if (m_bUnzipAttached) {
        ZkUnzipThreadDetach();
        ZkUnzipProcessDetach();
        m_bUnzipAttached = false;
    }
    if (m_bZipAttached) {
        ZkZipThreadDetach();
        ZkZipProcessDetach();
        m_bZipAttached = false;
    }
}

void CRuntimeApp::BeginAudioKit()
{
    try {
        // The thread captures this; WaitForAudioKit, at exit or in the destructor, joins it before
        // the object goes.
        m_audioStarter = std::thread([this] { StartAudioKit(); });
    } catch (const std::system_error&) {
        // The std::thread constructor throws std::system_error when no thread can start; the kit
        // then starts synchronously, and m_audioStarter stays unjoinable.
        StartAudioKit();  // no thread to spare: here and now
    }
}

bool CRuntimeApp::WaitForAudioKit()
{
    if (m_audioStarter.joinable())
        m_audioStarter.join();
    // Read after the join, so the start thread's write is visible here.
    return m_bSoundInitialized;
}

// The default output first, then wave-out, then DirectSound; without any the player plays silently.
void CRuntimeApp::StartAudioKit()
{
    m_bAudioStarted = AkInit(kMixRate, kSoftwareChannels, 0);
    // Each fallback closes the failed start, selects the next output and retries; the loop breaks
    // at the first success, including when the default output worked.
    for (const int32_t output : {kAkOutputWinMM, kAkOutputDirectSound}) {
        if (m_bAudioStarted)
            break;
        AkClose();
        AkSetOutput(output);
        m_bAudioStarted = AkInit(kMixRate, kSoftwareChannels, 0);
    }
    m_bSoundInitialized = m_bAudioStarted;
}

BOOL CRuntimeApp::ReadProjectHeader()
{
    CWaitCursor waitCursor;
    m_strArchivePath = m_strDataFilePath;

    std::vector<BYTE> data;
    // Each way the member read can fail gets its own message box.
    switch (ReadArchiveMember(m_strArchivePath, kProjectMember, data)) {
    case ArchiveMemberResult::kRead:
        break;
    case ArchiveMemberResult::kNoDirectory:
        AfxMessageBox("Failed to get archive directory listing.");
        return FALSE;
    case ArchiveMemberResult::kMissing:
        AfxMessageBox("Failed to find project file in archive.");
        return FALSE;
    case ArchiveMemberResult::kNotExtracted:
        AfxMessageBox("Failed to extract project file to memory.");
        return FALSE;
    }

    // The memory file reads the vector's bytes in place, so data must stay unchanged until the
    // archive is closed.
    CMemFile file(data.data(), static_cast<UINT>(data.size()));
    // A local project serves only for the head; its pages and dialogs are never read here.
    CProjectData project;
    try {
        CArchive ar(&file, CArchive::load, 4096);
        project.LoadHead(ar);
        ar.Close();
    } catch (const CException& e) {
        CString strMessage;
        strMessage.Format("Failed to read the project file at %s: %s.", project.GetElementRead().GetString(),
                          e.GetErrorMessage().GetString());
        AfxMessageBox(strMessage);
        return FALSE;
    }

    m_nRunMode = project.m_header.m_nRunMode;
    const CKivoraProjectInfo& info = project.m_projectInfo;
    m_nPageWidth = info.m_nWindowWidth;
    m_nPageHeight = info.m_nWindowHeight;
    m_strTitle = info.m_strTitle;
    m_bSkinOn = info.m_bUseSkin;
    m_strSkinFile = info.m_strSkinFile;
    m_strSkinSettings = info.m_strSkinIni;
    m_bOwnIcon = info.m_nUseCustomIcon != 0;
    m_strIconFile = info.m_strIconFile;
    m_nTaskbarMode = info.m_nTaskbarMode;
    m_bMovable = info.m_nMovable != 0;
    m_bTopmost = info.m_nTopMost != 0;
    m_windowFlags = WindowFlagsOfStyle(info.m_nWindowStyle, info.m_nResizable != 0);
    // The bytes are moved only after a successful head read, for the document to take once through
    // TakeProjectFile.
    m_projectFile = std::move(data);
    return TRUE;
}

CRuntimeApp::WindowFlags CRuntimeApp::WindowFlagsOfStyle(int nWindowStyle, bool bResizable)
{
    // Example: the border style gives a border without a caption and keeps the resizable flag;
    // flat and shaped give no flags; full screen sets only bFullScreen; any other style gives a
    // caption and a border and keeps the resizable flag.
    switch (nWindowStyle) {
    case CKivoraProjectInfo::kStyleBorder:
        return {false, true, bResizable, false};
    case CKivoraProjectInfo::kStyleFlat:
    case CKivoraProjectInfo::kStyleShaped:
        return {false, false, false, false};
    case CKivoraProjectInfo::kStyleFullScreen:
        return {false, false, false, true};
    default:
        return {true, true, bResizable, false};
    }
}

CString CRuntimeApp::FindDataFile(const CString& strProgramPath)
{
    // Example: "C:\Games\play.exe" gives name "play" and folder "C:\Games". With no "\",
    // ReverseFind returns -1, so Mid(0) keeps the whole path as the name.
    const int nSlash = strProgramPath.ReverseFind('\\');
    CString strName = strProgramPath.Mid(nSlash + 1);
    const int nDot = strName.ReverseFind('.');
    if (nDot >= 0)
        strName = strName.Left(nDot);
    const CString strFolder = FolderOf(strProgramPath);

    CString strPath = strFolder + "\\Kivora\\" + strName + ".cdd";
    if (FileExists(strPath))
        return strPath;
    strPath = strFolder + "\\" + strName + ".cdd";
    if (FileExists(strPath))
        return strPath;
    return CString();
}

CString FindCommandLineArgument(LPCSTR lpszKey)
{
    // The C runtime's __argc and __argv supply the process's arguments.
    return FindCommandLineArgument(lpszKey, __argc, __argv);
}

CString FindCommandLineArgument(LPCSTR lpszKey, int argc, const char* const* argv)
{
    CString strKey(lpszKey);
    strKey.MakeUpper();
    for (int i = 0; i < argc; ++i) {
        if (argv[i] == nullptr)
            continue;
        CString strArgument(argv[i]);
        strArgument.MakeUpper();
        // A substring test, so the key "debug" matches "/Debug=1", which is returned as written,
        // argv[0] included.
        if (strArgument.Find(strKey) >= 0)
            return CString(argv[i]);
    }
    return CString();
}

CString GetProgramPath()
{
    return ModulePath(nullptr);
}

CString GetInstallerFolder()
{
    // The installer's own record of its folder, when it holds the library.
    HKEY hKey = nullptr;
    if (::RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Software\\Microsoft\\Windows\\CurrentVersion\\Installer", 0, KEY_READ,
                        &hKey) == ERROR_SUCCESS) {
        char buffer[MAX_PATH + 1] = {};
        DWORD dwType = 0;
        // Passing MAX_PATH leaves the buffer's last byte zero, so the value read is always
        // terminated.
        DWORD dwSize = MAX_PATH;
        const LONG lResult = ::RegQueryValueExA(hKey, "InstallerLocation", nullptr, &dwType,
                                                reinterpret_cast<BYTE*>(buffer), &dwSize);
        ::RegCloseKey(hKey);
        if (lResult == ERROR_SUCCESS && (dwType == REG_SZ || dwType == REG_EXPAND_SZ)) {
            // dwSize counts bytes, the stored terminator included, and is capped at the buffer's
            // size.
            CString strFolder(buffer, static_cast<int>(dwSize < MAX_PATH ? dwSize : MAX_PATH));
            strFolder = CString(strFolder.GetString());  // up to the value's own NUL
            strFolder.TrimRight('\\');
            // "NONE" and a folder without "msi.dll" are rejected and fall through to the loaded
            // library's folder.
            if (!strFolder.IsEmpty() && strFolder != "NONE" && FileExists(strFolder + "\\msi.dll"))
                return strFolder;
        }
    }
    // Where the system loads the library from.
    if (HMODULE hMsi = ::LoadLibraryA("msi.dll")) {
        // The path is taken before FreeLibrary, while the handle is still valid.
        const CString strFolder = FolderOf(ModulePath(hMsi));
        ::FreeLibrary(hMsi);
        if (!strFolder.IsEmpty())
            return strFolder;
    }
    char buffer[MAX_PATH + 1] = {};
    // A too-small buffer makes GetSystemDirectoryA return the size it needs; such a length, or 0
    // on failure, yields an empty folder.
    const UINT nLength = ::GetSystemDirectoryA(buffer, MAX_PATH);
    CString strFolder(buffer, nLength <= MAX_PATH ? static_cast<int>(nLength) : 0);
    strFolder.TrimRight('\\');
    return strFolder;
}

CString GetMsiDllPath()
{
    CString strFolder = GetInstallerFolder();
    strFolder.TrimRight('\\');
    return strFolder + "\\msi.dll";
}
