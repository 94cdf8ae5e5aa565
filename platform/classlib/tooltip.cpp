/*
 * Wraps the common controls' tool-tip window. Create makes a topmost popup of the tool-tip class
 * owned by another window. The other methods send the control its messages, and each does nothing,
 * or gives FALSE or 0, while no window exists. Tools reach the control as a TOOLINFOA record that
 * FillToolInfo builds and AddTool completes. When Create was given a holder, PostNcDestroy clears
 * it and deletes the object once the window is gone.
 */
#include "platform/classlib/tooltip.h"

IMPLEMENT_DYNAMIC(CToolTipCtrl, CWnd)

BOOL CToolTipCtrl::Create(CWnd* pOwner, DWORD dwStyle, CToolTipCtrl** ppHolder)
{
    // The tool-tip class must be registered through InitCommonControlsEx before CreateEx can find
    // it.
    INITCOMMONCONTROLSEX init{sizeof init, ICC_WIN95_CLASSES};
    ::InitCommonControlsEx(&init);
    if (!CreateEx(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX | dwStyle,
                  CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                  pOwner != nullptr ? pOwner->GetSafeHwnd() : nullptr, nullptr))
        return FALSE;
    m_ppHolder = ppHolder;
    return TRUE;
}

void CToolTipCtrl::FillToolInfo(TOOLINFOA& info, CWnd* pWnd, UINT_PTR nIDTool) const
{
    info = TOOLINFOA{};
    info.cbSize = sizeof info;
    // Id 0 names the whole window: the record carries pWnd's parent as the window and pWnd's own
    // handle as the id.
    if (nIDTool == 0) {
        info.uFlags = TTF_IDISHWND;
        info.hwnd = ::GetParent(pWnd->GetSafeHwnd());
        info.uId = reinterpret_cast<UINT_PTR>(pWnd->GetSafeHwnd());
    } else {
        info.hwnd = pWnd->GetSafeHwnd();
        info.uId = nIDTool;
    }
}

BOOL CToolTipCtrl::AddTool(CWnd* pWnd, LPCSTR lpszText, const RECT* pRectTool, UINT_PTR nIDTool)
{
    if (pWnd == nullptr || !IsWindow())
        return FALSE;
    TOOLINFOA info;
    // Without a rectangle the id is forced to 0, so the tool is the whole window; a rectangle
    // given with id 0 is dropped the same way.
    FillToolInfo(info, pWnd, pRectTool != nullptr ? nIDTool : 0);
    if (pRectTool != nullptr && nIDTool != 0)
        info.rect = *pRectTool;
    info.lpszText = const_cast<LPSTR>(lpszText);
    return static_cast<BOOL>(SendMessage(TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&info)));
}

int CToolTipCtrl::GetToolCount() const
{
    return IsWindow() ? static_cast<int>(::SendMessageA(m_hWnd, TTM_GETTOOLCOUNT, 0, 0)) : 0;
}

void CToolTipCtrl::RelayEvent(MSG* pMsg)
{
    if (pMsg != nullptr && IsWindow())
        SendMessage(TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(pMsg));
}

void CToolTipCtrl::Activate(BOOL bActivate)
{
    if (IsWindow())
        SendMessage(TTM_ACTIVATE, bActivate, 0);
}

void CToolTipCtrl::SetTitle(LPCSTR lpszTitle)
{
    // An empty title is removed rather than set: the control would keep a blank title line.
    const bool bEmpty = lpszTitle == nullptr || *lpszTitle == '\0';
    if (IsWindow())
        SendMessage(TTM_SETTITLEA, TTI_NONE, reinterpret_cast<LPARAM>(bEmpty ? nullptr : lpszTitle));
}

void CToolTipCtrl::SetMaxTipWidth(int nWidth)
{
    if (IsWindow())
        SendMessage(TTM_SETMAXTIPWIDTH, 0, nWidth);
}

void CToolTipCtrl::PostNcDestroy()
{
    // Without a holder the object is not self-owned, and its creator deletes it.
    if (m_ppHolder == nullptr)
        return;
    // The holder is cleared only while it still points at this object.
    if (*m_ppHolder == this)
        *m_ppHolder = nullptr;
    delete this;
}
