/*
 * Hosts one ActiveX control on a host window. CreateControl creates the object, gives it the site
 * in the order its misc status asks for, sets its name and HIMETRIC extent, and activates it in
 * place; CloseControl deactivates the control and releases every interface. The site answers the
 * control as client site, in-place site, control site, ambient-property dispatch and service
 * provider. A nested frame object shares the site's interlocked reference count, and the site
 * deletes itself at zero. The site joins its container on construction and leaves it on
 * destruction.
 */
#include "platform/activex/controlsite.h"

#include <olectl.h>

#include "platform/activex/bstrtext.h"
#include "platform/activex/controlcontainer.h"

namespace {

// The pointer is nulled before Release, so a reentrant call made during Release sees null and does
// not release the interface a second time.
template <class T>
void SafeRelease(T*& p)
{
    if (p != nullptr) {
        T* pOld = p;
        p = nullptr;
        pOld->Release();
    }
}

// HIMETRIC units (0.01 mm) per pixel of the screen.
constexpr int kHimetricPerInch = 2540;

// Falls back to 96 when no screen DC is available or the reported value is not positive.
int ScreenDpi(bool bX)
{
    HDC hdc = ::GetDC(nullptr);
    const int nDpi = hdc != nullptr ? ::GetDeviceCaps(hdc, bX ? LOGPIXELSX : LOGPIXELSY) : 96;
    if (hdc != nullptr)
        ::ReleaseDC(nullptr, hdc);
    return nDpi > 0 ? nDpi : 96;
}

SIZEL PixelsToHimetric(int cx, int cy)
{
    // For example, 75 pixels at 96 DPI gives MulDiv(75, 2540, 96) = 1984 HIMETRIC, rounded from
    // 1984.375.
    return SIZEL{::MulDiv(cx, kHimetricPerInch, ScreenDpi(true)), ::MulDiv(cy, kHimetricPerInch, ScreenDpi(false))};
}

}  // namespace

// The in-place frame and UI window: the top-level window of the host, with no tool space, menus
// or status bar to share. It lives inside its site and counts references on it.
class COleControlSite::CFrame final : public IOleInPlaceFrame {
public:
    explicit CFrame(COleControlSite& site) : m_site(site) {}

    STDMETHODIMP QueryInterface(REFIID iid, void** ppvObj) override
    {
        if (ppvObj == nullptr)
            return E_POINTER;
        // One pointer serves all four interfaces because IOleInPlaceFrame derives from
        // IOleInPlaceUIWindow, which derives from IOleWindow.
        if (iid == IID_IUnknown || iid == IID_IOleWindow || iid == IID_IOleInPlaceUIWindow ||
            iid == IID_IOleInPlaceFrame) {
            *ppvObj = static_cast<IOleInPlaceFrame*>(this);
            AddRef();
            return S_OK;
        }
        *ppvObj = nullptr;
        return E_NOINTERFACE;
    }
    // Counts go to the site, so a frame the control holds keeps the whole site alive. The frame
    // object itself is deleted only in the site's destructor.
    STDMETHODIMP_(ULONG) AddRef() override { return m_site.ExternalAddRef(); }
    STDMETHODIMP_(ULONG) Release() override { return m_site.ExternalRelease(); }

