// The application's run: InitInstance, the message loop and ExitInstance, as the entry point
// drives them.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/classlib/framewnd.h"
#include "platform/classlib/winapp.h"

namespace {

class CTestApp : public CWinApp {
public:
    // The ways InitInstance ends in these tests: fail after making a main window, post WM_CLOSE to
    // it, post a quit message with code 7, or throw before any window exists.
    enum class Start { FailWithMainWindow, CloseMainWindow, PostQuitCode, Throw };

    explicit CTestApp(Start start) : CWinApp("TestApp"), m_start(start) {}

    int exitCalls = 0;
    HWND hWndMain = nullptr;
    std::string reported;

    BOOL InitInstance() override
    {
        if (m_start == Start::Throw)
            throw std::runtime_error("start went wrong");
        auto* pFrame = new CFrameWnd;
        if (!pFrame->LoadFrame(0, WS_OVERLAPPEDWINDOW))
            return FALSE;
        // m_pMainWnd is set before the switch, so even the failing start hands the run a live main
        // window; the table then expects the run to leave neither the pointer nor the window
        // behind.
        m_pMainWnd = pFrame;
        hWndMain = pFrame->m_hWnd;
        switch (m_start) {
        case Start::FailWithMainWindow:
            return FALSE;
        case Start::CloseMainWindow:
            pFrame->PostMessage(WM_CLOSE);
            return TRUE;
        case Start::PostQuitCode:
            ::PostQuitMessage(7);
            return TRUE;
        case Start::Throw:
            break;
        }
        return FALSE;
    }
    int ExitInstance() override
    {
        ++exitCalls;
        return CWinApp::ExitInstance();
    }
    // Keeps the text the run passes on an exception, so the Throw row can check that it is the
    // runtime_error's message.
    LRESULT ProcessWndProcException(LPCSTR lpszError, const MSG*) override
    {
        reported = lpszError;
        return 0;
    }

private:
    Start m_start;
};

TEST(ApplicationRun, EndsOnceWithTheRightCode)
{
    struct Case {
        CTestApp::Start start;
        int exitCode;
        const char* reported;
        bool mainWindowLeft;
    };
    // For PostQuitCode the quit message's 7 becomes the exit code and the main window stays alive;
    // both failed starts give 1.
    const Case cases[] = {
        {CTestApp::Start::FailWithMainWindow, 1, "", false},  // a failed start never reports success
        {CTestApp::Start::CloseMainWindow, 0, "", false},     // closing the main window ends the loop
        {CTestApp::Start::PostQuitCode, 7, "", true},
        {CTestApp::Start::Throw, 1, "start went wrong", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.start));
        CTestApp app(c.start);
        ASSERT_EQ(AfxGetApp(), &app);
        EXPECT_EQ(AfxWinMain(::GetModuleHandleA(nullptr), const_cast<char*>(""), SW_HIDE), c.exitCode);
        EXPECT_EQ(app.exitCalls, 1);
        EXPECT_EQ(app.reported, c.reported);
        EXPECT_EQ(app.m_pMainWnd != nullptr, c.mainWindowLeft);
        // hWndMain stays null in the Throw row because no frame was made, so IsWindow is only
        // asked about a real handle.
        if (app.hWndMain != nullptr) {
            EXPECT_EQ(::IsWindow(app.hWndMain) != FALSE, c.mainWindowLeft);
        }
        if (app.m_pMainWnd != nullptr)
            app.m_pMainWnd->DestroyWindow();
        // Drains any WM_QUIT left on the queue, so the next row's message loop does not end at
        // once.
        MSG msg;
        while (::PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
        }
    }
}

TEST(ApplicationRun, TheFrameIsTitledWithTheApplicationName)
{
    CTestApp app(CTestApp::Start::FailWithMainWindow);
    // Sets up the instance and show state without running the loop, which is enough for LoadFrame
    // to make a frame titled from the application name.
    app.SetStartupInfo(::GetModuleHandleA(nullptr), const_cast<char*>(""), SW_HIDE);
    CFrameWnd* pFrame = new CFrameWnd;
    ASSERT_TRUE(pFrame->LoadFrame(0, WS_OVERLAPPEDWINDOW));
    EXPECT_STREQ(pFrame->GetWindowText(), "TestApp");
    EXPECT_STREQ(AfxGetApp()->m_pszAppName, "TestApp");
    pFrame->DestroyWindow();
}

TEST(ApplicationRun, WithoutAGivenNameTheProgramFileNameIsTheApplicationName)
{
    CWinApp app;
    app.SetStartupInfo(::GetModuleHandleA(nullptr), const_cast<char*>(""), SW_HIDE);
    // With no name given to the constructor, the running program's file name becomes the
    // application name.
    EXPECT_STREQ(app.m_pszAppName, "classlib_win_test");
}

}  // namespace
