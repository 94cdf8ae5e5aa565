/*
 * Wraps the hosted browser control's automation methods and properties as member calls: each
 * method reaches one dispatch ID on the control through the class library's InvokeHelper,
 * GetProperty or SetProperty, passing unused optional arguments as empty VARIANTs. NavigateLater
 * and WindowProc work as a pair: the address is kept in a member, and a private posted message
 * makes the window procedure navigate to it later, outside the caller's stack.
 */
#include "objects/WebBrowser2_win.h"

#include <exdisp.h>

#include <exception>

#include "platform/classlib/wintypes.h"

namespace {

// The web browser control.
constexpr CLSID kWebBrowserClsid = {0x8856F961, 0x340A, 0x11D0, {0xA9, 0x6B, 0x00, 0xC0, 0x4F, 0xD7, 0x05, 0xA2}};

constexpr DISPID kDispGoBack = 100;
constexpr DISPID kDispGoForward = 101;
constexpr DISPID kDispNavigate = 104;
constexpr DISPID kDispStop = 106;
constexpr DISPID kDispDocument = 203;
constexpr DISPID kDispLocationURL = 211;
constexpr DISPID kDispExecWB = 502;
constexpr DISPID kDispSilent = 551;
constexpr DISPID kDispRefresh = -550;

const BYTE kNoParams[] = VTS_NONE;

// Posted to the browser's own window by NavigateLater.
constexpr UINT kMsgNavigateLater = WM_APP + 0x57;

}  // namespace

BOOL CWebBrowser2::Create(const CRect& rect, CWnd* pParent, UINT nID)
{
    return CreateControl(kWebBrowserClsid, "WebWindow", WS_CHILD | WS_VISIBLE, ToRECT(rect), pParent, nID);
}

void CWebBrowser2::Navigate(const CString& strAddress)
{
    // The address and the four optional arguments left empty: flags, target frame, post data
    // and headers.
    static const BYTE params[] = VTS_BSTR VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT;
    // VariantInit leaves it VT_EMPTY and owning nothing, so the same VARIANT serves all four
    // optional arguments and needs no clearing.
    VARIANT empty;
    ::VariantInit(&empty);
    InvokeHelper(kDispNavigate, DISPATCH_METHOD, VT_EMPTY, nullptr, params, strAddress.GetString(), &empty, &empty,
                 &empty, &empty);
}

void CWebBrowser2::NavigateLater(const CString& strAddress)
{
    // Only the latest address is kept: two calls before the message arrives post two messages that
    // both navigate to the second address.
    m_strLaterAddress = strAddress;
    PostMessage(kMsgNavigateLater);
}

LRESULT CWebBrowser2::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != kMsgNavigateLater)
        return COleControlWnd::WindowProc(message, wParam, lParam);
    // Copied to a local first, so the address stays valid even if the navigation's events release
    // this browser.
    const CString strAddress = m_strLaterAddress;
    // A std::exception from the navigation is dropped here so that it does not leave the window
    // procedure.
    try {
        Navigate(strAddress);  // its events may release this browser; nothing of it is used after
    } catch (const std::exception&) {
    }
    return 0;
}

void CWebBrowser2::GoBack()
{
    InvokeHelper(kDispGoBack, DISPATCH_METHOD, VT_EMPTY, nullptr, kNoParams);
}

void CWebBrowser2::GoForward()
{
    InvokeHelper(kDispGoForward, DISPATCH_METHOD, VT_EMPTY, nullptr, kNoParams);
}

void CWebBrowser2::Refresh()
{
    InvokeHelper(kDispRefresh, DISPATCH_METHOD, VT_EMPTY, nullptr, kNoParams);
}

void CWebBrowser2::Stop()
{
    InvokeHelper(kDispStop, DISPATCH_METHOD, VT_EMPTY, nullptr, kNoParams);
}

void CWebBrowser2::ExecWB(long nCommand, long nOption)
{
    // No input or output: both VARIANT arguments are left empty.
    static const BYTE params[] = VTS_I4 VTS_I4 VTS_VARIANT VTS_VARIANT;
    VARIANT empty;
    ::VariantInit(&empty);
    InvokeHelper(kDispExecWB, DISPATCH_METHOD, VT_EMPTY, nullptr, params, nCommand, nOption, &empty, &empty);
}

CString CWebBrowser2::GetLocationURL()
{
    CString strURL;
    GetProperty(kDispLocationURL, VT_BSTR, &strURL);
    return strURL;
}

IDispatch* CWebBrowser2::GetDocument()
{
    IDispatch* pDocument = nullptr;
    GetProperty(kDispDocument, VT_DISPATCH, &pDocument);
    return pDocument;
}

bool CWebBrowser2::GetSilent()
{
    BOOL bSilent = FALSE;
    GetProperty(kDispSilent, VT_BOOL, &bSilent);
    return bSilent != FALSE;
}

void CWebBrowser2::SetSilent(bool bSilent)
{
    SetProperty(kDispSilent, VT_BOOL, bSilent ? TRUE : FALSE);
}
