/*
 * Loads a project from its archive and runs it: OnNewDocument reads the project member (through
 * OnOpenDocument, or OpenDocument when the application already holds the bytes), then StartProject
 * sets paths and globals and runs the project's first scripts. OpenDocument reads the pages into
 * fixed slots, attaches sound, then reads the detect member and runs its detection scripts before
 * any global exists. The interpreter's registry holds a pointer to the document, so GetRuntimeDoc
 * finds it from any state of this engine. Objects removed by scripts are parked and freed by a
 * thread timer once no script is running.
 */
#include "core/RuntimeDoc.h"

#include <mmsystem.h>

#include <cstdlib>
#include <ctime>
#include <vector>

#include "core/ActivePluginObjects.h"
#include "core/BuiltInVariableSetter.h"
#include "core/CustomSiteManager.h"
#include "core/EventRoad.h"
#include "core/KoLUALoadModule.h"
#include "core/ObjectServices.h"
#include "core/ProjectArchive.h"
#include "core/RichEditDLLHandler.h"
#include "core/RuntimeApp.h"
#include "core/RuntimeView.h"
#include "objects/CursorCodes.h"
#include "platform/audio/AudioKit.h"
#include "core/ScriptBinding.h"
#include "core/ScriptGlobals.h"
#include "core/ScriptRunner.h"
#include "core/TechnologyDetector.h"
#include "objects/BaseObject.h"
#include "objects/MenuDialog.h"
#include "objects/MenuPage.h"
#include "platform/classlib/archive.h"
#include "platform/classlib/exceptions.h"
#include "platform/classlib/file.h"
#include "platform/classlib/msgbox.h"
#include "platform/classlib/winapp.h"
#include "platform/classlib/wnd.h"
#include "util/ListObjects.h"
#include "util/MessagePump.h"

IMPLEMENT_DYNCREATE(CRuntimeDoc, CDocument)

namespace {

// The registry key under which the interpreter keeps its document.
char g_documentKey;

// The document whose deleted objects the thread timer frees (there is one document in a run).
CRuntimeDoc* g_pDocumentFreeing = nullptr;

// Projects of fewer pages than this keep every page's objects; larger ones only the current page's.
constexpr int kRetainAllPagesBelow = 21;

// Strips every trailing backslash, so "C:\Games\\" becomes "C:\Games"; the parameter is a copy, so
// the caller's string is untouched.
CString WithoutTrailingBackslashes(CString strFolder)
{
    strFolder.TrimRight('\\');
    return strFolder;
}

}  // namespace

// Only the address of g_documentKey serves as the registry key; its value is never read.
CRuntimeDoc* GetRuntimeDoc(lua_State* L)
{
    return static_cast<CRuntimeDoc*>(GetRegistryPointer(L, &g_documentKey));
}

// The sound manager gets the audio kit once its start has ended (AttachSound).
CRuntimeDoc::CRuntimeDoc() : m_soundManager(nullptr, false, m_soundHost)
{
    // Registered before any script can run, so every library call made through this engine can
    // reach the document.
    SetRegistryPointer(m_engine.GetState(), &g_documentKey, this);
    ::sndPlaySoundA(nullptr, SND_ASYNC);  // stop whatever sound the system is playing
    // Seeds the C random generator from the clock so each run gets a different sequence.
    std::srand(static_cast<unsigned>(std::time(nullptr)));
}

CRuntimeDoc::~CRuntimeDoc()
{
    // Killing the timer first keeps OnDeleteTimer from reaching a document that is being
    // destroyed.
    if (m_nDeleteTimer != 0)
        ::KillTimer(nullptr, m_nDeleteTimer);
    // The global is cleared only when it points at this document.
    if (g_pDocumentFreeing == this)
        g_pDocumentFreeing = nullptr;
    m_soundManager.UnloadAll();
    // Objects parked by DestroyObjectWhenIdle that the timer never freed are deleted here.
    for (CKivoraBaseObject* pObject : m_deletedObjects)
        delete pObject;
    // Pages, dialogs and technologies go while the document is still reachable.
    SetCurrentPage(-1);
    m_project.Clear();
    // The slots are emptied after the project freed the pages, so none still points at a freed
    // page.
    m_pages.fill(nullptr);
    DeleteListObjects(m_missingTechnology.m_items);
    if (m_hMsiModule != nullptr)
        ::FreeLibrary(m_hMsiModule);
    // The members follow in reverse; the engine, declared first, closes the interpreter last.
}

