// Resource ids of the debug window, shared by its template and its class.
#pragma once

#define IDD_DEBUG_WINDOW 143
#define IDC_DEBUG_TEXT 1001
