// The object renderer of printing (see PrintObjectRenderer.h).
#include "services/PrintObjectRenderer.h"

#include <windows.h>

#include <mshtml.h>
#include <oleidl.h>
#include <richedit.h>

#include <exception>

#include "objects/BaseObject.h"
#include "objects/DataGridObject.h"
#include "objects/DirectShowPlayerWnd_win.h"
#include "objects/DirectShowWnd_win.h"
#include "objects/QelGridCtrl_win.h"
#include "objects/VideoObject.h"
#include "objects/WebBrowser2_win.h"
#include "objects/WebObject.h"
#include "platform/classlib/wnd.h"
#include "services/KoCompatibleDC.h"
#include "services/PrintLayout.h"
#include "util/ISImageEx.h"

namespace {

// These WM_PRINT flags ask the grid to paint its frame, background, client area, and its child and
// owned windows into the picture.
constexpr UINT kGridPrintFlags = PRF_NONCLIENT | PRF_CLIENT | PRF_ERASEBKGND | PRF_CHILDREN | PRF_OWNED;

// Returns the object's handle only while it is a live window; a null result makes the renderers
// that use it report false.
HWND GetLiveWindow(CKivoraBaseObject* pObject)
{
    CWnd* pWnd = pObject->GetWnd(true);
    return pWnd != nullptr && pWnd->IsWindow() ? pWnd->GetSafeHwnd() : nullptr;
}

// The window's rectangle in the host window's client coordinates.
RECT RectInHost(HWND hWnd, HWND hHost)
{
    // GetWindowRect gives screen coordinates, and mapping both corners from the screen (null) into
    // the host makes them host-client coordinates. For example, a window at screen x 300 over a
    // host client at x 100 gives left 200.
    RECT rc{};
    ::GetWindowRect(hWnd, &rc);
    ::MapWindowPoints(nullptr, hHost, reinterpret_cast<POINT*>(&rc), 2);
    return rc;
}

void FillColor(HDC hDC, const RECT& rc, COLORREF clr)
{
    // ETO_OPAQUE with no text fills the rectangle with the background colour; the old colour is
    // then put back.
    const COLORREF clrOld = ::SetBkColor(hDC, clr);
    ::ExtTextOutA(hDC, 0, 0, ETO_OPAQUE, &rc, nullptr, 0, nullptr);
    ::SetBkColor(hDC, clrOld);
}

// The surface's logical origin moved onto a window's top-left corner while it lives.
class CMovedOrigin {
public:
    // Setting the window origin to (-left, -top) makes logical (0, 0) land where (left, top) did,
    // so a window at (40, 10) is drawn from its own top-left. The old origin is kept so it can be
    // restored when the object goes out of scope.
    CMovedOrigin(HDC hDC, const RECT& rc) : m_hDC(hDC) { ::SetWindowOrgEx(hDC, -rc.left, -rc.top, &m_old); }
    ~CMovedOrigin() { ::SetWindowOrgEx(m_hDC, m_old.x, m_old.y, nullptr); }
    CMovedOrigin(const CMovedOrigin&) = delete;
    CMovedOrigin& operator=(const CMovedOrigin&) = delete;

private:
    HDC m_hDC;
    POINT m_old{};
};

// A bitmap compatible with the host window's screen context, of a size; the screen context is
// held while it lives.
struct CScreenBitmap {
    // The host's screen context is taken first, and the bitmap is made only if that succeeded.
    // Either can stay null, and the destructor frees only what exists, bitmap before context.
    CScreenBitmap(HWND hWnd, int nWidth, int nHeight)
        : hHost(hWnd), hScreenDC(::GetDC(hWnd)),
          hBitmap(hScreenDC != nullptr ? ::CreateCompatibleBitmap(hScreenDC, nWidth, nHeight) : nullptr)
    {
    }
    ~CScreenBitmap()
    {
        if (hBitmap != nullptr)
            ::DeleteObject(hBitmap);
        if (hScreenDC != nullptr)
            ::ReleaseDC(hHost, hScreenDC);
    }
    CScreenBitmap(const CScreenBitmap&) = delete;
    CScreenBitmap& operator=(const CScreenBitmap&) = delete;

