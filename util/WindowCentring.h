// Places a top-level window in the middle of another: the status dialog, the timed message box
// and the project dialogs open centred on the window they belong to. Windows build only.
#pragma once

#include <windows.h>

// Moves the window (keeping its size, stacking place and activation) so that its middle meets
// the middle of hAround's window rectangle, or of the work area of hAround's monitor when hAround
// is minimised or hidden (its rectangle is then nowhere the user looks), or of the primary
// monitor's work area when hAround is no window. The window is then kept inside that work area:
// one larger than it keeps its top-left corner, and so its title bar, there.
void CentreWindowOn(HWND hWnd, HWND hAround);
