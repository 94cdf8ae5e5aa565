// The window layer: message dispatch to handlers, the handle map, subclassing of windows of
// other classes, and exceptions stopped at the window procedure.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/classlib/exceptions.h"
#include "platform/classlib/messageserial.h"
#include "platform/classlib/winapp.h"
#include "platform/classlib/wnd.h"

namespace {

// WM_APP+1 lies in the application's message range, so the system gives it no meaning;
// CRecordingWnd answers it before the base class dispatches.
constexpr UINT kPrivateMessage = WM_APP + 1;

// Every argument is passed as long long to match the %lld conversions; arguments the format does
// not use are ignored, and output longer than 127 characters is cut.
std::string Format(const char* format, long long a = 0, long long b = 0, long long c = 0)
{
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, format, a, b, c);
    return buffer;
}

// Writes what reaches each handler.
class CRecordingWnd : public CWnd {
public:
    // One entry for each handler reached, in the order reached; the tests read the first and last
    // entries.
    std::vector<std::string> log;
    bool failCreate = false;

    // Answers kPrivateMessage itself with 1234. Every other message goes to CWnd::WindowProc,
    // which dispatches it to the On handlers below.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == kPrivateMessage) {
            log.push_back("private");
            return 1234;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }

protected:
    int OnCreate(LPCREATESTRUCTA lpcs) override
    {
        // Every creation in this file passes a C string as the create parameter, which is what
        // makes this cast hold.
        log.push_back(std::string("create ") + static_cast<const char*>(lpcs->lpCreateParams));
        // Returning -1 from OnCreate makes the creation fail.
        return failCreate ? -1 : CWnd::OnCreate(lpcs);
    }
    void OnDestroy() override
    {
        log.push_back("destroy");
        CWnd::OnDestroy();
    }
    // Records the last call in a window's life; the tests check that it comes after "destroy".
    void PostNcDestroy() override { log.push_back("post-nc-destroy"); }
    void OnSize(UINT nType, int cx, int cy) override { log.push_back(Format("size %lld %lld %lld", nType, cx, cy)); }
    void OnTimer(UINT_PTR nIDEvent) override { log.push_back(Format("timer %lld", static_cast<long long>(nIDEvent))); }
    BOOL OnCommand(WPARAM wParam, LPARAM) override
    {
        // The low word is the command id and the high word the notification code: MAKEWPARAM(42,3)
        // logs "command 42 3". Returning TRUE marks the command handled.
        log.push_back(Format("command %lld %lld", LOWORD(wParam), HIWORD(wParam)));
        return TRUE;
    }
    void OnClose() override { log.push_back("close"); }  // the window stays
    void OnLButtonDown(UINT nFlags, CPoint point) override
    {
        // The point comes from lParam's signed words, so MAKELPARAM(-5,9) logs x as -5.
        log.push_back(Format("lbuttondown %lld %lld %lld", nFlags, point.x, point.y));
    }
    void OnMouseMove(UINT nFlags, CPoint point) override
    {
        log.push_back(Format("mousemove %lld %lld %lld", nFlags, point.x, point.y));
    }
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override
    {
        // The repeat count comes from lParam's low word and the flags from its high word:
        // 0x001E0001 gives 1 and 30.
        log.push_back(Format("keydown %lld %lld %lld", nChar, nRepCnt, nFlags));
    }
    void OnGetMinMaxInfo(MINMAXINFO* lpMMI) override
    {
        // Setting the width before calling the base lets the test see both that the handler ran
        // and that the base left the value alone.
        lpMMI->ptMinTrackSize.x = 321;
        CWnd::OnGetMinMaxInfo(lpMMI);
    }
};

// Creates a 200×150 window at (10,10) with no parent or menu. param becomes lpCreateParams; the
// const_cast only satisfies the parameter type, since the handlers just read the string. A null
// class name uses the default class.
BOOL CreateTopLevel(CWnd& wnd, LPCSTR lpszClass = nullptr, DWORD dwStyle = WS_OVERLAPPEDWINDOW,
                    const char* param = "param")
{
    return wnd.CreateEx(0, lpszClass, "Window", dwStyle, 10, 10, 200, 150, nullptr, nullptr,
                        const_cast<char*>(param));
}

