// CRuntimeDoc: the player's one document, the loaded project and its run-time state: the script
// engine, the project's start (paths, globals, start-up and global scripts, action plug-ins) and
// the question whether the project may close. It is the player the objects reach through their
// containers, and the script libraries reach it through their interpreter (GetRuntimeDoc).
#pragma once

#include <windows.h>

#include <array>
#include <vector>

#include "core/ControlIDPools.h"
#include "core/InternetErrorInfo.h"
#include "core/LuaEngine.h"
#include "core/MissingTechnology.h"
#include "core/PlayerSound.h"
#include "core/ProjectData.h"
#include "core/TransitionDLLManager.h"
#include "objects/KoDLLPluginManager_win.h"
#include "objects/ObjectHost.h"
#include "platform/classlib/collections.h"
#include "platform/classlib/document.h"
#include "util/KoTTF.h"

class CKivoraBaseObject;
class CKivoraMenuDialog;
class CKivoraMenuPage;
class CMemFile;
class CRuntimeView;

class CRuntimeDoc : public CDocument, public CObjectPlayer {
    DECLARE_DYNCREATE(CRuntimeDoc)

public:
    CRuntimeDoc();
    ~CRuntimeDoc() override;

    // Opens the project of the application's data file and starts it: module paths, plug-ins
    // folder, page-object mode, LUA_PATH and LUA_CPATH, the built-in globals, PATH, the start-up
    // script, the action plug-ins and the global script. A project that cannot be opened fails
    // the start (after the message that says why).
    BOOL OnNewDocument() override;
    // Reads "_proj.dat" and then "_detect.dat" of the data file at the path. FALSE after a
    // message box saying what failed.
    BOOL OnOpenDocument(LPCSTR lpszPathName) override;
    // The same with "_proj.dat" already extracted (the application's, from its header read).
    BOOL OpenDocument(LPCSTR lpszPathName, std::vector<BYTE>& projectFile);
    // Reads the project file held in the memory file into the document. FALSE after a message
    // box naming the part that is damaged.
    BOOL ReadProjectData(CMemFile& file);

    // 1, 2 and 3 are kept; any other value is normal play.
    void SetRunMode(int nRunMode);
    int GetRunMode() const { return m_nRunMode; }
    bool IsPagePreview() const { return m_nRunMode == 2 || m_nRunMode == 3; }
    bool IsAnyPreviewMode() const { return m_nRunMode >= 1 && m_nRunMode <= 3; }

    const CString& GetArchivePath() const { return m_strArchivePath; }
    CKivoraProjectInfo& GetProjectInfo() { return m_project.m_projectInfo; }
    const CKivoraProjectInfo& GetProjectInfo() const override { return m_project.m_projectInfo; }
    int GetPageCount() const { return m_nPageCount; }
    // The page in slot i; null for an empty or out-of-range slot.
    CKivoraMenuPage* GetPage(int nIndex) const;
    // The index of the first page whose name equals the text without regard to case; -1 when none.
    int FindPageIndex(const char* pszName) const;
    // The page shown: its slot index (-1 before the first page) and its record (null for none).
    int GetCurrentPageIndex() const { return m_nCurrentPage; }
    CKivoraMenuPage* GetCurrentPage() const { return m_pCurrentPage; }
    // Makes the page of the slot current (null for an empty or out-of-range slot): the page view
    // becomes its host, and the page left has none.
    void SetCurrentPage(int nIndex);
    // The page view; null before it exists and after it is gone.
    CRuntimeView* GetPageView() const;
    // True while a page change leaves the old page (its windows are going, it is still current).
    bool IsLeavingPage() const { return m_bLeavingPage; }
    void SetLeavingPage(bool bLeaving) { m_bLeavingPage = bLeaving; }
    // True once the close sequence has run; later close requests only wait for the close.
    bool IsClosing() const { return m_bClosing; }
    void SetClosing(bool bClosing) { m_bClosing = bClosing; }
    // True while the frame asks the project whether it may close (QueryAllowProjectClose); a
    // further close request meanwhile only waits for that answer.
    bool IsAskingClose() const { return m_bAskingClose; }
    void SetAskingClose(bool bAsking) { m_bAskingClose = bAsking; }
    // Whether play is ending: the close sequence has begun or Application.Exit asked for the
    // close. The mouse and keys of the main window then reach no page or object any more, so the
    // presses still queued (a storm of clicks) are dropped instead of holding up the close.
    bool IsPlayEnding() const { return m_bClosing || m_bExitRequested; }
    // The first dialog definition whose name equals the text exactly; null when none does.
    CKivoraMenuDialog* FindDialog(const char* pszName) const;
    // The dialog definitions in their order (CKivoraMenuDialog records).
    const CObList& GetDialogList() const { return m_project.m_dialogs; }
    const CString& GetStartupScript() const { return m_strStartupScript; }
    const CString& GetProjectFolderName() const { return m_strProjectFolder; }
    int GetDebugWindowFlag() const { return m_nDebugWindow; }
    const CMissingTechnologyList& GetMissingTechnology() const { return m_missingTechnology; }

