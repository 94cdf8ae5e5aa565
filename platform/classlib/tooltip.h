// CToolTipCtrl: the common controls' tool-tip window. Tools are rectangles of a window (with an
// id) or whole windows; their text may be asked for on demand (LPSTR_TEXTCALLBACK), in which case
// the tool's window receives WM_NOTIFY with TTN_NEEDTEXTA/W. Mouse messages reach the control
// through RelayEvent. Windows build only.
#pragma once

#include "platform/classlib/wnd.h"

#include <commctrl.h>

class CToolTipCtrl : public CWnd {
    DECLARE_DYNAMIC(CToolTipCtrl)

public:
    CToolTipCtrl() = default;

    // A control owned by pOwner. When ppHolder is given, the object belongs to its window: when
    // the window is destroyed, *ppHolder is set to null and the object deletes itself.
    BOOL Create(CWnd* pOwner, DWORD dwStyle = 0, CToolTipCtrl** ppHolder = nullptr);

    // A tool: with a rectangle and an id other than 0, that rectangle of pWnd; otherwise the whole
    // window pWnd (its parent receives the text requests).
    BOOL AddTool(CWnd* pWnd, LPCSTR lpszText, const RECT* pRectTool = nullptr, UINT_PTR nIDTool = 0);
    // The record that names a tool of pWnd with the id (0: the whole window) to the control.
    void FillToolInfo(TOOLINFOA& info, CWnd* pWnd, UINT_PTR nIDTool) const;
    int GetToolCount() const;
    void RelayEvent(MSG* pMsg);
    void Activate(BOOL bActivate);
    // The bold title line; empty removes it.
    void SetTitle(LPCSTR lpszTitle);
    // Widest line in pixels before the text wraps (-1: no wrapping).
    void SetMaxTipWidth(int nWidth);

protected:
    void PostNcDestroy() override;

private:
    CToolTipCtrl** m_ppHolder = nullptr;
};
