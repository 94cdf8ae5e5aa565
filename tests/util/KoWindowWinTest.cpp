// The window lister and the window operations on real windows: the test's own windows and those
// of the small window program it starts.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/PictureFiles.h"
#include "SystemWinTestSupport.h"
#include "util/KoWindowFinder.h"
#include "util/KoWindowManipulator.h"

namespace {

// The test's own window class; the started program's windows are looked up under the class
// "KvWindowTarget", so the two never mix.
constexpr char kClassName[] = "KvWindowTest";

void RegisterTestClass()
{
    // The static is initialised once per process, so the class is registered on the first call and
    // every later call reuses that result.
    static const bool bRegistered = [] {
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = ::DefWindowProcA;
        windowClass.hInstance = ::GetModuleHandleA(nullptr);
        windowClass.lpszClassName = kClassName;
        return ::RegisterClassA(&windowClass) != 0;
    }();
    // A fatal assertion in a helper only returns from the helper; the calling test goes on and
    // sees a null window.
    ASSERT_TRUE(bRegistered);
}

// A window of the test, destroyed with the object.
class TestWindow {
public:
    TestWindow(const std::string& title, DWORD dwStyle, HWND hOwner = nullptr, int nSize = 100)
    {
        RegisterTestClass();
        // Every test window starts at (50, 60) with a square size of nSize, 100 by default; the
        // move and shape tests rely on this size.
        m_hWnd = ::CreateWindowExA(0, kClassName, title.c_str(), dwStyle, 50, 60, nSize, nSize, hOwner, nullptr,
                                   ::GetModuleHandleA(nullptr), nullptr);
    }
    ~TestWindow()
    {
        if (m_hWnd != nullptr)
            ::DestroyWindow(m_hWnd);
    }
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;
    HWND Get() const { return m_hWnd; }
    // The handle is cut to 32 bits and written in signed decimal, the same text the lister stores,
    // so FindRecord can compare strings.
    CString HandleText() const { return FormatWindowHandle(static_cast<std::int32_t>(reinterpret_cast<INT_PTR>(m_hWnd))); }

private:
    HWND m_hWnd = nullptr;
};

const CWindowInfo* FindRecord(const CWindowInfoList& list, const CString& strHandle)
{
    // Linear search by exact handle text; gives null when no record matches.
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
        const CWindowInfo* pInfo = list.GetNext(pos);
        if (pInfo->m_strHandle.Compare(strHandle) == 0)
            return pInfo;
    }
    return nullptr;
}

// The test program's own file, which the lister should report for the test's windows.
std::string OwnPath()
{
    char szPath[MAX_PATH] = "";
    ::GetModuleFileNameA(nullptr, szPath, MAX_PATH);
    return szPath;
}

TEST(WindowFinderWin, ListsTitledWindowsByTheVisibleOnlySwitch)
{
    // The process id in each title keeps these windows apart from those of any other run.
    const std::string strTag = " " + std::to_string(::GetCurrentProcessId());
    TestWindow visible("Visible" + strTag, WS_OVERLAPPED | WS_VISIBLE);
    TestWindow hidden("Hidden" + strTag, WS_OVERLAPPED);
    TestWindow owned("Owned" + strTag, WS_OVERLAPPED | WS_VISIBLE, visible.Get());
    TestWindow untitled("", WS_OVERLAPPED | WS_VISIBLE);
    // The lister cuts this title to kWindowTitleLimit characters.
    TestWindow longTitle(std::string(600, 'L'), WS_OVERLAPPED | WS_VISIBLE);
    const struct {
        const TestWindow& window;
        const char* pszTitle;  // null: not listed
        const char* pszAllTitle;
    } kCases[] = {
        {visible, "Visible", "Visible"},
        {hidden, nullptr, "Hidden"},
        {owned, nullptr, "Owned"},
        {untitled, nullptr, nullptr},
    };
    // With the switch on only the visible, unowned window is listed; with it off the hidden and
    // owned ones join it. The untitled window is never listed.
    for (bool bVisibleOnly : {true, false}) {
        const std::unique_ptr<CWindowInfoList> pList = CKoWindowFinder().EnumerateWindows(bVisibleOnly);
        ASSERT_NE(pList, nullptr);
        for (const auto& c : kCases) {
            const char* pszExpected = bVisibleOnly ? c.pszTitle : c.pszAllTitle;
            const CWindowInfo* pInfo = FindRecord(*pList, c.window.HandleText());
            SCOPED_TRACE(std::string(c.pszAllTitle != nullptr ? c.pszAllTitle : "untitled") +
                         (bVisibleOnly ? " visible only" : " all"));
            if (pszExpected == nullptr) {
                EXPECT_EQ(pInfo, nullptr);
                continue;
            }
            ASSERT_NE(pInfo, nullptr);
            EXPECT_EQ(std::string(pInfo->m_strTitle), pszExpected + strTag);
            EXPECT_STRCASEEQ(pInfo->m_strProcessFile, OwnPath().c_str());
        }
        const CWindowInfo* pLong = FindRecord(*pList, longTitle.HandleText());
        ASSERT_NE(pLong, nullptr);
        EXPECT_EQ(std::string(pLong->m_strTitle), std::string(kWindowTitleLimit, 'L'));
    }
}

