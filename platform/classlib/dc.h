// Device contexts: CDC wraps a device context handle it does not own; CPaintDC owns the one
// that BeginPaint gives for a window and ends the paint when it goes. Windows build only.
#pragma once

#include <windows.h>

#include "platform/classlib/wintypes.h"

class CWnd;

class CDC {
public:
    explicit CDC(HDC hDC = nullptr) : m_hDC(hDC) {}
    virtual ~CDC() = default;
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    HDC m_hDC;

    operator HDC() const { return m_hDC; }
    HDC GetSafeHdc() const { return m_hDC; }

    // Fills the rectangle with one colour (leaves the colour as the background colour).
    void FillSolidRect(LPCRECT lpRect, COLORREF clr);
    void FillSolidRect(const CRect& rect, COLORREF clr)
    {
        const RECT rc = ToRECT(rect);
        FillSolidRect(&rc, clr);
    }
};

class CPaintDC : public CDC {
public:
    explicit CPaintDC(CWnd* pWnd);
    ~CPaintDC() override;

    PAINTSTRUCT m_ps{};

private:
    HWND m_hWnd;
};
