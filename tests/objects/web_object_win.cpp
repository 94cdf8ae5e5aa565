// The Web object in play on a host of the test: its browser control window takes a control ID only
// while it exists (never -1, none kept when the control cannot be made); the browser's events store
// the address and run the object's scripts with the address as data; the command-state notices set
// the back and forward flags; and the browser's site tells the browser the object's border and
// scroll-bar choice through its document-host UI handler. Keys inside the browser are offered to it
// first (against the browser's stand-in, which records them).
#include <windows.h>

#include <mshtmhst.h>
#include <ole2.h>

#include <gtest/gtest.h>

#include <string>

#include "objects/QelWebCustomControlSite_win.h"
#include "objects/WebBrowser2_win.h"
#include "objects/WebObject.h"
#include "platform/classlib/wnd.h"
#include "tests/support/TestObjectHost.h"

namespace {

// A hidden 400 x 300 popup that is both the window the Web object draws in and the test's object
// host; each test gets a fresh page named "Page" holding one Web object named "Web" at (10, 10,
// 210, 160).
class CHostWindow : public CWnd, public CTestObjectHost {
public:
    CHostWindow() : CTestObjectHost(m_player, this)
    {
        m_page.m_strPageName = "Page";
        m_page.SetHost(this);
        CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr);
        m_web.m_strObjectName = "Web";
        m_web.m_rect = CRect(10, 10, 210, 160);
        m_web.SetContainer(&m_page);
    }
    // Releases the object's browser window while the page still has this host, and only then
    // detaches the page from it.
    ~CHostWindow() override
    {
        m_web.ReleaseWindow();
        m_page.SetHost(nullptr);
    }

    // The test player records the events the object fires and owns the control ID pool that the
    // tests read back.
    CTestObjectPlayer m_player;
    CKivoraMenuPage m_page;
    CKivoraWebObject m_web;
};

// COM for the browser control, for one test.
class COleScope {
public:
    // The result is kept so the destructor calls OleUninitialize only to pair a successful
    // OleInitialize.
    COleScope() { m_hr = ::OleInitialize(nullptr); }
    ~COleScope()
    {
        if (SUCCEEDED(m_hr))
            ::OleUninitialize();
    }
    HRESULT m_hr;
};

TEST(WebObject, NoControlMeansNoIDKept)
{
    // Without COM the browser control cannot be made: the placeholder is painted and the ID goes
    // back, however often the object is painted.
    CHostWindow host;
    for (int i = 0; i < 5; ++i)
        host.m_web.Draw(&host, nullptr, nullptr, 0);
    EXPECT_EQ(host.m_web.GetWnd(false), nullptr);
    EXPECT_EQ(host.m_web.GetControlID(), 0);
    // 5000 is the first ID the pool hands out here; getting it back shows that none of the five
    // failed draws left an ID taken.
    EXPECT_EQ(host.m_player.m_pool.AllocateID(), 5000);
}

TEST(WebObject, BrowserHoldsItsIDWhileItLives)
{
    COleScope ole;
    ASSERT_TRUE(SUCCEEDED(ole.m_hr));
    CHostWindow host;
    host.m_web.Draw(&host, nullptr, nullptr, 0);
    CWnd* pBrowser = host.m_web.GetWnd(true);
    ASSERT_NE(pBrowser, nullptr) << "the system's web browser control could not be made";
    // The browser takes the pool's first ID, both as the object's control ID and as its window's
    // dialog control ID.
    EXPECT_EQ(host.m_web.GetControlID(), 5000);
    EXPECT_EQ(pBrowser->GetDlgCtrlID(), 5000);
    host.m_web.ReleaseWindow();
    EXPECT_EQ(host.m_web.GetWnd(false), nullptr);
    EXPECT_EQ(host.m_web.GetControlID(), 0);
    // Releasing the window returns 5000 to the pool, so the next allocation gets it again.
    EXPECT_EQ(host.m_player.m_pool.AllocateID(), 5000);
}

TEST(WebObject, RefusedBrowserCallsComeBackAsResults)
{
    // The browser refuses to go back or forward without a history, even when told it could: the
    // class library's exception stays inside the object.
    COleScope ole;
    CHostWindow host;
    host.m_web.Draw(&host, nullptr, nullptr, 0);
    ASSERT_NE(host.m_web.GetWnd(true), nullptr);
    using Call = CKivoraWebObject::BrowserCall;
    // With no command-state notice yet, the back flag is false, so the object does not call the
    // browser at all.
    EXPECT_EQ(host.m_web.GoBack(), Call::NotMade);
    // Commands 2 and 1 set the back and forward flags, so the next calls do reach the browser,
    // which refuses them because it has no history.
    host.m_web.OnCommandStateChange(2, true);
    host.m_web.OnCommandStateChange(1, true);
    EXPECT_EQ(host.m_web.GoBack(), Call::Failed);
    EXPECT_EQ(host.m_web.GoForward(), Call::Failed);
    EXPECT_EQ(host.m_web.Stop(), Call::Done);
    bool bSilent = false;
    EXPECT_EQ(host.m_web.SetSilent(true), Call::Done);
    EXPECT_EQ(host.m_web.IsSilent(bSilent), Call::Done);
    EXPECT_TRUE(bSilent);
}

