// The page printer (see QelPrint.h).
#include "services/QelPrint.h"

#include "core/RuntimeDoc.h"
#include "core/RuntimeView.h"
#include "objects/BaseObject.h"
#include "objects/MenuPage.h"
#include "objects/ProjectInfo.h"
#include "platform/classlib/collections.h"
#include "platform/classlib/wnd.h"
#include "services/KoCompatibleDC.h"
#include "services/PrintObjectRenderer.h"
#include "util/DIBSMemDC.h"

namespace {

// The client area, visible children and owned windows are printed. Without PRF_NONCLIENT the
// caption and frame are left out, and without PRF_ERASEBKGND no background is erased.
constexpr UINT kViewPrintFlags = PRF_CLIENT | PRF_CHILDREN | PRF_OWNED;

// COLORONCOLOR drops the rows and columns a shrinking stretch removes instead of blending them.
// The mode is set only when it differs.
void UseColorOnColor(HDC hDC)
{
    if (::GetStretchBltMode(hDC) != COLORONCOLOR)
        ::SetStretchBltMode(hDC, COLORONCOLOR);
}

// Gives printer dots per screen pixel along one axis, e.g. 600 / 96 = 6.25. A screen that reports
// no resolution gives 1.0, so nothing is divided by zero.
double ResolutionRatio(HDC hPrinterDC, HDC hScreenDC, int nIndex)
{
    const int nScreen = ::GetDeviceCaps(hScreenDC, nIndex);
    return nScreen > 0 ? static_cast<double>(::GetDeviceCaps(hPrinterDC, nIndex)) / nScreen : 1.0;
}

}  // namespace

CQelPrint::CQelPrint(CRuntimeDoc* pDoc, bool bShowPrintDialog, bool bFitToPage)
    : m_pDoc(pDoc), m_bShowPrintDialog(bShowPrintDialog ? 1 : 0), m_bFitToPage(bFitToPage ? 1 : 0)
{
}

BOOL CQelPrint::PreparePrinting(CPrintInfo* pInfo)
{
    if (!m_bShowPrintDialog)
        pInfo->m_bDirect = TRUE;
    return CKoPrintBase::PreparePrinting(pInfo);
}

BOOL CQelPrint::PrintPage(CDC* pDC, CPrintInfo* pInfo)
{
    if (pDC == nullptr || pInfo == nullptr || m_pDoc == nullptr)
        return FALSE;
    CRuntimeView* pView = m_pDoc->GetPageView();
    CKivoraMenuPage* pPage = m_pDoc->GetCurrentPage();
    if (pView == nullptr || !pView->IsWindow() || pPage == nullptr)
        return FALSE;
    CRect rectSource;
    // Full screen prints the whole client area, otherwise only the visible page rectangle. Only
    // its size is kept, because PrintWindow copies from the surface's top-left corner.
    if (m_pDoc->GetProjectInfo().m_nWindowStyle == CKivoraProjectInfo::kStyleFullScreen)
        pView->GetClientRect(&rectSource);
    else
        pView->GetVisiblePageRect(&rectSource);
    PrintedWindow window;
    window.pWnd = pView;
    window.source = CSize(rectSource.Width(), rectSource.Height());
    window.paint = [pView](CDC* pSurface) { pView->OnDraw(pSurface); };
    window.pObjects = &pPage->m_ObjectList;
    window.pToolTip = pView->GetToolTip();
    return PrintWindow(pDC, window);
}

BOOL CQelPrint::PrintWindow(CDC* pPrinterDC, const PrintedWindow& window)
{
    const HWND hWnd = window.pWnd->GetSafeHwnd();
    const HDC hPrinterDC = pPrinterDC->m_hDC;
    const int nWidth = window.source.cx;
    const int nHeight = window.source.cy;
    if (hPrinterDC == nullptr || nWidth <= 0 || nHeight <= 0)
        return FALSE;
    const HDC hScreenDC = ::GetDC(hWnd);
    if (hScreenDC == nullptr)
        return FALSE;

    // From here on one logical unit on the printer is one screen pixel.
    const PrintPlacement place = ComputePrintPlacement(
        nWidth, nHeight, ResolutionRatio(hPrinterDC, hScreenDC, LOGPIXELSX), ResolutionRatio(hPrinterDC, hScreenDC, LOGPIXELSY),
        ::GetDeviceCaps(hPrinterDC, HORZRES), ::GetDeviceCaps(hPrinterDC, VERTRES), m_bFitToPage != 0);
    // The scale is kept for GetScale. The mapping below stretches nWidth x nHeight logical units
    // onto the placement's viewport at its offset. Under MM_ISOTROPIC the window extent must be
    // set before the viewport extent.
    m_dScale = place.dScale;
    ::SetMapMode(hPrinterDC, MM_ISOTROPIC);
    ::SetWindowExtEx(hPrinterDC, nWidth, nHeight, nullptr);
    ::SetViewportExtEx(hPrinterDC, place.nViewportWidth, place.nViewportHeight, nullptr);
    ::SetViewportOrgEx(hPrinterDC, place.nOffsetX, place.nOffsetY, nullptr);

    RECT rcWindow{};
    ::GetWindowRect(hWnd, &rcWindow);
    // The bitmap has the whole window's size, not the source's, so everything the window and its
    // children draw fits at their own client coordinates; only the source part is copied.
    const HBITMAP hBitmap = ::CreateCompatibleBitmap(hScreenDC, rcWindow.right - rcWindow.left, rcWindow.bottom - rcWindow.top);
    bool bAllDrawn = false;
    {
        CKoCompatibleDC memoryDC(hScreenDC, hBitmap);
        CDIBSMemDC surface(&memoryDC);
        if (memoryDC.m_hDC != nullptr) {
            surface.m_bCopyBack = 0;  // the printer gets the surface itself
            UseColorOnColor(hPrinterDC);
            UseColorOnColor(surface);
            // The layers go in order: the window's own paint, then what its control windows print
            // of themselves, then each object in list order, so later objects cover earlier ones.
            window.paint(&surface);
            ::SendMessageA(hWnd, WM_PRINT, reinterpret_cast<WPARAM>(surface.m_hDC), kViewPrintFlags);
            // Back to front; an object that cannot be rendered is left out and the others are
            // still drawn.
            bAllDrawn = true;
            for (POSITION pos = window.pObjects->GetHeadPosition(); pos;) {
                auto* pObject = static_cast<CKivoraBaseObject*>(window.pObjects->GetNext(pos));
                if (IsRenderedForPrint(pObject->m_nKind)) {
                    if (!RenderPrintedObject(pObject, &surface, window.pWnd))
                        bAllDrawn = false;
                } else {
                    pObject->Draw(window.pWnd, &surface, window.pToolTip, 0);
                }
            }
            ::BitBlt(hPrinterDC, 0, 0, nWidth, nHeight, surface, 0, 0, SRCCOPY);
        }
    }
    ::ReleaseDC(hWnd, hScreenDC);
    // The memory contexts end with the inner scope, before the bitmap is deleted. If the memory
    // context could not be made, nothing was printed and the result stays FALSE.
    if (hBitmap != nullptr)
        ::DeleteObject(hBitmap);
    return bAllDrawn ? TRUE : FALSE;
}