BOOL CRuntimeDoc::OnNewDocument()
{
    if (!CDocument::OnNewDocument())
        return FALSE;
    m_backList.RemoveAll();
    m_forwardList.RemoveAll();
    // The source folder is the program path up to its last backslash, e.g. "C:\Games\play.exe"
    // gives "C:\Games"; a path without one gives an empty folder.
    const CString strProgramPath = GetProgramPath();
    const int nSlash = strProgramPath.ReverseFind('\\');
    m_strSourceFolder = nSlash < 0 ? CString() : strProgramPath.Left(nSlash);

    auto* pApp = static_cast<CRuntimeApp*>(AfxGetApp());
    if (pApp == nullptr)
        return FALSE;
    // A project that cannot be opened ends the start here; the application then stops once.
    std::vector<BYTE> projectFile = pApp->TakeProjectFile();
    // An empty vector means the application extracted nothing, so the whole archive is opened by
    // path; otherwise the extracted bytes are read directly.
    if (!(projectFile.empty() ? OnOpenDocument(pApp->GetArchivePath())
                              : OpenDocument(pApp->GetArchivePath(), projectFile)))
        return FALSE;
    StartProject();
    return TRUE;
}

void CRuntimeDoc::StartProject()
{
    const CString strFolderName = m_strProjectFolder;
    // With trailing backslashes gone the joins below have one separator: "C:\Games\" and folder
    // "Demo" give "C:\Games\Demo\Plugins".
    const CString strSourceFolder = WithoutTrailingBackslashes(m_strSourceFolder);
    m_engine.SetPackagePaths(strFolderName);
    m_strPlugInsFolder = strSourceFolder + "\\" + strFolderName + "\\Plugins";
    m_transitions.ScanFolder(m_strPlugInsFolder);

    CKivoraProjectInfo& info = GetProjectInfo();
    // Resolved once the page count is known, e.g. mode 0 with 30 pages becomes 2.
    info.m_nObjectRetentionMode = ResolvePageObjectMode(info.m_nObjectRetentionMode, m_nPageCount);

    m_engine.SetLuaPathVariable(strFolderName);
    m_engine.SetLuaCPathVariable(strFolderName);
    // Globals are set after the module paths and before any project script runs.
    InitLuaGlobals();

    // The project's own scripts folder goes at the end of the process's search path.
    const DWORD nPathLength = ::GetEnvironmentVariableA("PATH", nullptr, 0);
    if (nPathLength > 0) {
        std::vector<char> buffer(nPathLength + 1);
        // A result of 0 is a failure, and one not below the buffer size means PATH grew since the
        // first call; either way PATH stays as it was.
        const DWORD nRead = ::GetEnvironmentVariableA("PATH", buffer.data(), static_cast<DWORD>(buffer.size()));
        // Through the C run time, so that the scripts' os.getenv sees it as well.
        if (nRead > 0 && nRead < buffer.size()) {
            _putenv_s("PATH", AppendToPathVariable(CString(buffer.data(), static_cast<int>(nRead)),
                                                   strSourceFolder + "\\" + strFolderName + "\\Scripts"));
        }
    }

    // The start-up script runs before the action plug-ins load; the global script runs after them.
    if (!m_strStartupScript.IsEmpty())
        RunScript(m_strStartupScript, "Startup", "");
    LoadActionPlugins();
    if (!info.m_Globals.m_strScript.IsEmpty())
        RunScript(info.m_Globals.m_strScript, "Globals", "");

    // Fonts are installed only outside preview and only when the archive file still exists.
    if (!IsAnyPreviewMode() && !m_strArchivePath.IsEmpty() &&
        ::GetFileAttributesA(m_strArchivePath) != INVALID_FILE_ATTRIBUTES) {
        if (m_fontList.LoadFontList(m_strArchivePath))
            m_fontList.InstallFonts();
        else
            AfxMessageBox("Failed to read font data.");
    }
    SetCursorByCode(0);
}

