// The page view over a document read from a project made here: the paint without and with a
// current page (the first paint posts the page show), the page drawn into a memory surface, and
// the player's messages (page show, jump, capture mode) with the inputs they must refuse.
#include "core/RuntimeView.h"

#include <gtest/gtest.h>

#include <lua.hpp>

#include <string>
#include <vector>

#include "core/RuntimeDoc.h"
#include "objects/MenuPage.h"
#include "platform/classlib/archive.h"
#include "platform/classlib/dc.h"
#include "platform/classlib/file.h"
#include "tests/support/RecordTestSupport.h"

namespace {

constexpr COLORREF kPage1Color = RGB(200, 30, 40);
constexpr COLORREF kPage2Color = RGB(20, 160, 60);

CKivoraMenuPage* MakePage(const char* pszName, COLORREF color)
{
    auto* pPage = new CKivoraMenuPage;
    pPage->m_strPageName = pszName;
    pPage->m_bUseCustomSettings = true;
    pPage->m_nBackgroundType = CKivoraMenuPage::kBackgroundColor;
    pPage->m_BackgroundColor = color;
    // Each show appends the page's name as the script sees it.
    pPage->FindEvent("On Show")->m_strScript = "Shown = (Shown or '') .. this .. ';'";
    return pPage;
}

std::vector<BYTE> ProjectBytes(int nWindowStyle)
{
    CProjectData project;
    project.m_projectInfo.m_nWindowStyle = nWindowStyle;
    project.m_projectInfo.m_nWindowWidth = 320;
    project.m_projectInfo.m_nWindowHeight = 240;
    project.m_pages.AddTail(MakePage("Page1", kPage1Color));
    project.m_pages.AddTail(MakePage("Page \"2\"", kPage2Color));
    return recordtest::Stored([&](CArchive& ar) { project.Serialize(ar); });
}

void PumpMessages()
{
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
}

class RuntimeViewTest : public ::testing::Test {
protected:
    explicit RuntimeViewTest(int nWindowStyle = CKivoraProjectInfo::kStyleCaption) : m_nWindowStyle(nWindowStyle) {}

    void SetUp() override
    {
        m_doc.m_bAutoDelete = FALSE;
        std::vector<BYTE> bytes = ProjectBytes(m_nWindowStyle);
        CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
        ASSERT_TRUE(m_doc.ReadProjectData(file));
        m_doc.InitLuaGlobals();

        ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(0), "view test", WS_POPUP, 0, 0, 320, 240, nullptr,
                                      nullptr));
        m_pView = new CRuntimeView;
        ASSERT_TRUE(m_pView->Create(nullptr, nullptr, WS_VISIBLE, RECT{0, 0, 320, 240}, &m_parent, 1));
        m_doc.AddView(m_pView);
        m_parent.ShowWindow(SW_SHOWNOACTIVATE);
        PumpMessages();
    }

    void TearDown() override
    {
        if (m_pView != nullptr && m_pView->GetSafeHwnd() != nullptr)
            m_pView->DestroyWindow();  // deletes the view
        m_parent.DestroyWindow();
        PumpMessages();
    }

    std::string Shown()
    {
        lua_State* L = m_doc.GetLuaState();
        lua_getglobal(L, "Shown");
        std::string text = lua_isstring(L, -1) ? lua_tostring(L, -1) : "";
        lua_pop(L, 1);
        return text;
    }

    void Repaint()
    {
        ::RedrawWindow(m_pView->m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        PumpMessages();
    }

    // The colour at the point of the page drawn into a screen-sized memory surface, through
    // WM_PRINTCLIENT or through the paint.
    enum class Route { Print, Paint };
    COLORREF PrintedPixel(int x, int y, Route route = Route::Print)
    {
        const int nWidth = ::GetSystemMetrics(SM_CXSCREEN);
        const int nHeight = ::GetSystemMetrics(SM_CYSCREEN);
        HDC hScreen = ::GetDC(nullptr);
        HDC hMemory = ::CreateCompatibleDC(hScreen);
        HBITMAP hBitmap = ::CreateCompatibleBitmap(hScreen, nWidth, nHeight);
        ::ReleaseDC(nullptr, hScreen);
        HGDIOBJ hOld = ::SelectObject(hMemory, hBitmap);
        RECT all{0, 0, nWidth, nHeight};
        ::FillRect(hMemory, &all, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
        if (route == Route::Print) {
            m_pView->SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(hMemory), PRF_CLIENT);
        } else {
            CDC dc(hMemory);
            m_pView->OnDraw(&dc);
        }
        const COLORREF color = ::GetPixel(hMemory, x, y);
        ::SelectObject(hMemory, hOld);
        ::DeleteObject(hBitmap);
        ::DeleteDC(hMemory);
        return color;
    }

    int m_nWindowStyle;
    CRuntimeDoc m_doc;
    CWnd m_parent;
    CRuntimeView* m_pView = nullptr;
};

