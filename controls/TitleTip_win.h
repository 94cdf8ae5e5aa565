// The grid's title tip: a borderless popup that shows the whole text of a cell that does not fit,
// laid exactly over the cell's text. Input that reaches the tip is handed to the window below it,
// so the tip never stands in the user's way. Windows build only.
#pragma once

#include <windows.h>

#include "platform/classlib/geometry.h"
#include "platform/classlib/wnd.h"

class CTitleTip : public CWnd {
public:
    CTitleTip();
    ~CTitleTip() override;

    // The popup (class "ZTitleTip"), once; true when it exists. The parent is the grid the tip
    // serves; the popup itself has no parent window.
    BOOL Create(CWnd* pParentWnd);
    BOOL DestroyWindow() override;
    void SetParentWnd(CWnd* pParentWnd) { m_pParentWnd = pParentWnd; }

    // Shows the text (with one blank on each side) at the text rectangle, in the parent's client
    // coordinates, when it is wider than that rectangle. The tip hides when the pointer leaves the
    // hover rectangle (the text rectangle when null). A null font uses the parent's; a colour of
    // 0xFF000000 keeps the system's tip colour.
    void Show(const CRect& rectTitle, const char* pszTitleText, const CRect* pHoverRect, const LOGFONTA* pLogFont,
              COLORREF crText, COLORREF crBack);
    void Hide();

    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    void OnMouseMove(UINT nFlags, CPoint point) override;
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* pDC) override;

private:
    // Posts a mouse message to the window under the screen point (the parent for the tip itself),
    // in its client coordinates over its client area, else as the non-client form.
    void ForwardMouse(UINT message, UINT nonClientMessage, WPARAM wParam, POINT ptScreen);

    CWnd* m_pParentWnd = nullptr;
    CRect m_rectHover;  // screen coordinates
    // What the tip shows while visible.
    CString m_strText;
    COLORREF m_crText = 0xFF000000;
    COLORREF m_crBack = 0xFF000000;
    LOGFONTA m_logFont{};
    bool m_bOwnFont = false;
    DWORD m_dwLastLButtonDown = static_cast<DWORD>(-1);
    DWORD m_dwDblClickMsecs;
    bool m_bCreated = false;
};
