// The page view over a document read from a project made here: the paint without and with a
// current page (the first paint posts the page show), the page drawn into a memory surface, the
// player's messages (page show, jump, capture mode) with the inputs they must refuse, and the
// cursor of the object under the mouse.
#include "core/RuntimeView.h"

#include <gtest/gtest.h>

#include <lua.hpp>

#include <string>
#include <vector>

#include "core/RuntimeDoc.h"
#include "objects/EditFieldObject.h"
#include "objects/HotspotObject.h"
#include "objects/ImageObject.h"
#include "objects/MenuPage.h"
#include "platform/classlib/archive.h"
#include "platform/classlib/dc.h"
#include "platform/classlib/file.h"
#include "platform/classlib/winapp.h"
#include "tests/support/MessagePump_win.h"
#include "tests/support/RecordTestSupport.h"
#include "util/ISImageEx.h"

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

// The page change paints the page once: the page-show message's redraw draws nothing while the
// window shows the page as it would draw it (no script ran, nothing waits to be painted).
TEST_F(RuntimeViewTest, PageShowDrawsThePageAgainOnlyWhenSomethingChanged)
{
    CWinApp app("ViewTest");
    app.m_pMainWnd = &m_parent;  // the window the page show redraws
    m_doc.SetCurrentPage(0);
    Repaint();  // the first paint; its page show ran
    ASSERT_EQ(Shown(), "Page1;");
    Repaint();  // as a page change paints: after the scripts
    // A mark on the window that no paint would draw: it stays as long as nothing draws there.
    constexpr COLORREF kMark = RGB(1, 2, 3);
    const auto Mark = [this] {
        HDC hDC = ::GetDC(m_pView->m_hWnd);
        ::SetPixelV(hDC, 5, 5, kMark);
        ::ReleaseDC(m_pView->m_hWnd, hDC);
    };
    const auto Pixel = [this] {
        HDC hDC = ::GetDC(m_pView->m_hWnd);
        const COLORREF color = ::GetPixel(hDC, 5, 5);
        ::ReleaseDC(m_pView->m_hWnd, hDC);
        return color;
    };
    const auto Show = [this] {
        m_pView->SendMessage(WM_PAGESHOW, reinterpret_cast<WPARAM>(m_doc.GetPage(0)), 0);
        PumpMessages();
    };
    Mark();
    ASSERT_EQ(Pixel(), kMark);
    Show();
    EXPECT_EQ(Pixel(), kMark);
    EXPECT_EQ(Shown(), "Page1;Page1;");
    // A script ran since the last paint (the page's "On Show"): the page is drawn again.
    Show();
    EXPECT_EQ(Pixel(), kPage1Color);
    app.m_pMainWnd = nullptr;
}

TEST_F(RuntimeViewTest, JumpMessageRefusesIndexesOutsideThePages)
{
    m_doc.SetCurrentPage(0);
    for (int nIndex : {-1, 2, 2500, 0}) {
        EXPECT_EQ(m_pView->SendMessage(WM_JUMPTOPAGE, static_cast<WPARAM>(nIndex), 1), 0);
        EXPECT_EQ(m_doc.GetCurrentPageIndex(), 0) << nIndex;
    }
}

// Each mouse move shows the cursor of the object under the mouse and tells the objects the mouse
// left: also when the object stays the same and something else changed the cursor in between
// (another window's cursor request), and when an object above reaches into the one under the mouse.
TEST_F(RuntimeViewTest, MouseMovesFollowTheObjectUnderTheMouse)
{
    m_doc.SetCurrentPage(0);
    const auto AddSpot = [this](const char* pszName, CRect rect, int nCursor) {
        auto* pSpot = new CKivoraHotspotObject;
        pSpot->m_strObjectName = pszName;
        pSpot->m_rect = rect;
        pSpot->m_nCursor = nCursor;
        m_doc.GetPage(0)->AddObject(pSpot);
        return pSpot;
    };
    CKivoraHotspotObject* pCross = AddSpot("Cross", CRect(10, 10, 110, 110), 3);  // the system cross
    CKivoraHotspotObject* pHelp = AddSpot("Help", CRect(100, 100, 200, 200), 5);  // above, the system help
    ::SetForegroundWindow(m_parent.m_hWnd);
    m_pView->SetFocus();
    PumpMessages();
    ASSERT_NE(::GetFocus(), nullptr);
    const HCURSOR hCross = ::LoadCursorA(nullptr, IDC_CROSS);
    const HCURSOR hHelp = ::LoadCursorA(nullptr, IDC_HELP);
    const HCURSOR hArrow = ::LoadCursorA(nullptr, IDC_ARROW);
    const auto Move = [this](int x, int y) { m_pView->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(x, y)); };

    struct Step {
        int x, y;
        HCURSOR hCursor;
        int nCrossState, nHelpState;
    };
    const Step steps[] = {
        {50, 50, hCross, kStateHighlighted, kStateNormal},
        {51, 51, hCross, kStateHighlighted, kStateNormal},
        {105, 105, hHelp, kStateNormal, kStateHighlighted},  // where the object above reaches in
        {52, 52, hCross, kStateHighlighted, kStateNormal},
        {300, 220, hArrow, kStateNormal, kStateNormal},  // no object
        {150, 150, hHelp, kStateNormal, kStateHighlighted},
        {151, 151, hHelp, kStateNormal, kStateHighlighted},
        {53, 53, hCross, kStateHighlighted, kStateNormal},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(std::to_string(step.x) + "," + std::to_string(step.y));
        Move(step.x, step.y);
        EXPECT_EQ(::GetCursor(), step.hCursor);
        EXPECT_EQ(pCross->m_nDrawState, step.nCrossState);
        EXPECT_EQ(pHelp->m_nDrawState, step.nHelpState);
    }
    // The mouse over the parent's caption set the arrow; back over the same object, the cross.
    m_parent.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(m_parent.m_hWnd), MAKELPARAM(HTCAPTION, WM_MOUSEMOVE));
    ::SetCursor(hArrow);
    Move(54, 54);
    EXPECT_EQ(::GetCursor(), hCross);
}