    // The frame window is the root ancestor of the host window, and it fails when there is no
    // host.
    STDMETHODIMP GetWindow(HWND* phwnd) override
    {
        if (phwnd == nullptr)
            return E_POINTER;
        *phwnd = m_site.m_hWndHost != nullptr ? ::GetAncestor(m_site.m_hWndHost, GA_ROOT) : nullptr;
        return *phwnd != nullptr ? S_OK : E_FAIL;
    }
    STDMETHODIMP ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }
    // Refusing border space tells the control that there is no toolbar area to use.
    STDMETHODIMP GetBorder(LPRECT) override { return INPLACE_E_NOTOOLSPACE; }
    STDMETHODIMP RequestBorderSpace(LPCBORDERWIDTHS) override { return INPLACE_E_NOTOOLSPACE; }
    STDMETHODIMP SetBorderSpace(LPCBORDERWIDTHS pborderwidths) override
    {
        // A null request means the object needs no space, which is accepted.
        return pborderwidths == nullptr ? S_OK : INPLACE_E_NOTOOLSPACE;
    }
    // The new object is AddRef'd before the old one is released, so setting the same object again
    // never drops its count to zero.
    STDMETHODIMP SetActiveObject(IOleInPlaceActiveObject* pActiveObject, LPCOLESTR) override
    {
        if (pActiveObject != nullptr)
            pActiveObject->AddRef();
        SafeRelease(m_site.m_pActiveObject);
        m_site.m_pActiveObject = pActiveObject;
        return S_OK;
    }
    STDMETHODIMP InsertMenus(HMENU, LPOLEMENUGROUPWIDTHS) override { return E_NOTIMPL; }
    STDMETHODIMP SetMenu(HMENU, HOLEMENU, HWND) override { return S_OK; }
    STDMETHODIMP RemoveMenus(HMENU) override { return E_NOTIMPL; }
    STDMETHODIMP SetStatusText(LPCOLESTR) override { return S_OK; }
    STDMETHODIMP EnableModeless(BOOL) override { return S_OK; }
    // S_FALSE reports that the frame handled no accelerator.
    STDMETHODIMP TranslateAccelerator(LPMSG, WORD) override { return S_FALSE; }

private:
    COleControlSite& m_site;
};

COleControlSite::COleControlSite(COleControlContainer* pCtrlCont) : m_pCtrlCont(pCtrlCont)
{
    // The site joins its container here and leaves it in the destructor, where the container may
    // delete itself.
    m_pFrame = new CFrame(*this);
    if (m_pCtrlCont != nullptr)
        m_pCtrlCont->AddSite(this);
}

COleControlSite::~COleControlSite()
{
    // The control is closed first so that it drops its references to the site and the frame before
    // the frame is deleted.
    CloseControl();
    delete m_pFrame;
    if (m_pCtrlCont != nullptr)
        m_pCtrlCont->RemoveSite(this);
}

ULONG COleControlSite::ExternalAddRef()
{
    return static_cast<ULONG>(::InterlockedIncrement(&m_nRefs));
}

ULONG COleControlSite::ExternalRelease()
{
    const LONG nRefs = ::InterlockedDecrement(&m_nRefs);
    // The site deletes itself when the last reference, from the control or its owner, goes away.
    if (nRefs == 0)
        delete this;
    return static_cast<ULONG>(nRefs);
}

HRESULT COleControlSite::ExternalQueryInterface(REFIID iid, void** ppvObj)
{
    if (ppvObj == nullptr)
        return E_POINTER;
    *ppvObj = nullptr;
    // Each interface is a different base of the same object, so the static_casts give different
    // pointers.
    if (iid == IID_IUnknown || iid == IID_IOleClientSite)
        *ppvObj = static_cast<IOleClientSite*>(this);
    else if (iid == IID_IOleWindow || iid == IID_IOleInPlaceSite)
        *ppvObj = static_cast<IOleInPlaceSite*>(this);
    else if (iid == IID_IOleControlSite)
        *ppvObj = static_cast<IOleControlSite*>(this);
    else if (iid == IID_IDispatch)
        *ppvObj = static_cast<IDispatch*>(this);
    else if (iid == IID_IServiceProvider)
        *ppvObj = static_cast<IServiceProvider*>(this);
    if (*ppvObj != nullptr) {
        ExternalAddRef();
        return S_OK;
    }
    // Other interfaces are passed to QueryExtraInterface, which derived sites may override. An
    // exception from it becomes E_UNEXPECTED so that none crosses the COM call.
    try {
        return QueryExtraInterface(iid, ppvObj);
    } catch (...) {
        *ppvObj = nullptr;
        return E_UNEXPECTED;
    }
}

