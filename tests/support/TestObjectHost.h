// A host and a player for objects under test, in place of the page view and the document: the
// host shows a container in a window of the test, the player records what objects ask of it.
// Windows build only.
#pragma once

#include <string>
#include <vector>

#include "objects/BaseObject.h"
#include "objects/MenuPage.h"
#include "objects/ObjectHost.h"
#include "objects/ProjectInfo.h"
#include "platform/classlib/wnd.h"
#include "util/EventPrefix.h"
#include "util/UniqueWindowIDMgr.h"

class CTestObjectPlayer : public CObjectPlayer {
public:
    CTestObjectPlayer()
    {
        m_pool.Init(5000, 5002);
        m_activeXPool.Init();
    }
    const CKivoraProjectInfo& GetProjectInfo() const override { return m_info; }
    CString ResolveRelativePath(const CString& strPath) const override { return strPath; }
    const CString& GetSourceFolder() const override { return m_strSourceFolder; }
    const CString& GetPlugInsFolder() const override { return m_strPlugInsFolder; }
    // Records "<container> -> [<object> -> ]<event> | <prefix>".
    void RunEvent(const CKivoraMenuPage& container, const CKivoraBaseObject* pObject, const char* pszEvent,
                  const CEventPrefix& prefix) override
    {
        std::string strEvent = container.m_strPageName.GetString();
        if (pObject != nullptr)
            strEvent += std::string(" -> ") + pObject->m_strObjectName.GetString();
        events.push_back(strEvent + " -> " + pszEvent + " | " + prefix.GetText().GetString());
    }
    void PlayObjectSound(const CString& strPath) override { sounds.emplace_back(strPath.GetString()); }
    CUniqueWindowIDMgr* GetControlIDPool(int) override { return &m_pool; }
    CActiveXWindowIDMgr* GetActiveXPool() override { return &m_activeXPool; }
    void DoAutoTab(bool bForward) override { tabs.push_back(bForward); }
    int GetRichEditVersion() const override { return m_nRichEditVersion; }
    void PrepareCustomSite(CKivoraBaseObject*) override {}
    CKoDLLPluginManager* GetPluginManager() override { return m_pPluginManager; }
    void HandScriptStateTo(CKoPlgObject& object) override
    {
        if (m_pfnHandScriptState != nullptr)
            m_pfnHandScriptState(object);
    }

    CKivoraProjectInfo m_info;
    CString m_strSourceFolder;
    CString m_strPlugInsFolder;
    std::vector<std::string> events;
    std::vector<std::string> sounds;
    std::vector<bool> tabs;
    CUniqueWindowIDMgr m_pool;  // every kind's IDs, three of them
    CActiveXWindowIDMgr m_activeXPool;
    int m_nRichEditVersion = 0;  // no rich edit library
    CKoDLLPluginManager* m_pPluginManager = nullptr;  // no object plug-ins
    void (*m_pfnHandScriptState)(CKoPlgObject&) = nullptr;
};

class CTestObjectHost : public CObjectHost {
public:
    CTestObjectHost(CObjectPlayer& player, CWnd* pWnd) : m_player(player), m_pWnd(pWnd) {}

    CObjectPlayer& GetPlayer() override { return m_player; }
    CWnd* GetHostWnd() override { return m_pWnd; }
    CWnd* GetFocusWnd() override { return m_pWnd; }
    CPoint GetPageOffset() const override { return m_offset; }
    CSize GetPageSize() const override { return m_pageSize; }
    CToolTipCtrl* GetToolTip() const override { return nullptr; }
    bool IsRedrawEnabled() const override { return m_bRedraw; }
    void SetCaptureObject(CKivoraBaseObject* pObject, int nMode) override
    {
        m_pCaptureObject = pObject;
        m_nCaptureMode = nMode;
    }
    void ReleaseCaptureObject() override
    {
        m_pCaptureObject = nullptr;
        m_nCaptureMode = -1;
    }
    CKivoraBaseObject* GetCaptureObject() const override { return m_pCaptureObject; }
    int GetCaptureMode() const override { return m_nCaptureMode; }
    void ForgetObject(CKivoraBaseObject* pObject) override
    {
        if (pObject == m_pCaptureObject)
            ReleaseCaptureObject();
    }

    CObjectPlayer& m_player;
    CWnd* m_pWnd;
    CPoint m_offset{0, 0};
    CSize m_pageSize{800, 600};
    bool m_bRedraw = true;
    CKivoraBaseObject* m_pCaptureObject = nullptr;
    int m_nCaptureMode = -1;
};

// A window of the test showing the page "Page" through a test host, with the player the objects
// ask: what the tests' own host windows start from.
class CTestHostWindow : public CWnd, public CTestObjectHost {
public:
    explicit CTestHostWindow(DWORD dwStyle = WS_POPUP) : CTestObjectHost(m_player, this)
    {
        m_page.m_strPageName = "Page";
        m_page.SetHost(this);
        CreateEx(0, AfxRegisterWndClass(0), "", dwStyle, 0, 0, 400, 300, nullptr, nullptr);
    }
    ~CTestHostWindow() override { m_page.SetHost(nullptr); }

    // The IDs still free in the player's pool (of three), taken and given back.
    int FreeIDs()
    {
        int nIDs[3];
        int nFree = 0;
        while (nFree < 3 && (nIDs[nFree] = m_player.m_pool.AllocateID()) >= 0)
            ++nFree;
        for (int i = 0; i < nFree; ++i)
            m_player.m_pool.ReleaseID(nIDs[i]);
        return nFree;
    }

    CTestObjectPlayer m_player;
    CKivoraMenuPage m_page;
};
