// CShockwaveFlash: the Flash player control's members, called by dispatch id.
#include "objects/ShockwaveFlash_win.h"

// {D27CDB6E-AE6D-11CF-96B8-444553540000}
const CLSID CShockwaveFlash::kClsid = {
    0xD27CDB6E, 0xAE6D, 0x11CF, {0x96, 0xB8, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};

namespace {

// Parameter type lists for InvokeHelper: one string, two strings, or one 32-bit integer. Each must
// match the arguments passed after it.
const BYTE kParamsText[] = VTS_BSTR;
const BYTE kParamsTwoTexts[] = VTS_BSTR VTS_BSTR;
const BYTE kParamsLong[] = VTS_I4;

// Posted to a control's own window: destroy it.
constexpr UINT kDestroyMessage = WM_APP + 0x46;

}  // namespace

// CreateControl's BOOL result becomes a plain bool.
bool CShockwaveFlash::Create(LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateControl(kClsid, lpszWindowName, dwStyle, rect, pParentWnd, nID) != FALSE;
}

// Hiding first makes the control vanish at once. The posted message is handled in WindowProc only
// when the message loop reaches it, after the running event has returned.
void CShockwaveFlash::DestroyLater()
{
    ShowWindow(SW_HIDE);
    ::PostMessageA(GetSafeHwnd(), kDestroyMessage, 0, 0);
}

LRESULT CShockwaveFlash::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The private message is handled here before the base window procedure sees it.
    if (message == kDestroyMessage) {
        DestroyWindow();
        return 0;
    }
    return COleControlWnd::WindowProc(message, wParam, lParam);
}

// The path is passed as a BSTR property value.
void CShockwaveFlash::SetMovie(const CString& strPath)
{
    SetProperty(kDispMovie, VT_BSTR, strPath.GetString());
}

void CShockwaveFlash::SetLoop(bool bLoop)
{
    SetProperty(kDispLoop, VT_BOOL, bLoop ? TRUE : FALSE);
}

void CShockwaveFlash::Play()
{
    InvokeHelper(kDispPlay, DISPATCH_METHOD, VT_EMPTY, nullptr, nullptr);
}

void CShockwaveFlash::Stop()
{
    InvokeHelper(kDispStop, DISPATCH_METHOD, VT_EMPTY, nullptr, nullptr);
}

void CShockwaveFlash::Rewind()
{
    InvokeHelper(kDispRewind, DISPATCH_METHOD, VT_EMPTY, nullptr, nullptr);
}

void CShockwaveFlash::SetScaleMode(int nMode)
{
    // Widened to long to match the VT_I4 type the property is set with.
    SetProperty(kDispScaleMode, VT_I4, static_cast<long>(nMode));
}

void CShockwaveFlash::SetAlignMode(int nMode)
{
    SetProperty(kDispAlignMode, VT_I4, static_cast<long>(nMode));
}

void CShockwaveFlash::SetBackgroundColor(int nColor)
{
    SetProperty(kDispBackgroundColor, VT_I4, static_cast<long>(nColor));
}

void CShockwaveFlash::SetMenu(bool bMenu)
{
    SetProperty(kDispMenu, VT_BOOL, bMenu ? TRUE : FALSE);
}

void CShockwaveFlash::SetDeviceFont(bool bDeviceFont)
{
    SetProperty(kDispDeviceFont, VT_BOOL, bDeviceFont ? TRUE : FALSE);
}

void CShockwaveFlash::SetQuality2(LPCSTR lpszQuality)
{
    SetProperty(kDispQuality2, VT_BSTR, lpszQuality);
}

// The property is read into a long that starts at 0.
long CShockwaveFlash::GetReadyState()
{
    long nState = 0;
    GetProperty(kDispReadyState, VT_I4, &nState);
    return nState;
}

long CShockwaveFlash::GetTotalFrames()
{
    long nFrames = 0;
    GetProperty(kDispTotalFrames, VT_I4, &nFrames);
    return nFrames;
}

void CShockwaveFlash::GotoFrame(long nFrame)
{
    // The frame number is the single VT_I4 argument described by kParamsLong.
    InvokeHelper(kDispGotoFrame, DISPATCH_METHOD, VT_EMPTY, nullptr, kParamsLong, nFrame);
}

long CShockwaveFlash::CurrentFrame()
{
    long nFrame = 0;
    // The current frame is read by calling a method, while the frame count is read as a property.
    InvokeHelper(kDispCurrentFrame, DISPATCH_METHOD, VT_I4, &nFrame, nullptr);
    return nFrame;
}

void CShockwaveFlash::SetVariable(LPCSTR lpszName, LPCSTR lpszValue)
{
    // The name and the value go as two string parameters, in that order.
    InvokeHelper(kDispSetVariable, DISPATCH_METHOD, VT_EMPTY, nullptr, kParamsTwoTexts, lpszName, lpszValue);
}

CString CShockwaveFlash::GetVariable(LPCSTR lpszName)
{
    CString strValue;
    // The control's BSTR result is returned into the CString.
    InvokeHelper(kDispGetVariable, DISPATCH_METHOD, VT_BSTR, &strValue, kParamsText, lpszName);
    return strValue;
}

CString CShockwaveFlash::CallFunction(LPCSTR lpszRequest)
{
    CString strAnswer;
    // The request goes as the single string parameter, and the control's string answer is
    // returned.
    InvokeHelper(kDispCallFunction, DISPATCH_METHOD, VT_BSTR, &strAnswer, kParamsText, lpszRequest);
    return strAnswer;
}

void CShockwaveFlash::SetReturnValue(LPCSTR lpszValue)
{
    // Passes one string to the control as a method argument and expects nothing back.
    InvokeHelper(kDispSetReturnValue, DISPATCH_METHOD, VT_EMPTY, nullptr, kParamsText, lpszValue);
}
