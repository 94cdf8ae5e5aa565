// How the runner tells message boxes from the player's other windows: real message boxes, dialogs
// shaped like the player's own (the debug window) and its questions before play, and windows that go
// away while the runner reads them.

#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "tests/harness/DialogAnswers.h"
#include "tests/harness/DialogWatcher.h"
#include "tests/harness/PlayerWindows.h"

namespace {

struct Control {
    const char* windowClass;
    int id;
};

using e2e::WindowKind;

WindowKind KindOf(HWND window) {
    return e2e::KindOf(e2e::LookAt(window));
}

// A window that looks like the player's main frame to the runner: a showing popup with the view pane.
HWND MakeFrame() {
    HWND frame = CreateWindowExA(0, "STATIC", "Frame", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr, nullptr, nullptr);
    CreateWindowExA(0, "STATIC", "", WS_CHILD, 0, 0, 10, 10, frame, reinterpret_cast<HMENU>(e2e::kViewPaneId),
                    nullptr, nullptr);
    return frame;
}

// A showing dialog window with the given children, which show too.
HWND MakeDialog(HWND owner, std::initializer_list<Control> controls) {
    HWND dialog = CreateWindowExA(0, e2e::kDialogClass, "Dialog", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, owner, nullptr,
                                  nullptr, nullptr);
    for (const Control& control : controls)
        CreateWindowExA(0, control.windowClass, "", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, dialog,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(control.id)), nullptr, nullptr);
    return dialog;
}