// The window program started with a unique title, and its main window once it shows.
class TargetProgram {
public:
    TargetProgram()
    {
        // The process id and a counter shared by all objects give each started program a title no
        // other window has.
        m_title = "Window target " + std::to_string(::GetCurrentProcessId()) + "-" + std::to_string(++s_nCount);
        std::string commandLine = "\"" + Path() + "\" \"" + m_title + "\"";
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        // The title goes to the program as its argument; the thread handle is not needed and is
        // closed at once.
        if (::CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                             &m_process)) {
            ::CloseHandle(m_process.hThread);
            // Polls up to 200 times at 50 ms, about ten seconds; if the window never appears,
            // Window() stays null and the tests stop at their assertion.
            for (int i = 0; i < 200 && m_hWnd == nullptr; ++i, ::Sleep(50))
                m_hWnd = ::FindWindowA("KvWindowTarget", m_title.c_str());
        }
    }
    ~TargetProgram()
    {
        // Terminates with code 99 whether or not the program is still running, so no program
        // outlives its test.
        if (m_process.hProcess != nullptr) {
            ::TerminateProcess(m_process.hProcess, 99);
            ::CloseHandle(m_process.hProcess);
        }
    }
    TargetProgram(const TargetProgram&) = delete;
    TargetProgram& operator=(const TargetProgram&) = delete;

    static std::string Path() { return TestProgramFolder() + "kv_window_target.exe"; }
    HWND Window() const { return m_hWnd; }
    // The exit code once the program has ended within the time, else STILL_ACTIVE.
    DWORD WaitForExit(DWORD dwMilliseconds) const
    {
        DWORD dwCode = STILL_ACTIVE;
        // A zero or short wait returns STILL_ACTIVE at once while the program runs; it says
        // nothing about an exit later on.
        if (::WaitForSingleObject(m_process.hProcess, dwMilliseconds) == WAIT_OBJECT_0)
            ::GetExitCodeProcess(m_process.hProcess, &dwCode);
        return dwCode;
    }

private:
    // Shared by all objects, so titles differ even within one process.
    static inline int s_nCount = 0;
    std::string m_title;
    PROCESS_INFORMATION m_process{};
    HWND m_hWnd = nullptr;
};

TEST(WindowFinderWin, AnotherProgramsWindowHasItsProcessFile)
{
    TargetProgram target;
    ASSERT_NE(target.Window(), nullptr);
    const std::unique_ptr<CWindowInfoList> pList = CKoWindowFinder().EnumerateWindows(true);
    ASSERT_NE(pList, nullptr);
    const CWindowInfo* pInfo =
        FindRecord(*pList, FormatWindowHandle(static_cast<std::int32_t>(reinterpret_cast<INT_PTR>(target.Window()))));
    ASSERT_NE(pInfo, nullptr);
    // The process file is that of the other program, not the test's own.
    EXPECT_STRCASEEQ(pInfo->m_strProcessFile, TargetProgram::Path().c_str());
}

TEST(WindowManipulatorWin, CloseAsksTheWindowAndTerminateEndsItsProcess)
{
    TargetProgram closed, ended;
    ASSERT_NE(closed.Window(), nullptr);
    ASSERT_NE(ended.Window(), nullptr);
    CKoWindowManipulator window;
    window.SetWindow(closed.Window());
    // CloseWindow asks the window to close, and the program then ends by itself with code 0.
    window.CloseWindow();
    EXPECT_EQ(closed.WaitForExit(10000), 0u);  // the program ends when its window closes
    window.SetWindow(ended.Window());
    // Here the process is ended from outside, and its window goes with it.
    window.TerminateOwnerProcess();
    EXPECT_EQ(ended.WaitForExit(10000), 0u);
    EXPECT_FALSE(::IsWindow(ended.Window()));
}