// For example 0 with 20 pages gives 1, 0 with 21 gives 2, and 3 stays 3 whatever the count.
int CRuntimeDoc::ResolvePageObjectMode(int nMode, int nPageCount)
{
    if (nMode != 0)
        return nMode;
    return nPageCount < kRetainAllPagesBelow ? 1 : 2;
}

int CRuntimeDoc::RunScript(const CString& strScript, const CString& strLocation, const CString& strPrefix)
{
    return ::RunScript(m_engine, strScript, strLocation, strPrefix);
}

// Relative paths resolve against the program's folder, not the process's current folder.
CString CRuntimeDoc::ResolveRelativePath(const CString& strPath) const
{
    return ResolveRelativePathIn(m_strSourceFolder, strPath);
}

void CRuntimeDoc::RunEvent(const CKivoraMenuPage& container, const CKivoraBaseObject* pObject, const char* pszEvent,
                           const CEventPrefix& prefix)
{
    ::RunEvent(m_engine, container, pObject, pszEvent, prefix);
}

// With no current page nothing runs.
void CRuntimeDoc::RunCurrentPageEvent(const char* pszEvent, const CEventPrefix& prefix)
{
    if (CKivoraMenuPage* pPage = GetCurrentPage())
        ::RunEvent(m_engine, *pPage, nullptr, pszEvent, prefix);
}

void CRuntimeDoc::RunProjectEvent(const char* pszEvent, const CEventPrefix& prefix)
{
    ::RunProjectEvent(m_engine, GetProjectInfo(), pszEvent, prefix);
}

void CRuntimeDoc::PlayObjectSound(const CString& strPath)
{
    // Plays only when the load reports kDone, so a file that fails to load stays silent.
    if (m_soundManager.Load(strPath, FALSE, 0) == CFMODSoundManager::kDone)
        m_soundManager.Play(0);
}

void CRuntimeDoc::PlayNextBackgroundTrack(BOOL bRestart)
{
    // Each track path is resolved against the source folder as it is reached.
    GetProjectInfo().m_BackgroundMusic.PlayNextTrack(bRestart, m_soundManager,
                                                     [this](const CString& strPath) { return ResolveRelativePath(strPath); });
}

void CRuntimeDoc::DoAutoTab(bool bForward)
{
    ::DoAutoTab(*this, bForward);
}

int CRuntimeDoc::GetRichEditVersion() const
{
    return g_RichEditDLLHandler.LoadOnFirstUse();
}

void CRuntimeDoc::PrepareCustomSite(CKivoraBaseObject* pObject)
{
    ::PrepareCustomSite(pObject);
}

void CRuntimeDoc::HandScriptStateTo(CKoPlgObject& object)
{
    HandLuaStateToPlugin(GetLuaState(), object);
}

void CRuntimeDoc::AttachSound()
{
    auto* pApp = dynamic_cast<CRuntimeApp*>(AfxGetApp());
    // With no application or an audio start that failed, the manager is attached with bStarted
    // false.
    const bool bStarted = pApp != nullptr && pApp->WaitForAudioKit();
    m_soundManager.Attach(AkGetStreams(), bStarted);
}

void CRuntimeDoc::InitLuaGlobals()
{
    ResetLastErrorGlobals();
    SetBuiltInVariables();
    SetCommandLineArgsGlobal();
    ::CreateNotificationMessages(GetLuaState());
    const CMissingTechnologyList& texts = m_missingTechnology;
    // The missing-technology texts come from the detect file, read earlier in OpenDocument.
    SetNotificationMessage("MissingAXTitle", texts.m_strTitle);
    SetNotificationMessage("MissingAXMessage", texts.m_strMessage);
    SetNotificationMessage("MissingAXAbort", texts.m_strAbortCaption);
    SetNotificationMessage("MissingAXCancel", texts.m_strCancelCaption);
    SetNotificationMessage("MissingAXHelp", texts.m_strHelpCaption);
    SetNotificationMessage("MissingAXHelpURL", texts.m_strHelpURL);
    // These switches start true; scripts may change them, and the Is... accessors read them at
    // each use.
    m_engine.SetGlobalBoolean("_ShowIntroVideo", true);
    m_engine.SetGlobalBoolean("_AutoTabOrder", true);
    // Reflects the attach done during the open, which ran before this.
    m_engine.SetGlobalBoolean("_SoundInitialized", m_soundManager.IsSoundAvailable());
}

