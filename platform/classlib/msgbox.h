// Message boxes of the application: owned by the main window (its active pop-up) when there is
// one, captioned with the application's name. Windows build only.
#pragma once

#include <windows.h>

// Returns the button chosen (IDOK, IDCANCEL, ...). The default is a plain box with an OK button.
int AfxMessageBox(LPCSTR lpszText, UINT nType = MB_OK);