TEST(WebObject, FullPoolMakesNoWindow)
{
    COleScope ole;
    CHostWindow host;
    // AllocateID is called until it returns a negative value, so the pool has no ID left for the
    // draw.
    while (host.m_player.m_pool.AllocateID() >= 0) {
    }
    host.m_web.Draw(&host, nullptr, nullptr, 0);
    EXPECT_EQ(host.m_web.GetWnd(false), nullptr);
    EXPECT_EQ(host.m_web.GetControlID(), 0);
}

TEST(WebObject, InvisibleObjectMakesNoBrowser)
{
    COleScope ole;
    CHostWindow host;
    // An invisible object is never given a browser, and the pool's first ID stays free.
    host.m_web.m_nVisible = 0;
    host.m_web.Draw(&host, nullptr, nullptr, 0);
    EXPECT_EQ(host.m_web.GetWnd(false), nullptr);
    EXPECT_EQ(host.m_player.m_pool.AllocateID(), 5000);
}

TEST(WebObject, BrowserCallsWithoutBrowserAreNotMade)
{
    CHostWindow host;
    using Call = CKivoraWebObject::BrowserCall;
    CKivoraWebObject& web = host.m_web;
    // Preset so the test can show that a call that is not made leaves the out-value unchanged.
    CString strURL = "kept";
    EXPECT_EQ(web.Navigate("x"), Call::NotMade);
    EXPECT_EQ(web.GoBack(), Call::NotMade);
    EXPECT_EQ(web.GoForward(), Call::NotMade);
    EXPECT_EQ(web.Refresh(), Call::NotMade);
    EXPECT_EQ(web.Stop(), Call::NotMade);
    EXPECT_EQ(web.Print(true), Call::NotMade);
    EXPECT_EQ(web.GetLocationURL(strURL), Call::NotMade);
    EXPECT_EQ(strURL, "kept");
    EXPECT_FALSE(web.LoadHTML("<p>x</p>"));
    bool bSilent = false;
    // Even without a browser, SetSilent stores the flag that IsSilent then reports.
    EXPECT_EQ(web.SetSilent(true), Call::NotMade);
    EXPECT_EQ(web.IsSilent(bSilent), Call::NotMade);
    EXPECT_TRUE(bSilent);  // the stored flag
}

TEST(WebObject, AddressesReachScriptsAsData)
{
    CHostWindow host;
    // Holds a quote, closing brackets, a call, a comment opener and a newline; the expected events
    // show each one escaped inside the quoted e_URL value, so the script gets it as data and not
    // as code.
    const CString strHostile = "http://h/x\"]] Note(\"injected\") --[[\ny";
    host.m_web.OnBeforeNavigate(strHostile);
    EXPECT_EQ(host.m_web.m_strURL, strHostile);
    host.m_web.OnDocumentComplete("file://C:\\a b\\c.html");
    EXPECT_EQ(host.m_web.m_strURL, "file://C:\\a b\\c.html");
    // There is one event per browser notice: OnBeforeNavigate fires On Navigate and
    // OnDocumentComplete fires On Loaded, and both store the address in m_strURL first.
    ASSERT_EQ(host.m_player.events.size(), 2u);
    EXPECT_EQ(host.m_player.events[0], "Page -> Web -> On Navigate | local this=\"Web\";local e_URL=\"http://h/x\\\"]] "
                                       "Note(\\\"injected\\\") --[[\\ny\";");
    EXPECT_EQ(host.m_player.events[1], "Page -> Web -> On Loaded | local this=\"Web\";local e_URL=\"file://C:\\\\a "
                                       "b\\\\c.html\";");
}

TEST(WebObject, CommandStatesSetTheHistoryFlags)
{
    // The rows run in order on a single object, so each row's expected flags include the effect of
    // every earlier row; only commands 2 (back) and 1 (forward) change anything.
    const struct {
        long nCommand;
        bool bEnabled;
        bool bBack;
        bool bForward;
    } cases[] = {
        {2, true, true, false},   // back
        {1, true, true, true},    // forward
        {3, false, true, true},   // another command changes nothing
        {-1, false, true, true},  // the toolbar's update
        {2, false, false, true},
        {1, false, false, false},
    };
    CKivoraWebObject web;
    for (const auto& c : cases) {
        web.OnCommandStateChange(c.nCommand, c.bEnabled);
        EXPECT_EQ(web.CanGoBack(), c.bBack) << c.nCommand;
        EXPECT_EQ(web.CanGoForward(), c.bForward) << c.nCommand;
    }
}

