// How the runner tells message boxes from the player's other windows: real message boxes, and
// dialogs shaped like the player's own (the debug window) and its questions before play.

#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <iterator>
#include <memory>
#include <string>
#include <thread>

#include "tests/harness/PlayerWindows.h"

namespace {

struct Control {
    const char* windowClass;
    int id;
};

// A window that looks like the player's main frame to the runner: a popup with the view pane.
HWND MakeFrame() {
    HWND frame = CreateWindowExA(0, "STATIC", "Frame", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr, nullptr, nullptr);
    CreateWindowExA(0, "STATIC", "", WS_CHILD, 0, 0, 10, 10, frame, reinterpret_cast<HMENU>(e2e::kViewPaneId),
                    nullptr, nullptr);
    return frame;
}

// A dialog window with the given children.
HWND MakeDialog(HWND owner, std::initializer_list<Control> controls) {
    HWND dialog =
        CreateWindowExA(0, e2e::kDialogClass, "Dialog", WS_POPUP, 0, 0, 200, 100, owner, nullptr, nullptr, nullptr);
    for (const Control& control : controls)
        CreateWindowExA(0, control.windowClass, "", WS_CHILD, 0, 0, 10, 10, dialog,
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
        bool messageBox;
    } cases[] = {
        {"debug window", frame, {{"EDIT", 1000}, {"BUTTON", IDOK}}, false},
        {"dialog with a list", frame, {{"STATIC", 1001}, {"LISTBOX", 1002}, {"BUTTON", IDOK}}, false},
        {"dialog with a button of its own", frame, {{"STATIC", 1001}, {"BUTTON", 1003}}, false},
        {"dialog without a button", frame, {{"STATIC", 1001}}, false},
        {"texts and answers", frame, {{"STATIC", 20}, {"STATIC", 0xFFFF}, {"BUTTON", IDYES}, {"BUTTON", IDNO}}, true},
        {"question with a list, owned by another window", helper, {{"LISTBOX", 1002}, {"BUTTON", 1004}}, true},
        {"question with a list, without owner", nullptr, {{"LISTBOX", 1002}, {"BUTTON", IDCANCEL}}, true},
    };
    for (const auto& c : cases) {
        HWND dialog = MakeDialog(c.owner, c.controls);
        ASSERT_TRUE(dialog) << c.what;
        EXPECT_EQ(e2e::IsMessageBox(dialog), c.messageBox) << c.what;
        DestroyWindow(dialog);
    }
    EXPECT_FALSE(e2e::IsMessageBox(frame));
    EXPECT_TRUE(e2e::IsMainFrame(frame));
    EXPECT_FALSE(e2e::IsMainFrame(helper));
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
    EXPECT_FALSE(e2e::IsMessageBox(outer));
    EXPECT_FALSE(e2e::IsMessageBox(inner));
    EXPECT_TRUE(e2e::IsMessageBox(box));  // a message box a dialog's script shows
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
        EXPECT_TRUE(e2e::IsMessageBox(found.dialog)) << owned;
        PostMessageA(found.dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        asker.join();
    }
}

}  // namespace