TEST(WindowManipulatorWin, NothingHappensWithoutAWindow)
{
    // The inner block destroys the window, leaving a handle that names no window.
    HWND hStale = nullptr;
    {
        TestWindow gone("Gone", WS_OVERLAPPED);
        hStale = gone.Get();
    }
    TargetProgram target;
    ASSERT_NE(target.Window(), nullptr);
    CKoWindowManipulator window;
    window.SetWindow(target.Window());
    // Setting a stale handle clears the earlier window, so every later operation does nothing. The
    // target must still run and be visible afterwards.
    window.SetWindow(hStale);
    EXPECT_EQ(window.GetWindow(), nullptr);
    window.CloseWindow();
    window.TerminateOwnerProcess();
    RECT rect;
    EXPECT_FALSE(window.GetRect(rect));
    EXPECT_FALSE(window.ShowAs(WindowShowState::Hide));
    EXPECT_FALSE(window.MoveTo(1, 2));
    EXPECT_FALSE(window.SetText("x"));
    EXPECT_EQ(target.WaitForExit(300), static_cast<DWORD>(STILL_ACTIVE));
    EXPECT_TRUE(::IsWindowVisible(target.Window()));
}

TEST(WindowManipulatorWin, ShowStatesAreReportedByTheStateReached)
{
    TestWindow own("Show states", WS_OVERLAPPEDWINDOW);
    CKoWindowManipulator window;
    window.SetWindow(own.Get());
    const struct {
        WindowShowState state;
        bool bVisible, bMinimized, bMaximized;
    } kSteps[] = {
        {WindowShowState::Hide, false, false, false},      // hidden before: still done
        {WindowShowState::Minimize, true, true, false},    // from hidden
        {WindowShowState::Minimize, true, true, false},    // again
        {WindowShowState::Maximize, true, false, true},
        {WindowShowState::Restore, true, false, false},
        {WindowShowState::Hide, false, false, false},
        {WindowShowState::Restore, true, false, false},
        {WindowShowState::Hide, false, false, false},
        {WindowShowState::Show, true, false, false},
    };
    int nStep = 0;
    // Each step starts from the state the previous step left, so the order of the rows is part of
    // the test.
    for (const auto& step : kSteps) {
        SCOPED_TRACE("step " + std::to_string(++nStep));
        EXPECT_TRUE(window.ShowAs(step.state));
        EXPECT_EQ(::IsWindowVisible(own.Get()) != FALSE, step.bVisible);
        EXPECT_EQ(::IsIconic(own.Get()) != FALSE, step.bMinimized);
        EXPECT_EQ(::IsZoomed(own.Get()) != FALSE, step.bMaximized);
    }
}