// The base site offers no further interfaces.
HRESULT COleControlSite::QueryExtraInterface(REFIID, void** ppvObj)
{
    *ppvObj = nullptr;
    return E_NOINTERFACE;
}

STDMETHODIMP COleControlSite::QueryInterface(REFIID iid, void** ppvObj)
{
    return ExternalQueryInterface(iid, ppvObj);
}

STDMETHODIMP_(ULONG) COleControlSite::AddRef()
{
    return ExternalAddRef();
}

STDMETHODIMP_(ULONG) COleControlSite::Release()
{
    return ExternalRelease();
}

HRESULT COleControlSite::CreateControl(REFCLSID clsid, LPCSTR lpszName, HWND hWndHost, const RECT& rcClient)
{
    // Any earlier control is closed first, so a site hosts at most one control at a time.
    CloseControl();
    m_hWndHost = hWndHost;
    m_rcClient = rcClient;
    m_strName = lpszName;
    HRESULT hr = ::CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER, IID_IUnknown,
                                    reinterpret_cast<void**>(&m_pObject));
    if (FAILED(hr)) {
        // The pointer is reset so that CloseControl finds nothing to release.
        m_pObject = nullptr;
        return hr;
    }
    hr = m_pObject->QueryInterface(IID_IOleObject, reinterpret_cast<void**>(&m_pOleObject));
    if (FAILED(hr)) {
        CloseControl();
        return hr;
    }
    DWORD dwMisc = 0;
    m_pOleObject->GetMiscStatus(DVASPECT_CONTENT, &dwMisc);
    // Controls flagged OLEMISC_SETCLIENTSITEFIRST get the site before InitNew; all others get it
    // after InitNew.
    const bool bSiteFirst = (dwMisc & OLEMISC_SETCLIENTSITEFIRST) != 0;
    if (bSiteFirst)
        m_pOleObject->SetClientSite(this);

    IPersistStreamInit* pPersist = nullptr;
    if (SUCCEEDED(m_pObject->QueryInterface(IID_IPersistStreamInit, reinterpret_cast<void**>(&pPersist)))) {
        hr = pPersist->InitNew();
        pPersist->Release();
        // A control that does not implement InitNew is still accepted.
        if (FAILED(hr) && hr != E_NOTIMPL) {
            CloseControl();
            return hr;
        }
    }
    if (!bSiteFirst)
        m_pOleObject->SetClientSite(this);

    // SetHostNames takes a wide string, and the BSTR is freed right after the call.
    BSTR bstrName = AllocBstrFromAnsi(lpszName != nullptr ? lpszName : "");
    m_pOleObject->SetHostNames(bstrName, nullptr);
    ::SysFreeString(bstrName);
    SIZEL size = PixelsToHimetric(rcClient.right - rcClient.left, rcClient.bottom - rcClient.top);
    m_pOleObject->SetExtent(DVASPECT_CONTENT, &size);
    // IDispatch is optional, so a control without it still loads and GetControlDispatch returns
    // null.
    if (FAILED(m_pObject->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&m_pDispatch))))
        m_pDispatch = nullptr;

    RECT rc = rcClient;
    // In-place activation is tried first. If it fails, OLEIVERB_SHOW is tried and its result
    // decides; if it succeeds, SHOW is still sent and its result is ignored.
    hr = m_pOleObject->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, this, 0, hWndHost, &rc);
    if (FAILED(hr))
        hr = m_pOleObject->DoVerb(OLEIVERB_SHOW, nullptr, this, 0, hWndHost, &rc);
    else
        m_pOleObject->DoVerb(OLEIVERB_SHOW, nullptr, this, 0, hWndHost, &rc);
    if (FAILED(hr)) {
        CloseControl();
        return hr;
    }
    return S_OK;
}

