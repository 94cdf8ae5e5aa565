/*
 * Keeps one NOTIFYICONDATAA record, and every Shell_NotifyIcon call is made from it. The setters
 * fill its fields and flags but send a modify only while the icon is shown, so changes made while
 * it is hidden wait for the next add. The hidden pop-up window that Create makes receives the
 * icon's callback and the animation timer. Its window procedure offers each notice to the owning
 * window first and falls back to the menu or the default command. Animation frames overwrite only
 * the record's icon and tip, and StopAnimation restores them from m_hIcon and m_strTip.
 */
#include "util/KoSysTrayIcon.h"

#include <algorithm>
#include <cstring>

#include "platform/classlib/winapp.h"

namespace {

// False also when the query of the system setting fails.
bool IsMinimizeAnimationOn()
{
    ANIMATIONINFO info{};
    info.cbSize = sizeof(info);
    return ::SystemParametersInfoA(SPI_GETANIMATION, sizeof(info), &info, 0) && info.iMinAnimate != 0;
}

// The program's icon resource at small-icon size; null when it cannot be loaded.
HICON LoadSmallIcon(LPCSTR pszName)
{
    return static_cast<HICON>(::LoadImageA(AfxGetInstanceHandle(), pszName, IMAGE_ICON, ::GetSystemMetrics(SM_CXSMICON),
                                           ::GetSystemMetrics(SM_CYSMICON), 0));
}

}  // namespace

CKoSysTrayIcon::CKoSysTrayIcon()
{
    // The size, flags and callback are set once here; Create later fills in the window and the id
    // that the shell uses to identify the icon.
    m_nid.cbSize = sizeof(m_nid);
    m_nid.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    m_nid.uCallbackMessage = kCallbackMessage;
}

CKoSysTrayIcon::~CKoSysTrayIcon()
{
    // The icon leaves the area before its handle is destroyed.
    RemoveIcon();
    if (m_hIcon != nullptr)
        ::DestroyIcon(m_hIcon);
    DestroyWindow();  // and the animation timer with it
    // Cleared by hand so that ClearAnimationIcons does not call StopAnimation, which would load
    // and show the default icon on an object being destroyed.
    m_bAnimating = false;
    ClearAnimationIcons();
}

bool CKoSysTrayIcon::Notify(DWORD dwMessage)
{
    return ::Shell_NotifyIconA(dwMessage, &m_nid) != FALSE;
}

bool CKoSysTrayIcon::Create(LPCSTR pszTip, CWnd* pNotifyWnd, UINT nIconResource, UINT nIconID,
                            UINT nDefaultMenuItem, bool bDefaultByPosition)
{
    // Kept for StopAnimation, which reloads this resource to restore the default icon.
    m_nDefaultIconID = nIconResource;
    m_hNotifyWnd = pNotifyWnd != nullptr ? pNotifyWnd->GetSafeHwnd() : nullptr;
    // On the first Create m_bHidden is still true, so the icon and the tip only fill the record;
    // the add at the end sends them.
    SetIconResource(static_cast<WORD>(nIconResource));
    SetTooltipText(pszTip != nullptr ? pszTip : "");
    // A second Create reuses the window it already has.
    if (m_hWnd == nullptr && !CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr))
        return false;
    m_nid.hWnd = m_hWnd;
    // The icon id also serves as the id of the menu resource that the menu and default-command
    // code load.
    m_nid.uID = nIconID;
    m_nDefaultMenuItem = nDefaultMenuItem;
    m_bDefaultByPosition = bDefaultByPosition;
    m_nSavedFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    return AddIcon();
}

bool CKoSysTrayIcon::AddIcon()
{
    if (!m_bRemoved)
        RemoveIcon();
    // The setters leave uFlags holding only the flag they changed, so all three flags are set
    // again for the add.
    m_nid.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    if (!Notify(NIM_ADD)) {
        m_bReAdd = true;
        return false;
    }
    m_bHidden = false;
    m_bRemoved = false;
    m_bReAdd = true;
    return true;
}