// The object must be in the handle map before WM_CREATE, since "create hello" is the first log
// entry. DestroyWindow clears m_hWnd, removes the map entry, and ends with "destroy" then
// "post-nc-destroy".
TEST(WindowDispatch, CreationAttachesBeforeTheFirstMessageAndDestructionDetaches)
{
    CRecordingWnd wnd;
    ASSERT_TRUE(CreateTopLevel(wnd, nullptr, WS_OVERLAPPEDWINDOW, "hello"));
    HWND hWnd = wnd.m_hWnd;
    ASSERT_NE(hWnd, nullptr);
    EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), &wnd);
    ASSERT_FALSE(wnd.log.empty());
    EXPECT_EQ(wnd.log.front(), "create hello");

    EXPECT_TRUE(wnd.DestroyWindow());
    EXPECT_EQ(wnd.m_hWnd, nullptr);
    EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), nullptr);
    EXPECT_FALSE(::IsWindow(hWnd));
    ASSERT_GE(wnd.log.size(), 2u);
    EXPECT_EQ(wnd.log[wnd.log.size() - 2], "destroy");
    EXPECT_EQ(wnd.log.back(), "post-nc-destroy");
}

// A creation refused in OnCreate returns FALSE, leaves m_hWnd null and still runs PostNcDestroy,
// which comes last.
TEST(WindowDispatch, FailedCreationCleansUp)
{
    CRecordingWnd wnd;
    wnd.failCreate = true;
    EXPECT_FALSE(CreateTopLevel(wnd));
    EXPECT_EQ(wnd.m_hWnd, nullptr);
    ASSERT_FALSE(wnd.log.empty());
    EXPECT_EQ(wnd.log.back(), "post-nc-destroy");
}

TEST(WindowDispatch, MessagesReachTheirHandlers)
{
    struct Case {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        const char* expected;
        LRESULT result;
    };
    // SIZE_MAXIMIZED is 2, hence "size 2 120 80"; every standard handler returns 0 through
    // SendMessage.
    const Case cases[] = {
        {WM_SIZE, SIZE_MAXIMIZED, MAKELPARAM(120, 80), "size 2 120 80", 0},
        {WM_TIMER, 7, 0, "timer 7", 0},
        {WM_COMMAND, MAKEWPARAM(42, 3), 0, "command 42 3", 0},
        {WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(-5, 9), "lbuttondown 1 -5 9", 0},
        {WM_MOUSEMOVE, 0, MAKELPARAM(17, -2), "mousemove 0 17 -2", 0},
        {WM_KEYDOWN, 'A', 0x001E0001, "keydown 65 1 30", 0},
        {WM_CLOSE, 0, 0, "close", 0},
        {kPrivateMessage, 0, 0, "private", 1234},
    };
    CRecordingWnd wnd;
    ASSERT_TRUE(CreateTopLevel(wnd));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(wnd.SendMessage(c.message, c.wParam, c.lParam), c.result);
        ASSERT_FALSE(wnd.log.empty());
        EXPECT_EQ(wnd.log.back(), c.expected);
    }
    EXPECT_TRUE(wnd.IsWindow());  // OnClose did not pass WM_CLOSE on
    wnd.DestroyWindow();
}

// The object has no handlers for setting or getting the text, so those messages reach the default
// window procedure.
TEST(WindowDispatch, UnhandledMessagesGetDefaultHandling)
{
    CRecordingWnd wnd;
    ASSERT_TRUE(CreateTopLevel(wnd));
    wnd.SetWindowText("new title");
    EXPECT_STREQ(wnd.GetWindowText(), "new title");

    // A handler that calls the base passes the message with its own parameters on.
    MINMAXINFO info{};
    wnd.SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(info.ptMinTrackSize.x, 321);
    wnd.DestroyWindow();
}

