/*
 * Implements the control window's side of ActiveX hosting. CreateControl makes a hidden host
 * window, gets a site from the site manager, lets the site create and activate the control,
 * connects an event sink and then shows the host if the style asks for it. WindowProc passes size,
 * focus and device-context paints on to the control, and OnDestroy and the destructor tear down
 * through DestroyControl, sink before site. Dispatch calls run from SetProperty, GetProperty and
 * InvokeHelper through InvokeHelperV, which turns the type-code string and variadic arguments into
 * VARIANTs, into InvokeVariants, which reverses them into DISPPARAMS, calls Invoke and turns
 * failures into COleDispatchException; StoreResult then converts the result to the caller's type.
 */
#include "platform/activex/controlwnd.h"

#include <cstdarg>
#include <vector>

#include "platform/activex/bstrtext.h"
#include "platform/activex/controlcontainer.h"
#include "platform/activex/controlsite.h"
#include "platform/activex/eventsink.h"
#include "platform/activex/occmanager.h"

namespace {

// A parameter-list code that ReadArgument reads as a const wchar_t* and stores as a VT_BSTR
// VARIANT.
constexpr VARTYPE kWideText = 0x48;  // VTS_WBSTR

// The status is appended in hex to the text, e.g. E_FAIL gives "what (0x80004005)"; the cast lets
// %08lX print it as unsigned.
[[noreturn]] void ThrowDispatch(HRESULT hr, const char* pszWhat)
{
    CString strText;
    strText.Format("%s (0x%08lX)", pszWhat, static_cast<unsigned long>(hr));
    throw COleDispatchException(hr, strText);
}

// The VARIANTs of one call, cleared when it ends.
class CVariantList {
public:
    // VariantInit makes every slot VT_EMPTY, so the destructor's VariantClear is valid even for
    // slots nothing was written into, as when ReadArgument throws midway.
    explicit CVariantList(size_t nCount) : m_args(nCount)
    {
        for (VARIANT& v : m_args)
            ::VariantInit(&v);
    }
    ~CVariantList()
    {
        for (VARIANT& v : m_args)
            ::VariantClear(&v);
    }
    // A copy would hold the same BSTRs and interface pointers, and both destructors would clear
    // them.
    CVariantList(const CVariantList&) = delete;
    CVariantList& operator=(const CVariantList&) = delete;
    VARIANT* Data() { return m_args.data(); }
    VARIANT& operator[](size_t i) { return m_args[i]; }
    size_t Size() const { return m_args.size(); }

private:
    std::vector<VARIANT> m_args;
};

// Reads one argument of the type code from the argument list.
void ReadArgument(BYTE vt, va_list& args, VARIANT& v)
{
    // va_arg must read the promoted type: short and BYTE arrive as int and float as double, so
    // those cases read the wider type and narrow it. Strings and interfaces become owned by the
    // VARIANT (a new BSTR or an AddRef), freed later by CVariantList.
    switch (vt) {
    case VT_I2:
        v.vt = VT_I2;
        v.iVal = static_cast<SHORT>(va_arg(args, int));
        break;
    case VT_I4:
        v.vt = VT_I4;
        v.lVal = va_arg(args, long);
        break;
    case VT_UI1:
        v.vt = VT_UI1;
        v.bVal = static_cast<BYTE>(va_arg(args, int));
        break;
    case VT_BOOL:
        v.vt = VT_BOOL;
        // Any nonzero BOOL becomes VARIANT_TRUE (-1), the automation truth value, not 1.
        v.boolVal = va_arg(args, BOOL) != 0 ? VARIANT_TRUE : VARIANT_FALSE;
        break;
    case VT_R4:
        v.vt = VT_R4;
        v.fltVal = static_cast<float>(va_arg(args, double));
        break;
    case VT_R8:
        v.vt = VT_R8;
        v.dblVal = va_arg(args, double);
        break;
    case VT_BSTR:
        v.vt = VT_BSTR;
        v.bstrVal = AllocBstrFromAnsi(va_arg(args, const char*));
        break;
    case kWideText: {
        const wchar_t* pwsz = va_arg(args, const wchar_t*);
        v.vt = VT_BSTR;
        // A null wide pointer gives an empty BSTR rather than a null one.
        v.bstrVal = ::SysAllocString(pwsz != nullptr ? pwsz : L"");
        break;
    }
    case VT_VARIANT: {
        const VARIANT* pv = va_arg(args, const VARIANT*);
        // A null VARIANT pointer leaves the slot VT_EMPTY.
        if (pv != nullptr)
            ::VariantCopy(&v, const_cast<VARIANT*>(pv));
        break;
    }
    case VT_DISPATCH:
        v.vt = VT_DISPATCH;
        v.pdispVal = va_arg(args, IDispatch*);
        if (v.pdispVal != nullptr)
            v.pdispVal->AddRef();
        break;
    case VT_UNKNOWN:
        v.vt = VT_UNKNOWN;
        v.punkVal = va_arg(args, IUnknown*);
        if (v.punkVal != nullptr)
            v.punkVal->AddRef();
        break;
    default:
        // Slots filled before an unknown code are cleared by the CVariantList destructor as the
        // exception unwinds.
        throw COleDispatchException(E_INVALIDARG, "unsupported argument type");
    }
}

// Stores the call's result as the type the caller asked for.
void StoreResult(VARIANT& result, VARTYPE vtRet, void* pvRet)
{
    // VT_EMPTY or a null target discards the result; the caller still clears its own result.
    if (vtRet == VT_EMPTY || pvRet == nullptr)
        return;
    // The result is copied, not moved, so the caller's VariantClear of result stays valid; the
    // copy belongs to the caller.
    if (vtRet == VT_VARIANT) {
        auto* pv = static_cast<VARIANT*>(pvRet);
        ::VariantInit(pv);
        ::VariantCopy(pv, &result);
        return;
    }
    VARIANT converted;
    ::VariantInit(&converted);
    // Coerces with default flags, e.g. a VT_BSTR "42" asked for as VT_I4 gives 42; on failure the
    // throw comes before anything is written to pvRet.
    const HRESULT hr = ::VariantChangeType(&converted, &result, 0, vtRet);
    if (FAILED(hr))
        ThrowDispatch(hr, "result type mismatch");
    switch (vtRet) {
    case VT_I2: *static_cast<short*>(pvRet) = converted.iVal; break;
    case VT_I4: *static_cast<long*>(pvRet) = converted.lVal; break;
    case VT_UI1: *static_cast<BYTE*>(pvRet) = converted.bVal; break;
    // VARIANT_TRUE (-1) becomes TRUE (1); any nonzero boolVal counts as true.
    case VT_BOOL: *static_cast<BOOL*>(pvRet) = converted.boolVal != VARIANT_FALSE; break;
    case VT_R4: *static_cast<float*>(pvRet) = converted.fltVal; break;
    case VT_R8: *static_cast<double*>(pvRet) = converted.dblVal; break;
    case VT_BSTR: *static_cast<CString*>(pvRet) = AnsiFromBstr(converted.bstrVal); break;
    case VT_DISPATCH:
        *static_cast<IDispatch**>(pvRet) = converted.pdispVal;
        converted.vt = VT_EMPTY;  // the reference goes to the caller
        break;
    // Same hand-over as for IDispatch: VT_EMPTY stops the VariantClear below from releasing the
    // pointer the caller now holds.
    case VT_UNKNOWN:
        *static_cast<IUnknown**>(pvRet) = converted.punkVal;
        converted.vt = VT_EMPTY;
        break;
    // A code without a case here frees the converted value first, then throws.
    default:
        ::VariantClear(&converted);
        throw COleDispatchException(E_INVALIDARG, "unsupported result type");
    }
    ::VariantClear(&converted);
}

}  // namespace

