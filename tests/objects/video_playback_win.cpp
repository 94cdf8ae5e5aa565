// The playback window with a real clip through the system's media graph (the clip the build
// makes: 2 seconds, 160 x 120, with sound): opening, playing to the end with the finished flag,
// positions, seeking, volume, looping, a file that cannot be opened, both kinds of full screen,
// releasing a running graph, the picture on screen, and loads that leave no threads or memory
// behind. The full-screen window's refused owner through a renderer stand-in.
#include <windows.h>

#include <control.h>
#include <strmif.h>
#include <tlhelp32.h>
#include <gtest/gtest.h>
#include <objbase.h>

#include <atomic>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "objects/DirectShowErrors.h"
#include "objects/DirectShowPlayerWnd_win.h"
#include "objects/DirectShowWnd_win.h"
#include "platform/classlib/wnd.h"
#include "util/ISImageEx.h"
#include "util/ScriptHold.h"
#include "util/UniqueWindowIDMgr.h"
#include "tests/support/MessageBoxCatcher_win.h"
#include "tests/support/PumpMessages_win.h"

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

    // Whether the graph reaches the state: a state on its way reads as stopped, and under load the
    // graph can take longer than one query's 200 ms wait to get there.
    bool Reaches(int nState)
    {
        return PumpUntil([&] { return m_video.GetState() == nState; });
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
    EXPECT_TRUE(Reaches(2));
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
    EXPECT_TRUE(Reaches(1));
    EXPECT_EQ(m_video.Seek(0.5), 1);
    EXPECT_TRUE(Reaches(1));  // the state is kept across the seek
    EXPECT_NEAR(m_video.GetCurrentPos(), 0.5, 0.05);
    EXPECT_EQ(m_video.Play(), 1);
    EXPECT_EQ(m_video.Seek(1.0), 1);
    EXPECT_TRUE(Reaches(2));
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
    EXPECT_TRUE(Reaches(2));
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

// Full screen both ways: the renderer's own mode (the systems other than version 6) and the
// player's own window; each ends with the video back in the playback window.
TEST_F(PlaybackWindow, FullScreenInTheRenderersModeAndInTheOwnWindow)
{
    ASSERT_TRUE(m_video.OpenFile(KIVORA_TEST_CLIP));
    for (bool bOwnWindow : {false, true}) {
        SCOPED_TRACE(bOwnWindow);
        EXPECT_EQ(m_video.EnterFullScreen(bOwnWindow), 1);
        EXPECT_TRUE(m_video.IsFullScreen());
        EXPECT_EQ(m_video.SetFullScreen(false), 1);
        EXPECT_FALSE(m_video.IsFullScreen());
        // Back in the playback window, over its client area.
        HWND hChild = ::GetWindow(m_video.GetSafeHwnd(), GW_CHILD);
        ASSERT_NE(hChild, nullptr);
        RECT rc{};
        ::GetWindowRect(hChild, &rc);
        EXPECT_EQ(rc.right - rc.left, 320);
        EXPECT_EQ(rc.bottom - rc.top, 240);
    }
}

// Releasing a running graph handles none of the other windows' messages, which could run scripts
// (also not from the destructor, where a script would meet a half-destroyed player): they wait
// for the message loop.
TEST_F(PlaybackWindow, ReleasingARunningGraphLeavesOtherWindowsMessagesWaiting)
{
    constexpr UINT kNotice = WM_APP + 77;
    class CRecordingWindow : public CWnd {
    public:
        int m_nNotices = 0;

    protected:
        LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
        {
            if (message == kNotice)
                ++m_nNotices;
            return CWnd::WindowProc(message, wParam, lParam);
        }
    } recorder;
    ASSERT_TRUE(recorder.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));

    ASSERT_TRUE(m_video.OpenFile(KIVORA_TEST_CLIP));
    ASSERT_EQ(m_video.Play(), 1);
    recorder.PostMessage(kNotice, 0, 0);
    const HWND hRenderer = ::GetWindow(m_video.m_hWnd, GW_CHILD);
    ASSERT_NE(hRenderer, nullptr);
    m_video.ReleaseGraph();
    EXPECT_FALSE(m_video.HasGraph());
    EXPECT_FALSE(::IsWindow(hRenderer)) << "the graph outlived its release";
    EXPECT_EQ(recorder.m_nNotices, 0);

    auto* pVideo = new CDirectShowWnd;
    ASSERT_TRUE(pVideo->Create(nullptr, "DSVideoWindow", WS_CHILD | WS_VISIBLE, RECT{0, 0, 160, 120}, &m_host,
                               CDirectShowWnd::kControlID + 1));
    ASSERT_TRUE(pVideo->OpenFile(KIVORA_TEST_CLIP));
    ASSERT_EQ(pVideo->Play(), 1);
    recorder.PostMessage(kNotice, 0, 0);
    const HWND hSecondRenderer = ::GetWindow(pVideo->m_hWnd, GW_CHILD);
    delete pVideo;  // its window still there: the destructor releases the running graph
    EXPECT_EQ(recorder.m_nNotices, 0);
    EXPECT_FALSE(::IsWindow(hSecondRenderer)) << "the graph outlived its release";
    EXPECT_TRUE(PumpUntil([&] { return recorder.m_nNotices == 2; }));
    recorder.DestroyWindow();
}