// The message count moves with every message but those of the mouse passing over a client area
// that shows no cursor of its own: what the page view and the cursor codes rely on to skip asking
// the system again while nothing has happened.
TEST(WindowDispatch, TheMessageSerialLeavesOutOnlyTheMousePassing)
{
    CRecordingWnd arrow;  // the default class, with the arrow cursor
    CRecordingWnd bare;   // a class without a cursor
    ASSERT_TRUE(CreateTopLevel(arrow));
    ASSERT_TRUE(CreateTopLevel(bare, AfxRegisterWndClass(0)));
    // Builds WM_SETCURSOR parameters: wParam is the window under the cursor, the low word of
    // lParam the hit-test code and the high word the mouse message.
    const auto setCursor = [](const CWnd& over, UINT nHitTest) {
        return std::pair<WPARAM, LPARAM>{reinterpret_cast<WPARAM>(over.m_hWnd), MAKELPARAM(nHitTest, WM_MOUSEMOVE)};
    };
    struct Case {
        const char* what;
        CWnd* to;
        UINT message;
        std::pair<WPARAM, LPARAM> params;
        bool counted;
    };
    // Whether a message counts depends on the window named in wParam and its class cursor, not on
    // the receiver. The same bare-client case sent to arrow is left out, while a caption hit over
    // bare is counted.
    const Case cases[] = {
        {"move", &arrow, WM_MOUSEMOVE, {0, MAKELPARAM(5, 5)}, false},
        {"hit test", &arrow, WM_NCHITTEST, {0, MAKELPARAM(50, 50)}, false},
        {"cursor over a client area without a cursor", &bare, WM_SETCURSOR, setCursor(bare, HTCLIENT), false},
        {"the same, asked of another window", &arrow, WM_SETCURSOR, setCursor(bare, HTCLIENT), false},
        {"cursor over a client area with the arrow", &arrow, WM_SETCURSOR, setCursor(arrow, HTCLIENT), true},
        {"cursor over a caption", &bare, WM_SETCURSOR, setCursor(bare, HTCAPTION), true},
        {"timer", &arrow, WM_TIMER, {7, 0}, true},
        {"focus", &bare, WM_KILLFOCUS, {0, 0}, true},
        {"private", &bare, kPrivateMessage, {0, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Only a change in the serial is checked, never its value.
        const UINT before = AfxGetMessageSerial();
        c.to->SendMessage(c.message, c.params.first, c.params.second);
        EXPECT_EQ(AfxGetMessageSerial() != before, c.counted);
    }
    arrow.DestroyWindow();
    bare.DestroyWindow();
}

TEST(WindowHandleMap, ForeignWindowsGetTemporaryObjectsThatNeverOwnThem)
{
    // A window made directly through the API, with no library object of its own.
    HWND hWnd = ::CreateWindowExA(0, "STATIC", "foreign", WS_POPUP, 0, 0, 50, 20, nullptr, nullptr,
                                  ::GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(hWnd, nullptr);
    EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), nullptr);
    // FromHandle makes a temporary object and returns that same one until DeleteTempMap.
    // DeleteTempMap drops the object but leaves the window, so the window is destroyed here
    // through the API.
    CWnd* pTemp = CWnd::FromHandle(hWnd);
    ASSERT_NE(pTemp, nullptr);
    EXPECT_EQ(pTemp->m_hWnd, hWnd);
    EXPECT_EQ(CWnd::FromHandle(hWnd), pTemp);
    EXPECT_STREQ(pTemp->GetWindowText(), "foreign");
    CWnd::DeleteTempMap();
    EXPECT_TRUE(::IsWindow(hWnd));
    EXPECT_EQ(CWnd::FromHandle(nullptr), nullptr);
    ::DestroyWindow(hWnd);
}

TEST(WindowHandleMap, ChildrenAndParentsAreFound)
{
    CRecordingWnd parent;
    ASSERT_TRUE(CreateTopLevel(parent));
    CRecordingWnd child;
    // Created with control id 77, which GetDlgItem and GetDlgCtrlID both use to find the same
    // permanent object.
    ASSERT_TRUE(child.Create(nullptr, "child", WS_VISIBLE, RECT{0, 0, 20, 20}, &parent, 77,
                             const_cast<char*>("child")));
    EXPECT_EQ(child.GetParent(), &parent);
    EXPECT_EQ(parent.GetDlgItem(77), &child);
    EXPECT_EQ(child.GetDlgCtrlID(), 77);
    parent.DestroyWindow();
    EXPECT_EQ(child.m_hWnd, nullptr);  // destroyed with its parent
}

TEST(WindowSubclass, WindowsOfOtherClassesReachTheObjectAndKeepTheirOwnBehaviour)
{
    CRecordingWnd button;
    // A window of the system BUTTON class gets the object's handling, as the 1234 reply shows.
    // Button messages the object does not handle reach the button's own procedure, which keeps the
    // check state.
    ASSERT_TRUE(CreateTopLevel(button, "BUTTON", WS_POPUP | BS_AUTOCHECKBOX));
    EXPECT_EQ(button.SendMessage(kPrivateMessage), 1234);
    button.SendMessage(BM_SETCHECK, BST_CHECKED);
    EXPECT_EQ(button.SendMessage(BM_GETCHECK), BST_CHECKED);
    button.DestroyWindow();
    EXPECT_EQ(button.log.back(), "post-nc-destroy");
}

// Exceptions thrown by handlers.
class CThrowingWnd : public CWnd {
public:
    // Each id throws a different kind of value: a standard exception, a library exception, and a
    // plain int.
    static constexpr UINT kThrowStd = WM_APP + 10;
    static constexpr UINT kThrowArchive = WM_APP + 11;
    static constexpr UINT kThrowOther = WM_APP + 12;
    bool throwOnCreate = false;
    bool postNcDestroyRan = false;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == kThrowStd)
            throw std::runtime_error("boom");
        if (message == kThrowArchive)
            throw CArchiveException(CArchiveException::endOfFile, "data.bin");
        if (message == kThrowOther)
            throw 5;
        return CWnd::WindowProc(message, wParam, lParam);
    }

