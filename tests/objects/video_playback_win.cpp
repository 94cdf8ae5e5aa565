// The playback window with a real clip through the system's media graph (the clip the build
// makes: 2 seconds, 160 x 120, with sound): opening, playing to the end with the finished flag,
// positions, seeking, volume, looping, a file that cannot be opened, and the picture on screen.
#include <windows.h>

#include <gtest/gtest.h>
#include <objbase.h>

#include <set>

#include "objects/DirectShowPlayerWnd_win.h"
#include "objects/DirectShowWnd_win.h"
#include "platform/classlib/wnd.h"
#include "util/ISImageEx.h"
#include "util/UniqueWindowIDMgr.h"

namespace {

class PlaybackWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        ASSERT_TRUE(m_host.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr,
                                    nullptr));
        ASSERT_TRUE(m_video.Create(nullptr, "DSVideoWindow", WS_CHILD | WS_VISIBLE, RECT{0, 0, 320, 240}, &m_host,
                                   CDirectShowWnd::kControlID));
    }
    void TearDown() override
    {
        m_video.ReleaseGraph();
        if (m_video.IsWindow())
            m_video.DestroyWindow();
        if (m_host.IsWindow())
            m_host.DestroyWindow();
        ::CoUninitialize();
    }

    // Dispatches messages until the condition holds or a generous time has passed.
    template <class Condition>
    bool PumpUntil(Condition condition, DWORD nLimitMs = 20000)
    {
        const ULONGLONG nEnd = ::GetTickCount64() + nLimitMs;
        while (!condition()) {
            if (::GetTickCount64() > nEnd)
                return false;
            MSG msg;
            while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
                ::DispatchMessageA(&msg);
            ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
        }
        return true;
    }

    CWnd m_host;
    CDirectShowWnd m_video;
};

TEST_F(PlaybackWindow, PlaysToTheEndAndRewinds)
{
    ASSERT_TRUE(m_video.OpenFile(KIVORA_TEST_CLIP)) << m_video.GetLastErrorText().GetString();
    EXPECT_EQ(m_video.GetVideoSize(), CSize(160, 120));
    EXPECT_NEAR(m_video.GetLength(), 2.0, 0.05);
    EXPECT_TRUE(m_video.CanSeek());
    EXPECT_EQ(m_video.Play(), 1);
    EXPECT_EQ(m_video.GetState(), 2);
    EXPECT_FALSE(m_video.IsFinished());
    ASSERT_TRUE(PumpUntil([&] { return m_video.IsFinished(); }));
    // Without the loop the end stops and rewinds.
    EXPECT_EQ(m_video.GetState(), 0);
    EXPECT_NEAR(m_video.GetCurrentPos(), 0.0, 0.05);
}

TEST_F(PlaybackWindow, SeeksStoppedPausedAndPlaying)
{
    ASSERT_TRUE(m_video.OpenFile(KIVORA_TEST_CLIP));
    EXPECT_EQ(m_video.Seek(1.5), 1);
    EXPECT_NEAR(m_video.GetCurrentPos(), 1.5, 0.05);
    EXPECT_EQ(m_video.Pause(), 1);
    EXPECT_EQ(m_video.GetState(), 1);
    EXPECT_EQ(m_video.Seek(0.5), 1);
    EXPECT_EQ(m_video.GetState(), 1);  // the state is kept across the seek
    EXPECT_NEAR(m_video.GetCurrentPos(), 0.5, 0.05);
    EXPECT_EQ(m_video.Play(), 1);
    EXPECT_EQ(m_video.Seek(1.0), 1);
    EXPECT_EQ(m_video.GetState(), 2);
    // A seek while playing still reaches the end.
    ASSERT_TRUE(PumpUntil([&] { return m_video.IsFinished(); }));
    EXPECT_EQ(m_video.Stop(true), 1);
}

TEST_F(PlaybackWindow, VolumeIsClampedKeptAndAppliedToTheNextFile)
{
    m_video.SetVolume(-20000);
    EXPECT_EQ(m_video.GetVolume(), -10000);
    m_video.SetVolume(-1505);
    ASSERT_TRUE(m_video.OpenFile(KIVORA_TEST_CLIP));
    EXPECT_EQ(m_video.GetVolume(), -1505);
    m_video.SetVolume(300);
    EXPECT_EQ(m_video.GetVolume(), 0);
}

TEST_F(PlaybackWindow, LoopingPlaysOnAfterTheEnd)
{
    ASSERT_TRUE(m_video.OpenFile(KIVORA_TEST_CLIP));
    m_video.SetLoop(1);
    EXPECT_EQ(m_video.Play(), 1);
    ASSERT_TRUE(PumpUntil([&] { return m_video.IsFinished(); }));
    EXPECT_EQ(m_video.GetState(), 2);
    EXPECT_EQ(m_video.Stop(false), 1);
    EXPECT_EQ(m_video.GetState(), 0);
}