// The browser's stand-in (tests/activex/web_test_control.cpp) offered as the browser's class in
// this process only, for as long as the object lives.
class CStandInBrowser {
public:
    CStandInBrowser()
    {
        m_hModule = ::LoadLibraryA(KIVORA_WEB_TEST_CONTROL);
        using GetClassObject = HRESULT(STDAPICALLTYPE*)(REFCLSID, REFIID, void**);
        auto pfnGet = m_hModule != nullptr
                          ? reinterpret_cast<GetClassObject>(
                                reinterpret_cast<void*>(::GetProcAddress(m_hModule, "DllGetClassObject")))
                          : nullptr;
        IUnknown* pFactory = nullptr;
        if (pfnGet == nullptr || FAILED(pfnGet(kWebBrowser, IID_IClassFactory, reinterpret_cast<void**>(&pFactory))))
            return;
        m_bRegistered = SUCCEEDED(
            ::CoRegisterClassObject(kWebBrowser, pFactory, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &m_dwCookie));
        // COM holds its own reference to a registered class object, so the constructor releases
        // its own.
        pFactory->Release();
    }
    // The registration is revoked before the module is freed, so no registered factory is left
    // pointing into an unloaded module.
    ~CStandInBrowser()
    {
        if (m_bRegistered)
            ::CoRevokeClassObject(m_dwCookie);
        if (m_hModule != nullptr)
            ::FreeLibrary(m_hModule);
    }
    bool IsRegistered() const { return m_bRegistered; }

private:
    // {8856F961-340A-11D0-A96B-00C04FD705A2}
    static constexpr CLSID kWebBrowser = {0x8856F961, 0x340A, 0x11D0, {0xA9, 0x6B, 0x00, 0xC0, 0x4F, 0xD7, 0x05, 0xA2}};
    HMODULE m_hModule = nullptr;
    DWORD m_dwCookie = 0;
    bool m_bRegistered = false;
};

TEST(WebObject, KeysInsideTheBrowserAreOfferedToItFirst)
{
    COleScope ole;
    ASSERT_TRUE(SUCCEEDED(ole.m_hr));
    // Declared outside the inner block, so the host and its browser go away before the
    // registration is revoked and the module unloaded.
    CStandInBrowser standIn;
    ASSERT_TRUE(standIn.IsRegistered());
    {
        CHostWindow host;
        host.m_web.Draw(&host, nullptr, nullptr, 0);
        CWebBrowser2* pBrowser = host.m_web.GetLiveBrowser();
        ASSERT_NE(pBrowser, nullptr);
        const HWND hBrowser = pBrowser->GetSafeHwnd();
        const HWND hInside = ::GetWindow(hBrowser, GW_CHILD);  // the control's own window
        ASSERT_NE(hInside, nullptr);

        // The stand-in takes Tab and Delete and leaves the rest to its host.
        struct Case {
            const char* name;
            HWND hWnd;
            WPARAM key;
            bool bHeld;
            bool bTaken;
        };
        // bHeld is whether the object claims the window; bTaken is what TranslateKey returns. The
        // host's own window is not held, so its row never reaches TranslateKey.
        const Case cases[] = {
            {"Tab in the control's window", hInside, VK_TAB, true, true},
            {"Delete on the browser's window", hBrowser, VK_DELETE, true, true},
            {"a letter the browser leaves", hInside, 'A', true, false},
            {"Tab on the page around it", host.GetSafeHwnd(), VK_TAB, false, false},
        };
        for (const Case& c : cases) {
            MSG msg{c.hWnd, WM_KEYDOWN, c.key, 0, 0, {0, 0}};
            EXPECT_EQ(host.m_web.HoldsWindow(c.hWnd), c.bHeld) << c.name;
            if (c.bHeld) {
                EXPECT_EQ(host.m_web.TranslateKey(&msg), c.bTaken) << c.name;
            }
        }
        CString strOffered;
        pBrowser->GetProperty(1000, VT_BSTR, &strOffered);
        EXPECT_EQ(std::string(strOffered.GetString()), "9,46,65,");

        // Once the browser is released, the object no longer holds the control's old window and
        // takes no key for it.
        host.m_web.ReleaseWindow();
        MSG msg{hInside, WM_KEYDOWN, VK_TAB, 0, 0, {0, 0}};
        EXPECT_FALSE(host.m_web.HoldsWindow(hInside)) << "without a browser";
        EXPECT_FALSE(host.m_web.TranslateKey(&msg)) << "without a browser";
    }
}

