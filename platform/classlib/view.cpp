/*
 * Implements the base view. It joins the document named by the creation context, clears the
 * frame's active-view pointer when destroyed, and leaves its document in the destructor. It paints
 * through an off-screen bitmap that the local OffscreenSurface class owns for one paint.
 * GetParentFrame finds the nearest ancestor whose permanent object is a frame.
 */
#include "platform/classlib/view.h"

#include "platform/classlib/dc.h"
#include "platform/classlib/document.h"
#include "platform/classlib/framewnd.h"

IMPLEMENT_DYNAMIC(CView, CWnd)

namespace {

// An off-screen bitmap for one paint, released however the drawing ends.
class OffscreenSurface {
public:
    OffscreenSurface(HDC hDC, int cx, int cy)
        : m_hDC(::CreateCompatibleDC(hDC)), m_hBitmap(::CreateCompatibleBitmap(hDC, cx, cy))
    {
        // The surface counts as usable only when both handles exist and the bitmap was selected
        // in.
        if (m_hDC != nullptr && m_hBitmap != nullptr)
            m_hOld = ::SelectObject(m_hDC, m_hBitmap);
    }
    ~OffscreenSurface()
    {
        // The original object goes back in before the bitmap is deleted, since GDI does not delete
        // a bitmap that is still selected into a DC.
        if (m_hOld != nullptr)
            ::SelectObject(m_hDC, m_hOld);
        if (m_hBitmap != nullptr)
            ::DeleteObject(m_hBitmap);
        if (m_hDC != nullptr)
            ::DeleteDC(m_hDC);
    }
    OffscreenSurface(const OffscreenSurface&) = delete;
    OffscreenSurface& operator=(const OffscreenSurface&) = delete;

    bool IsValid() const { return m_hOld != nullptr; }
    HDC GetDC() const { return m_hDC; }

private:
    HDC m_hDC;
    HBITMAP m_hBitmap;
    HGDIOBJ m_hOld = nullptr;
};

}  // namespace

CView::CView() = default;

CView::~CView()
{
    if (m_pDocument != nullptr)
        m_pDocument->RemoveView(this);
}

CFrameWnd* CView::GetParentFrame() const
{
    for (HWND hWnd = ::GetParent(m_hWnd); hWnd != nullptr; hWnd = ::GetParent(hWnd)) {
        if (auto* pFrame = dynamic_cast<CFrameWnd*>(FromHandlePermanent(hWnd)))
            return pFrame;
    }
    return nullptr;
}

void CView::OnInitialUpdate()
{
    Invalidate(TRUE);
}

BOOL CView::PreCreateWindow(CREATESTRUCTA& cs)
{
    if (cs.lpszClass == nullptr)
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, ::LoadCursorA(nullptr, IDC_ARROW));
    cs.style |= WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    return TRUE;
}

int CView::OnCreate(LPCREATESTRUCTA lpCreateStruct)
{
    // The default handling runs first; when it refuses the creation, the view joins no document.
    if (Default() == -1)
        return -1;
    // The creator must pass a CCreateContext, or null, as the creation parameter.
    auto* pContext = static_cast<CCreateContext*>(lpCreateStruct->lpCreateParams);
    if (pContext != nullptr && pContext->m_pCurrentDoc != nullptr)
        pContext->m_pCurrentDoc->AddView(this);
    return 0;
}

void CView::OnDestroy()
{
    CFrameWnd* pFrame = GetParentFrame();
    if (pFrame != nullptr && pFrame->m_pViewActive == this)
        pFrame->m_pViewActive = nullptr;
    Default();
}

void CView::OnPaint()
{
    CPaintDC dc(this);
    const RECT& area = dc.m_ps.rcPaint;
    // For a paint area of (10,20)-(110,70) the bitmap is 100 by 50 pixels. The window origin set
    // below puts client point (10,20) on the bitmap's pixel (0,0), and BitBlt copies from that
    // same logical point.
    const int cx = area.right - area.left;
    const int cy = area.bottom - area.top;
    if (cx <= 0 || cy <= 0)
        return;
    OffscreenSurface surface(dc, cx, cy);
    if (!surface.IsValid()) {
        OnDraw(&dc);  // no memory for the bitmap: draw straight to the screen
        return;
    }
    // Client coordinates in the bitmap: its origin is the paint area's top-left corner.
    ::SetWindowOrgEx(surface.GetDC(), area.left, area.top, nullptr);
    CDC offscreen(surface.GetDC());
    OnDraw(&offscreen);
    ::BitBlt(dc, area.left, area.top, cx, cy, surface.GetDC(), area.left, area.top, SRCCOPY);
}

BOOL CView::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CView::PostNcDestroy()
{
    // Views must therefore be allocated with new; the object is deleted once its window is gone.
    delete this;
}