COleControlWnd::COleControlWnd() = default;

// While the HWND is alive and mapped to this object, DestroyWindow runs this class's OnDestroy;
// the DestroyControl after it covers a window never created or already gone, and finds both
// pointers null when OnDestroy already ran.
COleControlWnd::~COleControlWnd()
{
    if (m_hWnd != nullptr && FromHandlePermanent(m_hWnd) == this)
        COleControlWnd::DestroyWindow();
    DestroyControl();
}

BOOL COleControlWnd::CreateControl(REFCLSID clsid, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                                   CWnd* pParentWnd, UINT nID)
{
    // Set up front so GetCreateResult reports failure for the early returns too.
    m_hrCreate = E_FAIL;
    if (m_hWnd != nullptr || pParentWnd == nullptr || pParentWnd->GetSafeHwnd() == nullptr)
        return FALSE;
    // The host is made hidden and shown once the control is active in it.
    const DWORD dwHostStyle = (dwStyle & ~WS_VISIBLE) | WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
    LPCSTR lpszClass = AfxRegisterWndClass(0, ::LoadCursor(nullptr, IDC_ARROW));
    if (!CreateEx(0, lpszClass, lpszWindowName, dwHostStyle, rect.left, rect.top, rect.right - rect.left,
                  rect.bottom - rect.top, pParentWnd->GetSafeHwnd(),
                  reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID))))
        return FALSE;

    COleControlContainer* pContainer = COleControlContainer::ForWindow(pParentWnd->GetSafeHwnd());
    // CreateSite may throw or return null; both take the same failure path.
    try {
        m_pSite = AfxGetOccManager()->CreateSite(pContainer);
    } catch (...) {
        m_pSite = nullptr;
    }
    if (m_pSite == nullptr) {
        pContainer->DeleteIfUnused();
        DestroyWindow();
        return FALSE;
    }
    RECT rcClient{};
    ::GetClientRect(m_hWnd, &rcClient);
    // The site gets the host's client rectangle, with its origin at 0,0, not rect, which is in the
    // parent's coordinates.
    m_hrCreate = m_pSite->CreateControl(clsid, lpszWindowName, m_hWnd, rcClient);
    if (FAILED(m_hrCreate)) {
        // DestroyWindow runs OnDestroy, which releases the site; the status is kept across it so
        // GetCreateResult reports the control's own failure.
        const HRESULT hr = m_hrCreate;
        DestroyWindow();
        m_hrCreate = hr;
        return FALSE;
    }
    ConnectEvents();
    // SW_SHOWNA shows the host without activating it, leaving the focus where it was.
    if ((dwStyle & WS_VISIBLE) != 0)
        ::ShowWindow(m_hWnd, SW_SHOWNA);
    return TRUE;
}

