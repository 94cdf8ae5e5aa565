// COleControlWnd: the window of a hosted ActiveX control, the base of the control wrappers
// (browser, Flash, PDF, QuickTime). CreateControl makes a host window of ours, a child of the
// parent with the given ID, style and rectangle, and the control in it: created by its class
// identifier, given a site from the enabled site manager (occmanager.h), activated in place and
// shown. The wrapper's HWND is the host window, so MoveWindow, ShowWindow, EnableWindow,
// DestroyWindow and IsWindow act on the control as a whole; the control follows the host's size,
// and a WM_PAINT that carries a device context (a request to draw into it) goes on to it.
// WS_VISIBLE and WS_DISABLED of the style apply to the host.
//
// Calls into the control go by dispatch ID through InvokeHelper and the property helpers; a
// failed call throws COleDispatchException (dispexception.h), which the caller catches. A call
// whose events destroy this window (a script deleting the object) returns normally without
// touching the window again; the caller must not use the wrapper afterwards.
//
// Events: after creation the control's default source interface (from IProvideClassInfo2, else
// GetEventIID) is connected to a sink that hands every event to the parent window's
// CControlEventHandler (controlevents.h) with the control ID. When the window is destroyed the
// sink is cut first, so no event of a control being destroyed reaches the parent.
//
// MFC-style parameter lists: a string of VT_ codes, one per argument, e.g.
//     static const BYTE parms[] = VTS_BSTR VTS_I4;
//     InvokeHelper(0x8e, DISPATCH_METHOD, VT_EMPTY, nullptr, parms, "movie.swf", 3L);
// Arguments by code: VT_I2 short (as int), VT_I4 long, VT_UI1 BYTE (as int), VT_BOOL BOOL,
// VT_R4 float (as double), VT_R8 double, VT_BSTR const char* (ANSI text), VTS_WBSTR const wchar_t*,
// VT_VARIANT const VARIANT*, VT_DISPATCH IDispatch*, VT_UNKNOWN IUnknown*.
// Results by vtRet: VT_EMPTY none, VT_I2 short*, VT_I4 long*, VT_UI1 BYTE*, VT_BOOL BOOL*,
// VT_R4 float*, VT_R8 double*, VT_BSTR CString* (ANSI), VT_VARIANT VARIANT* (caller clears),
// VT_DISPATCH IDispatch** and VT_UNKNOWN IUnknown** (caller releases).
#pragma once

#include <windows.h>
#include <oaidl.h>

#include "platform/activex/dispexception.h"
#include "platform/classlib/wnd.h"

class COleControlSite;
class CControlEventSink;

#define VTS_NONE ""
#define VTS_I2 "\x02"
#define VTS_I4 "\x03"
#define VTS_R4 "\x04"
#define VTS_R8 "\x05"
#define VTS_BSTR "\x08"
#define VTS_DISPATCH "\x09"
#define VTS_BOOL "\x0B"
#define VTS_VARIANT "\x0C"
#define VTS_UNKNOWN "\x0D"
#define VTS_UI1 "\x11"
// A wide text argument (const wchar_t*); not a VARIANT type code of its own.
#define VTS_WBSTR "\x48"

class COleControlWnd : public CWnd {
public:
    COleControlWnd();
    ~COleControlWnd() override;

    // FALSE when the host window or the control could not be made (a class that is not
    // registered, a control that fails to start); nothing is left behind then.
    BOOL CreateControl(REFCLSID clsid, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                       UINT nID);
    // The status of the last failed CreateControl (REGDB_E_CLASSNOTREG for an unknown class).
    HRESULT GetCreateResult() const { return m_hrCreate; }

    // The control's object (no reference added); null without a control.
    IUnknown* GetControlUnknown() const;
    COleControlSite* GetControlSite() const { return m_pSite; }

    // Dispatch calls; all throw COleDispatchException on failure (also without a control).
    void InvokeHelper(DISPID dwDispID, WORD wFlags, VARTYPE vtRet, void* pvRet, const BYTE* pbParamInfo, ...);
    void InvokeHelperV(DISPID dwDispID, WORD wFlags, VARTYPE vtRet, void* pvRet, const BYTE* pbParamInfo,
                       va_list argList);
    void GetProperty(DISPID dwDispID, VARTYPE vtProp, void* pvProp);
    // One argument of the type vtProp (as for InvokeHelper).
    void SetProperty(DISPID dwDispID, VARTYPE vtProp, ...);
    // The same with VARIANTs: nArgs arguments in natural order (first argument first). pvarResult
    // may be null; the caller clears it.
    void InvokeVariants(DISPID dwDispID, WORD wFlags, VARIANT* pvarResult, const VARIANT* pArgs, UINT nArgs);

    // Offers a key message to the control (its in-place active object); TRUE when it took it.
    BOOL TranslateAccelerator(MSG* pMsg);

    // The host window's procedure: keeps the control on the client area, hands it the paints
    // into a given device context, and cuts its events and closes it when the window goes.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    // The source interface to connect when the control does not name its default one; null: none.
    virtual const IID* GetEventIID() const { return nullptr; }
    void OnDestroy() override;

private:
    void ConnectEvents();
    void DestroyControl();

    COleControlSite* m_pSite = nullptr;
    CControlEventSink* m_pSink = nullptr;
    HRESULT m_hrCreate = S_OK;
};