bool CKoSysTrayIcon::SetIcon(HICON hIcon)
{
    // The same handle must not be destroyed as if it were the old one.
    if (hIcon == m_hIcon)
        return true;
    // The previous handle is destroyed, so a caller must stop using an icon once it has handed in
    // another.
    if (m_hIcon != nullptr)
        ::DestroyIcon(m_hIcon);
    m_hIcon = hIcon;
    m_nid.hIcon = hIcon;
    m_nid.uFlags = NIF_ICON;
    // While hidden, only the record changes and the result is true.
    return m_bHidden || Notify(NIM_MODIFY);
}

bool CKoSysTrayIcon::SetIconByName(LPCSTR pszName)
{
    HICON hIcon = LoadSmallIcon(pszName);
    return hIcon != nullptr && SetIcon(hIcon);
}

bool CKoSysTrayIcon::SetIconResource(WORD nResourceID)
{
    return SetIconByName(MAKEINTRESOURCEA(nResourceID));
}

bool CKoSysTrayIcon::SetTooltipText(LPCSTR pszTip, bool bFocus)
{
    m_strTip = pszTip != nullptr ? pszTip : "";
    // A 200-character tip keeps its first 127 characters, which leaves room for the terminating
    // zero.
    if (m_strTip.GetLength() >= kTipLimit)
        m_strTip = m_strTip.Left(kTipLimit - 1);
    m_nid.uFlags = NIF_TIP;
    // Zeroing the whole buffer supplies the terminator that the memcpy does not copy.
    std::memset(m_nid.szTip, 0, sizeof(m_nid.szTip));
    std::memcpy(m_nid.szTip, static_cast<LPCSTR>(m_strTip), static_cast<size_t>(m_strTip.GetLength()));
    if (m_bHidden)
        return true;
    if (!Notify(NIM_MODIFY))
        return false;
    // NIM_SETFOCUS is sent only when asked for, and only after the tip has reached the shell.
    return !bFocus || Notify(NIM_SETFOCUS);
}

bool CKoSysTrayIcon::RemoveIcon()
{
    // Any remove, even of an icon that is already removed, stops ReAddIcon from adding the icon
    // back.
    m_bReAdd = false;
    if (m_bRemoved)
        return true;
    // A delete needs only the window and the id, so no fields are flagged.
    m_nid.uFlags = 0;
    if (!Notify(NIM_DELETE))
        return false;
    m_bHidden = true;
    m_bRemoved = true;
    return true;
}

bool CKoSysTrayIcon::ReAddIcon()
{
    if (!m_bReAdd || m_bHidden)
        return false;
    m_nid.uFlags = m_nSavedFlags;
    bool bAdded = Notify(NIM_ADD);
    // A failed add marks the icon hidden and blocks further re-adds until AddIcon succeeds.
    m_bHidden = !bAdded;
    m_bReAdd = bAdded;
    return bAdded;
}

