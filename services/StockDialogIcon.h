// The system's standard icons of the dialog icon codes. Windows only.
#pragma once

#include <windows.h>

// The shared system icon of code 16, 32, 48 or 64 (stop, question, exclamation, information);
// null for any other code. Shared icons are never destroyed.
HICON LoadStockDialogIcon(int nCode);
// Shows the icon of the code in an icon static; false (the static left empty) for no icon.
bool ShowStockDialogIcon(HWND hStatic, int nCode);
