// The owner of the stock dialogs, message boxes and splash screens that scripts open: the window of
// the innermost open project dialog while one is open, else the main window. The one place that
// asks the open-dialog stack for it. Windows only.
#pragma once

#include <windows.h>

class CWnd;

// The top-level window of the innermost open project dialog, else the main window; may be null.
CWnd* GetDialogOwnerWindow();
// Its handle when it is a live window, else null.
HWND GetDialogOwnerHwnd();