LRESULT CKoSysTrayIcon::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A notice sent from another thread is queued to this window and answered at once; the posted
    // copy is then handled below like a direct one.
    if (message == kCallbackMessage && IsSentByOtherThread()) {
        PostMessage(kDeferredCallbackMessage, wParam, lParam);
        return 0;
    }
    if (message == kCallbackMessage || message == kDeferredCallbackMessage)
        return OnTrayNotification(wParam, lParam) ? 1 : 0;
    // Only the timer whose id StartAnimation set steps the frames; with 3 frames the shown index
    // runs 0, 1, 2, 0 and so on.
    if (message == WM_TIMER && wParam == m_nTimerID && m_bAnimating && !m_frames.empty()) {
        ShowFrame((m_nFrame + 1) % m_frames.size());
        return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

bool CKoSysTrayIcon::SetAnimationIcons(const UINT* pIconIDs, const char* const* ppTips, int nCount)
{
    // The old frames are destroyed first, so a failure part-way leaves only the frames loaded
    // before it.
    ClearAnimationIcons();
    // A null id array gives no frames, and the result is true.
    for (int i = 0; i < nCount && pIconIDs != nullptr; ++i) {
        HICON hIcon = LoadSmallIcon(MAKEINTRESOURCEA(LOWORD(pIconIDs[i])));
        if (hIcon == nullptr)
            return false;
        // A frame without its own tip copies the current tip at the time of this call; a later
        // SetTooltipText does not change it.
        const char* pszTip = ppTips != nullptr && ppTips[i] != nullptr ? ppTips[i] : m_strTip.GetString();
        m_frames.push_back(AnimationFrame{hIcon, pszTip});
    }
    return true;
}

bool CKoSysTrayIcon::SetAnimationIcons(const UINT* pIconIDs, int nCount, const char* const* ppTips)
{
    return SetAnimationIcons(pIconIDs, ppTips, nCount);
}

void CKoSysTrayIcon::ClearAnimationIcons()
{
    // Stopping first returns the record to the default icon before the frames' handles are
    // destroyed.
    if (m_bAnimating)
        StopAnimation();
    for (const AnimationFrame& frame : m_frames)
        ::DestroyIcon(frame.hIcon);
    m_frames.clear();
}

bool CKoSysTrayIcon::StartAnimation(UINT nTimerID, UINT nInterval)
{
    if (m_frames.empty() || m_hWnd == nullptr)
        return false;
    if (m_bAnimating)
        ::KillTimer(m_hWnd, m_nTimerID);
    m_nTimerID = nTimerID;
    // When the timer cannot be set, the animation stays off and no frame is shown.
    if (::SetTimer(m_hWnd, m_nTimerID, nInterval, nullptr) == 0) {
        m_bAnimating = false;
        return false;
    }
    m_bAnimating = true;
    // The first frame is shown at once instead of after the first interval.
    ShowFrame(0);
    return true;
}

void CKoSysTrayIcon::StopAnimation()
{
    if (m_hWnd != nullptr)
        ::KillTimer(m_hWnd, m_nTimerID);
    m_bAnimating = false;
    // The frames' icon and tip give way to the current ones.
    const CString strTip = m_strTip;
    // A copy is passed because SetTooltipText assigns m_strTip from its own argument.
    SetTooltipText(strTip);
    // When the resource loads, SetIcon replaces m_hIcon with the new handle and destroys the old
    // one.
    SetIconResource(static_cast<WORD>(m_nDefaultIconID));
    // When the load fails, the record may still hold a frame's icon, so m_hIcon is put back here.
    if (m_nid.hIcon != m_hIcon) {
        m_nid.hIcon = m_hIcon;
        m_nid.uFlags = NIF_ICON;
        if (!m_bHidden)
            Notify(NIM_MODIFY);
    }
}

void CKoSysTrayIcon::ShowFrame(size_t nFrame)
{
    m_nFrame = nFrame;
    const AnimationFrame& frame = m_frames[nFrame];
    m_nid.hIcon = frame.hIcon;
    std::memset(m_nid.szTip, 0, sizeof(m_nid.szTip));
    std::memcpy(m_nid.szTip, frame.strTip.GetString(),
                static_cast<size_t>(std::min(frame.strTip.GetLength(), kTipLimit - 1)));
    m_nid.uFlags = NIF_ICON | NIF_TIP;
    // While hidden, the frame goes only into the record and reaches the shell with the next add.
    if (!m_bHidden)
        Notify(NIM_MODIFY);
}

UINT CKoSysTrayIcon::GetDefaultCommand()
{
    if (!m_bDefaultByPosition)
        return m_nDefaultMenuItem;
    // By position: the menu is loaded to read the command id at that position of its first
    // sub-menu.
    HMENU hMenu = ::LoadMenuA(AfxGetInstanceHandle(), MAKEINTRESOURCEA(m_nid.uID));
    if (hMenu == nullptr)
        return 0;
    HMENU hSubMenu = ::GetSubMenu(hMenu, 0);
    UINT nCommand = hSubMenu != nullptr ? ::GetMenuItemID(hSubMenu, static_cast<int>(m_nDefaultMenuItem)) : 0;
    ::DestroyMenu(hMenu);
    // GetMenuItemID answers -1 for a sub-menu or for a position out of range, and that becomes 0,
    // as a missing menu does.
    return nCommand == static_cast<UINT>(-1) ? 0 : nCommand;
}

bool CKoSysTrayIcon::ShowBuiltInMenu()
{
    HMENU hMenu = ::LoadMenuA(AfxGetInstanceHandle(), MAKEINTRESOURCEA(m_nid.uID));
    if (hMenu == nullptr)
        return false;
    HMENU hSubMenu = ::GetSubMenu(hMenu, 0);
    if (hSubMenu == nullptr) {
        ::DestroyMenu(hMenu);
        return false;
    }
    ::SetMenuDefaultItem(hSubMenu, m_nDefaultMenuItem, m_bDefaultByPosition ? TRUE : FALSE);
    POINT pt{};
    ::GetCursorPos(&pt);
    ::SetForegroundWindow(m_hNotifyWnd);
    ::TrackPopupMenu(hSubMenu, 0, pt.x, pt.y, 0, m_hNotifyWnd, nullptr);
    // Lets the menu close when the user clicks elsewhere.
    ::PostMessageA(m_hNotifyWnd, WM_NULL, 0, 0);
    ::DestroyMenu(hMenu);
    return true;
}

bool CKoSysTrayIcon::OnTrayNotification(WPARAM nIconID, LPARAM nMouseMessage)
{
    // A notice for another icon id, or one with no owning window, is left unhandled.
    if (nIconID != m_nid.uID || m_hNotifyWnd == nullptr)
        return false;
    // The owning window sees the notice first; a nonzero answer means it handled the notice, and
    // nothing more is done.
    if (::SendMessageA(m_hNotifyWnd, kCallbackMessage, nIconID, nMouseMessage) != 0)
        return true;
    switch (LOWORD(nMouseMessage)) {
    case WM_CONTEXTMENU:
    case WM_RBUTTONUP:
    case NIN_SELECT:
    case NIN_KEYSELECT: {
        POINT pt{};
        ::GetCursorPos(&pt);
        ::SetForegroundWindow(m_hNotifyWnd);
        // The hook is tried first, and the built-in menu is shown only when the hook is absent or
        // returns false; the result is false when neither shows a menu.
        if (!(m_menuHook && m_menuHook(pt.x, pt.y)) && !ShowBuiltInMenu())
            return false;
        Notify(NIM_SETFOCUS);
        return true;
    }
    case WM_LBUTTONDBLCLK:
        ::SetForegroundWindow(m_hNotifyWnd);
        ::SendMessageA(m_hNotifyWnd, WM_COMMAND, GetDefaultCommand(), 0);
        return true;
    // Any other event counts as handled.
    default:
        return true;
    }
}

bool CKoSysTrayIcon::AttachToHolderWindow(CWnd* pWnd)
{
    // The holder window is made once and reused by later minimizes.
    if (m_holderWnd.GetSafeHwnd() == nullptr &&
        !m_holderWnd.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                              CW_USEDEFAULT, nullptr, nullptr))
        return false;
    ::SetParent(pWnd->GetSafeHwnd(), m_holderWnd.GetSafeHwnd());
    return true;
}

