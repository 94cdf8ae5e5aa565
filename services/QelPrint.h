// CQelPrint: prints the current page as the page view shows it. The view's content is rendered at
// screen resolution into a memory surface (the view's own paint, what its control windows print of
// themselves, and the objects whose windows cannot print themselves through the object renderer)
// and copied onto the printer page under an isotropic mapping: converted to the printer's
// resolution, centred, scaled down when it does not fit and, with fit-to-page, scaled up to fit.
// CQelDialogPrint prints a dialog canvas the same way. Windows build only.
#pragma once

#include <functional>

#include "platform/classlib/geometry.h"
#include "services/KoPrintBase.h"

class CObList;
class CRuntimeDoc;
class CToolTipCtrl;
class CWnd;

class CQelPrint : public CKoPrintBase {
public:
    // The document whose current page (on its page view) is printed.
    CQelPrint(CRuntimeDoc* pDoc, bool bShowPrintDialog, bool bFitToPage);

    // Without the print dialog the default printer is used directly.
    BOOL PreparePrinting(CPrintInfo* pInfo) override;
    // False when there is nothing to print (no view, document, page or screen context) or an
    // object could not be rendered; the other objects are printed all the same.
    BOOL PrintPage(CDC* pDC, CPrintInfo* pInfo) override;

    // 1.0 unless the last page was scaled onto the paper.
    double GetScale() const { return m_dScale; }

protected:
    // A window to print: its part from the top-left corner that is printed (w x h), how it paints
    // itself into a context, and the objects it shows with their tool tip control.
    struct PrintedWindow {
        CWnd* pWnd = nullptr;
        CSize source;
        std::function<void(CDC*)> paint;
        CObList* pObjects = nullptr;
        CToolTipCtrl* pToolTip = nullptr;
    };
    // Renders the window into a surface as large as the window and copies its printed part onto
    // the printer page.
    BOOL PrintWindow(CDC* pPrinterDC, const PrintedWindow& window);

    CRuntimeDoc* m_pDoc;
    BYTE m_bShowPrintDialog;
    BYTE m_bFitToPage;
    double m_dScale = 1.0;
};
