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

// What one look at a top-level window of the player's read. The reads take several calls, and the
// player may destroy or hide the window between any two of them: a window destroyed after its class
// was read has no owner and no children any more. So the look ends by reading whether the window
// still shows; what was read before that is then of the window as it stands.
struct WindowLook {
    std::string windowClass{};
    std::string caption{};
    bool ownedByMainFrame = false;  // a dialog whose owner chain, through project dialogs, ends at a main frame
    int answerButtons = 0;          // such a dialog's push buttons of the standard answers
    bool otherChildren = false;     // and whether it has a child no message box has
    bool mainFrame = false;         // not a dialog: it has the view pane
    bool shownAfter = false;        // still a visible window once the reads above were done
};

WindowLook LookAt(HWND window);

enum class WindowKind {
    Gone,         // destroyed or hidden during the look: forgotten, nothing is posted to it
    MessageBox,   // asks the user: recorded and dismissed
    OwnDialog,    // the player's own dialog (the debug window, a project dialog): answered or left alone
    ToolTip,      // never the main window
    MainFrame,    // the window with the view pane
    OtherWindow,  // the main window only while no frame shows (the intro before the frame)
};

// What the runner makes of a look. A message box is a dialog that holds nothing but static texts
// and icons and push buttons of the standard answers (OK, Cancel, Abort, Retry, Ignore, Yes, No,
// Close, Help, Try Again, Continue), as the system's message box does; or a dialog that no main
// frame owns, as the questions before play (the missing-technology dialog with its list). The
// player's own dialogs of the main frame, such as the debug window with its text area, and its
// project dialogs (which may open over each other) are not.
WindowKind KindOf(const WindowLook& look);

}  // namespace e2e
