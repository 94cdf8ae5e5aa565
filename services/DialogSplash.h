// The Dialog library's splashes: a Flash movie, a video or a picture in a splash window of its size, centred on
// the screen, titled with the project's title, with the dialogs' owner window disabled while it
// plays. Windows only.
#pragma once

#include "platform/classlib/text.h"

class CUniqueWindowIDMgr;

// Status codes of the script splashes.
inline constexpr int kStatusSplashMediaFailed = 1110;
inline constexpr int kStatusSplashFailed = 2700;
inline constexpr int kStatusFlashSplashWindowFailed = 2701;
inline constexpr int kStatusImageSplashWindowFailed = 2702;
inline constexpr int kStatusVideoSplashWindowFailed = 2703;

// Dialog.SplashImage: the picture file (absolute) for the seconds (see IsSplashTimeUp). 1110 when
// the picture cannot be read (nothing shows), 2702 when the window cannot be made, 2700 when the
// splash fails while it plays, else 0.
int ShowImageSplash(const CString& strPath, int nSeconds, bool bSkippable, const CString& strTitle);
// Dialog.SplashFlash: the movie file (absolute) until it sends the command "quit", the seconds
// pass (above 0 only) or it is skipped. 1110 when the file is no Flash movie or no Flash player is
// installed (nothing shows), 2701 when the window cannot be made, 2700 when the splash fails, else
// 0 (also when the player's control cannot be made or fails: the splash ends at once).
int ShowFlashSplash(const CString& strPath, int nSeconds, bool bSkippable, const CString& strTitle);
// Dialog.SplashVideo: the video file (absolute) until it ends, the seconds pass (above 0 only) or
// it is skipped; its player takes an ID of the pool. 1110 when the video's size cannot be read
// (nothing shows), 2703 when the window cannot be made, 2700 when the splash fails, else 0.
int ShowVideoSplash(const CString& strPath, int nSeconds, bool bSkippable, const CString& strTitle,
                    CUniqueWindowIDMgr* pVideoPool);