void CKoSysTrayIcon::MinimizeWindowToTray(CWnd* pWnd, CKoSysTrayIcon* pTrayIcon)
{
    if (pWnd == nullptr || pWnd->GetSafeHwnd() == nullptr)
        return;
    // The caption animation runs from the window's current rectangle to the tray before the window
    // is hidden.
    if (IsMinimizeAnimationOn()) {
        RECT rcFrom{}, rcTo{};
        ::GetWindowRect(pWnd->GetSafeHwnd(), &rcFrom);
        if (GetTrayRect(&rcTo))
            ::DrawAnimatedRects(pWnd->GetSafeHwnd(), IDANI_CAPTION, &rcFrom, &rcTo);
    }
    WINDOWPLACEMENT placement{};
    placement.length = sizeof(placement);
    ::GetWindowPlacement(pWnd->GetSafeHwnd(), &placement);
    // Without a tray icon the window is only hidden and keeps its parent.
    if (pTrayIcon != nullptr) {
        pTrayIcon->m_bWasMaximised = placement.showCmd == SW_SHOWMAXIMIZED;
        // If the holder window cannot be made, the window is neither moved nor hidden.
        if (!pTrayIcon->AttachToHolderWindow(pWnd))
            return;
    }
    pWnd->ShowWindow(SW_HIDE);
}

