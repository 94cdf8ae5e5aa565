// Resource ids of the stock dialogs of the Dialog library, shared by their templates and classes.
#pragma once

// The input box: plain, masked and password modes share one template.
#define IDD_INPUT_BOX 130
#define IDC_INPUT_PROMPT 1000
#define IDC_INPUT_PLAIN 1001
#define IDC_INPUT_MASKED 1002  // made at run time over the plain field
#define IDC_INPUT_PASSWORD 1003
#define IDC_INPUT_ICON 1017

// The timed message box.
#define IDD_WAIT_DIALOG 144
#define IDC_WAIT_TEXT 1008
#define IDC_WAIT_ICON 1019

// The combo-box prompt.
#define IDD_COMBO_PROMPT 148
#define IDC_COMBO_PROMPT 1000
#define IDC_COMBO_CHOICES 1008
#define IDC_COMBO_ICON 1017

// The page search dialog.
#define IDD_PAGE_SEARCH 400
#define IDC_SEARCH_LABEL 1024
#define IDC_SEARCH_TEXT 1025
#define IDC_SEARCH_PARTIAL 1026
#define IDC_SEARCH_CASE 1027
#define IDC_SEARCH_BUTTON 1028
#define IDC_SEARCH_GROUP 1029
#define IDC_SEARCH_RESULTS 1030