    HWND hHost;
    HDC hScreenDC;
    HBITMAP hBitmap;
};

// That bitmap selected into a memory context while it lives (the context goes first).
class CScratchPicture {
public:
    // m_bitmap is declared before m_dc, so it is built first (the context needs its bitmap and
    // screen context) and destroyed last. Swapping the two declarations would break both orders.
    CScratchPicture(HWND hHost, int nWidth, int nHeight)
        : m_bitmap(hHost, nWidth, nHeight), m_dc(m_bitmap.hScreenDC, m_bitmap.hBitmap)
    {
    }
    HDC GetDC() const { return m_dc.m_hDC; }

private:
    CScreenBitmap m_bitmap;
    CKoCompatibleDC m_dc;
};

// Sends WM_PAINT with the surface as wParam while the origin sits on the control's place in the
// host, so what the control paints lands at that place.
bool RenderFlash(CKivoraBaseObject* pObject, HDC hSurface, HWND hHost)
{
    const HWND hControl = GetLiveWindow(pObject);
    if (hControl == nullptr)
        return false;
    CMovedOrigin origin(hSurface, RectInHost(hControl, hHost));
    ::SendMessageA(hControl, WM_PAINT, reinterpret_cast<WPARAM>(hSurface), 0);
    return true;
}

// The player's background and control strip, and the current frame over the video window.
bool RenderVideo(CKivoraVideoObject* pVideo, CDC* pSurface, HWND hHost)
{
    // Without a live player and video window this reports false. Otherwise it draws directly in
    // host coordinates without moving the origin.
    CDirectShowPlayerWnd* pPlayer = pVideo->GetPlayer();
    if (pPlayer == nullptr || !pPlayer->IsWindow())
        return false;
    CDirectShowWnd* pVideoWnd = pPlayer->GetVideoWnd();
    if (pVideoWnd == nullptr || !pVideoWnd->IsWindow())
        return false;
    const RECT rcPlayer = RectInHost(pPlayer->GetSafeHwnd(), hHost);
    FillColor(*pSurface, rcPlayer, pPlayer->m_crStageColor);
    if (pPlayer->m_nControlStrip) {
        RECT rcStrip = rcPlayer;
        // The strip is the bottom band of the player: a bottom of 400 and a strip height of 30
        // give a top of 370.
        rcStrip.top = rcStrip.bottom - pPlayer->GetControlStripHeight();
        FillColor(*pSurface, rcStrip, pPlayer->m_crPanelColor);
    }
    CISImageEx frame;
    pVideoWnd->GrabFrame(&frame);
    // A zero width means no frame was grabbed, so only the backgrounds are drawn. Otherwise the
    // frame is resized to the video window's client size and drawn at its host position only when
    // Resize returns 0.
    if (frame.GetWidth() > 0) {
        RECT rcClient{};
        ::GetClientRect(pVideoWnd->GetSafeHwnd(), &rcClient);
        const RECT rcVideo = RectInHost(pVideoWnd->GetSafeHwnd(), hHost);
        if (frame.Resize(CSize(rcClient.right, rcClient.bottom)) == 0)
            frame.Draw(pSurface, CPoint(rcVideo.left, rcVideo.top), nullptr);
    }
    return true;
}

// The browser's document drawn through its view object into a picture of the control's size.
bool DrawDocument(CWebBrowser2* pBrowser, HDC hTarget, HDC hPicture, int nWidth, int nHeight)
{
    // Any exception while fetching the document ends with false before any interface is held.
    IDispatch* pDocument = nullptr;
    try {
        pDocument = pBrowser->GetDocument();
    } catch (const std::exception&) {  // the class library's exceptions derive from it
        return false;
    } catch (...) {
        return false;
    }
    if (pDocument == nullptr)
        return false;
    bool bDrawn = false;
    IHTMLDocument* pHtml = nullptr;
    // Each interface obtained is released in reverse order on every path. The view object draws
    // into hPicture over the control's size, with the surface as target device, and only a
    // successful Draw yields true.
    if (SUCCEEDED(pDocument->QueryInterface(IID_IHTMLDocument, reinterpret_cast<void**>(&pHtml))) && pHtml != nullptr) {
        IViewObject* pView = nullptr;
        if (SUCCEEDED(pHtml->QueryInterface(IID_IViewObject, reinterpret_cast<void**>(&pView))) && pView != nullptr) {
            const RECTL bounds{0, 0, nWidth, nHeight};
            bDrawn = SUCCEEDED(pView->Draw(DVASPECT_CONTENT, -1, nullptr, nullptr, hTarget, hPicture, &bounds, nullptr,
                                           nullptr, 0));
            pView->Release();
        }
        pHtml->Release();
    }
    pDocument->Release();
    return bDrawn;
}

bool RenderWeb(CKivoraWebObject* pWeb, HDC hSurface, HWND hHost)
{
    CWebBrowser2* pBrowser = pWeb->GetLiveBrowser();
    if (pBrowser == nullptr || !pBrowser->IsWindow())
        return false;
    // The origin is moved before the picture is made and restored after the picture is freed, so
    // the BitBlt to (0, 0) lands on the browser's place in the host.
    const RECT rc = RectInHost(pBrowser->GetSafeHwnd(), hHost);
    const int nWidth = rc.right - rc.left;
    const int nHeight = rc.bottom - rc.top;
    CMovedOrigin origin(hSurface, rc);
    CScratchPicture picture(hHost, nWidth, nHeight);
    if (picture.GetDC() == nullptr || !DrawDocument(pBrowser, hSurface, picture.GetDC(), nWidth, nHeight))
        return false;
    ::BitBlt(hSurface, 0, 0, nWidth, nHeight, picture.GetDC(), 0, 0, SRCCOPY);
    return true;
}

// The rich edit's visible characters, formatted into the surface over its client area.
bool RenderRichText(CKivoraBaseObject* pObject, HDC hSurface, HWND hHost)
{
    const HWND hEdit = GetLiveWindow(pObject);
    if (hEdit == nullptr)
        return false;
    RECT rc{};
    ::GetClientRect(hEdit, &rc);
    // These points lie one pixel inside the client corners. EM_CHARFROMPOS with a POINTL gives the
    // first and last characters shown, which bound the range that is formatted.
    POINTL ptFirst{1, 1};
    POINTL ptLast{rc.right - 1, rc.bottom - 1};
    const LRESULT nFirst = ::SendMessageA(hEdit, EM_CHARFROMPOS, 0, reinterpret_cast<LPARAM>(&ptFirst));
    const LRESULT nLast = ::SendMessageA(hEdit, EM_CHARFROMPOS, 0, reinterpret_cast<LPARAM>(&ptLast));
    ::MapWindowPoints(hEdit, hHost, reinterpret_cast<POINT*>(&rc), 2);
    // EM_FORMATRANGE takes its rectangle in twips (1440 per inch), so the host-relative pixels are
    // converted at the surface's own resolution. For example, left 300 at 600 dots per inch gives
    // 720 twips. No origin is moved here.
    const int nDpiX = ::GetDeviceCaps(hSurface, LOGPIXELSX);
    const int nDpiY = ::GetDeviceCaps(hSurface, LOGPIXELSY);
    FORMATRANGE range{};
    range.hdc = hSurface;
    range.hdcTarget = hSurface;
    range.rc = RECT{::MulDiv(rc.left, 1440, nDpiX), ::MulDiv(rc.top, 1440, nDpiY), ::MulDiv(rc.right, 1440, nDpiX),
                    ::MulDiv(rc.bottom, 1440, nDpiY)};
    range.chrg.cpMin = static_cast<LONG>(nFirst);
    range.chrg.cpMax = static_cast<LONG>(nLast);
    ::SendMessageA(hEdit, EM_FORMATRANGE, TRUE, reinterpret_cast<LPARAM>(&range));
    ::SendMessageA(hEdit, EM_FORMATRANGE, FALSE, 0);  // frees the control's cached information
    return true;
}

// The grid's cells, its border and what it prints of itself, through a picture of its size.
bool RenderGrid(CKivoraBaseObject* pObject, HDC hSurface, HWND hHost)
{
    // This is reached only for kKindGrid, whose window the cast takes as the grid control.
    auto* pGrid = static_cast<CQelGridCtrl*>(pObject->GetWnd(true));
    if (pGrid == nullptr || !pGrid->IsWindow())
        return false;
    const HWND hGrid = pGrid->GetSafeHwnd();
    const RECT rcGrid = RectInHost(hGrid, hHost);
    const int nWidth = rcGrid.right - rcGrid.left;
    const int nHeight = rcGrid.bottom - rcGrid.top;
    CMovedOrigin origin(hSurface, rcGrid);
    CScratchPicture picture(hHost, nWidth, nHeight);
    const HDC hPicture = picture.GetDC();
    if (hPicture == nullptr)
        return true;
    // The cells are drawn first, then the border edges, then WM_PRINT over both; only the finished
    // picture is copied onto the moved origin.
    pGrid->OnDraw(hPicture, true);
    const LONG_PTR nStyle = ::GetWindowLongPtrA(hGrid, GWL_STYLE);
    const LONG_PTR nExStyle = ::GetWindowLongPtrA(hGrid, GWL_EXSTYLE);
    GridBorderEdge edges[2];
    const int nEdges = GridBorderEdges((nStyle & WS_BORDER) != 0, (nExStyle & WS_EX_CLIENTEDGE) != 0, edges);
    // The same rectangle goes to each DrawEdge call, and BF_ADJUST shrinks it after each edge, so
    // a second, sunken edge lands inside the first frame.
    RECT rcBorder{0, 0, nWidth, nHeight};
    for (int i = 0; i < nEdges; ++i)
        ::DrawEdge(hPicture, &rcBorder, edges[i].nEdge, edges[i].nFlags);
    ::SendMessageA(hGrid, WM_PRINT, reinterpret_cast<WPARAM>(hPicture), kGridPrintFlags);
    ::BitBlt(hSurface, 0, 0, nWidth, nHeight, hPicture, 0, 0, SRCCOPY);
    return true;
}

}  // namespace