void CRuntimeDoc::SetBuiltInVariables()
{
    CBuiltInVariableSetter(m_engine, m_strSourceFolder).Run();
}

void CRuntimeDoc::ResetLastErrorGlobals()
{
    m_engine.SetGlobalNil("_LastErrorCode");
    m_engine.SetGlobalString("_LastErrorMessage", "");
}

void CRuntimeDoc::SetCommandLineArgsGlobal()
{
    ::SetCommandLineArgsGlobal(GetLuaState(), __argc, __argv);
}

CString CRuntimeDoc::GetNotificationMessage(const char* pszKey) const
{
    return ::GetNotificationMessage(GetLuaState(), pszKey);
}

void CRuntimeDoc::SetNotificationMessage(const char* pszKey, const char* pszText)
{
    ::SetNotificationMessage(GetLuaState(), pszKey, pszText);
}

void CRuntimeDoc::DestroyObjectWhenIdle(CKivoraBaseObject* pObject)
{
    if (pObject == nullptr)
        return;
    // Detached at once, so the object leaves its container now though it is freed later.
    pObject->SetContainer(nullptr);
    m_deletedObjects.push_back(pObject);
    // One timer serves all parked objects; a zero-delay thread timer fires at the next dispatched
    // message.
    if (m_nDeleteTimer == 0) {
        g_pDocumentFreeing = this;
        m_nDeleteTimer = ::SetTimer(nullptr, 0, 0, OnDeleteTimer);
    }
    // When SetTimer fails the objects are freed immediately instead.
    if (m_nDeleteTimer == 0)
        FreeDeletedObjects();
}

void CALLBACK CRuntimeDoc::OnDeleteTimer(HWND, UINT, UINT_PTR, DWORD)
{
    // A thread timer carries no object, so the static callback finds the document through the
    // global.
    if (g_pDocumentFreeing != nullptr)
        g_pDocumentFreeing->FreeDeletedObjects();
}

void CRuntimeDoc::FreeDeletedObjects()
{
    // While a script runs and the timer exists, the call returns and the timer fires again later;
    // without a timer the objects are freed now.
    if (m_engine.GetNestingDepth() > 0 && m_nDeleteTimer != 0)
        return;
    if (m_nDeleteTimer != 0)
        ::KillTimer(nullptr, m_nDeleteTimer);
    m_nDeleteTimer = 0;
    std::vector<CKivoraBaseObject*> objects;
    // Swapping first lets a destructor that parks another object push into an empty list rather
    // than the one being walked.
    objects.swap(m_deletedObjects);
    for (CKivoraBaseObject* pObject : objects)
        delete pObject;
}

void CRuntimeDoc::LoadActionPlugins()
{
    for (POSITION pos = GetProjectInfo().m_ActionPlugins.GetHeadPosition(); pos;) {
        const CString& strName = GetProjectInfo().m_ActionPlugins.GetNext(pos);
        CString strPath;
        // The loader fills strPath with the path it tried, which the message below shows.
        const int nResult = m_engine.GetActionPluginLoader().LoadFromFolder(m_strPlugInsFolder, strName, strPath);
        if (nResult == CKoLUALoadModule::kLoaded)
            continue;
        CString strMessage;
        strMessage.Format("Failed to load plugin: %s (#%d)", strPath.GetString(), nResult);
        CWnd* pMainWnd = AfxGetMainWnd();
        ::MessageBoxA(pMainWnd != nullptr ? pMainWnd->GetSafeHwnd() : nullptr, strMessage, "Load Error",
                      MB_OK | MB_ICONEXCLAMATION);
    }
}

void CRuntimeDoc::RemoveProjectFonts()
{
    if (!IsAnyPreviewMode())
        m_fontList.RemoveFonts();
}

bool CRuntimeDoc::QueryAllowProjectClose()
{
    return CallQueryAllowProjectClose(GetLuaState());
}