    // The audio manager: channel 0 the objects' sounds, 5 the background music, the rest scripts'.
    CFMODSoundManager& GetSoundManager() { return m_soundManager; }
    // Plays the next track of the project's background music (bRestart at the start of play).
    void PlayNextBackgroundTrack(BOOL bRestart);

    // The control-ID pools of the windowed objects.
    CControlIDPools& GetControlIDPools() { return m_controlIDs; }
    // The transition libraries of the plug-ins folder, listed at start.
    const CKoTransitionDLLManager& GetTransitionManager() const { return m_transitions; }

    CLUAEngine& GetEngine() { return m_engine; }
    lua_State* GetLuaState() const { return m_engine.GetState(); }
    // Runs a script that is no event's through the runner: prefix, "--@@", location, then the
    // script. 0 on success, for an empty script and on a silent stop, else the engine's error code
    // (already reported). Events take the event road (RunEvent, core/EventRoad.h).
    int RunScript(const CString& strScript, const CString& strLocation, const CString& strPrefix);

    // The player of the objects.
    CString ResolveRelativePath(const CString& strPath) const override;
    void RunEvent(const CKivoraMenuPage& container, const CKivoraBaseObject* pObject, const char* pszEvent,
                  const CEventPrefix& prefix) override;
    void PlayObjectSound(const CString& strPath) override;
    CUniqueWindowIDMgr* GetControlIDPool(int nKind) override { return m_controlIDs.GetPool(nKind); }
    CActiveXWindowIDMgr* GetActiveXPool() override { return &m_controlIDs.GetActiveXPool(); }
    void DoAutoTab(bool bForward) override;
    int GetRichEditVersion() const override;
    void PrepareCustomSite(CKivoraBaseObject* pObject) override;
    CKoDLLPluginManager* GetPluginManager() override { return &m_pluginManager; }
    void HandScriptStateTo(CKoPlgObject& object) override;
    // An event of the current page (nothing without one) and of the project, through the event road.
    void RunCurrentPageEvent(const char* pszEvent, const CEventPrefix& prefix);
    void RunProjectEvent(const char* pszEvent, const CEventPrefix& prefix);

    // The program's folder (no trailing ""), the scripts' _SourceFolder and working folder.
    const CString& GetSourceFolder() const override { return m_strSourceFolder; }
    // The source folder, "", the project folder name and "\Plugins".
    const CString& GetPlugInsFolder() const override { return m_strPlugInsFolder; }
    CStringList& GetBackList() { return m_backList; }
    CStringList& GetForwardList() { return m_forwardList; }

    // Set by Application.Exit; while it is set no page or dialog runs "On Show" and running
    // transfers cancel. Play ends with it: until the frame takes up the close that Application.Exit
    // posted (TakeUpClose), the events queued before it run no scripts. Once the close sequence
    // is under way (asking or closing), its scripts run the close events themselves, so an exit
    // asked from them drops nothing.
    void RequestExit()
    {
        m_bExitRequested = true;
        if (!m_bClosing && !m_bAskingClose)
            m_engine.SetDropQueuedEvents(true);
    }
    // The frame takes up a close request: from here on what the close scripts open (a dialog
    // asking the user) runs its events as in play.
    void TakeUpClose() { m_engine.SetDropQueuedEvents(false); }
    // The close was refused or held off: play goes on as if Application.Exit had not been called
    // ("On Show" runs again, transfers no longer cancel); a later Application.Exit asks again.
    void ResumePlay()
    {
        m_bExitRequested = false;
        m_engine.SetDropQueuedEvents(false);
    }
    bool IsExitRequested() const { return m_bExitRequested; }
    // Set when the user aborts the start in the missing-technology dialog: the close sequence
    // then runs neither "On Close" nor "On Shutdown".
    void SetStartAborted() { m_bStartAborted = true; }
    bool IsStartAborted() const { return m_bStartAborted; }
    void SetRedrawEnabled(bool bEnabled) { m_bRedrawEnabled = bEnabled; }
    bool IsRedrawEnabled() const { return m_bRedrawEnabled; }
    void SetInSleep(bool bInSleep) { m_bInSleep = bInSleep; }
    bool IsInSleep() const { return m_bInSleep; }

    // Gives the sound manager the audio kit once the application's start of it has ended; the
    // document's opening calls it before the first script runs.
    void AttachSound();
    // The built-in globals, in their published order (run once at start).
    void InitLuaGlobals();
    // The folder, source and product variables.
    void SetBuiltInVariables();
    // _LastErrorCode = nil, _LastErrorMessage = "".
    void ResetLastErrorGlobals();
    // _CommandLineArgs from the process's command line.
    void SetCommandLineArgsGlobal();
    // The texts of _tblNotificationMessages; empty for a missing key or a value that is no text
    // or number, and when a script replaced the table.
    CString GetNotificationMessage(const char* pszKey) const;
    void SetNotificationMessage(const char* pszKey, const char* pszText);