void COleControlSite::SetControlRect(const RECT& rcClient)
{
    // The stored rectangle is what GetWindowContext and OnPosRectChange give the control later.
    m_rcClient = rcClient;
    if (m_pOleObject != nullptr) {
        SIZEL size = PixelsToHimetric(rcClient.right - rcClient.left, rcClient.bottom - rcClient.top);
        m_pOleObject->SetExtent(DVASPECT_CONTENT, &size);
    }
    if (m_pInPlaceObject != nullptr)
        m_pInPlaceObject->SetObjectRects(&m_rcClient, &m_rcClient);
}

void COleControlSite::CloseControl()
{
    // The flag stops reentry from the control's callbacks during close. It also makes
    // CanInPlaceActivate refuse meanwhile.
    if (m_bClosing)
        return;
    m_bClosing = true;
    // The control may call back into the site while it closes: keep the site alive meanwhile.
    ExternalAddRef();
    if (m_pInPlaceObject != nullptr) {
        m_pInPlaceObject->UIDeactivate();
        // A callback during UIDeactivate may already have released the in-place object, so it is
        // checked again.
        if (m_pInPlaceObject != nullptr)
            m_pInPlaceObject->InPlaceDeactivate();
    }
    if (m_pOleObject != nullptr) {
        m_pOleObject->Close(OLECLOSE_NOSAVE);
        // Clearing the client site lets the control drop its references to this site.
        m_pOleObject->SetClientSite(nullptr);
    }
    ReleaseControlInterfaces();
    m_bClosing = false;
    // Not ExternalRelease: a site whose last reference goes here is deleted by its owner's release.
    ::InterlockedDecrement(&m_nRefs);
}

void COleControlSite::ReleaseControlInterfaces()
{
    // The object's own IUnknown is released last, after every interface taken from it.
    SafeRelease(m_pActiveObject);
    SafeRelease(m_pInPlaceObject);
    SafeRelease(m_pDispatch);
    SafeRelease(m_pOleObject);
    SafeRelease(m_pObject);
    m_bInPlaceActive = false;
}

IDispatch* COleControlSite::GetControlDispatch()
{
    // The pointer is returned without AddRef. It is valid only until CloseControl, so a caller
    // that keeps it must AddRef it.
    return m_pDispatch;
}

HRESULT COleControlSite::TranslateAccelerator(MSG* pMsg)
{
    // Only an active object set through the frame's SetActiveObject receives accelerators.
    if (m_pActiveObject == nullptr)
        return S_FALSE;
    return m_pActiveObject->TranslateAccelerator(pMsg);
}

HWND COleControlSite::GetControlWindow() const
{
    HWND hWnd = nullptr;
    // The control's window is known only while an in-place object is held; otherwise this returns
    // null.
    if (m_pInPlaceObject != nullptr && SUCCEEDED(m_pInPlaceObject->GetWindow(&hWnd)))
        return hWnd;
    return nullptr;
}

// ---- IOleClientSite ----

STDMETHODIMP COleControlSite::SaveObject()
{
    return E_NOTIMPL;
}

STDMETHODIMP COleControlSite::GetMoniker(DWORD, DWORD, IMoniker** ppmk)
{
    if (ppmk != nullptr)
        *ppmk = nullptr;
    return E_NOTIMPL;
}

STDMETHODIMP COleControlSite::GetContainer(IOleContainer** ppContainer)
{
    if (ppContainer != nullptr)
        *ppContainer = nullptr;
    // No IOleContainer is offered, so the control cannot reach other objects through the site.
    return E_NOINTERFACE;
}

STDMETHODIMP COleControlSite::ShowObject()
{
    return S_OK;
}

STDMETHODIMP COleControlSite::OnShowWindow(BOOL)
{
    return S_OK;
}

STDMETHODIMP COleControlSite::RequestNewObjectLayout()
{
    return E_NOTIMPL;
}

// ---- IOleInPlaceSite ----

