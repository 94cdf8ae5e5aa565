/*
 * Shows image, Flash and video splash screens. Each public function first measures its media and
 * fails with 1110 before any window exists. It then configures a CIntroVideoWnd and hands it to
 * PlayInSplashWindow, which creates the centred popup, disables the dialog owner while the splash
 * plays and destroys the window afterwards. Any exception from measuring, creating or playing is
 * caught and reported as 2700.
 */
#include "services/DialogSplash.h"

#include <windows.h>

#include "core/IntroVideoWnd.h"
#include "core/ScriptBinding.h"
#include "objects/DirectShowWnd_win.h"
#include "platform/classlib/winapp.h"
#include "services/DialogOwner.h"
#include "util/ISImageEx.h"
#include "util/KoFlashFileInfo.h"

namespace {

// The resource ID of the icon given to the splash window class.
constexpr int kProgramIcon = 128;
constexpr DWORD kSplashStyle = WS_POPUP | WS_BORDER;
constexpr DWORD kSplashExStyle = WS_EX_STATICEDGE | WS_EX_DLGMODALFRAME;

// Enables the window again when the splash ends, however it ends.
class CDisabledOwner {
public:
    explicit CDisabledOwner(HWND hOwner) : m_hOwner(hOwner)
    {
        // An owner that is already disabled is forgotten, so the destructor never enables a window
        // that was disabled elsewhere.
        if (m_hOwner != nullptr && ::IsWindowEnabled(m_hOwner))
            ::EnableWindow(m_hOwner, FALSE);
        else
            m_hOwner = nullptr;
    }
    ~CDisabledOwner()
    {
        // IsWindow guards against the owner having been destroyed while the splash played.
        if (m_hOwner != nullptr && ::IsWindow(m_hOwner))
            ::EnableWindow(m_hOwner, TRUE);
    }
    // The guard is not copyable, so the owner is enabled at most once.
    CDisabledOwner(const CDisabledOwner&) = delete;
    CDisabledOwner& operator=(const CDisabledOwner&) = delete;

private:
    HWND m_hOwner;
};

// Makes the splash window for media of the size, plays it and destroys it: 0, or the window's
// failure status.
int PlayInSplashWindow(CIntroVideoWnd& splash, int nWidth, int nHeight, const CString& strTitle, int nWindowFailed)
{
    LPCSTR pszClass = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, ::LoadCursorA(nullptr, IDC_ARROW), nullptr,
                                          ::LoadIconA(AfxGetInstanceHandle(), MAKEINTRESOURCEA(kProgramIcon)));
    // The outer size adds the static edge on both sides, so the client area keeps the media size.
    // Example: 640 x 480 with 2-pixel edges gives 644 x 484.
    const int nOuterWidth = nWidth + 2 * ::GetSystemMetrics(SM_CXEDGE);
    const int nOuterHeight = nHeight + 2 * ::GetSystemMetrics(SM_CYEDGE);
    // Centring uses the media size, not the outer size. Example: 640 wide on a 1920-pixel screen
    // gives left = 960 - 320 = 640.
    const int nLeft = ::GetSystemMetrics(SM_CXSCREEN) / 2 - nWidth / 2;
    const int nTop = ::GetSystemMetrics(SM_CYSCREEN) / 2 - nHeight / 2;
    if (!splash.CreateEx(kSplashExStyle, pszClass, strTitle, kSplashStyle, nLeft, nTop, nOuterWidth, nOuterHeight,
                         nullptr, nullptr))
        return nWindowFailed;
    {
        // The block ends the guard as soon as PlaySplash returns or throws, so the owner is
        // enabled again before the splash window is destroyed.
        const CDisabledOwner owner(GetDialogOwnerHwnd());
        splash.PlaySplash();
    }
    if (splash.IsWindow())
        splash.DestroyWindow();
    return kStatusSuccess;
}

// A Flash or video splash at the media's own size on black; a time limit only above 0 seconds.
void SetUpMediaSplash(CIntroVideoWnd& splash, int nKind, const CString& strPath, int nWidth, int nHeight, int nSeconds,
                      bool bSkippable)
{
    splash.m_nKind = nKind;
    splash.m_strMediaPath = strPath;
    splash.m_nSizeMode = 1;
    splash.m_nWidth = nWidth;
    splash.m_nHeight = nHeight;
    splash.m_crBackground = RGB(0, 0, 0);
    splash.m_bSkip = bSkippable;
    splash.m_bTimeLimit = nSeconds > 0;
    splash.m_nTimeLimitSeconds = nSeconds;
}

}  // namespace

int ShowImageSplash(const CString& strPath, int nSeconds, bool bSkippable, const CString& strTitle)
{
    try {
        CISImageEx image;
        if (image.LoadFile(strPath, ISIMG_UNDETERMINED, false, 0) != ISIMG_OK || !image.IsValid())
            return kStatusSplashMediaFailed;
        CIntroVideoWnd splash;
        splash.m_nKind = CIntroVideoWnd::kKindImage;
        splash.m_strMediaPath = strPath;
        splash.m_crBackground = RGB(0, 0, 0);
        splash.m_bSkip = bSkippable;
        // Pictures always keep their time limit, whatever the seconds, whereas SetUpMediaSplash
        // turns the limit off for 0 or fewer seconds.
        splash.m_bTimeLimit = true;
        splash.m_nTimeLimitSeconds = nSeconds;
        return PlayInSplashWindow(splash, image.GetWidth(), image.GetHeight(), strTitle,
                                  kStatusImageSplashWindowFailed);
    } catch (...) {
        return kStatusSplashFailed;
    }
}

int ShowFlashSplash(const CString& strPath, int nSeconds, bool bSkippable, const CString& strTitle)
{
    try {
        CKoFlashFileInfo info;
        int nWidth = 0;
        int nHeight = 0;
        if (!info.Open(strPath) || !info.GetFrameSize(nWidth, nHeight))
            return kStatusSplashMediaFailed;
        CIntroVideoWnd splash;
        SetUpMediaSplash(splash, CIntroVideoWnd::kKindFlash, strPath, nWidth, nHeight, nSeconds, bSkippable);
        return PlayInSplashWindow(splash, nWidth, nHeight, strTitle, kStatusFlashSplashWindowFailed);
    } catch (...) {
        return kStatusSplashFailed;
    }
}

int ShowVideoSplash(const CString& strPath, int nSeconds, bool bSkippable, const CString& strTitle,
                    CUniqueWindowIDMgr* pVideoPool)
{
    try {
        int nWidth = 0;
        int nHeight = 0;
        if (!GetVideoMediaSize(strPath, nWidth, nHeight, false))
            return kStatusSplashMediaFailed;
        CIntroVideoWnd splash;
        SetUpMediaSplash(splash, CIntroVideoWnd::kKindVideo, strPath, nWidth, nHeight, nSeconds, bSkippable);
        // Only the video splash is handed the pool its player takes a window ID from.
        splash.m_pVideoPool = pVideoPool;
        return PlayInSplashWindow(splash, nWidth, nHeight, strTitle, kStatusVideoSplashWindowFailed);
    } catch (...) {
        return kStatusSplashFailed;
    }
}