TEST(PlayerWindows, DialogsOfTheFrameAreMessageBoxesOnlyInAMessageBoxShape) {
    HWND frame = MakeFrame();
    HWND helper = CreateWindowExA(0, "STATIC", "Owner", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(frame && helper);
    const struct {
        const char* what;
        HWND owner;
        std::initializer_list<Control> controls;
        WindowKind kind;
    } cases[] = {
        {"debug window", frame, {{"EDIT", 1000}, {"BUTTON", IDOK}}, WindowKind::OwnDialog},
        {"dialog with a list", frame, {{"STATIC", 1001}, {"LISTBOX", 1002}, {"BUTTON", IDOK}}, WindowKind::OwnDialog},
        {"dialog with a button of its own", frame, {{"STATIC", 1001}, {"BUTTON", 1003}}, WindowKind::OwnDialog},
        {"dialog without a button", frame, {{"STATIC", 1001}}, WindowKind::OwnDialog},
        {"texts and answers", frame, {{"STATIC", 20}, {"STATIC", 0xFFFF}, {"BUTTON", IDYES}, {"BUTTON", IDNO}},
         WindowKind::MessageBox},
        {"question with a list, owned by another window", helper, {{"LISTBOX", 1002}, {"BUTTON", 1004}},
         WindowKind::MessageBox},
        {"question with a list, without owner", nullptr, {{"LISTBOX", 1002}, {"BUTTON", IDCANCEL}},
         WindowKind::MessageBox},
    };
    for (const auto& c : cases) {
        HWND dialog = MakeDialog(c.owner, c.controls);
        ASSERT_TRUE(dialog) << c.what;
        EXPECT_EQ(KindOf(dialog), c.kind) << c.what;
        ShowWindow(dialog, SW_HIDE);
        EXPECT_EQ(KindOf(dialog), WindowKind::Gone) << c.what << ", hidden";
        DestroyWindow(dialog);
        EXPECT_EQ(KindOf(dialog), WindowKind::Gone) << c.what << ", destroyed";
    }
    EXPECT_EQ(KindOf(frame), WindowKind::MainFrame);
    EXPECT_EQ(KindOf(helper), WindowKind::Gone);  // never shown
    ShowWindow(helper, SW_SHOWNA);
    EXPECT_EQ(KindOf(helper), WindowKind::OtherWindow);
    DestroyWindow(helper);
    DestroyWindow(frame);
}

TEST(PlayerWindows, ProjectDialogsOverEachOtherAreNoMessageBoxes) {
    HWND frame = MakeFrame();
    ASSERT_TRUE(frame);
    // A project dialog holds its canvas; one opened over it is owned by it.
    HWND outer = MakeDialog(frame, {{"STATIC", e2e::kDialogCanvasId}});
    HWND inner = MakeDialog(outer, {{"STATIC", e2e::kDialogCanvasId}});
    HWND box = MakeDialog(inner, {{"STATIC", 20}, {"BUTTON", IDOK}});
    ASSERT_TRUE(outer && inner && box);
    EXPECT_EQ(KindOf(outer), WindowKind::OwnDialog);
    EXPECT_EQ(KindOf(inner), WindowKind::OwnDialog);
    EXPECT_EQ(KindOf(box), WindowKind::MessageBox);  // a message box a dialog's script shows
    DestroyWindow(box);
    DestroyWindow(inner);
    DestroyWindow(outer);
    DestroyWindow(frame);
}

// Texts are read as the system keeps them, without a message to the window's thread: the windows'
// thread here waits without reading its messages while their texts are read. Long texts come whole.
TEST(PlayerWindows, TextsAreReadWhileTheWindowsThreadIsBusy) {
    const std::string texts[] = {"", "Working without end.", std::string(1000, 'x') + " end"};
    HWND windows[std::size(texts)] = {};
    HANDLE created = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    HANDLE release = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    ASSERT_TRUE(created && release);
    std::thread owner([&] {
        for (size_t i = 0; i < std::size(texts); ++i)
            windows[i] = CreateWindowExA(0, "STATIC", texts[i].c_str(), WS_POPUP, 0, 0, 100, 20, nullptr, nullptr,
                                         nullptr, nullptr);
        SetEvent(created);
        WaitForSingleObject(release, INFINITE);  // busy: no message is read
        for (HWND window : windows) DestroyWindow(window);
    });
    WaitForSingleObject(created, INFINITE);
    for (size_t i = 0; i < std::size(texts); ++i) {
        EXPECT_NE(windows[i], nullptr) << i;
        EXPECT_EQ(e2e::TextOf(windows[i]), texts[i]) << i;
    }
    SetEvent(release);
    owner.join();
    CloseHandle(created);
    CloseHandle(release);
}

struct FoundDialog {
    HWND dialog = nullptr;
};

BOOL CALLBACK FindDialog(HWND window, LPARAM param) {
    if (e2e::ClassOf(window) != e2e::kDialogClass || !IsWindowVisible(window)) return TRUE;
    reinterpret_cast<FoundDialog*>(param)->dialog = window;
    return FALSE;
}

// The system's message box, owned by a frame or by nothing, on a thread of its own; answered with
// Cancel. Should it never show, the thread is left behind and the test fails.
TEST(PlayerWindows, SystemMessageBoxesAreMessageBoxes) {
    for (const bool owned : {true, false}) {
        auto thread = std::make_shared<std::atomic<DWORD>>(0);
        std::thread asker([owned, thread] {
            HWND frame = owned ? MakeFrame() : nullptr;
            *thread = GetCurrentThreadId();
            MessageBoxA(frame, "Question?", "Asking", MB_YESNOCANCEL | MB_ICONQUESTION | MB_HELP);
            if (frame) DestroyWindow(frame);
        });
        FoundDialog found;
        for (int i = 0; i < 200 && found.dialog == nullptr; ++i) {
            Sleep(25);
            if (*thread != 0) EnumThreadWindows(*thread, FindDialog, reinterpret_cast<LPARAM>(&found));
        }
        if (found.dialog == nullptr) {
            asker.detach();
            FAIL() << "no message box showed, owned " << owned;
        }
        EXPECT_EQ(GetWindow(found.dialog, GW_OWNER) != nullptr, owned);
        EXPECT_EQ(KindOf(found.dialog), WindowKind::MessageBox) << owned;
        PostMessageA(found.dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        asker.join();
    }
}

// What a look read of a window that went away in the middle of it: once destroyed, a window reads as
// no window (no class, caption, owner or children), and it was hidden before any of that.
TEST(PlayerWindows, WindowsVanishedDuringTheLookAreGone) {
    const struct {
        const char* what;
        e2e::WindowLook look;
        WindowKind kind;
    } cases[] = {
        {"message box",
         {.windowClass = "#32770", .caption = "Asking", .ownedByMainFrame = true, .answerButtons = 1, .shownAfter = true},
         WindowKind::MessageBox},
        {"question before play", {.windowClass = "#32770", .shownAfter = true}, WindowKind::MessageBox},
        {"status dialog",
         {.windowClass = "#32770", .caption = "Status", .ownedByMainFrame = true, .answerButtons = 1,
          .otherChildren = true, .shownAfter = true},
         WindowKind::OwnDialog},
        {"status dialog destroyed after its class was read", {.windowClass = "#32770"}, WindowKind::Gone},
        {"status dialog destroyed while its children were read",
         {.windowClass = "#32770", .caption = "Status", .ownedByMainFrame = true, .answerButtons = 1},
         WindowKind::Gone},
        {"message box hidden during the look",
         {.windowClass = "#32770", .caption = "Asking", .ownedByMainFrame = true, .answerButtons = 1},
         WindowKind::Gone},
        {"frame", {.windowClass = "KoFrame", .caption = "Demo", .mainFrame = true, .shownAfter = true},
         WindowKind::MainFrame},
        {"frame destroyed after its class was read", {.windowClass = "KoFrame"}, WindowKind::Gone},
        {"intro", {.windowClass = "KoIntro", .shownAfter = true}, WindowKind::OtherWindow},
        {"tool tip", {.windowClass = "tooltips_class32", .shownAfter = true}, WindowKind::ToolTip},
        {"destroyed before the look", {}, WindowKind::Gone},
    };
    for (const auto& c : cases) EXPECT_EQ(e2e::KindOf(c.look), c.kind) << c.what;
}

// The status dialogs of the case below are a process of their own, as the player's are: this test
// program, started again with the variable naming the case's events. Each time it is told to, it
// destroys its status dialog and shows a new one, as a script's StatusDlg.Hide and StatusDlg.Show do.
constexpr const char* kDialogsProcessVariable = "KIVORA_VANISHING_DIALOGS";

HWND MakeStatusDialog(HWND frame) {
    return MakeDialog(frame, {{"STATIC", 1000}, {"EDIT", 1001}, {"BUTTON", 1023}});
}

TEST(PlayerWindowsProcess, ShowsAndDestroysStatusDialogs) {
    char events[64] = "";
    if (GetEnvironmentVariableA(kDialogsProcessVariable, events, sizeof events) == 0)
        GTEST_SKIP() << "the process of DialogsVanishedDuringALookAreNoMessageBoxes";
    HANDLE destroy = OpenEventA(SYNCHRONIZE, FALSE, (std::string(events) + "-destroy").c_str());
    HANDLE shown = OpenEventA(EVENT_MODIFY_STATE, FALSE, (std::string(events) + "-shown").c_str());
    ASSERT_TRUE(destroy && shown);
    // Told nothing for a minute, the case is over (or failed before it ended this process).
    HWND frame = MakeFrame();
    for (HWND dialog = MakeStatusDialog(frame); SetEvent(shown); dialog = MakeStatusDialog(frame)) {
        if (WaitForSingleObject(destroy, 60000) != WAIT_OBJECT_0) break;
        DestroyWindow(dialog);
    }
}

// The watcher looks at the other process's windows on a thread of its own, which this test stops at
// whatever point of its look it has come to; the status dialog is then destroyed and the look goes
// on. A dialog that vanished in the middle of a look is forgotten: never taken for a message box,
// recorded or dismissed.
TEST(PlayerWindows, DialogsVanishedDuringALookAreNoMessageBoxes) {
    constexpr int kDestroyed = 1000;
    const std::string events = "kivora-vanishing-dialogs-" + std::to_string(GetCurrentProcessId());
    HANDLE destroy = CreateEventA(nullptr, FALSE, FALSE, (events + "-destroy").c_str());
    HANDLE shown = CreateEventA(nullptr, FALSE, FALSE, (events + "-shown").c_str());
    ASSERT_TRUE(destroy && shown);
    char program[MAX_PATH] = "";
    GetModuleFileNameA(nullptr, program, MAX_PATH);
    std::string commandLine = std::string("\"") + program + "\" --gtest_filter=PlayerWindowsProcess.*";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    SetEnvironmentVariableA(kDialogsProcessVariable, events.c_str());
    const BOOL started =
        CreateProcessA(program, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process);
    SetEnvironmentVariableA(kDialogsProcessVariable, nullptr);
    ASSERT_TRUE(started);

    e2e::DialogWatcher watcher(process.dwProcessId, false);
    std::atomic<bool> done{false};
    std::atomic<DWORD> lookerId{0};
    std::thread looker([&] {
        lookerId = GetCurrentThreadId();
        while (!done) watcher.Poll();
    });
    while (lookerId == 0) Sleep(1);
    HANDLE lookerThread = OpenThread(THREAD_SUSPEND_RESUME | THREAD_GET_CONTEXT, FALSE, lookerId);
    EXPECT_TRUE(lookerThread);
    // While the watcher's thread stands, this one allocates nothing: it may stand holding the heap.
    int destroyed = 0;
    const bool first = WaitForSingleObject(shown, 30000) == WAIT_OBJECT_0;
    for (; first && lookerThread && destroyed < kDestroyed; ++destroyed) {
        Sleep(destroyed % 3);
        SuspendThread(lookerThread);
        CONTEXT context{};
        context.ContextFlags = CONTEXT_CONTROL;
        GetThreadContext(lookerThread, &context);  // returns once the thread stands
        SetEvent(destroy);
        const DWORD wait = WaitForSingleObject(shown, 30000);
        ResumeThread(lookerThread);
        if (wait != WAIT_OBJECT_0) break;
    }
    done = true;
    looker.join();
    if (lookerThread) CloseHandle(lookerThread);
    TerminateProcess(process.hProcess, 0);
    WaitForSingleObject(process.hProcess, 30000);
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
    CloseHandle(destroy);
    CloseHandle(shown);
    EXPECT_EQ(destroyed, kDestroyed);
    EXPECT_TRUE(watcher.Messages().empty()) << watcher.Messages().size() << " message boxes recorded";
}

// The answers' messages posted to this thread's windows, taken out: typed characters and commands.
std::vector<std::string> TakeAnswerMessages() {
    std::vector<std::string> taken;
    for (MSG message; PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE | PM_QS_POSTMESSAGE);) {
        if (message.message == WM_CHAR) taken.push_back(std::string("char ") + static_cast<char>(message.wParam));
        else if (message.message == WM_COMMAND) taken.push_back("command " + std::to_string(LOWORD(message.wParam)));
        else if (message.message == LB_SETCURSEL) taken.push_back("select");
    }
    return taken;
}

// An answer to a dialog that went away before it was given: nothing is posted, and the watcher keeps
// the answer for the next dialog. A dialog that shows gets it.
TEST(PlayerWindows, AnswersToVanishedDialogsAreKept) {
    using Kind = e2e::DialogAnswer::Kind;
    HWND frame = MakeFrame();
    ASSERT_TRUE(frame);
    for (const Kind kind : {Kind::Ok, Kind::Cancel, Kind::Choose, Kind::Search}) {
        const e2e::DialogAnswer answer{kind, "a", 0};
        for (const bool destroyed : {false, true}) {
            HWND dialog = MakeDialog(frame, {{"EDIT", 1000}, {"BUTTON", IDOK}, {"BUTTON", IDCANCEL}});
            ShowWindow(dialog, SW_HIDE);
            if (destroyed) DestroyWindow(dialog);
            std::string error;
            const std::string what = e2e::DescribeAnswer(answer) + (destroyed ? ", destroyed" : ", hidden");
            EXPECT_EQ(e2e::GiveAnswer(dialog, answer, error), e2e::AnswerResult::Gone) << what;
            EXPECT_EQ(TakeAnswerMessages(), std::vector<std::string>{}) << what;
            if (!destroyed) DestroyWindow(dialog);
        }
    }
    // Shown, the same dialog takes a typed answer, and one that needs a combo box cancels it.
    HWND dialog = MakeDialog(frame, {{"EDIT", 1000}, {"BUTTON", IDOK}, {"BUTTON", IDCANCEL}});
    std::string error;
    EXPECT_EQ(e2e::GiveAnswer(dialog, {Kind::Ok, "a", 0}, error), e2e::AnswerResult::Given);
    EXPECT_EQ(e2e::GiveAnswer(dialog, {Kind::Choose, "a", 0}, error), e2e::AnswerResult::Failed);
    EXPECT_EQ(error, "the dialog has no visible combo box");
    EXPECT_EQ(TakeAnswerMessages(), (std::vector<std::string>{"char a", "command 1", "command 2"}));
    DestroyWindow(dialog);
    DestroyWindow(frame);
}

}  // namespace