protected:
    int OnCreate(LPCREATESTRUCTA lpcs) override
    {
        if (throwOnCreate)
            throw std::runtime_error("no window today");
        return CWnd::OnCreate(lpcs);
    }
    // Records that cleanup ran even when OnCreate threw.
    void PostNcDestroy() override { postNcDestroyRan = true; }
};

class CReportingApp : public CWinApp {
public:
    struct Report {
        std::string text;
        UINT message;
    };
    std::vector<Report> reports;

    // Receives the exception's text and the message that was being handled. It returns -1 for
    // WM_CREATE, which fails the creation; otherwise it returns 77, so the test can see the value
    // reach SendMessage.
    LRESULT ProcessWndProcException(LPCSTR lpszError, const MSG* pMsg) override
    {
        reports.push_back({lpszError, pMsg->message});
        return pMsg->message == WM_CREATE ? -1 : 77;
    }
};

TEST(WindowExceptions, StopAtTheWindowProcedureAndGoToTheApplication)
{
    CReportingApp app;
    // Constructing the application makes it the one AfxGetApp returns.
    ASSERT_EQ(AfxGetApp(), &app);
    CThrowingWnd wnd;
    ASSERT_TRUE(CreateTopLevel(wnd));

    // Each throw is caught at the window procedure, reported once, and answered with 77. A
    // standard exception reports its what() text, a CArchiveException a message about the end of
    // the archive, and anything else "unknown exception".
    EXPECT_EQ(wnd.SendMessage(CThrowingWnd::kThrowStd), 77);
    EXPECT_EQ(wnd.SendMessage(CThrowingWnd::kThrowArchive), 77);
    EXPECT_EQ(wnd.SendMessage(CThrowingWnd::kThrowOther), 77);
    ASSERT_EQ(app.reports.size(), 3u);
    EXPECT_EQ(app.reports[0].text, "boom");
    EXPECT_EQ(app.reports[0].message, CThrowingWnd::kThrowStd);
    EXPECT_NE(app.reports[1].text.find("Unexpected end of archive"), std::string::npos);
    EXPECT_EQ(app.reports[2].text, "unknown exception");

    // The window still works.
    wnd.SetWindowText("still here");
    EXPECT_STREQ(wnd.GetWindowText(), "still here");
    wnd.DestroyWindow();
}

TEST(WindowExceptions, AnExceptionInCreationFailsTheCreation)
{
    CReportingApp app;
    CThrowingWnd wnd;
    wnd.throwOnCreate = true;
    // The exception is reported under WM_CREATE and its -1 fails the creation. m_hWnd stays null,
    // and PostNcDestroy still runs.
    EXPECT_FALSE(CreateTopLevel(wnd));
    EXPECT_EQ(wnd.m_hWnd, nullptr);
    EXPECT_TRUE(wnd.postNcDestroyRan);
    ASSERT_EQ(app.reports.size(), 1u);
    EXPECT_EQ(app.reports[0].text, "no window today");
    EXPECT_EQ(app.reports[0].message, static_cast<UINT>(WM_CREATE));
}

}  // namespace
