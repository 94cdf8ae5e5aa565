/*
 * Shows a picture in a borderless popup centred on the screen and keeps it up for a time limit, or
 * until a click or key press when skipping is allowed. ShowImageSplash loads the picture, sizes
 * the window to it, disables the dialog owner for the duration, and runs PlaySplash's own message
 * loop, destroying the window afterwards. PlaySplash dispatches messages and sleeps between whole
 * seconds, so the caller blocks until the splash ends. Each failure is reported as a status code,
 * including exceptions thrown during the splash.
 */
#include "services/IntroVideoWnd.h"

#include <mmsystem.h>

#include <cstdint>

#include "core/ScriptBinding.h"
#include "platform/classlib/dc.h"
#include "platform/classlib/winapp.h"
#include "services/DialogOwner.h"
#include "services/MessageWait.h"
#include "services/StockDialogRules.h"

namespace {

constexpr int kProgramIcon = 128;
constexpr DWORD kSplashStyle = WS_POPUP | WS_BORDER;
constexpr DWORD kSplashExStyle = WS_EX_STATICEDGE | WS_EX_DLGMODALFRAME;

// Enables the window again when the splash ends, however it ends.
class CDisabledOwner {
public:
    // The owner is re-enabled only if this object disabled it; an owner that was already disabled
    // stays as it was.
    explicit CDisabledOwner(HWND hOwner) : m_hOwner(hOwner)
    {
        if (m_hOwner != nullptr && ::IsWindowEnabled(m_hOwner))
            ::EnableWindow(m_hOwner, FALSE);
        else
            m_hOwner = nullptr;
    }
    ~CDisabledOwner()
    {
        // The owner may have been destroyed while the splash ran, so it is checked before being
        // enabled.
        if (m_hOwner != nullptr && ::IsWindow(m_hOwner))
            ::EnableWindow(m_hOwner, TRUE);
    }
    CDisabledOwner(const CDisabledOwner&) = delete;
    CDisabledOwner& operator=(const CDisabledOwner&) = delete;

private:
    HWND m_hOwner;
};

}  // namespace

bool CIntroVideoWnd::LoadImage(const CString& strPath)
{
    // A successful load is not enough; the image must also report itself valid.
    return m_image.LoadFile(strPath, ISIMG_UNDETERMINED, false, 0) == ISIMG_OK && m_image.IsValid();
}

void CIntroVideoWnd::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(client, m_crBackground);
    // The picture is drawn unscaled at the top-left corner over the background fill.
    m_image.Draw(&dc, CPoint(0, 0), nullptr);
}

void CIntroVideoWnd::PlaySplash()
{
    ShowWindow(SW_SHOWNORMAL);
    UpdateWindow();
    const DWORD nStart = timeGetTime();
    for (;;) {
        MSG msg;
        while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                ::PostQuitMessage(static_cast<int>(msg.wParam));
                return;
            }
            // The press that skips the splash reaches no window.
            if (m_bSkip && (msg.message == WM_LBUTTONDOWN || msg.message == WM_KEYDOWN))
                return;
            ::DispatchMessageA(&msg);
            // A dispatched message may destroy the window, which ends the splash.
            if (!IsWindow())
                return;
        }
        // Subtracting in DWORD arithmetic keeps the elapsed time correct across a wrap of
        // timeGetTime.
        const std::uint64_t nElapsed = static_cast<DWORD>(timeGetTime() - nStart);
        if (IsSplashTimeUp(nElapsed, m_nTimeLimitSeconds))
            return;
        // The wait runs to the next whole second, e.g. 2350 ms elapsed gives 3000, so 650 ms is
        // passed to SleepUntilMessage.
        const std::uint64_t nNextSecond = (nElapsed / 1000 + 1) * 1000;
        SleepUntilMessage(static_cast<unsigned long>(nNextSecond - nElapsed));
    }
}

int ShowImageSplash(const CString& strPath, int nSeconds, bool bSkippable, const CString& strTitle)
{
    try {
        CIntroVideoWnd splash;
        // Nothing is created when the picture fails, so no window appears.
        if (!splash.LoadImage(strPath))
            return kStatusSplashMediaFailed;
        splash.m_crBackground = RGB(0, 0, 0);
        splash.m_bSkip = bSkippable;
        splash.m_nTimeLimitSeconds = nSeconds;
        const int nWidth = splash.GetImageWidth();
        const int nHeight = splash.GetImageHeight();
        LPCSTR pszClass = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, ::LoadCursorA(nullptr, IDC_ARROW), nullptr,
                                              ::LoadIconA(AfxGetInstanceHandle(), MAKEINTRESOURCEA(kProgramIcon)));
        // The outer size adds two edge widths to each dimension for the window's frame.
        const int nOuterWidth = nWidth + 2 * ::GetSystemMetrics(SM_CXEDGE);
        const int nOuterHeight = nHeight + 2 * ::GetSystemMetrics(SM_CYEDGE);
        const int nLeft = ::GetSystemMetrics(SM_CXSCREEN) / 2 - nWidth / 2;
        const int nTop = ::GetSystemMetrics(SM_CYSCREEN) / 2 - nHeight / 2;
        if (!splash.CreateEx(kSplashExStyle, pszClass, strTitle, kSplashStyle, nLeft, nTop, nOuterWidth, nOuterHeight,
                             nullptr, nullptr))
            return kStatusImageSplashWindowFailed;
        {
            // The owner stays disabled only inside this block; the destructor re-enables it even
            // if PlaySplash throws.
            const CDisabledOwner owner(GetDialogOwnerHwnd());
            splash.PlaySplash();
        }
        if (splash.IsWindow())
            splash.DestroyWindow();
        return kStatusSuccess;
    } catch (...) {
        return kStatusSplashFailed;
    }
}