TEST(WindowManipulatorWin, MovesSizesOrderAndText)
{
    TestWindow own("Moves", WS_POPUP | WS_VISIBLE);
    CKoWindowManipulator window;
    window.SetWindow(own.Get());
    RECT rect{};
    // MoveTo keeps the size, 100 from the test window's default.
    ASSERT_TRUE(window.MoveTo(30, 40));
    ASSERT_TRUE(window.GetRect(rect));
    EXPECT_EQ(rect.left, 30);
    EXPECT_EQ(rect.top, 40);
    EXPECT_EQ(rect.right - rect.left, 100);
    // Resize keeps the corner at (30, 40): right is 30 + 70 = 100 and bottom 40 + 80 = 120.
    ASSERT_TRUE(window.Resize(70, 80));
    ASSERT_TRUE(window.GetRect(rect));
    EXPECT_EQ(rect.left, 30);
    EXPECT_EQ(rect.top, 40);
    EXPECT_EQ(rect.right, 100);
    EXPECT_EQ(rect.bottom, 120);
    // Topmost is read from the extended style, where the topmost order shows.
    const auto IsTopmost = [&] { return (::GetWindowLongA(own.Get(), GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; };
    ASSERT_TRUE(window.SetOrder(HWND_TOPMOST));
    EXPECT_TRUE(IsTopmost());
    ASSERT_TRUE(window.SetOrder(HWND_NOTOPMOST));
    EXPECT_FALSE(IsTopmost());
    ASSERT_TRUE(window.GetRect(rect));
    EXPECT_EQ(rect.left, 30);  // the order keeps position and size
    EXPECT_EQ(rect.right, 100);
    EXPECT_TRUE(window.SetText("Renamed"));
    char szText[32] = "";
    ::GetWindowTextA(own.Get(), szText, sizeof szText);
    EXPECT_STREQ(szText, "Renamed");
}

void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
    // Written in binary, so the picture's bytes reach the file unchanged.
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A 10 x 10 mask: the left half black, the right half white (or all black).
std::vector<uint8_t> MaskPng(bool bAllBlack)
{
    std::vector<uint8_t> samples;
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            samples.insert(samples.end(), 3, !bAllBlack && x >= 5 ? 255 : 0);
    return picturetest::MakePng(10, 10, 2, samples);
}

// The window's region box as "(l,t,r,b)", or "none".
std::string RegionBox(HWND hWnd)
{
    // An empty region receives the window's region; ERROR from either call means no region is set,
    // and then the printed box is ignored.
    HRGN hRegion = ::CreateRectRgn(0, 0, 0, 0);
    RECT box{};
    const bool bHas = ::GetWindowRgn(hWnd, hRegion) != ERROR && ::GetRgnBox(hRegion, &box) != ERROR;
    ::DeleteObject(hRegion);
    char szText[64];
    std::snprintf(szText, sizeof szText, "(%ld,%ld,%ld,%ld)", box.left, box.top, box.right, box.bottom);
    return bHas ? szText : "none";
}

TEST(WindowManipulatorWin, ShapesFromMaskPictures)
{
    // With black as the key colour the black left half is cut away. Stretched to the 100-by-100
    // window, the white half spans (50,0,100,100); unstretched it keeps the picture's 10-by-10
    // size, giving (5,0,10,10). An all-black mask, a broken picture and a missing file each leave
    // the earlier shape in place.
    TemporaryFolder folder("kv-window-shape");
    WriteFile(folder.Path("half.png"), MaskPng(false));
    WriteFile(folder.Path("black.png"), MaskPng(true));
    WriteFile(folder.Path("broken.png"), {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'});
    TestWindow own("Shapes", WS_POPUP | WS_VISIBLE);
    CKoWindowManipulator window;
    window.SetWindow(own.Get());
    const struct {
        const char* pszFile;  // in the folder; empty: the shape is removed
        bool bStretch;
        WindowShapeResult result;
        const char* pszBox;
    } kSteps[] = {
        {"half.png", true, WindowShapeResult::Done, "(50,0,100,100)"},
        {"black.png", true, WindowShapeResult::NoRegion, "(50,0,100,100)"},  // the shape stays
        {"broken.png", true, WindowShapeResult::BadImage, "(50,0,100,100)"},
        {"missing.png", true, WindowShapeResult::NoFile, "(50,0,100,100)"},
        {"", true, WindowShapeResult::Done, "none"},
        {"half.png", false, WindowShapeResult::Done, "(5,0,10,10)"},
    };
    for (const auto& step : kSteps) {
        SCOPED_TRACE(std::string(step.pszFile) + (step.bStretch ? " stretched" : ""));
        // An empty file name means the shape is removed instead of set.
        if (*step.pszFile == '\0')
            EXPECT_TRUE(window.RemoveShape());
        else
            EXPECT_EQ(window.SetShape(folder.Path(step.pszFile).c_str(), step.bStretch, RGB(0, 0, 0)), step.result);
        EXPECT_EQ(RegionBox(own.Get()), step.pszBox);
    }
    // A folder path counts as no file.
    EXPECT_EQ(window.SetShape(folder.Path().c_str(), true, RGB(0, 0, 0)), WindowShapeResult::NoFile);  // a folder
    // With white as the key colour the left, black half is kept instead.
    EXPECT_EQ(window.SetShape(folder.Path("half.png").c_str(), true, RGB(255, 255, 255)), WindowShapeResult::Done);
    EXPECT_EQ(RegionBox(own.Get()), "(0,0,50,100)");  // white is the key colour now
}

}  // namespace
