// The player's control-site machinery: the site manager serves the one announced Web object and
// only that request, the containment manager falls back to the default site, and the default
// site manager asks the window hierarchy with the registered "CustomControlSiteMsg".
#include <gtest/gtest.h>

#include <windows.h>

#include "core/CustomSiteManager.h"
#include "objects/FlashObject.h"
#include "objects/WebObject.h"
#include "platform/activex/controlcontainer.h"
#include "platform/activex/controlsite.h"
#include "platform/classlib/wnd.h"

namespace {

// A real window that answers the registered "CustomControlSiteMsg" and counts each time it is
// asked. With a non-zero answer, wParam 1 and a request, it makes a site for the request's
// container. It hands that site back through the request and keeps it in pSite for comparison.
class CSiteWindow : public CWnd {
public:
    // nAnswer: what the window answers to the site request (with a site when non-zero).
    CSiteWindow(HWND hWndParent, LRESULT nAnswer) : m_nAnswer(nAnswer)
    {
        // With a parent it is a child, so the windows form the parent chain the default manager
        // walks; without one it is a top-level popup.
        CreateEx(0, AfxRegisterWndClass(0), "site", hWndParent != nullptr ? WS_CHILD : WS_POPUP, 0, 0, 10, 10,
                 hWndParent, nullptr);
    }
    ~CSiteWindow() override
    {
        if (m_hWnd != nullptr)
            DestroyWindow();
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // RegisterWindowMessageA returns the same number for the same name on every call, so the
        // comparison matches the manager's message.
        if (message != ::RegisterWindowMessageA("CustomControlSiteMsg"))
            return CWnd::WindowProc(message, wParam, lParam);
        ++nAsked;
        auto* pRequest = reinterpret_cast<CCustomSiteRequest*>(lParam);
        if (m_nAnswer != 0 && wParam == 1 && pRequest != nullptr)
            pRequest->pSite = pSite = new COleControlSite(pRequest->pCtrlCont);
        return m_nAnswer;
    }

    int nAsked = 0;
    COleControlSite* pSite = nullptr;

private:
    LRESULT m_nAnswer;
};

// A site manager that answers as told.
class CFixedSiteManager : public CCustomSiteManager {
public:
    bool bAnswer = false;
    bool bWithSite = false;
    // Always hands back bAnswer. When bWithSite is set it also makes a site and keeps it in pMade,
    // so the caller can tell whose site it received.
    bool CreateSite(COleControlContainer* pCtrlCont, COleControlSite*& pSite) override
    {
        pSite = bWithSite ? (pMade = new COleControlSite(pCtrlCont)) : nullptr;
        return bAnswer;
    }
    COleControlSite* pMade = nullptr;
};

// Bottom and middle answer 0 and top answers 1, and each is asked exactly once, so the walk goes
// upward and stops at the first non-zero answer. The site returned is top's. A lone window
// answering 0 gives false with a null site, and a null container gives false.
TEST(CustomSiteManager, TheDefaultManagerAsksTheWindowsUpToTheFirstAnswer)
{
    CSiteWindow top(nullptr, 1);
    CSiteWindow middle(top.GetSafeHwnd(), 0);
    CSiteWindow bottom(middle.GetSafeHwnd(), 0);
    COleControlContainer* pContainer = COleControlContainer::ForWindow(bottom.GetSafeHwnd());
    CCustomSiteManager manager;
    COleControlSite* pSite = nullptr;
    ASSERT_TRUE(manager.CreateSite(pContainer, pSite));
    EXPECT_EQ(bottom.nAsked, 1);
    EXPECT_EQ(middle.nAsked, 1);
    EXPECT_EQ(top.nAsked, 1);
    EXPECT_EQ(pSite, top.pSite);
    ASSERT_NE(pSite, nullptr);
    EXPECT_EQ(pSite->GetContainer(), pContainer);
    pSite->Release();  // the container goes with its last site

    CSiteWindow alone(nullptr, 0);
    pContainer = COleControlContainer::ForWindow(alone.GetSafeHwnd());
    EXPECT_FALSE(manager.CreateSite(pContainer, pSite));
    EXPECT_EQ(pSite, nullptr);
    // No site was made for this container, so it is removed here explicitly.
    pContainer->DeleteIfUnused();
    EXPECT_FALSE(manager.CreateSite(nullptr, pSite));
}

// The instance is one shared object, as the two GetInstance calls show. An announced flash object
// gives no site. An announced web object is used up by the very next request, even one without a
// container, so only a fresh announcement followed by a proper request succeeds. DeleteInstance
// resets the shared object.
TEST(CustomSiteManager, ThePendingObjectServesOnlyTheNextRequestAndOnlyForTheWebKind)
{
    CSiteWindow window(nullptr, 0);
    COleControlContainer* pContainer = COleControlContainer::ForWindow(window.GetSafeHwnd());
    CQelCustomSiteManager* pManager = CQelCustomSiteManager::GetInstance();
    EXPECT_EQ(CQelCustomSiteManager::GetInstance(), pManager);
    CKivoraWebObject web;
    CKivoraFlashObject flash;
    COleControlSite* pSite = nullptr;

    EXPECT_FALSE(pManager->CreateSite(pContainer, pSite));  // nothing announced

    PrepareCustomSite(&flash);
    EXPECT_FALSE(pManager->CreateSite(pContainer, pSite));
    PrepareCustomSite(&web);
    EXPECT_FALSE(pManager->CreateSite(nullptr, pSite));  // a request without container still uses it up
    EXPECT_FALSE(pManager->CreateSite(pContainer, pSite));

    PrepareCustomSite(&web);
    EXPECT_TRUE(pManager->CreateSite(pContainer, pSite));
    if (pSite != nullptr)
        pSite->Release();
    EXPECT_FALSE(pManager->CreateSite(pContainer, pSite));
    pContainer->DeleteIfUnused();
    CQelCustomSiteManager::DeleteInstance();
}

// Three cases. A manager answering true with a site gives that site. Answering true without a
// site, or answering false, gives a default site instead. Every case yields a non-null site bound
// to the container, and a null container gives null.
TEST(CustomSiteManager, TheContainmentManagerFallsBackToTheDefaultSite)
{
    CSiteWindow window(nullptr, 0);
    COleControlContainer* pContainer = COleControlContainer::ForWindow(window.GetSafeHwnd());
    CFixedSiteManager siteManager;
    CCustomOccManager manager(&siteManager);
    struct Case {
        bool bAnswer;
        bool bWithSite;
        bool bManagersSite;
    };
    const Case cases[] = {{true, true, true}, {true, false, false}, {false, false, false}};
    for (const Case& c : cases) {
        siteManager.bAnswer = c.bAnswer;
        siteManager.bWithSite = c.bWithSite;
        siteManager.pMade = nullptr;
        COleControlSite* pSite = manager.CreateSite(pContainer);
        ASSERT_NE(pSite, nullptr);
        EXPECT_EQ(pSite == siteManager.pMade, c.bManagersSite);
        EXPECT_EQ(pSite->GetContainer(), pContainer);
        pSite->Release();
        // Releasing the last site removes its container, so each case fetches the container again.
        pContainer = COleControlContainer::ForWindow(window.GetSafeHwnd());
    }
    pContainer->DeleteIfUnused();
    EXPECT_EQ(manager.CreateSite(nullptr), nullptr);
}

}  // namespace
