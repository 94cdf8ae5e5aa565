/*
 * Paints through device contexts: FillSolidRect draws an opaque empty text over the rectangle, and
 * CPaintDC pairs BeginPaint with EndPaint in its destructor.
 */
#include "platform/classlib/dc.h"

#include "platform/classlib/wnd.h"

void CDC::FillSolidRect(LPCRECT lpRect, COLORREF clr)
{
    ::SetBkColor(m_hDC, clr);
    ::ExtTextOutA(m_hDC, 0, 0, ETO_OPAQUE, lpRect, nullptr, 0, nullptr);
}

CPaintDC::CPaintDC(CWnd* pWnd) : m_hWnd(pWnd->m_hWnd)
{
    m_hDC = ::BeginPaint(m_hWnd, &m_ps);
}

CPaintDC::~CPaintDC()
{
    ::EndPaint(m_hWnd, &m_ps);
}
