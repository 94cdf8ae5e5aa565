// CIntroVideoWnd: the splash window shown before the first page (the project's intro) or when a
// script asks for one: a video, a Flash movie or a picture on a coloured background until the
// video ends, the movie sends the command "quit", the time limit passes or, when skipping is
// allowed, a left-button press or a key press arrives. Each splash runs its own message loop, so
// the caller goes on only when it is over. The caller sets the fields, makes the window, calls
// PlaySplash and destroys the window. Windows only.
#pragma once

#include "platform/activex/controlevents.h"
#include "platform/classlib/wnd.h"
#include "util/ISImageEx.h"

class CDirectShowPlayerWnd;
class CShockwaveFlash;
class CUniqueWindowIDMgr;

class CIntroVideoWnd : public CWnd, public CControlEventHandler {
public:
    enum : int { kKindVideo = 0, kKindFlash = 1, kKindImage = 2 };
    // The Flash splash's control ID (not taken from a pool).
    enum : UINT { kFlashControlID = 999 };

    CIntroVideoWnd() = default;
    ~CIntroVideoWnd() override;

    // Plays the splash of the kind (video, Flash or image; any other kind shows nothing) and returns
    // when it ends. The window must exist.
    void PlaySplash();

    // The Flash control's FSCommand: "quit", in any case, ends the splash; the arguments are not
    // used.
    void OnFSCommand(const CString& strCommand);
    void OnControlEvent(UINT nControlID, DISPID dispid, DISPPARAMS* pParams) override;

    int m_nKind = -1;
    CString m_strMediaPath;  // absolute
    // The video's or movie's rectangle: 0 half the media size, 1 the media size, 2 double, 3 the
    // client area, 4 the width and height below; centred in the client area. Pictures keep their
    // own size.
    int m_nSizeMode = 2;
    int m_nWidth = 0;
    int m_nHeight = 0;
    COLORREF m_crBackground = 0xFFFFFF;
    bool m_bSkip = true;
    // With the limit on, the splash ends once more whole seconds than the limit have passed (a
    // negative limit at once). A picture without a limit can always be skipped, since nothing else
    // would end it.
    bool m_bTimeLimit = false;
    int m_nTimeLimitSeconds = 0;
    // The pool the video's player takes its control ID from.
    CUniqueWindowIDMgr* m_pVideoPool = nullptr;

protected:
    void OnPaint() override;

private:
    void PlayVideoSplash();
    void PlayFlashSplash();
    void PlayImageSplash();
    // The loop of every splash: dispatches the waiting messages (untranslated) until the medium
    // has ended, a skip arrives, the limit passes or the window goes. A quit message ends it and
    // is posted again for the application's own loop.
    template <class Ended>
    void RunSplashLoop(bool bSkip, Ended ended);

    CDirectShowPlayerWnd* m_pPlayer = nullptr;
    CShockwaveFlash* m_pFlash = nullptr;
    bool m_bQuit = false;  // the movie sent "quit"
    CISImageEx m_image;
};
