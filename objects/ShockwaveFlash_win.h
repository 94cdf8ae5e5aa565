// CShockwaveFlash: the window that hosts the Flash player control and calls its dispatch members
// by id. Every call that fails throws COleDispatchException (the container's dispatch error);
// callers catch it before it could reach a window procedure or a script.
#pragma once

#include <windows.h>

#include "platform/activex/controlwnd.h"
#include "platform/classlib/text.h"

class CShockwaveFlash : public COleControlWnd {
public:
    // The Flash player control's class identifier.
    static const CLSID kClsid;
    // The dispatch ids of the members the player uses, and of the control's two events.
    enum : DISPID {
        kDispReadyState = -525,
        kDispMovie = 102,
        kDispLoop = 106,
        kDispPlay = 112,
        kDispStop = 113,
        kDispRewind = 116,
        kDispScaleMode = 120,
        kDispAlignMode = 121,
        kDispBackgroundColor = 123,
        kDispTotalFrames = 124,
        kDispGotoFrame = 127,
        kDispCurrentFrame = 128,
        kDispMenu = 135,
        kDispDeviceFont = 138,
        kDispQuality2 = 141,
        kDispSetVariable = 151,
        kDispGetVariable = 152,
        kDispCallFunction = 198,
        kDispSetReturnValue = 199,
        kEventFSCommand = 150,
        kEventFlashCall = 197,
    };

    // Creates the control in a child window of the parent; false when the control cannot be made
    // (the player is not installed). Throws nothing.
    bool Create(LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    // Hides the window now and destroys it from the message loop: for a control whose own event
    // is running, which must not be destroyed inside it.
    void DestroyLater();

    void SetMovie(const CString& strPath);
    void SetLoop(bool bLoop);
    void Play();
    void Stop();
    void Rewind();
    void SetScaleMode(int nMode);
    void SetAlignMode(int nMode);
    void SetBackgroundColor(int nColor);  // 0xRRGGBB, or -1 for the movie's own colour
    void SetMenu(bool bMenu);
    void SetDeviceFont(bool bDeviceFont);
    void SetQuality2(LPCSTR lpszQuality);
    long GetReadyState();
    long GetTotalFrames();
    void GotoFrame(long nFrame);
    long CurrentFrame();
    void SetVariable(LPCSTR lpszName, LPCSTR lpszValue);
    CString GetVariable(LPCSTR lpszName);
    CString CallFunction(LPCSTR lpszRequest);
    void SetReturnValue(LPCSTR lpszValue);

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};