// Returns true for the two ranges kKindFlash..kKindInput and kKindListBox..kKindCheckBox plus
// three single kinds. The ranges rely on the order of the kind constants.
bool IsRenderedForPrint(int nKind)
{
    return (nKind >= kKindFlash && nKind <= kKindInput) || (nKind >= kKindListBox && nKind <= kKindCheckBox) ||
           nKind == kKindGrid || nKind == kKindPDF || nKind == kKindxButton;
}

bool RenderPrintedObject(CKivoraBaseObject* pObject, CDC* pSurface, CWnd* pHostWnd)
{
    // Any missing argument or surface context gives false. A hidden object gives true, since there
    // is nothing to draw. The CDC converts to its HDC for the renderers that take one.
    if (pObject == nullptr || pSurface == nullptr || pSurface->m_hDC == nullptr || pHostWnd == nullptr)
        return false;
    if (!pObject->m_nVisible)
        return true;
    const HWND hHost = pHostWnd->GetSafeHwnd();
    switch (pObject->m_nKind) {
    case kKindFlash:
        return RenderFlash(pObject, *pSurface, hHost);
    case kKindVideo:
        return RenderVideo(static_cast<CKivoraVideoObject*>(pObject), pSurface, hHost);
    case kKindWeb:
        return RenderWeb(static_cast<CKivoraWebObject*>(pObject), *pSurface, hHost);
    case kKindRichText:
        return RenderRichText(pObject, *pSurface, hHost);
    case kKindGrid:
        return RenderGrid(pObject, *pSurface, hHost);
    default:
        return true;  // their control windows printed themselves
    }
}
