// CIntroVideoWnd: the splash window a script shows with Dialog.SplashImage: a picture at the
// window's top-left corner on a coloured background until the time limit passes or, when skipping
// is allowed, a left-button press or a key press arrives. The splash runs its own message loop, so
// the caller goes on only when the splash is over. Video and Flash splashes have no media to play
// yet. Windows only.
#pragma once

#include "platform/classlib/wnd.h"
#include "util/ISImageEx.h"

class CIntroVideoWnd : public CWnd {
public:
    CIntroVideoWnd() = default;

    // Loads the picture (24 bits); false when it cannot be read.
    bool LoadImage(const CString& strPath);
    int GetImageWidth() const { return m_image.GetWidth(); }
    int GetImageHeight() const { return m_image.GetHeight(); }

    COLORREF m_crBackground = 0xFFFFFF;
    bool m_bSkip = true;
    int m_nTimeLimitSeconds = 0;

    // Shows the window and runs the splash until it ends; the caller made the window and destroys
    // it. Messages are dispatched without translation; a quit message ends it and is posted again.
    void PlaySplash();

protected:
    void OnPaint() override;

private:
    CISImageEx m_image;
};

// Status codes of the script splashes.
inline constexpr int kStatusSplashMediaFailed = 1110;
inline constexpr int kStatusSplashFailed = 2700;
inline constexpr int kStatusImageSplashWindowFailed = 2702;

// Dialog.SplashImage: the picture file (resolved against the project folder) in a window of its
// size centred on the screen, titled with the window title, for the seconds (see IsSplashTimeUp),
// with the owner window disabled. 1110 when the picture cannot be read (nothing shows), 2702 when
// the window cannot be made, 2700 when the splash fails while it plays, else 0.
int ShowImageSplash(const CString& strPath, int nSeconds, bool bSkippable, const CString& strTitle);
