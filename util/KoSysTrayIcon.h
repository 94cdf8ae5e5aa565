// CKoSysTrayIcon: one icon in the taskbar's notification area. Its hidden pop-up window receives
// the icon's callback message and turns clicks into a pop-up menu (or a script's own menu through
// the menu hook), or the default command for the owning window. It also hides a window into the
// tray and brings it back, with the system's caption animation, and can animate the icon: a list
// of frames (an icon and a tip each) shown in turn by a timer of the hidden window. Windows build
// only.
#pragma once

#include <windows.h>
#include <shellapi.h>

#include <functional>
#include <vector>

#include "platform/classlib/wnd.h"

class CKoSysTrayIcon : public CWnd {
public:
    // The callback message of the icon.
    static constexpr UINT kCallbackMessage = WM_USER + 0x141;
    // The shell's notice as this window posts it to itself: the shell sends its notices from
    // another thread, and their handling (a menu, a script's hook, a command) runs from the
    // window's own queue instead of inside whatever wait of this thread takes the notice.
    static constexpr UINT kDeferredCallbackMessage = WM_USER + 0x142;
    static constexpr int kTipLimit = 128;
    // The animation timer's id until StartAnimation names another.
    static constexpr UINT kAnimationTimer = 1001;

    // One frame of the animation: its icon (owned by the tray icon) and its tip.
    struct AnimationFrame {
        HICON hIcon;
        CString strTip;
    };

    CKoSysTrayIcon();
    ~CKoSysTrayIcon() override;

    // Adds the icon with the tip (cut to 127 characters), the program's icon resource and the
    // menu resource nIconID whose first sub-menu pops up on a right click. The default item is a
    // command id, or a position when bDefaultByPosition. True when the icon was added.
    bool Create(LPCSTR pszTip, CWnd* pNotifyWnd, UINT nIconResource, UINT nIconID, UINT nDefaultMenuItem,
                bool bDefaultByPosition);

    // While the icon is hidden, changes are only kept and reach the area with the next add. The
    // tray icon takes the handle over and destroys it when another replaces it.
    bool SetIcon(HICON hIcon);
    bool SetIconResource(WORD nResourceID);
    bool SetTooltipText(LPCSTR pszTip, bool bFocus = false);
    const CString& GetTooltipText() const { return m_strTip; }
    HICON GetIcon() const { return m_hIcon; }

    bool RemoveIcon();
    // Adds the icon again with the flags it was created with, unless it is hidden: for a taskbar
    // that was started again.
    bool ReAddIcon();
    bool IsHidden() const { return m_bHidden; }

    // The frames, made anew from the program's icon resources (the low 16 bits of each id, loaded
    // at small-icon size) with the tip at the same index, or the current tip without tips. A
    // resource that cannot be loaded ends the call with false; the frames made before it stay.
    bool SetAnimationIcons(const UINT* pIconIDs, const char* const* ppTips, int nCount);
    bool SetAnimationIcons(const UINT* pIconIDs, int nCount, const char* const* ppTips);
    // Stops the animation and destroys the frames' icons.
    void ClearAnimationIcons();
    // Shows the first frame and then, every interval, the next one (after the last the first
    // again), through the hidden window's timer of that id. False without frames or without the
    // window (before Create).
    bool StartAnimation(UINT nTimerID, UINT nInterval);
    // Kills the timer and shows the current tip and the default icon again.
    void StopAnimation();
    const std::vector<AnimationFrame>& GetAnimationFrames() const { return m_frames; }
    UINT GetAnimationTimerID() const { return m_nTimerID; }
    // What the notification area is given: the icon and tip shown now (a frame's while animating).
    HICON GetShownIcon() const { return m_nid.hIcon; }
    LPCSTR GetShownTip() const { return m_nid.szTip; }

    // Called on the menu road with the cursor's screen position; true when it showed a menu of
    // its own (the scripts' g_OnSystemTrayMenu), so that the built-in menu is not shown.
    std::function<bool(int, int)> m_menuHook;

    bool OnTrayNotification(WPARAM nIconID, LPARAM nMouseMessage);

    // Hides the window into the tray (its parent becomes the tray's holder window, so it leaves
    // the taskbar); the restore shows it again, maximised when it was.
    static void MinimizeWindowToTray(CWnd* pWnd, CKoSysTrayIcon* pTrayIcon);
    static void RestoreWindowFromTray(CWnd* pWnd, CKoSysTrayIcon* pTrayIcon);
    // The notification area's rectangle on the screen.
    static bool GetTrayRect(RECT* pRect);

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    bool AddIcon();
    bool SetIconByName(LPCSTR pszName);
    bool AttachToHolderWindow(CWnd* pWnd);
    bool ShowBuiltInMenu();
    UINT GetDefaultCommand();
    bool Notify(DWORD dwMessage);
    // Hands the frame's icon and tip to the area; the current icon and tip stay as they are.
    void ShowFrame(size_t nFrame);

    HICON m_hIcon = nullptr;  // owned
    NOTIFYICONDATAA m_nid{};
    UINT m_nSavedFlags = 0;
    UINT m_nDefaultIconID = 0;
    UINT m_nDefaultMenuItem = 0;
    bool m_bDefaultByPosition = true;
    bool m_bHidden = true;
    bool m_bRemoved = true;
    bool m_bReAdd = true;
    HWND m_hNotifyWnd = nullptr;
    CWnd m_holderWnd;
    CString m_strTip;
    bool m_bWasMaximised = false;
    std::vector<AnimationFrame> m_frames;
    UINT m_nTimerID = kAnimationTimer;
    bool m_bAnimating = false;
    size_t m_nFrame = 0;  // the frame shown while animating
};