void CKoSysTrayIcon::RestoreWindowFromTray(CWnd* pWnd, CKoSysTrayIcon* pTrayIcon)
{
    if (pWnd == nullptr || pWnd->GetSafeHwnd() == nullptr)
        return;
    HWND hWnd = pWnd->GetSafeHwnd();
    RECT rcTray{}, rcWindow{};
    // False when the setting is off or no tray rectangle can be found.
    bool bAnimate = IsMinimizeAnimationOn() && GetTrayRect(&rcTray);
    ::GetWindowRect(hWnd, &rcWindow);
    ::SetParent(hWnd, nullptr);
    if (bAnimate)
        ::DrawAnimatedRects(hWnd, IDANI_CAPTION, &rcTray, &rcWindow);
    if (pTrayIcon != nullptr && pTrayIcon->m_bWasMaximised) {
        // The flag is used only once: the next restore shows the window normally unless another
        // minimize records it as maximised.
        pTrayIcon->m_bWasMaximised = false;
        pWnd->ShowWindow(SW_SHOWMAXIMIZED);
    } else {
        pWnd->ShowWindow(SW_SHOW);
    }
    ::RedrawWindow(hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
    if (pTrayIcon != nullptr && pTrayIcon->m_holderWnd.GetSafeHwnd() != nullptr)
        ::SetActiveWindow(pTrayIcon->m_holderWnd.GetSafeHwnd());
    ::SetActiveWindow(hWnd);
    ::SetForegroundWindow(hWnd);
}

namespace {

// Carries the rectangle through the single LPARAM of EnumChildWindows.
struct TrayChildSearch {
    RECT* pRect;
};

BOOL CALLBACK VisitTrayChild(HWND hWnd, LPARAM lParam)
{
    auto* pSearch = reinterpret_cast<TrayChildSearch*>(lParam);
    char szClass[256] = {};
    ::GetClassNameA(hWnd, szClass, sizeof(szClass) - 1);
    // The notification area's window gives the rectangle; the clock found after it then cuts the
    // clock's part away.
    if (std::strcmp(szClass, "TrayNotifyWnd") == 0) {
        ::GetWindowRect(hWnd, pSearch->pRect);
    } else if (std::strcmp(szClass, "TrayClockWClass") == 0) {
        RECT rcClock{};
        ::GetWindowRect(hWnd, &rcClock);
        // When the clock's bottom lies more than 5 pixels above the area's bottom, the clock sits
        // above the icons and the area starts below it; otherwise the clock is to their right and
        // the area ends at its left edge.
        if (rcClock.bottom < pSearch->pRect->bottom - 5)
            pSearch->pRect->top = rcClock.bottom;  // a vertical taskbar
        else
            pSearch->pRect->right = rcClock.left;
        // FALSE ends the enumeration once the clock has been handled.
        return FALSE;
    }
    return TRUE;
}

}  // namespace

bool CKoSysTrayIcon::GetTrayRect(RECT* pRect)
{
    // The taskbar's own rectangle is the starting point; when no child matches, the whole taskbar
    // is returned.
    if (HWND hTray = ::FindWindowA("Shell_TrayWnd", nullptr)) {
        ::GetWindowRect(hTray, pRect);
        TrayChildSearch search{pRect};
        ::EnumChildWindows(hTray, VisitTrayChild, reinterpret_cast<LPARAM>(&search));
        return true;
    }
    APPBARDATA data{};
    data.cbSize = sizeof(data);
    if (::SHAppBarMessage(ABM_GETTASKBARPOS, &data)) {
        const RECT& bar = data.rc;
        // An estimate near the end of the bar: on a side bar, the strip from 100 to 16 pixels
        // above its bottom; otherwise, from 100 to 16 pixels left of its right edge.
        if (data.uEdge == ABE_LEFT || data.uEdge == ABE_RIGHT)
            *pRect = RECT{bar.left, bar.bottom - 100, bar.right, bar.bottom - 16};
        else
            *pRect = RECT{bar.right - 100, bar.top, bar.right - 16, bar.bottom};
        return true;
    }
    RECT work{};
    if (!::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0))
        return false;
    *pRect = RECT{work.right - 150, work.bottom - 30, work.right, work.bottom};
    return true;
}
