// The dialog printer (see QelDialogPrint.h).
#include "services/QelDialogPrint.h"

#include <algorithm>

#include "core/PageDialogStack.h"
#include "core/PageDialogWnd.h"
#include "objects/MenuDialog.h"

CQelDialogPrint::CQelDialogPrint(CRuntimeDoc* pDoc, bool bShowPrintDialog, CPageDialogWnd* pCanvas, bool bFitToPage)
    : CQelPrint(pDoc, bShowPrintDialog, bFitToPage), m_pCanvas(pCanvas),
      m_hCanvas(pCanvas != nullptr ? pCanvas->GetSafeHwnd() : nullptr)
{
}

BOOL CQelDialogPrint::PrintPage(CDC* pDC, CPrintInfo* pInfo)
{
    CPageDialogWnd* pTop = GetTopPageDialogWnd();
    // The pointer and the window handle taken at construction must both still match the top
    // canvas. The print dialog may have run scripts that closed this dialog or opened another, and
    // a live window is needed for its client rectangle and screen context.
    if (pDC == nullptr || pInfo == nullptr || pTop == nullptr || pTop != m_pCanvas || pTop->GetSafeHwnd() != m_hCanvas ||
        !pTop->IsWindow())
        return FALSE;
    CKivoraMenuDialog* pDefinition = m_pCanvas->GetActiveDefinition();
    if (pDefinition == nullptr)
        return FALSE;
    // The client area, no larger than the size the definition last took from it.
    CRect rectClient;
    m_pCanvas->GetClientRect(&rectClient);
    const int nShownWidth = pDefinition->m_nWidth;
    const int nShownHeight = pDefinition->m_nHeight;
    PrintedWindow window;
    window.pWnd = m_pCanvas;
    // Each side is the smaller of the two: a 900 x 700 client area under an 800 x 600 definition
    // prints 800 x 600.
    window.source = CSize(std::min(rectClient.Width(), nShownWidth), std::min(rectClient.Height(), nShownHeight));
    CPageDialogWnd* pCanvas = m_pCanvas;
    // The lambda holds the canvas pointer, not this.
    window.paint = [pCanvas](CDC* pSurface) { pCanvas->PrintContent(pSurface); };
    window.pObjects = &pDefinition->m_ObjectList;
    window.pToolTip = m_pCanvas->GetToolTip();
    return PrintWindow(pDC, window);
}
