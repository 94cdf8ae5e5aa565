#pragma once
// How the runner tells the player's windows apart: its main frame, the message boxes it shows
// (which the runner records and dismisses), and its other windows (left alone).

#include <windows.h>

#include <string>

namespace e2e {

// The frame's pane id: the player's view is the main frame's child with it.
constexpr int kViewPaneId = 0xE900;
// A project dialog's canvas is its window's child with this id.
constexpr int kDialogCanvasId = 0x205B;

// The class name of dialog windows, message boxes among them.
constexpr const char* kDialogClass = "#32770";

std::string ClassOf(HWND window);

// The window's text (a caption, a static text, a button's label) as the system keeps it, in the
// ANSI code page, read without a message to the window's thread: a player whose window thread is
// busy cannot hold the runner.
std::string TextOf(HWND window);

// Whether the window is a main frame: it has the view pane.
bool IsMainFrame(HWND window);

// Whether a window is a message box that asks the user: a dialog that holds nothing but static
// texts and icons and push buttons of the standard answers (OK, Cancel, Abort, Retry, Ignore, Yes,
// No, Close, Help, Try Again, Continue), as the system's message box does; or a dialog that no main
// frame owns, as the questions before play (the missing-technology dialog with its list). The
// player's own dialogs of the main frame, such as the debug window with its text area, and its
// project dialogs (which may open over each other) are not.
bool IsMessageBox(HWND window);

}  // namespace e2e