    // The switches scripts steer the player by, read afresh at each use: true only while the
    // global holds the boolean true.
    bool IsAutoTabOrder() { return m_engine.GetGlobalBoolean("_AutoTabOrder"); }
    // The view's initial update plays the project's intro only while it is true.
    bool IsShowIntroVideo() { return m_engine.GetGlobalBoolean("_ShowIntroVideo"); }
    bool IsNoExitScriptOnPageJump() { return m_engine.GetGlobalBoolean("_NoExitScriptOnPageJump"); }
    // Read by the HTTP functions before each request.
    bool IsIgnoreInvalidCertificate() { return m_engine.GetGlobalBoolean("_IgnoreInvalidCertificate"); }
    // The last HTTP and FTP errors of the internet libraries.
    CInternetErrorInfo& GetInternetErrorInfo() { return m_internetErrorInfo; }

    // The page-object mode a project plays with: a mode of 0 becomes 1 (every page keeps its
    // objects) below 21 pages and 2 (only the current page's) from 21 on; others stay.
    static int ResolvePageObjectMode(int nMode, int nPageCount);

    // Destroys an object taken out of its container once no script runs any more: the script that
    // deleted it may be the object's own event, whose caller goes on using the object after the
    // script returns. Objects still waiting go with the document.
    void DestroyObjectWhenIdle(CKivoraBaseObject* pObject);

    // Loads the action plug-ins the project names from the plug-ins folder; each failure is
    // shown ("Failed to load plugin: %s (#%d)") and loading goes on.
    void LoadActionPlugins();

    // Unless a preview runs, removes the project fonts installed at start (the frame's close).
    void RemoveProjectFonts();

    // Asks the project's global function QueryAllowProjectClose: only the boolean false keeps
    // the project open.
    bool QueryAllowProjectClose();

    // "msi.dll" of the Windows Installer, loaded on first use and kept; null while it fails
    // (the next call tries again). The MSI library's functions reach the installer through it.
    HMODULE LoadMsiModule();

    // Takes one waiting message: key-down and mouse-move and left-button messages are dropped,
    // any other is dispatched. 0 when the queue was empty.
    static int PumpOneMessage();

protected:
    // Shows a failure of the open; tests watch it here.
    virtual void ShowOpenMessage(LPCSTR lpszText);

private:
    BOOL ReadDetectList(std::vector<BYTE>& data);
    // The project's start after it was read (the steps after the open).
    void StartProject();

    // The object plug-in libraries are freed last, once the pages have given their plug-in objects
    // back and the interpreter, which may hold functions of theirs, has closed.
    CKoDLLPluginManager m_pluginManager;
    // The engine comes next: everything else is destroyed before the interpreter closes.
    CLUAEngine m_engine;
    CString m_strArchivePath;
    CProjectData m_project;  // owns the project information, the pages and the dialogs
    std::array<CKivoraMenuPage*, CProjectData::kMaxPages> m_pages{};
    int m_nPageCount = 0;
    int m_nCurrentPage = -1;
    CKivoraMenuPage* m_pCurrentPage = nullptr;
    bool m_bLeavingPage = false;
    bool m_bClosing = false;
    bool m_bAskingClose = false;
    int m_nRunMode = 0;
    int m_nDebugWindow = 0;
    CString m_strStartupScript;
    CString m_strProjectFolder;
    CMissingTechnologyList m_missingTechnology;
    CKoTTFManager m_fontList;
    CString m_strSourceFolder;
    CString m_strPlugInsFolder;
    CStringList m_backList;
    CStringList m_forwardList;
    bool m_bExitRequested = false;
    bool m_bStartAborted = false;
    bool m_bRedrawEnabled = true;
    bool m_bInSleep = false;
    HMODULE m_hMsiModule = nullptr;
    CControlIDPools m_controlIDs;
    CKoTransitionDLLManager m_transitions;
    std::vector<CKivoraBaseObject*> m_deletedObjects;
    // Its channels are unloaded before the pages and the project go.
    CPlayerSoundHost m_soundHost{*this};
    CFMODSoundManager m_soundManager;
    UINT_PTR m_nDeleteTimer = 0;
    CInternetErrorInfo m_internetErrorInfo;

    static void CALLBACK OnDeleteTimer(HWND, UINT, UINT_PTR nTimer, DWORD);
    void FreeDeletedObjects();
};

// The document whose interpreter the state (or one of its threads) belongs to; null for another.
CRuntimeDoc* GetRuntimeDoc(lua_State* L);
