// Starting the small exit-code program: waits, exit codes, quoting and the messages dropped while
// waiting.

#include "util/ProcessWait.h"
#include "util/RunProgram.h"

#include <gtest/gtest.h>

#include <vector>

#include "SystemWinTestSupport.h"

namespace {

std::string ExitProgram()
{
    // The helper program is expected in the folder returned by TestProgramFolder.
    return TestProgramFolder() + "kv_exit_with.exe";
}

TEST(RunProgramTest, WaitsAndReturnsTheExitCode) {
    uint32_t nProcessId = 0, nExitCode = 0;
    // Exit code 37 is the first argument handed to the helper, and the call waits for it to
    // finish.
    ASSERT_EQ(RunProgram(nProcessId, ExitProgram().c_str(), "37 100", "", true, 3, &nExitCode), 0);
    EXPECT_NE(nProcessId, 0u);
    EXPECT_EQ(nExitCode, 37u);
}

TEST(RunProgramTest, FailedStartGivesTheErrorAndNoProcessId) {
    // The outputs start nonzero so the test shows a failed start writes 0 into nProcessId; the
    // return value is the Windows error code.
    uint32_t nProcessId = 99, nExitCode = 5;
    TemporaryFolder folder("kv-run-missing");
    const std::string missing = folder.Path("missing.exe");
    EXPECT_EQ(RunProgram(nProcessId, missing.c_str(), "", "", true, 3, &nExitCode), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(nProcessId, 0u);
}

TEST(RunProgramTest, RefusesAnOverlongCommandLine) {
    uint32_t nProcessId = 0;
    // The arguments alone reach kMaxCommandLineLength, so the whole command line exceeds it and
    // kErrorCommandLineTooLong is returned.
    const std::string arguments(static_cast<size_t>(kMaxCommandLineLength), '1');
    EXPECT_EQ(RunProgram(nProcessId, ExitProgram().c_str(), arguments.c_str(), "", false, 3, nullptr),
              kErrorCommandLineTooLong);
    EXPECT_EQ(nProcessId, 0u);
}

// Unquoted, "...\run 3\code 7.exe" would start "...\run.exe" first.
TEST(RunProgramTest, PathWithBlanksStartsThatProgram) {
    TemporaryFolder folder("kv-run-blanks");
    ASSERT_TRUE(::CreateDirectoryA(folder.Path("run 3").c_str(), nullptr));
    ASSERT_TRUE(::CopyFileA(ExitProgram().c_str(), folder.Path("run 3\\code 7.exe").c_str(), FALSE));
    // run.exe sits where an unquoted path would be split; only the program under "run 3" is
    // expected to give exit code 7.
    ASSERT_TRUE(::CopyFileA(ExitProgram().c_str(), folder.Path("run.exe").c_str(), FALSE));
    uint32_t nProcessId = 0, nExitCode = 0;
    ASSERT_EQ(RunProgram(nProcessId, folder.Path("run 3\\code 7.exe").c_str(), "", folder.Path().c_str(), true, 3,
                         &nExitCode), 0);
    EXPECT_EQ(nExitCode, 7u);
}

TEST(RunProgramTest, WindowModesBecomeShowCommands) {
    // Modes 0 to 3 map to the listed show commands, and any other value such as 5 passes through
    // unchanged.
    EXPECT_EQ(ShowCommandForWindowMode(0), SW_SHOWNORMAL);
    EXPECT_EQ(ShowCommandForWindowMode(1), SW_SHOWMINIMIZED);
    EXPECT_EQ(ShowCommandForWindowMode(2), SW_SHOWMAXIMIZED);
    EXPECT_EQ(ShowCommandForWindowMode(3), SW_HIDE);
    EXPECT_EQ(ShowCommandForWindowMode(5), 5);
}

std::vector<UINT> g_received;

LRESULT CALLBACK RecordingProc(HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM lParam)
{
    // Only keyboard and mouse messages are recorded, from WM_KEYFIRST through WM_MOUSELAST.
    if (nMessage >= WM_KEYFIRST && nMessage <= WM_MOUSELAST)
        g_received.push_back(nMessage);
    return ::DefWindowProcA(hWnd, nMessage, wParam, lParam);
}

TEST(ProcessWaitTest, DropsMouseMovesAndLeftButtonsOnly) {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = RecordingProc;
    wc.hInstance = ::GetModuleHandleA(nullptr);
    wc.lpszClassName = "KvProcessWaitTest";
    ::RegisterClassA(&wc);
    HWND hWnd = ::CreateWindowA(wc.lpszClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
    ASSERT_NE(hWnd, nullptr);
    g_received.clear();
    // These wait in the queue while RunProgram waits for the helper; the wait drops mouse moves
    // and left-button messages, and the key and right-button messages are dispatched in order.
    for (UINT nMessage : {WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_KEYDOWN, WM_LBUTTONUP, WM_RBUTTONDOWN, WM_RBUTTONUP})
        ::PostMessageA(hWnd, nMessage, 0, 0);
    uint32_t nProcessId = 0, nExitCode = 0;
    ASSERT_EQ(RunProgram(nProcessId, ExitProgram().c_str(), "4 300", "", true, 3, &nExitCode), 0);
    EXPECT_EQ(nExitCode, 4u);
    const std::vector<UINT> expected = {WM_KEYDOWN, WM_RBUTTONDOWN, WM_RBUTTONUP};
    EXPECT_EQ(g_received, expected);
    ::DestroyWindow(hWnd);
}

} // namespace