STDMETHODIMP COleControlSite::GetWindow(HWND* phwnd)
{
    if (phwnd == nullptr)
        return E_POINTER;
    *phwnd = m_hWndHost;
    // The in-place site's window is the host window itself, while the frame's window is its root
    // ancestor.
    return m_hWndHost != nullptr ? S_OK : E_FAIL;
}

STDMETHODIMP COleControlSite::ContextSensitiveHelp(BOOL)
{
    return E_NOTIMPL;
}

STDMETHODIMP COleControlSite::CanInPlaceActivate()
{
    // Activation is refused without a host window or while the control is closing.
    return m_hWndHost != nullptr && !m_bClosing ? S_OK : S_FALSE;
}

STDMETHODIMP COleControlSite::OnInPlaceActivate()
{
    m_bInPlaceActive = true;
    // The in-place object is fetched on activation and released in OnInPlaceDeactivate.
    if (m_pInPlaceObject == nullptr && m_pObject != nullptr &&
        FAILED(m_pObject->QueryInterface(IID_IOleInPlaceObject, reinterpret_cast<void**>(&m_pInPlaceObject))))
        m_pInPlaceObject = nullptr;
    return S_OK;
}

STDMETHODIMP COleControlSite::OnUIActivate()
{
    return S_OK;
}

STDMETHODIMP COleControlSite::GetWindowContext(IOleInPlaceFrame** ppFrame, IOleInPlaceUIWindow** ppDoc,
                                               LPRECT lprcPosRect, LPRECT lprcClipRect,
                                               LPOLEINPLACEFRAMEINFO lpFrameInfo)
{
    // The caller owns the returned frame reference, hence the AddRef. A null document window means
    // there is no separate UI window between frame and site.
    if (ppFrame == nullptr || ppDoc == nullptr || lprcPosRect == nullptr || lprcClipRect == nullptr)
        return E_POINTER;
    *ppFrame = m_pFrame;
    m_pFrame->AddRef();
    *ppDoc = nullptr;
    *lprcPosRect = m_rcClient;
    *lprcClipRect = m_rcClient;
    if (lpFrameInfo != nullptr) {
        lpFrameInfo->fMDIApp = FALSE;
        lpFrameInfo->hwndFrame = m_hWndHost != nullptr ? ::GetAncestor(m_hWndHost, GA_ROOT) : nullptr;
        lpFrameInfo->haccel = nullptr;
        lpFrameInfo->cAccelEntries = 0;
    }
    return S_OK;
}

STDMETHODIMP COleControlSite::Scroll(SIZE)
{
    // S_FALSE reports that nothing was scrolled.
    return S_FALSE;
}

STDMETHODIMP COleControlSite::OnUIDeactivate(BOOL)
{
    return S_OK;
}

STDMETHODIMP COleControlSite::OnInPlaceDeactivate()
{
    m_bInPlaceActive = false;
    SafeRelease(m_pInPlaceObject);
    return S_OK;
}

STDMETHODIMP COleControlSite::DiscardUndoState()
{
    return S_OK;
}

// No undo state is kept, so this only UI-deactivates the control.
STDMETHODIMP COleControlSite::DeactivateAndUndo()
{
    if (m_pInPlaceObject != nullptr)
        m_pInPlaceObject->UIDeactivate();
    return S_OK;
}

STDMETHODIMP COleControlSite::OnPosRectChange(LPCRECT)
{
    // The control stays on the host's client area, whatever it asks for.
    if (m_pInPlaceObject != nullptr)
        m_pInPlaceObject->SetObjectRects(&m_rcClient, &m_rcClient);
    return S_OK;
}

// ---- IOleControlSite ----

STDMETHODIMP COleControlSite::OnControlInfoChanged()
{
    return S_OK;
}

STDMETHODIMP COleControlSite::LockInPlaceActive(BOOL)
{
    return S_OK;
}