TEST_F(RuntimeViewTest, NoCaptureAtStart)
{
    EXPECT_EQ(m_pView->SendMessage(WM_GETCAPTUREMODE), -1);
    EXPECT_EQ(m_pView->SendMessage(WM_RELEASECAPTUREOBJECT), 0);
    EXPECT_EQ(m_pView->SendMessage(WM_GETCAPTUREMODE), -1);
}

// The test libraries are built into "test-plugins" beside the test program.
CString TestLibrary(const char* pszName)
{
    char szExe[MAX_PATH];
    const DWORD n = ::GetModuleFileNameA(nullptr, szExe, MAX_PATH);
    CString strDir(szExe, static_cast<int>(n));
    return strDir.Left(strDir.ReverseFind('\\')) + "\\test-plugins\\" + pszName;
}

COLORREF PixelOf(const CISImageEx& image, int x, int y)
{
    const uint8_t* p = image.GetBits() + static_cast<size_t>(y) * image.GetRowBytes() + static_cast<size_t>(x) * 3;
    return RGB(p[0], p[1], p[2]);
}

// An 8 x 8 picture of one colour as a 24-bit BMP file in the temporary folder, removed at the end.
class OneColourBmp {
public:
    explicit OneColourBmp(COLORREF color)
    {
        char szTemp[MAX_PATH];
        ::GetTempPathA(MAX_PATH, szTemp);
        m_strPath.Format("%skv_view_%lu.bmp", szTemp, ::GetCurrentProcessId());
        BITMAPFILEHEADER file{};
        BITMAPINFOHEADER info{};
        std::vector<BYTE> rows(8 * 8 * 3);
        for (size_t i = 0; i < rows.size(); i += 3) {
            rows[i] = GetBValue(color);
            rows[i + 1] = GetGValue(color);
            rows[i + 2] = GetRValue(color);
        }
        file.bfType = 0x4D42;
        file.bfOffBits = sizeof file + sizeof info;
        file.bfSize = static_cast<DWORD>(file.bfOffBits + rows.size());
        info.biSize = sizeof info;
        info.biWidth = info.biHeight = 8;
        info.biPlanes = 1;
        info.biBitCount = 24;
        const HANDLE hFile = ::CreateFileA(m_strPath, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        DWORD nWritten = 0;
        ::WriteFile(hFile, &file, sizeof file, &nWritten, nullptr);
        ::WriteFile(hFile, &info, sizeof info, &nWritten, nullptr);
        ::WriteFile(hFile, rows.data(), static_cast<DWORD>(rows.size()), &nWritten, nullptr);
        ::CloseHandle(hFile);
    }
    ~OneColourBmp() { ::DeleteFileA(m_strPath); }
    OneColourBmp(const OneColourBmp&) = delete;
    OneColourBmp& operator=(const OneColourBmp&) = delete;
    const CString& Path() const { return m_strPath; }

private:
    CString m_strPath;
};

TEST_F(RuntimeViewTest, TransitionPicturesHoldTheOldScreenAndTheNewPage)
{
    m_doc.SetCurrentPage(0);
    Repaint();
    CISImageEx oldScreen;
    EXPECT_FALSE(m_pView->CaptureViewImage(nullptr));
    ASSERT_TRUE(m_pView->CaptureViewImage(&oldScreen));
    EXPECT_EQ(oldScreen.GetWidth(), 320);
    EXPECT_EQ(oldScreen.GetHeight(), 240);
    EXPECT_EQ(oldScreen.GetBitDepth(), 24);
    EXPECT_EQ(PixelOf(oldScreen, 10, 10), kPage1Color);

    // The new page off screen: its background and its Image; its Input gets no window yet.
    const OneColourBmp picture(RGB(0, 0, 255));
    CKivoraMenuPage* pNewPage = m_doc.GetPage(1);
    auto* pImage = new CKivoraImageObject;
    pImage->m_strImageFile = picture.Path();
    pImage->m_rect = CRect(100, 100, 140, 140);
    pNewPage->AddObject(pImage);
    auto* pInput = new CKivoraEditFieldObject;
    pInput->m_rect = CRect(200, 10, 300, 30);
    pNewPage->AddObject(pInput);
    CISImageEx newPage;
    m_pView->RenderPageToImage(&newPage, 1);
    ASSERT_TRUE(newPage.IsValid());
    EXPECT_EQ(newPage.GetWidth(), 320);
    EXPECT_EQ(PixelOf(newPage, 10, 10), kPage2Color);
    EXPECT_EQ(PixelOf(newPage, 120, 120), RGB(0, 0, 255));
    EXPECT_EQ(::GetWindow(m_pView->m_hWnd, GW_CHILD), nullptr);
    // The page was only lent the view for the drawing.
    EXPECT_EQ(m_doc.GetCurrentPageIndex(), 0);
    EXPECT_EQ(pNewPage->GetHost(), nullptr);

    CISImageEx none;
    m_pView->RenderPageToImage(&none, 7);
    m_pView->RenderPageToImage(nullptr, 1);
    EXPECT_FALSE(none.IsValid());

    // A library that does not load, or is no transition library, leaves the window as it was;
    // the cut shows the new page at once.
    const struct {
        const char* pszLibrary;
        COLORREF shown;
    } cases[] = {{"Absent.tns", kPage1Color}, {"TestAction.dll", kPage1Color}, {"TestCut.tns", kPage2Color}};
    for (const auto& c : cases) {
        m_pView->DoPageTransition(newPage, TestLibrary(c.pszLibrary), "settings");
        EXPECT_FALSE(m_pView->IsTransitionRunning()) << c.pszLibrary;
        CISImageEx shown;
        ASSERT_TRUE(m_pView->CaptureViewImage(&shown)) << c.pszLibrary;
        EXPECT_EQ(PixelOf(shown, 10, 10), c.shown) << c.pszLibrary;
        EXPECT_EQ(PixelOf(shown, 120, 120), c.shown == kPage2Color ? RGB(0, 0, 255) : kPage1Color) << c.pszLibrary;
    }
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

TEST_F(FullScreenViewTest, TransitionPicturesAreCutAtThePageOffset)
{
    // The view covers the screen, as the full-screen frame's does.
    const int nScreenWidth = ::GetSystemMetrics(SM_CXSCREEN);
    const int nScreenHeight = ::GetSystemMetrics(SM_CYSCREEN);
    m_parent.MoveWindow(0, 0, nScreenWidth, nScreenHeight);
    m_pView->MoveWindow(0, 0, nScreenWidth, nScreenHeight);
    m_doc.SetCurrentPage(0);
    Repaint();
    // The pictures hold the page only: their corners are the page's, not the black around it.
    CISImageEx oldScreen, newPage;
    ASSERT_TRUE(m_pView->CaptureViewImage(&oldScreen));
    m_pView->RenderPageToImage(&newPage, 1);
    ASSERT_TRUE(newPage.IsValid());
    for (const CISImageEx* pImage : {&oldScreen, &newPage}) {
        EXPECT_EQ(pImage->GetWidth(), 320);
        EXPECT_EQ(pImage->GetHeight(), 240);
    }
    EXPECT_EQ(PixelOf(oldScreen, 0, 0), kPage1Color);
    EXPECT_EQ(PixelOf(oldScreen, 319, 239), kPage1Color);
    EXPECT_EQ(PixelOf(newPage, 0, 0), kPage2Color);
    EXPECT_EQ(PixelOf(newPage, 319, 239), kPage2Color);

    // The cut draws the new page at the offset.
    m_pView->DoPageTransition(newPage, TestLibrary("TestCut.tns"), "");
    ASSERT_TRUE(m_pView->CaptureViewImage(&oldScreen));
    EXPECT_EQ(PixelOf(oldScreen, 0, 0), kPage2Color);
    EXPECT_EQ(PixelOf(oldScreen, 319, 239), kPage2Color);
}

}  // namespace
