// The PDF object's part in play: the reader control, made at the first paint of the visible
// object with the stored settings, or the placeholder where the control cannot be made.
#include "objects/PDFObject.h"

#include <windows.h>

#include "objects/AcroAXDocShim_win.h"
#include "objects/ObjectHost.h"
#include "objects/ObjectPlay_win.h"
#include "platform/classlib/dc.h"
#include "util/KoBrokenLinkPainter.h"
#include "util/UniqueWindowIDMgr.h"

// Releasing here gives the control's ID back to its pool and destroys the control window before
// the object goes.
CKivoraPDFObject::~CKivoraPDFObject()
{
    ReleaseWindow();
}

void CKivoraPDFObject::DrawFrame(CDC* pDC) const
{
    // A null DC draws nothing.
    if (pDC == nullptr)
        return;
    const HDC hDC = pDC->GetSafeHdc();
    // RestoreDC brings back the pen and brush that were selected before, which deselects the frame
    // pen so that it can then be deleted; NULL_BRUSH leaves the inside unfilled, so only the
    // one-pixel outline along m_rect is drawn.
    const int nSaved = ::SaveDC(hDC);
    ::SetBkMode(hDC, OPAQUE);
    ::SetBkColor(hDC, RGB(255, 255, 255));
    const HPEN hPen = ::CreatePen(PS_SOLID, 1, ::GetSysColor(COLOR_WINDOWFRAME));
    ::SelectObject(hDC, hPen);
    ::SelectObject(hDC, ::GetStockObject(NULL_BRUSH));
    ::Rectangle(hDC, m_rect.left, m_rect.top, m_rect.right, m_rect.bottom);
    ::RestoreDC(hDC, nSaved);
    ::DeleteObject(hPen);
}

// Each paint does one of three things: it keeps a live control window at the control rectangle, or
// it makes a new one with a pooled ID and the stored settings, or, when no ID or window can be
// had, it paints the broken-link placeholder over the object's rectangle.
void CKivoraPDFObject::Draw(CWnd*, CDC* pDC, CToolTipCtrl*, int)
{
    if (!m_nVisible)
        return;  // SetVisible hides the window
    CObjectHost* pHost = GetHost();
    if (pHost == nullptr)
        return;
    const CRect rectControl = GetControlRect();
    // The window is moved without repainting (FALSE) and then invalidated as a whole, so it paints
    // once at its new place.
    if (m_pHost != nullptr && m_pHost->IsWindow()) {
        if (WindowRectInParent(*m_pHost) != rectControl)
            m_pHost->MoveWindow(rectControl.left, rectControl.top, rectControl.Width(), rectControl.Height(), FALSE);
        m_pHost->Invalidate(TRUE);
        if (m_bShowBorder)
            DrawFrame(pDC);
        return;
    }
    ReleaseWindow();  // what is left of a window that went away
    if (m_bShowBorder)
        DrawFrame(pDC);
    CUniqueWindowIDMgr* pPool = GetControlIDPool();
    // -1 means no ID, both when there is no pool and when the pool gives none; the placeholder is
    // painted then.
    const int nID = pPool != nullptr ? pPool->AllocateID() : -1;
    if (nID != -1) {
        const DWORD dwStyle = WS_CHILD | WS_TABSTOP | (m_nEnabled ? 0 : WS_DISABLED) | WS_VISIBLE;
        m_pHost = new CAcroAXDocShim(*this);
        const RECT rect{rectControl.left, rectControl.top, rectControl.right, rectControl.bottom};
        if (m_pHost->Create("PDF", dwStyle, rect, pHost->GetHostWnd(), static_cast<UINT>(nID))) {
            // The pool is kept with the ID so that ReleaseWindow gives the ID back to that same
            // pool.
            m_pIDPool = pPool;
            m_nControlID = nID;
            m_pControl = m_pHost;
            // A refused call ends the set-up; the settings stay stored for the next control. The
            // control opens the file against the project's folder.
            if (ApplyAllToControl(*m_pHost, pHost->GetPlayer().ResolveRelativePath(m_strFile)) &&
                m_pHost != nullptr && m_pHost->IsWindow())
                m_pHost->SetFocus();
            return;
        }
        // A failed Create deletes the shim and gives the ID back at once, then falls through to
        // the placeholder.
        delete m_pHost;
        m_pHost = nullptr;
        pPool->ReleaseID(nID);
    }
    CKoBrokenLinkPainter painter;
    painter.SetObject(&m_rect, kKindPDF, pHost->GetPlayer().ResolveRelativePath(m_strFile));
    painter.m_nReason = 0;
    painter.Paint(pDC);
}

void CKivoraPDFObject::ReleaseWindow()
{
    // The fields are cleared before the window is torn down, so GetLiveControl sees no control
    // from here on and a second call returns at once.
    CAcroAXDocShim* pShim = m_pHost;
    if (pShim == nullptr)
        return;
    m_pHost = nullptr;
    m_pControl = nullptr;
    if (m_pIDPool != nullptr)
        m_pIDPool->ReleaseID(m_nControlID);
    m_pIDPool = nullptr;
    m_nControlID = 0;
    if (pShim->IsWindow()) {
        // The source is emptied before DestroyWindow, while the control still has its window.
        pShim->Invoke(kPdfSrc, DispatchKind::Put, {CDispatchValue::Text(CString())});  // closes the document
        pShim->DestroyWindow();
    }
    delete pShim;
}

CWnd* CKivoraPDFObject::GetWnd(bool bMustExist)
{
    // With bMustExist, a shim whose window is gone gives null; without it, the shim is returned
    // even then, or null when there is none.
    if (bMustExist && (m_pHost == nullptr || !m_pHost->IsWindow()))
        return nullptr;
    return m_pHost;
}

void CKivoraPDFObject::OnPageResized(int nPageWidth, int nPageHeight)
{
    const CRect rectBefore = m_rect;
    CKivoraBaseObject::OnPageResized(nPageWidth, nPageHeight);
    // Only a rectangle that the base resize actually changed moves the window, and the move
    // repaints it (TRUE).
    if (m_rect != rectBefore && m_pHost != nullptr && m_pHost->IsWindow()) {
        const CRect rectControl = GetControlRect();
        m_pHost->MoveWindow(rectControl.left, rectControl.top, rectControl.Width(), rectControl.Height(), TRUE);
    }
}

CRect CKivoraPDFObject::GetControlRect() const
{
    // With the border the control sits one pixel inside on each side: an m_rect of (10,10,110,60)
    // gives (11,11,109,59).
    if (!m_bShowBorder)
        return m_rect;
    return CRect(m_rect.left + 1, m_rect.top + 1, m_rect.right - 1, m_rect.bottom - 1);
}
