// Presses and moves on a playing video's picture, as the system delivers them through the real
// pointer (the test runs alone: it moves the display's pointer). The picture's window is one of this
// thread's, so the notices of a press and the questions for the cursor that the system sends to the
// picture's parents come from this thread, never from a thread of the media graph that would wait
// for the answer while this thread waits for that thread in a build or a release (a press during a
// load then hung the player for good).
#include <windows.h>

#include <control.h>
#include <strmif.h>
#include <gtest/gtest.h>
#include <objbase.h>

#include <map>

#include "objects/DirectShowWnd_win.h"
#include "platform/classlib/wnd.h"
#include "tests/support/PumpMessages_win.h"

namespace {

// The messages that windows of this thread get sent by other threads, by kind, while it lives.
class CSentFromOtherThreads {
public:
    CSentFromOtherThreads()
    {
        s_pThis = this;
        m_hCallHook = ::SetWindowsHookExA(WH_CALLWNDPROC, OnSent, nullptr, ::GetCurrentThreadId());
        m_hGetHook = ::SetWindowsHookExA(WH_GETMESSAGE, OnPosted, nullptr, ::GetCurrentThreadId());
    }
    ~CSentFromOtherThreads()
    {
        ::UnhookWindowsHookEx(m_hCallHook);
        ::UnhookWindowsHookEx(m_hGetHook);
        s_pThis = nullptr;
    }
    bool Hooked() const { return m_hCallHook != nullptr && m_hGetHook != nullptr; }
    int Sent(UINT message) const { return m_sent.count(message) != 0 ? m_sent.at(message) : 0; }
    // The left presses posted to the window (the renderer posts its presses to its drain).
    int PostedPresses(HWND hWnd) const { return m_posted.count(hWnd) != 0 ? m_posted.at(hWnd) : 0; }

private:
    static LRESULT CALLBACK OnSent(int nCode, WPARAM wParam, LPARAM lParam)
    {
        // wParam is zero for a message that another thread sent.
        if (nCode == HC_ACTION && wParam == 0 && s_pThis != nullptr)
            ++s_pThis->m_sent[reinterpret_cast<const CWPSTRUCT*>(lParam)->message];
        return ::CallNextHookEx(nullptr, nCode, wParam, lParam);
    }
    static LRESULT CALLBACK OnPosted(int nCode, WPARAM wParam, LPARAM lParam)
    {
        const auto* pMsg = reinterpret_cast<const MSG*>(lParam);
        if (nCode == HC_ACTION && wParam == PM_REMOVE && s_pThis != nullptr && pMsg->message == WM_LBUTTONDOWN)
            ++s_pThis->m_posted[pMsg->hwnd];
        return ::CallNextHookEx(nullptr, nCode, wParam, lParam);
    }

    static inline CSentFromOtherThreads* s_pThis = nullptr;
    HHOOK m_hCallHook = nullptr;
    HHOOK m_hGetHook = nullptr;
    std::map<UINT, int> m_sent;
    std::map<HWND, int> m_posted;
};

// The mouse to the screen point, with the left button pressed and released there when asked.
void MouseAt(POINT pt, bool bClick)
{
    INPUT inputs[3] = {};
    const DWORD dwFlags[3] = {0, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP};
    for (int i = 0; i < 3; ++i) {
        inputs[i].type = INPUT_MOUSE;
        inputs[i].mi.dx = pt.x * 65535 / (::GetSystemMetrics(SM_CXSCREEN) - 1);
        inputs[i].mi.dy = pt.y * 65535 / (::GetSystemMetrics(SM_CYSCREEN) - 1);
        inputs[i].mi.dwFlags = dwFlags[i] | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    }
    ::SendInput(bClick ? 3 : 1, inputs, sizeof inputs[0]);
}

// The renderer still posts its presses to the video's window, its drain.
TEST(VideoPicturePresses, ComeFromThisThreadOnly)
{
    ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    CWnd host;
    ASSERT_TRUE(host.CreateEx(WS_EX_TOPMOST, AfxRegisterWndClass(0), "", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300,
                              nullptr, nullptr));
    CDirectShowWnd video;
    ASSERT_TRUE(video.Create(nullptr, "DSVideoWindow", WS_CHILD | WS_VISIBLE, RECT{0, 0, 320, 240}, &host,
                             CDirectShowWnd::kControlID));
    {
        CSentFromOtherThreads sent;
        ASSERT_TRUE(sent.Hooked());
        ASSERT_TRUE(video.OpenFile(KIVORA_TEST_CLIP)) << video.GetLastErrorText().GetString();
        const HWND hRenderer = ::GetWindow(video.m_hWnd, GW_CHILD);
        ASSERT_NE(hRenderer, nullptr);
        EXPECT_EQ(::GetWindowThreadProcessId(hRenderer, nullptr), ::GetCurrentThreadId());
        ASSERT_EQ(video.Play(), 1);
        EXPECT_TRUE(PumpUntil([&] { return video.GetState() == 2; }));
        RECT rc{};
        ::GetWindowRect(hRenderer, &rc);
        const POINT centre{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
        for (int i = 0; i < 5; ++i) {
            MouseAt(POINT{centre.x + i * 4, centre.y}, false);
            MouseAt(POINT{centre.x + i * 4, centre.y}, true);
        }
        EXPECT_TRUE(PumpUntil([&] { return sent.PostedPresses(video.m_hWnd) == 5; }))
            << "the presses reached the video's window " << sent.PostedPresses(video.m_hWnd) << " times";
        EXPECT_EQ(video.Stop(false), 1);
        video.ReleaseGraph();
        EXPECT_EQ(sent.Sent(WM_PARENTNOTIFY), 0);
        EXPECT_EQ(sent.Sent(WM_SETCURSOR), 0);
        EXPECT_EQ(sent.Sent(WM_MOUSEACTIVATE), 0);
    }
    video.DestroyWindow();
    host.DestroyWindow();
    ::CoUninitialize();
}

}  // namespace