void COleControlWnd::ConnectEvents()
{
    IUnknown* pControl = GetControlUnknown();
    IID iid = IID_NULL;
    // The control's own default source interface comes first; GetEventIID is only the fallback,
    // and null from it leaves the control without a sink.
    if (!CControlEventSink::FindDefaultSourceIID(pControl, &iid)) {
        const IID* pFallback = GetEventIID();
        if (pFallback == nullptr)
            return;
        iid = *pFallback;
    }
    auto* pSink = new CControlEventSink(m_hWnd, iid);
    // The sink starts with the one reference from new; a failed Connect drops it, and on success
    // m_pSink keeps it until DestroyControl releases it.
    if (FAILED(pSink->Connect(pControl))) {
        pSink->Release();
        return;
    }
    m_pSink = pSink;
}

void COleControlWnd::DestroyControl()
{
    // Events first: nothing of a control that is going reaches the parent.
    if (m_pSink != nullptr) {
        // Each member is nulled before Disconnect and Release, so code reentered during teardown
        // finds nothing left to release twice.
        CControlEventSink* pSink = m_pSink;
        m_pSink = nullptr;
        pSink->Disconnect();
        pSink->Release();
    }
    if (m_pSite != nullptr) {
        COleControlSite* pSite = m_pSite;
        m_pSite = nullptr;
        // CloseControl deactivates and closes the control, and Release then drops the reference
        // the site held for its creator.
        pSite->CloseControl();
        pSite->Release();
    }
}

void COleControlWnd::OnDestroy()
{
    // Runs while the host HWND still exists, before the base handling.
    DestroyControl();
    CWnd::OnDestroy();
}