HMODULE CRuntimeDoc::LoadMsiModule()
{
    // Stays null after a failure, so each later call tries again.
    if (m_hMsiModule == nullptr)
        m_hMsiModule = ::LoadLibraryA(GetMsiDllPath());
    return m_hMsiModule;
}

int CRuntimeDoc::PumpOneMessage()
{
    // Maps the pump result to 0 for an empty queue and 1 for any other outcome.
    return PumpOneWaitingMessage(PumpRule::DropPageInput) == PumpResult::Empty ? 0 : 1;
}

void CRuntimeDoc::ShowOpenMessage(LPCSTR lpszText)
{
    AfxMessageBox(lpszText);
}

BOOL CRuntimeDoc::OnOpenDocument(LPCSTR lpszPathName)
{
    std::vector<BYTE> data;
    // Each failure result shows its own message and fails the open.
    switch (ReadArchiveMember(lpszPathName, kProjectMember, data)) {
    case ArchiveMemberResult::kRead:
        break;
    case ArchiveMemberResult::kNoDirectory:
        ShowOpenMessage("Failed to get archive directory listing.");
        return FALSE;
    case ArchiveMemberResult::kMissing:
        ShowOpenMessage("Failed to find project file in archive.");
        return FALSE;
    case ArchiveMemberResult::kNotExtracted:
        ShowOpenMessage("Failed to extract project file to memory.");
        return FALSE;
    }
    return OpenDocument(lpszPathName, data);
}

BOOL CRuntimeDoc::OpenDocument(LPCSTR lpszPathName, std::vector<BYTE>& data)
{
    // Stored first, because the detect member is read from this path below.
    m_strArchivePath = lpszPathName;
    BOOL bResult;
    {
        // The memory file wraps the vector's bytes and closes at the end of this block, before the
        // same vector is refilled.
        CMemFile file(data.data(), static_cast<UINT>(data.size()));
        bResult = ReadProjectData(file);
    }
    if (!bResult)
        return FALSE;
    AttachSound();  // before the first script, the detection's

    // The vector is reused for the detect member; a missing member fails the open, while a missing
    // directory only skips it.
    switch (ReadArchiveMember(m_strArchivePath, kDetectMember, data)) {
    case ArchiveMemberResult::kRead:
        bResult = ReadDetectList(data);
        if (bResult)
            RunDetectionScripts(m_engine, m_missingTechnology);  // before any global exists
        break;
    case ArchiveMemberResult::kNoDirectory:
        break;  // the list is skipped without a message
    case ArchiveMemberResult::kMissing:
        ShowOpenMessage("Failed to find detect file in archive.");
        bResult = FALSE;
        break;
    case ArchiveMemberResult::kNotExtracted:
        ShowOpenMessage("Failed to extract detect file to memory.");
        bResult = FALSE;
        break;
    }
    return bResult;
}

BOOL CRuntimeDoc::ReadProjectData(CMemFile& file)
{
    // Slots and current page are cleared before reading, so a failed read leaves no pages behind.
    m_pages.fill(nullptr);
    m_nPageCount = 0;
    SetCurrentPage(-1);
    CString strMessage;
    if (!m_project.ReadFrom(file, strMessage)) {
        ShowOpenMessage(strMessage);
        return FALSE;
    }

    const CProjectHeader& header = m_project.m_header;
    m_strStartupScript = header.m_strStartupScript;
    SetRunMode(header.m_nRunMode);
    m_strProjectFolder = header.m_strProjectFolder;
    m_nDebugWindow = header.m_nDebugWindow;
    // Anchored objects follow later size changes measured from the size they were laid out for:
    // the view's client size, or the project's page size while the view has none.
    CSize layoutSize(GetProjectInfo().GetWindowWidth(), GetProjectInfo().GetWindowHeight());
    // A view with a non-empty client area wins, e.g. an 800x600 client replaces the project's
    // window size.
    if (CRuntimeView* pView = GetPageView(); pView != nullptr && pView->IsWindow()) {
        RECT rectClient{};
        ::GetClientRect(pView->GetSafeHwnd(), &rectClient);
        if (!::IsRectEmpty(&rectClient))
            layoutSize = CSize(rectClient.right - rectClient.left, rectClient.bottom - rectClient.top);
    }
    // A dialog's shape and icon do not follow the current folder, which scripts and the file
    // chooser change: their files are looked up once, here.
    for (POSITION pos = m_project.m_dialogs.GetHeadPosition(); pos;) {
        auto* pDialog = static_cast<CKivoraMenuDialog*>(m_project.m_dialogs.GetNext(pos));
        pDialog->m_strCustomMask = ResolveRelativePath(pDialog->m_strCustomMask);
        pDialog->m_strCustomIcon = ResolveRelativePath(pDialog->m_strCustomIcon);
    }
    for (POSITION pos = m_project.m_pages.GetHeadPosition(); pos;) {
        auto* pPage = static_cast<CKivoraMenuPage*>(m_project.m_pages.GetNext(pos));
        for (POSITION posObject = pPage->m_ObjectList.GetHeadPosition(); posObject;)
            static_cast<CKivoraBaseObject*>(pPage->m_ObjectList.GetNext(posObject))
                ->SetLayoutPageSize(layoutSize.cx, layoutSize.cy);
        // Slot i holds the i-th page of the list, so GetPage and FindPageIndex follow list order.
        m_pages[static_cast<size_t>(m_nPageCount++)] = pPage;
    }
    return TRUE;
}