STDMETHODIMP COleControlSite::GetExtendedControl(IDispatch** ppDisp)
{
    if (ppDisp != nullptr)
        *ppDisp = nullptr;
    return E_NOTIMPL;
}

STDMETHODIMP COleControlSite::TransformCoords(POINTL* pPtlHimetric, POINTF* pPtfContainer, DWORD dwFlags)
{
    if (pPtlHimetric == nullptr || pPtfContainer == nullptr)
        return E_POINTER;
    // These are pixels per HIMETRIC unit. At 96 DPI, 2540 HIMETRIC becomes 96.0 pixels, and the
    // reverse divides; casting to LONG truncates toward zero.
    const double dX = static_cast<double>(ScreenDpi(true)) / kHimetricPerInch;
    const double dY = static_cast<double>(ScreenDpi(false)) / kHimetricPerInch;
    // If both flags are set, HIMETRICTOCONTAINER wins; with neither, the call returns
    // E_INVALIDARG.
    if ((dwFlags & XFORMCOORDS_HIMETRICTOCONTAINER) != 0) {
        pPtfContainer->x = static_cast<float>(pPtlHimetric->x * dX);
        pPtfContainer->y = static_cast<float>(pPtlHimetric->y * dY);
    } else if ((dwFlags & XFORMCOORDS_CONTAINERTOHIMETRIC) != 0) {
        pPtlHimetric->x = static_cast<LONG>(pPtfContainer->x / dX);
        pPtlHimetric->y = static_cast<LONG>(pPtfContainer->y / dY);
    } else {
        return E_INVALIDARG;
    }
    return S_OK;
}

STDMETHODIMP COleControlSite::TranslateAccelerator(MSG*, DWORD)
{
    return S_FALSE;
}

STDMETHODIMP COleControlSite::OnFocus(BOOL)
{
    return S_OK;
}

STDMETHODIMP COleControlSite::ShowPropertyFrame()
{
    return E_NOTIMPL;
}

// ---- IDispatch: ambient properties ----

STDMETHODIMP COleControlSite::GetTypeInfoCount(UINT* pctinfo)
{
    if (pctinfo == nullptr)
        return E_POINTER;
    *pctinfo = 0;
    return S_OK;
}

STDMETHODIMP COleControlSite::GetTypeInfo(UINT, LCID, ITypeInfo** ppTInfo)
{
    if (ppTInfo != nullptr)
        *ppTInfo = nullptr;
    return E_NOTIMPL;
}

STDMETHODIMP COleControlSite::GetIDsOfNames(REFIID, LPOLESTR*, UINT cNames, LCID, DISPID* rgDispId)
{
    // Every name is reported unknown, because ambients are looked up only by DISPID.
    for (UINT i = 0; rgDispId != nullptr && i < cNames; ++i)
        rgDispId[i] = DISPID_UNKNOWN;
    return DISP_E_UNKNOWNNAME;
}

STDMETHODIMP COleControlSite::Invoke(DISPID dispIdMember, REFIID, LCID, WORD wFlags, DISPPARAMS*,
                                     VARIANT* pVarResult, EXCEPINFO*, UINT*)
{
    // Only property gets are answered; puts and method calls are rejected.
    if ((wFlags & DISPATCH_PROPERTYGET) == 0)
        return DISP_E_MEMBERNOTFOUND;
    if (pVarResult == nullptr)
        return E_POINTER;
    ::VariantInit(pVarResult);
    // If an exception occurs, the partly set result is cleared and E_UNEXPECTED is returned.
    try {
        return GetAmbientProperty(dispIdMember, pVarResult);
    } catch (...) {
        ::VariantClear(pVarResult);
        return E_UNEXPECTED;
    }
}