TEST(WebControlSite, HostInfoCarriesTheObjectsChoice)
{
    const struct {
        bool bShowBorder;
        bool bShowScrollbars;
        DWORD dwBrowserFlags;
        DWORD dwExpected;
    } cases[] = {
        {true, true, 0, 0},
        {false, true, 0, DOCHOSTUIFLAG_NO3DBORDER},
        {true, false, 0, DOCHOSTUIFLAG_SCROLL_NO},
        {false, false, 0, DOCHOSTUIFLAG_NO3DBORDER | DOCHOSTUIFLAG_SCROLL_NO},
        // The browser's own flags stay.
        {true, true, DOCHOSTUIFLAG_DIALOG, DOCHOSTUIFLAG_DIALOG},
        {false, false, DOCHOSTUIFLAG_DIALOG | DOCHOSTUIFLAG_NO3DBORDER,
         DOCHOSTUIFLAG_DIALOG | DOCHOSTUIFLAG_NO3DBORDER | DOCHOSTUIFLAG_SCROLL_NO},
    };
    for (const auto& c : cases) {
        // The site is made with new and freed through Release at the end of each pass; the last
        // two arguments are the object's border and scroll-bar choices.
        auto* pSite = new CQelWebCustomControlSite(nullptr, c.bShowBorder, c.bShowScrollbars);
        IDocHostUIHandler* pHandler = nullptr;
        ASSERT_EQ(pSite->QueryInterface(IID_IDocHostUIHandler, reinterpret_cast<void**>(&pHandler)), S_OK);
        ASSERT_NE(pHandler, nullptr);
        DOCHOSTUIINFO info{};
        // The handler ORs its own flags into the browser's: no border adds NO3DBORDER and no
        // scroll bars adds SCROLL_NO, while flags such as DIALOG stay.
        info.dwFlags = c.dwBrowserFlags;
        // Preset to SHOWCODE, so the expectation below shows that GetHostInfo overwrites it with
        // DEFAULT and also fills in cbSize.
        info.dwDoubleClick = DOCHOSTUIDBLCLK_SHOWCODE;
        EXPECT_EQ(pHandler->GetHostInfo(&info), S_OK);
        EXPECT_EQ(info.dwFlags, c.dwExpected) << c.bShowBorder << c.bShowScrollbars;
        EXPECT_EQ(info.cbSize, sizeof(DOCHOSTUIINFO));
        EXPECT_EQ(info.dwDoubleClick, static_cast<DWORD>(DOCHOSTUIDBLCLK_DEFAULT));
        // The handler shares the site's identity: its IUnknown is the site's.
        IUnknown* pFromHandler = nullptr;
        IUnknown* pFromSite = nullptr;
        ASSERT_EQ(pHandler->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&pFromHandler)), S_OK);
        ASSERT_EQ(pSite->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&pFromSite)), S_OK);
        EXPECT_EQ(pFromHandler, pFromSite);
        pFromHandler->Release();
        pFromSite->Release();
        pHandler->Release();
        pSite->Release();
    }
}

TEST(WebControlSite, HandlerLeavesTheRestToTheBrowser)
{
    auto* pSite = new CQelWebCustomControlSite(nullptr, true, true);
    IDocHostUIHandler* pHandler = nullptr;
    ASSERT_EQ(pSite->QueryInterface(IID_IDocHostUIHandler, reinterpret_cast<void**>(&pHandler)), S_OK);
    POINT point{};
    // S_FALSE for the context menu and for accelerators leaves both to the browser's own handling.
    EXPECT_EQ(pHandler->ShowContextMenu(0, &point, nullptr, nullptr), S_FALSE);
    EXPECT_EQ(pHandler->ShowUI(0, nullptr, nullptr, nullptr, nullptr), S_OK);
    EXPECT_EQ(pHandler->HideUI(), S_OK);
    EXPECT_EQ(pHandler->UpdateUI(), S_OK);
    EXPECT_EQ(pHandler->EnableModeless(TRUE), E_NOTIMPL);
    EXPECT_EQ(pHandler->TranslateAccelerator(nullptr, nullptr, 0), S_FALSE);
    // Preset to a non-null value, so the check shows that GetExternal writes null and still
    // returns S_OK.
    IDispatch* pExternal = reinterpret_cast<IDispatch*>(pHandler);
    EXPECT_EQ(pHandler->GetExternal(&pExternal), S_OK);
    EXPECT_EQ(pExternal, nullptr);
    EXPECT_EQ(pHandler->TranslateUrl(0, nullptr, nullptr), E_NOTIMPL);
    pHandler->Release();
    pSite->Release();
}

}  // namespace