BOOL CRuntimeDoc::ReadDetectList(std::vector<BYTE>& data)
{
    try {
        CMemFile file(data.data(), static_cast<UINT>(data.size()));
        CArchive ar(&file, CArchive::load, 4096);
        m_missingTechnology.Serialize(ar);
        ar.Close();
    } catch (const CException& e) {
        // Items read before the failure are deleted so the list is never left half-filled.
        DeleteListObjects(m_missingTechnology.m_items);
        CString strMessage;
        strMessage.Format("Failed to read the detect file: %s.", e.GetErrorMessage().GetString());
        ShowOpenMessage(strMessage);
        return FALSE;
    }
    return TRUE;
}

void CRuntimeDoc::SetRunMode(int nRunMode)
{
    m_nRunMode = CProjectHeader::NormalizeRunMode(nRunMode);
}

CKivoraMenuPage* CRuntimeDoc::GetPage(int nIndex) const
{
    // Any index outside 0..m_nPageCount-1 gives null.
    return nIndex >= 0 && nIndex < m_nPageCount ? m_pages[static_cast<size_t>(nIndex)] : nullptr;
}

int CRuntimeDoc::FindPageIndex(const char* pszName) const
{
    for (int i = 0; i < m_nPageCount; ++i) {
        const CKivoraMenuPage* pPage = m_pages[static_cast<size_t>(i)];
        if (pPage != nullptr && pPage->m_strPageName.CompareNoCase(pszName) == 0)
            return i;
    }
    return -1;
}

void CRuntimeDoc::SetCurrentPage(int nIndex)
{
    // The old page loses its host before the new one gets the view.
    if (m_pCurrentPage != nullptr)
        m_pCurrentPage->SetHost(nullptr);
    // The index is kept even without a page: SetCurrentPage(9) with five pages stores 9 and a null
    // page.
    m_nCurrentPage = nIndex;
    m_pCurrentPage = GetPage(nIndex);
    if (m_pCurrentPage != nullptr)
        m_pCurrentPage->SetHost(GetPageView());
}

CRuntimeView* CRuntimeDoc::GetPageView() const
{
    for (POSITION pos = GetFirstViewPosition(); pos != nullptr;) {
        // The first attached view that is a CRuntimeView is returned.
        if (auto* pView = dynamic_cast<CRuntimeView*>(GetNextView(pos)))
            return pView;
    }
    return nullptr;
}

CKivoraMenuDialog* CRuntimeDoc::FindDialog(const char* pszName) const
{
    for (POSITION pos = m_project.m_dialogs.GetHeadPosition(); pos;) {
        auto* pDialog = static_cast<CKivoraMenuDialog*>(m_project.m_dialogs.GetNext(pos));
        // The comparison is exact and case-sensitive, unlike FindPageIndex.
        if (pDialog->m_strPageName == pszName)
            return pDialog;
    }
    return nullptr;
}