// A graph that something else still holds when it is released (the graph's own worker does while
// the cue of the first frame after a stop is pending) ends inside the release once the holder lets
// go, also when the holder first sends a message to a window of this thread: its video window is gone
// when the release returns, so its end can never meet the build of the next graph. The message
// arrives inside the release; what its handling tries there finds the release closed to it: scripts
// are held off, a second release returns at once and an open fails with its reason. The window
// opens files again once the release is over.
TEST_F(PlaybackWindow, AGraphHeldElsewhereEndsInsideItsRelease)
{
    class CVideoWithGraph : public CDirectShowWnd {
    public:
        IGraphBuilder* Graph() const { return m_pGraph; }
    } video;
    ASSERT_TRUE(video.Create(nullptr, "DSVideoWindow", WS_CHILD | WS_VISIBLE, RECT{0, 0, 160, 120}, &m_host,
                             CDirectShowWnd::kControlID + 1));
    ASSERT_TRUE(video.OpenFile(KIVORA_TEST_CLIP));
    ASSERT_EQ(video.Play(), 1);
    const HWND hRenderer = ::GetWindow(video.m_hWnd, GW_CHILD);
    ASSERT_NE(hRenderer, nullptr);

    // A window of this thread whose message, sent by the holder, tries the release's own work.
    constexpr UINT kTry = WM_APP + 77;
    class CReentryWnd : public CWnd {
    public:
        explicit CReentryWnd(CDirectShowWnd& target) : m_target(target) {}
        bool m_bTried = false, m_bScriptsHeld = false, m_bGraphKept = false, m_bOpenRefused = false;
        CString m_strOpenError;

    protected:
        LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
        {
            if (message != kTry)
                return CWnd::WindowProc(message, wParam, lParam);
            m_bTried = true;
            m_bScriptsHeld = CScriptHold::IsHeld();
            m_target.ReleaseGraph();
            m_bGraphKept = m_target.HasGraph();
            m_bOpenRefused = !m_target.OpenFile(KIVORA_TEST_CLIP);
            m_strOpenError = m_target.GetLastErrorText();
            return 0;
        }

    private:
        CDirectShowWnd& m_target;
    } reentry(video);
    ASSERT_TRUE(reentry.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));

    // The holder's state outlives this case if the holder never ends.
    struct SHolder {
        std::atomic<bool> bLetGo{false};
        std::atomic<bool> bDone{false};
    };
    auto pHolder = std::make_shared<SHolder>();
    IGraphBuilder* pGraph = video.Graph();
    pGraph->AddRef();
    std::thread holder([pHolder, pGraph, hTry = reentry.m_hWnd, kTry] {
        ::Sleep(300);
        DWORD_PTR nResult = 0;
        ::SendMessageTimeoutA(hTry, kTry, 0, 0, SMTO_NORMAL, 20000, &nResult);
        pHolder->bLetGo = true;
        pGraph->Release();
        pHolder->bDone = true;
    });
    video.ReleaseGraph();
    const bool bHolderDone = pHolder->bLetGo;
    const bool bRendererGone = !::IsWindow(hRenderer);
    // A graph ended on the holder's thread needs this thread's messages to end.
    const bool bHolderEnded = PumpUntil([&] { return pHolder->bDone.load(); });
    if (bHolderEnded)
        holder.join();
    else
        holder.detach();
    EXPECT_TRUE(bHolderDone) << "the release did not wait for the other holder";
    EXPECT_TRUE(bRendererGone) << "the graph outlived its release";
    EXPECT_TRUE(bHolderEnded) << "the holder's last release did not end";
    EXPECT_TRUE(reentry.m_bTried) << "the holder's message was not handled inside the release";
    EXPECT_TRUE(reentry.m_bScriptsHeld) << "scripts could run inside the release";
    EXPECT_TRUE(reentry.m_bGraphKept) << "a release entered again went on with the work of the one under way";
    EXPECT_TRUE(reentry.m_bOpenRefused) << "a file opened inside the release";
    EXPECT_NE(reentry.m_strOpenError.Find("being released"), -1) << reentry.m_strOpenError.GetString();
    EXPECT_FALSE(video.HasGraph());
    EXPECT_FALSE(CScriptHold::IsHeld());
    EXPECT_TRUE(video.OpenFile(KIVORA_TEST_CLIP)) << video.GetLastErrorText().GetString();
    reentry.DestroyWindow();
    video.DestroyWindow();
}