LRESULT COleControlWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SIZE:
        if (m_pSite != nullptr) {
            // LOWORD and HIWORD of WM_SIZE are the new client width and height, e.g. lParam
            // 0x00C80190 gives a 400 by 200 rectangle at 0,0.
            RECT rc{0, 0, static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
            m_pSite->SetControlRect(rc);
        }
        break;
    case WM_SETFOCUS:
        if (m_pSite != nullptr) {
            // Focus given to the host passes on to the control's window; a windowless control or a
            // destroyed window falls through to default handling.
            HWND hWndControl = m_pSite->GetControlWindow();
            if (hWndControl != nullptr && ::IsWindow(hWndControl)) {
                ::SetFocus(hWndControl);
                return 0;
            }
        }
        break;
    case WM_PAINT:
        // A device context in wParam asks for the control's picture there (printing does): the
        // control's own window, which covers the client area from its corner, draws it.
        if (wParam != 0 && m_pSite != nullptr) {
            HWND hWndControl = m_pSite->GetControlWindow();
            if (hWndControl != nullptr && ::IsWindow(hWndControl))
                return ::SendMessageA(hWndControl, WM_PAINT, wParam, lParam);
        }
        break;
    case WM_ERASEBKGND:
        // The control paints the whole client area.
        if (m_pSite != nullptr && m_pSite->GetControlWindow() != nullptr)
            return 1;
        break;
    default:
        break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

IUnknown* COleControlWnd::GetControlUnknown() const
{
    return m_pSite != nullptr ? m_pSite->GetControlUnknown() : nullptr;
}

BOOL COleControlWnd::TranslateAccelerator(MSG* pMsg)
{
    // Only S_OK counts as taken; S_FALSE and errors give FALSE.
    return m_pSite != nullptr && m_pSite->TranslateAccelerator(pMsg) == S_OK;
}

void COleControlWnd::InvokeVariants(DISPID dwDispID, WORD wFlags, VARIANT* pvarResult, const VARIANT* pArgs,
                                    UINT nArgs)
{
    // Initialised before any throw, so the caller can always clear it.
    if (pvarResult != nullptr)
        ::VariantInit(pvarResult);
    IDispatch* pDispatch = m_pSite != nullptr ? m_pSite->GetControlDispatch() : nullptr;
    if (pDispatch == nullptr)
        throw COleDispatchException(E_NOINTERFACE, "the control has no dispatch interface");
    // DISPPARAMS holds the arguments last first.
    CVariantList args(nArgs);
    // E.g. three arguments a, b, c are stored as c, b, a in args.
    for (UINT i = 0; i < nArgs; ++i) {
        const HRESULT hr = ::VariantCopy(&args[nArgs - 1 - i], const_cast<VARIANT*>(&pArgs[i]));
        if (FAILED(hr))
            ThrowDispatch(hr, "argument copy failed");
    }
    // A property put must name its value argument DISPID_PROPERTYPUT; other calls pass no named
    // arguments.
    DISPID dispidNamed = DISPID_PROPERTYPUT;
    DISPPARAMS params{args.Data(), nullptr, nArgs, 0};
    if ((wFlags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) != 0) {
        params.rgdispidNamedArgs = &dispidNamed;
        params.cNamedArgs = 1;
    }
    VARIANT result;
    ::VariantInit(&result);
    EXCEPINFO excep{};
    UINT nArgErr = 0;
    pDispatch->AddRef();  // the call may run code that destroys this window
    const HRESULT hr = pDispatch->Invoke(dwDispID, IID_NULL, LOCALE_USER_DEFAULT, wFlags, &params,
                                         pvarResult != nullptr ? &result : nullptr, &excep, &nArgErr);
    pDispatch->Release();
    if (FAILED(hr)) {
        ::VariantClear(&result);
        // Only DISP_E_EXCEPTION fills excep; any other failure throws with the status alone.
        if (hr != DISP_E_EXCEPTION)
            ThrowDispatch(hr, "the control's call failed");
        // A deferred fill-in must run before the fields are read.
        if (excep.pfnDeferredFillIn != nullptr)
            excep.pfnDeferredFillIn(&excep);
        CString strDescription = excep.bstrDescription != nullptr ? AnsiFromBstr(excep.bstrDescription) : CString();
        CString strSource = excep.bstrSource != nullptr ? AnsiFromBstr(excep.bstrSource) : CString();
        // The control's scode wins; a zero scode falls back to DISP_E_EXCEPTION.
        const HRESULT scError = excep.scode != 0 ? excep.scode : hr;
        const WORD wCode = excep.wCode;
        ::SysFreeString(excep.bstrDescription);
        ::SysFreeString(excep.bstrSource);
        ::SysFreeString(excep.bstrHelpFile);
        if (strDescription.IsEmpty())
            strDescription = "the control reported an error";
        throw COleDispatchException(scError, strDescription, wCode, strSource);
    }
    // A bitwise move without clearing result, so the caller gets the only owner and nothing is
    // freed twice.
    if (pvarResult != nullptr)
        *pvarResult = result;  // the caller owns it now
}

void COleControlWnd::InvokeHelperV(DISPID dwDispID, WORD wFlags, VARTYPE vtRet, void* pvRet,
                                   const BYTE* pbParamInfo, va_list argList)
{
    std::vector<BYTE> types;
    // The code string ends at its zero byte; a null pbParamInfo means no arguments, as GetProperty
    // passes.
    for (const BYTE* p = pbParamInfo; p != nullptr && *p != 0; ++p)
        types.push_back(*p);
    CVariantList args(types.size());
    // Arguments are read from a copy, so the caller's va_list is not consumed; the copy is ended
    // on both the throwing and the normal path.
    va_list argsCopy;
    va_copy(argsCopy, argList);
    try {
        for (size_t i = 0; i < types.size(); ++i)
            ReadArgument(types[i], argsCopy, args[i]);
    } catch (...) {
        va_end(argsCopy);
        throw;
    }
    va_end(argsCopy);
    VARIANT result;
    // A result is asked for only when vtRet wants one; InvokeVariants initialises it before
    // anything can throw.
    InvokeVariants(dwDispID, wFlags, vtRet != VT_EMPTY ? &result : nullptr, args.Data(),
                   static_cast<UINT>(args.Size()));
    if (vtRet == VT_EMPTY)
        return;
    // result is cleared on both paths; interfaces handed to the caller keep the reference from the
    // conversion.
    try {
        StoreResult(result, vtRet, pvRet);
    } catch (...) {
        ::VariantClear(&result);
        throw;
    }
    ::VariantClear(&result);
}

void COleControlWnd::InvokeHelper(DISPID dwDispID, WORD wFlags, VARTYPE vtRet, void* pvRet, const BYTE* pbParamInfo,
                                  ...)
{
    va_list argList;
    va_start(argList, pbParamInfo);
    // va_end is paired with va_start whether InvokeHelperV returns or throws.
    try {
        InvokeHelperV(dwDispID, wFlags, vtRet, pvRet, pbParamInfo, argList);
    } catch (...) {
        va_end(argList);
        throw;
    }
    va_end(argList);
}

void COleControlWnd::GetProperty(DISPID dwDispID, VARTYPE vtProp, void* pvProp)
{
    // A property get with no arguments; the value reaches pvProp through StoreResult's conversion
    // to vtProp.
    InvokeHelper(dwDispID, DISPATCH_PROPERTYGET, vtProp, pvProp, nullptr);
}

void COleControlWnd::SetProperty(DISPID dwDispID, VARTYPE vtProp, ...)
{
    // A one-entry code string built from vtProp, which must be one of ReadArgument's codes;
    // InvokeVariants adds the DISPID_PROPERTYPUT name for the put.
    const BYTE params[2] = {static_cast<BYTE>(vtProp), 0};
    va_list argList;
    va_start(argList, vtProp);
    try {
        InvokeHelperV(dwDispID, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, params, argList);
    } catch (...) {
        va_end(argList);
        throw;
    }
    va_end(argList);
}