TEST_F(RuntimeViewTest, PaintWithoutAPageDrawsNothingAndWaits)
{
    Repaint();
    EXPECT_TRUE(m_pView->IsFirstPaintPending());
    EXPECT_EQ(Shown(), "");
    EXPECT_EQ(PrintedPixel(10, 10), RGB(0, 0, 0));
}

TEST_F(RuntimeViewTest, FirstPaintFixesThePageSizeAndShowsThePage)
{
    m_doc.SetCurrentPage(0);
    Repaint();
    EXPECT_FALSE(m_pView->IsFirstPaintPending());
    EXPECT_EQ(m_pView->GetPageSize(), CSize(320, 240));
    EXPECT_EQ(Shown(), "Page1;");
    Repaint();  // later paints post no further show
    EXPECT_EQ(Shown(), "Page1;");

    CRect visible;
    m_pView->GetVisiblePageRect(&visible);
    EXPECT_EQ(visible, CRect(0, 0, 320, 240));
}

TEST_F(RuntimeViewTest, DrawsTheCurrentPageIntoAMemorySurface)
{
    m_doc.SetCurrentPage(0);
    EXPECT_EQ(PrintedPixel(10, 10), kPage1Color);
    EXPECT_EQ(PrintedPixel(310, 230), kPage1Color);
    m_doc.SetCurrentPage(1);
    EXPECT_EQ(PrintedPixel(160, 120), kPage2Color);
    EXPECT_EQ(PrintedPixel(160, 120, Route::Paint), kPage2Color);
    // While a transition draws, the paint leaves the surface alone.
    m_pView->SetTransitionRunning(true);
    EXPECT_EQ(PrintedPixel(160, 120, Route::Paint), RGB(0, 0, 0));
}

TEST_F(RuntimeViewTest, PageShowRunsThePageItCarries)
{
    m_doc.SetCurrentPage(0);
    // The page of the message, not the current one; its name reaches "this" escaped.
    m_pView->SendMessage(WM_PAGESHOW, reinterpret_cast<WPARAM>(m_doc.GetPage(1)), 0);
    EXPECT_EQ(Shown(), "Page \"2\";");

    // A pointer that is no page of the document is dropped.
    CKivoraMenuPage* pStranger = MakePage("Stranger", 0);
    m_pView->SendMessage(WM_PAGESHOW, reinterpret_cast<WPARAM>(pStranger), 0);
    m_pView->SendMessage(WM_PAGESHOW, 0, 0);
    delete pStranger;
    EXPECT_EQ(Shown(), "Page \"2\";");

    // After Application.Exit no page shows.
    m_doc.RequestExit();
    m_pView->SendMessage(WM_PAGESHOW, reinterpret_cast<WPARAM>(m_doc.GetPage(0)), 0);
    EXPECT_EQ(Shown(), "Page \"2\";");
}

TEST_F(RuntimeViewTest, JumpMessageRefusesIndexesOutsideThePages)
{
    m_doc.SetCurrentPage(0);
    for (int nIndex : {-1, 2, 2500, 0}) {
        EXPECT_EQ(m_pView->SendMessage(WM_JUMPTOPAGE, static_cast<WPARAM>(nIndex), 1), 0);
        EXPECT_EQ(m_doc.GetCurrentPageIndex(), 0) << nIndex;
    }
}

TEST_F(RuntimeViewTest, NoCaptureAtStart)
{
    EXPECT_EQ(m_pView->SendMessage(WM_GETCAPTUREMODE), -1);
    EXPECT_EQ(m_pView->SendMessage(WM_RELEASECAPTUREOBJECT), 0);
    EXPECT_EQ(m_pView->SendMessage(WM_GETCAPTUREMODE), -1);
}

class FullScreenViewTest : public RuntimeViewTest {
protected:
    FullScreenViewTest() : RuntimeViewTest(CKivoraProjectInfo::kStyleFullScreen) {}
};

TEST_F(FullScreenViewTest, ThePageIsCentredOnTheScreen)
{
    m_doc.SetCurrentPage(0);
    Repaint();
    const int nScreenWidth = ::GetSystemMetrics(SM_CXSCREEN);
    const int nScreenHeight = ::GetSystemMetrics(SM_CYSCREEN);
    const CPoint offset = m_pView->GetPageOffset();
    EXPECT_EQ(offset, CPoint((nScreenWidth - 320) / 2, (nScreenHeight - 240) / 2));
    EXPECT_EQ(m_pView->GetPageSize().cx, 320);
    EXPECT_EQ(m_doc.GetProjectInfo().GetWindowWidth(), nScreenWidth);

    // The page is drawn at the offset; around it nothing is drawn.
    EXPECT_EQ(PrintedPixel(offset.x + 1, offset.y + 1), kPage1Color);
    EXPECT_EQ(PrintedPixel(offset.x + 318, offset.y + 238), kPage1Color);
    EXPECT_EQ(PrintedPixel(offset.x - 1, offset.y + 1), RGB(0, 0, 0));
    EXPECT_EQ(PrintedPixel(offset.x + 1, offset.y + 241), RGB(0, 0, 0));
}

}  // namespace