// The process's threads now.
int ProcessThreads()
{
    const HANDLE hSnap = ::CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    if (hSnap == INVALID_HANDLE_VALUE)
        return -1;
    THREADENTRY32 entry{};
    entry.dwSize = sizeof entry;
    int nThreads = 0;
    for (BOOL b = ::Thread32First(hSnap, &entry); b; b = ::Thread32Next(hSnap, &entry))
        nThreads += entry.th32OwnerProcessID == ::GetCurrentProcessId() ? 1 : 0;
    ::CloseHandle(hSnap);
    return nThreads;
}

// The committed memory of the process's own, in megabytes.
double PrivateMegabytes()
{
    unsigned long long nBytes = 0;
    MEMORY_BASIC_INFORMATION info{};
    for (const char* p = nullptr; ::VirtualQuery(p, &info, sizeof info) == sizeof info && info.RegionSize != 0;
         p = static_cast<const char*>(info.BaseAddress) + info.RegionSize) {
        if (info.State == MEM_COMMIT && info.Type == MEM_PRIVATE)
            nBytes += info.RegionSize;
    }
    return static_cast<double>(nBytes) / (1024.0 * 1024.0);
}

// Loading and playing the clip again and again leaves nothing behind: once the last graph is
// released the process has no more threads than after the first, and its memory has not grown by
// more than a few loads' worth of heap (a graph that kept its clock kept a thread and its stack each
// time, and a renderer that failed to make a device kept a third of a megabyte each time).
TEST_F(PlaybackWindow, LoadsLeaveNoThreadsOrMemoryBehind)
{
    constexpr int kLoads = 40;
    const auto load = [&] {
        ASSERT_TRUE(m_video.OpenFile(KIVORA_TEST_CLIP)) << m_video.GetLastErrorText().GetString();
        ASSERT_EQ(m_video.Play(), 1);
        ASSERT_TRUE(PumpUntil([&] { return m_video.GetCurrentPos() > 0; }));
    };
    // The first loads make what lives on (the clock, the sound device's threads, the heap).
    for (int i = 0; i < 3; ++i)
        load();
    m_video.ReleaseGraph();
    const int nThreads = ProcessThreads();
    ASSERT_GT(nThreads, 0) << "the process's threads could not be listed";
    const double dMegabytes = PrivateMegabytes();
    for (int i = 0; i < kLoads; ++i)
        load();
    m_video.ReleaseGraph();
    // The threads of the last graph end by themselves once it is released.
    EXPECT_TRUE(PumpUntil([&] { return ProcessThreads() <= nThreads; }))
        << ProcessThreads() << " threads after " << kLoads << " more loads, " << nThreads << " before";
    EXPECT_LT(PrivateMegabytes() - dMegabytes, 4.0) << "megabytes before: " << dMegabytes;
}

