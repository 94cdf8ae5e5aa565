// Resource ids of the missing-technology dialog, shared by its template and its class.
#pragma once

#define IDD_MISSING_CONTROLS 140
#define IDC_MISSING_MESSAGE 1000
#define IDC_MISSING_LIST 1015
#define IDC_MISSING_ABORT 1016
#define IDC_MISSING_HELP 3