HRESULT COleControlSite::GetAmbientProperty(DISPID dispid, VARIANT* pvarResult)
{
    auto setBool = [pvarResult](bool b) {
        pvarResult->vt = VT_BOOL;
        pvarResult->boolVal = b ? VARIANT_TRUE : VARIANT_FALSE;
        return S_OK;
    };
    auto setLong = [pvarResult](LONG n) {
        pvarResult->vt = VT_I4;
        pvarResult->lVal = n;
        return S_OK;
    };
    switch (dispid) {
    // User mode true tells controls they are running, not being designed.
    case DISPID_AMBIENT_USERMODE:
        return setBool(true);
    case DISPID_AMBIENT_SHOWGRABHANDLES:
    case DISPID_AMBIENT_SHOWHATCHING:
    case DISPID_AMBIENT_UIDEAD:
    case DISPID_AMBIENT_MESSAGEREFLECT:
    case DISPID_AMBIENT_SUPPORTSMNEMONICS:
        return setBool(false);
    case DISPID_AMBIENT_AUTOCLIP:
        return setBool(true);
    case DISPID_AMBIENT_DISPLAYNAME:
        pvarResult->vt = VT_BSTR;
        // The display name is the name given to CreateControl, and the caller frees the BSTR with
        // the VARIANT.
        pvarResult->bstrVal = AllocBstrFromAnsi(m_strName);
        return S_OK;
    case DISPID_AMBIENT_BACKCOLOR:
        return setLong(static_cast<LONG>(::GetSysColor(COLOR_WINDOW)));
    case DISPID_AMBIENT_FORECOLOR:
        return setLong(static_cast<LONG>(::GetSysColor(COLOR_WINDOWTEXT)));
    case DISPID_AMBIENT_LOCALEID:
        return setLong(static_cast<LONG>(::GetUserDefaultLCID()));
    case DISPID_AMBIENT_FONT: {
        // The font is taken from the host's parent window, or DEFAULT_GUI_FONT when there is none.
        HWND hWndParent = m_hWndHost != nullptr ? ::GetParent(m_hWndHost) : nullptr;
        HFONT hFont = hWndParent != nullptr
                          ? reinterpret_cast<HFONT>(::SendMessageA(hWndParent, WM_GETFONT, 0, 0))
                          : nullptr;
        if (hFont == nullptr)
            hFont = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
        LOGFONTW lf{};
        ::GetObjectW(hFont, sizeof(lf), &lf);
        FONTDESC desc{};
        desc.cbSizeofstruct = sizeof(desc);
        desc.lpstrName = lf.lfFaceName;
        const int nHeight = lf.lfHeight < 0 ? -lf.lfHeight : lf.lfHeight;
        // cySize is in points scaled by 10000 and rounded to whole points. For example, lfHeight
        // -11 at 96 DPI gives MulDiv(11, 72, 96) = 8, so 80000.
        desc.cySize.int64 = static_cast<LONGLONG>(::MulDiv(nHeight, 72, ScreenDpi(false))) * 10000;
        desc.sWeight = static_cast<SHORT>(lf.lfWeight);
        desc.sCharset = lf.lfCharSet;
        desc.fItalic = lf.lfItalic;
        desc.fUnderline = lf.lfUnderline;
        desc.fStrikethrough = lf.lfStrikeOut;
        IFontDisp* pFont = nullptr;
        // A font that cannot be created is reported as not found.
        if (FAILED(::OleCreateFontIndirect(&desc, IID_IFontDisp, reinterpret_cast<void**>(&pFont))))
            return DISP_E_MEMBERNOTFOUND;
        pvarResult->vt = VT_DISPATCH;
        // The reference from OleCreateFontIndirect passes to the caller through the VARIANT.
        pvarResult->pdispVal = pFont;
        return S_OK;
    }
    default:
        // Any other ambient property is reported as not found.
        return DISP_E_MEMBERNOTFOUND;
    }
}

STDMETHODIMP COleControlSite::QueryService(REFGUID, REFIID, void** ppvObject)
{
    // The site offers no services.
    if (ppvObject != nullptr)
        *ppvObject = nullptr;
    return E_NOINTERFACE;
}
