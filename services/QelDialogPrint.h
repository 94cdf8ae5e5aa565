// CQelDialogPrint: prints a dialog canvas as CQelPrint prints the page view: the canvas's client
// area only (no caption or frame). Windows build only.
#pragma once

#include "services/QelPrint.h"

class CPageDialogWnd;

class CQelDialogPrint : public CQelPrint {
public:
    CQelDialogPrint(CRuntimeDoc* pDoc, bool bShowPrintDialog, CPageDialogWnd* pCanvas, bool bFitToPage);

    // False when the canvas is no longer the open dialog on top, without its active definition or screen context, or when an object could not
    // be rendered.
    BOOL PrintPage(CDC* pDC, CPrintInfo* pInfo) override;

private:
    CPageDialogWnd* m_pCanvas;
    HWND m_hCanvas;  // the print dialog runs scripts: the canvas must still be the top one
};