// A renderer stand-in that only takes or refuses an owner.
class CStandInVideoWindow final : public IVideoWindow {
public:
    HRESULT m_hrOwner = S_OK;
    OAHWND m_owner = 0;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** ppv) override
    {
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override
    {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE put_Owner(OAHWND owner) override
    {
        if (SUCCEEDED(m_hrOwner))
            m_owner = owner;
        return m_hrOwner;
    }
#define KV_NOT_USED(name, ...) \
    HRESULT STDMETHODCALLTYPE name(__VA_ARGS__) override { return E_NOTIMPL; }
    KV_NOT_USED(put_Caption, BSTR)
    KV_NOT_USED(get_Caption, BSTR*)
    KV_NOT_USED(put_WindowStyle, LONG)
    KV_NOT_USED(get_WindowStyle, LONG*)
    KV_NOT_USED(put_WindowStyleEx, LONG)
    KV_NOT_USED(get_WindowStyleEx, LONG*)
    KV_NOT_USED(put_AutoShow, LONG)
    KV_NOT_USED(get_AutoShow, LONG*)
    KV_NOT_USED(put_WindowState, LONG)
    KV_NOT_USED(get_WindowState, LONG*)
    KV_NOT_USED(put_BackgroundPalette, LONG)
    KV_NOT_USED(get_BackgroundPalette, LONG*)
    KV_NOT_USED(put_Visible, LONG)
    KV_NOT_USED(get_Visible, LONG*)
    KV_NOT_USED(put_Left, LONG)
    KV_NOT_USED(get_Left, LONG*)
    KV_NOT_USED(put_Width, LONG)
    KV_NOT_USED(get_Width, LONG*)
    KV_NOT_USED(put_Top, LONG)
    KV_NOT_USED(get_Top, LONG*)
    KV_NOT_USED(put_Height, LONG)
    KV_NOT_USED(get_Height, LONG*)
    KV_NOT_USED(get_Owner, OAHWND*)
    KV_NOT_USED(put_MessageDrain, OAHWND)
    KV_NOT_USED(get_MessageDrain, OAHWND*)
    KV_NOT_USED(get_BorderColor, LONG*)
    KV_NOT_USED(put_BorderColor, LONG)
    KV_NOT_USED(get_FullScreenMode, LONG*)
    KV_NOT_USED(put_FullScreenMode, LONG)
    KV_NOT_USED(SetWindowForeground, LONG)
    KV_NOT_USED(NotifyOwnerMessage, OAHWND, LONG, LONG_PTR, LONG_PTR)
    KV_NOT_USED(SetWindowPosition, LONG, LONG, LONG, LONG)
    KV_NOT_USED(GetWindowPosition, LONG*, LONG*, LONG*, LONG*)
    KV_NOT_USED(GetMinIdealImageSize, LONG*, LONG*)
    KV_NOT_USED(GetMaxIdealImageSize, LONG*, LONG*)
    KV_NOT_USED(GetRestorePosition, LONG*, LONG*, LONG*, LONG*)
    KV_NOT_USED(HideCursor, LONG)
    KV_NOT_USED(IsCursorHidden, LONG*)
#undef KV_NOT_USED
};

// When the renderer refuses the full-screen window as its owner, the error shows in a message box
// and the full-screen window goes again; an accepted owner keeps it.
TEST(FullScreenVideoWindow, ARefusedOwnerIsShownAndTheWindowGoes)
{
    CDirectShowWnd video;
    CStandInVideoWindow renderer;
    CFullScreenVideoWnd window;
    const auto create = [&] {
        return window.CreateEx(WS_EX_TOOLWINDOW, AfxRegisterWndClass(0), "", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr);
    };
    ASSERT_TRUE(create());
    renderer.m_hrOwner = E_NOINTERFACE;
    CString strError;
    {
        MessageBoxCatcher catcher;
        EXPECT_FALSE(window.HoldVideo(&video, &renderer, strError));
        EXPECT_EQ(std::string(strError), DirectShowErrorText(0x80004002));
        EXPECT_EQ(catcher.Texts(), std::vector<std::string>{DirectShowErrorText(0x80004002)});
    }
    EXPECT_FALSE(window.IsWindow());
    EXPECT_EQ(window.m_pVideoWnd, nullptr);

    ASSERT_TRUE(create());
    renderer.m_hrOwner = S_OK;
    EXPECT_TRUE(window.HoldVideo(&video, &renderer, strError));
    EXPECT_EQ(renderer.m_owner, reinterpret_cast<OAHWND>(window.GetSafeHwnd()));
    EXPECT_EQ(window.m_pVideoWnd, &video);
    window.m_pVideoWnd = nullptr;
    window.DestroyWindow();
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