// The renderer hands out its current frame once a paused video holds one (Wine's refuses it,
// E_UNEXPECTED, for a moment after the pause): the grab then gives the clip's frame.
TEST_F(PlaybackWindow, GrabbingAFrameGivesTheFrameOfAPausedVideo)
{
    CISImageEx image;
    EXPECT_EQ(m_video.GrabFrame(&image), 0);
    EXPECT_FALSE(image.IsValid());  // no graph, no frame
    ASSERT_TRUE(m_video.OpenFile(KIVORA_TEST_CLIP));
    EXPECT_EQ(m_video.Play(), 1);
    ASSERT_TRUE(PumpUntil([&] { return m_video.GetCurrentPos() > 0.5; }));
    EXPECT_EQ(m_video.Pause(), 1);
    ASSERT_TRUE(PumpUntil([&] {
        m_video.GrabFrame(&image);
        return image.IsValid();
    }));
    EXPECT_EQ(image.GetWidth(), 160);
    EXPECT_EQ(image.GetHeight(), 120);
}

TEST_F(PlaybackWindow, AFileThatCannotBeOpenedLeavesNoGraph)
{
    EXPECT_FALSE(m_video.OpenFile("Z:\\no\\such\\clip.avi"));
    EXPECT_FALSE(m_video.HasGraph());
    EXPECT_FALSE(m_video.GetLastErrorText().IsEmpty());
    EXPECT_EQ(m_video.Play(), 1);  // nothing to play: nothing fails
    EXPECT_EQ(m_video.Pause(), 0);
    EXPECT_EQ(m_video.Seek(1), 0);
    EXPECT_EQ(m_video.GetCurrentPos(), 0.0);
    EXPECT_EQ(m_video.GetVideoSize(), CSize(100, 100));
}

TEST(VideoPlayer, PlayerTakesItsIdOnlyWhileItsWindowExists)
{
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr));
    CUniqueWindowIDMgr pool;
    pool.Init(3400, 3401);
    {
        CDirectShowPlayerWnd first(nullptr);
        CDirectShowPlayerWnd second(nullptr);
        CDirectShowPlayerWnd third(nullptr);
        ASSERT_TRUE(first.Create(WS_CHILD, CRect(0, 0, 100, 100), &host, &pool));
        ASSERT_TRUE(second.Create(WS_CHILD, CRect(0, 0, 100, 100), &host, &pool));
        EXPECT_EQ(first.GetControlID(), 3400);
        EXPECT_EQ(second.GetControlID(), 3401);
        // A full pool makes no window rather than one with the ID -1.
        EXPECT_FALSE(third.Create(WS_CHILD, CRect(0, 0, 100, 100), &host, &pool));
        EXPECT_FALSE(third.IsWindow());
        second.DestroyWindow();
        EXPECT_TRUE(third.Create(WS_CHILD, CRect(0, 0, 100, 100), &host, &pool));
        EXPECT_EQ(third.GetControlID(), 3401);
        // Without a movie every operation answers 0 and the player shows only its stage.
        EXPECT_FALSE(first.LoadMovie("Z:\\no\\such\\clip.avi"));
        EXPECT_TRUE(first.HasLoadFailed());
        EXPECT_EQ(first.GetLength(), 0.0);
    }
    EXPECT_EQ(pool.AllocateID(), 3400);
    host.DestroyWindow();
}

// The frames reach the screen: a shown player plays the clip's colour bars over a stage of one
// colour that is in no bar, and a row across the picture, read back from the window, shows the bars.
TEST(VideoPlayer, PlayingShowsTheFramesOverTheStage)
{
    ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    constexpr COLORREF kStage = RGB(0x12, 0x34, 0x56);
    CWnd host;
    ASSERT_TRUE(host.CreateEx(WS_EX_TOPMOST, AfxRegisterWndClass(0), "", WS_POPUP | WS_VISIBLE, 20, 20, 320, 240,
                              nullptr, nullptr));
    CUniqueWindowIDMgr pool;
    pool.Init(3500, 3500);
    {
        CDirectShowPlayerWnd player(nullptr);
        player.m_nScalingMode = 0;
        player.m_nControlStrip = 0;
        player.m_crStageColor = kStage;
        ASSERT_TRUE(player.Create(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, CRect(0, 0, 320, 240), &host, &pool));
        ASSERT_TRUE(player.LoadMovie(KIVORA_TEST_CLIP));
        ASSERT_EQ(player.Play(), 1);
        // Half a second of frames with the player's own repaints (its timer) in between, then the
        // picture held still and the player painted once more over it.
        const auto pump = [](DWORD nMs) {
            const ULONGLONG nEnd = ::GetTickCount64() + nMs;
            while (::GetTickCount64() < nEnd) {
                MSG msg;
                while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
                    ::DispatchMessageA(&msg);
                ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
            }
        };
        pump(600);
        ASSERT_EQ(player.Pause(), 1);
        pump(200);
        ::RedrawWindow(player.m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        // Seven bars across the width: sample the middle of each, a third of the way down.
        const HDC hDC = ::GetDC(player.m_hWnd);
        std::set<COLORREF> colours;
        int nStage = 0;
        for (int bar = 0; bar < 7; ++bar) {
            const COLORREF cr = ::GetPixel(hDC, (2 * bar + 1) * 320 / 14, 80);
            nStage += cr == kStage ? 1 : 0;
            // Each channel of a bar is either off or at three quarters: keep which.
            colours.insert(RGB(GetRValue(cr) & 0x80, GetGValue(cr) & 0x80, GetBValue(cr) & 0x80));
        }
        ::ReleaseDC(player.m_hWnd, hDC);
        EXPECT_EQ(nStage, 0);
        EXPECT_GE(colours.size(), 5u);
        player.Stop();
    }
    host.DestroyWindow();
    ::CoUninitialize();
}

}  // namespace
