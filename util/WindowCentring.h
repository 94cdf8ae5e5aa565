// Places a top-level window in the middle of another: the status dialog, the timed message box
// and the project dialogs open centred on the window they belong to. Windows build only.
#pragma once

#include <windows.h>

// Moves the window (keeping its size, stacking place and activation) so that its middle meets
// the middle of hAround's window rectangle, or of the screen's work area when hAround is no
// window.
void CentreWindowOn(HWND hWnd, HWND hAround);
