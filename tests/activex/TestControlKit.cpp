// The test-control server: class factory, registration and the control object of the kit
// (TestControlKit.h). Compiled into each test-control DLL.
#include "tests/activex/TestControlKit.h"

#include <olectl.h>
#include <ocidl.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <utility>

namespace {

// The module handle saved at process attach. It serves as the instance of the window class and of
// each control window.
HMODULE g_hModule = nullptr;
// Live factories and controls. Together with g_nLocks it decides DllCanUnloadNow.
LONG g_nObjects = 0;
// The net count of LockServer calls.
LONG g_nLocks = 0;

BSTR ToBstr(const char* psz)
{
    // The first call measures the length including the terminator. The BSTR is then allocated one
    // shorter, and the second call writes the terminator into the slot SysAllocStringLen reserves.
    // For example, "abc" measures 4 and gives a 3-character BSTR, and a failed measurement gives
    // an empty BSTR.
    const int nChars = ::MultiByteToWideChar(CP_ACP, 0, psz, -1, nullptr, 0);
    BSTR bstr = ::SysAllocStringLen(nullptr, nChars > 0 ? nChars - 1 : 0);
    if (bstr != nullptr && nChars > 0)
        ::MultiByteToWideChar(CP_ACP, 0, psz, -1, bstr, nChars);
    return bstr;
}

// The braced text form of a GUID, as used in the CLSID registry keys.
std::string GuidText(REFGUID guid)
{
    wchar_t wsz[64] = {};
    ::StringFromGUID2(guid, wsz, 64);
    char sz[64] = {};
    ::WideCharToMultiByte(CP_ACP, 0, wsz, -1, sz, sizeof sz, nullptr, nullptr);
    return sz;
}

// The failure switches: the environment variable, else the registry value.
std::string ReadFailList()
{
    char buffer[1024] = {};
    // When the buffer is too small, GetEnvironmentVariableA returns the size it needs. So a value
    // of 1024 characters or more is ignored and the registry is tried, just as with an unset or
    // empty variable.
    DWORD nLength = ::GetEnvironmentVariableA("KIVORA_TEST_CONTROL_FAIL", buffer, sizeof buffer);
    if (nLength > 0 && nLength < sizeof buffer)
        return buffer;
    // One byte is held back, so the zeroed last byte of the buffer is never overwritten.
    DWORD cb = sizeof buffer - 1;
    if (::RegGetValueA(HKEY_CURRENT_USER, "Software\\Kivora\\TestControls", "Fail", RRF_RT_REG_SZ, nullptr, buffer,
                       &cb) == ERROR_SUCCESS)
        return buffer;
    return std::string();
}

// The list holds semicolon-separated entries of the form <class name>.<what>, compared exactly and
// case-sensitively. For example, "Generic.create;Generic.8" makes Generic fail creation and fail
// DISPID 8. The list is read again on every call, so a test can change it between calls.
bool ShouldFail(const TestControlClass& cls, const std::string& what)
{
    const std::string list = ReadFailList();
    const std::string wanted = std::string(cls.name) + "." + what;
    size_t nStart = 0;
    // The <= lets the piece after a trailing ';', or a wholly empty list, be checked as an empty
    // entry. That entry never matches, and the loop ends once nStart passes the end.
    while (nStart <= list.size()) {
        size_t nEnd = list.find(';', nStart);
        if (nEnd == std::string::npos)
            nEnd = list.size();
        if (list.compare(nStart, nEnd - nStart, wanted) == 0)
            return true;
        nStart = nEnd + 1;
    }
    return false;
}

// Clears the pointer before releasing, so code run by Release that reads the member sees null
// rather than an object being released.
template <class T>
void SafeRelease(T*& p)
{
    if (p != nullptr) {
        T* pOld = p;
        p = nullptr;
        pOld->Release();
    }
}

// Registered at process attach and used for each control's in-place window.
const char kWindowClass[] = "KivoraTestControl";

class CTestControl;

// The connection point of the control's source interface.
class CTestConnectionPoint final : public IConnectionPoint {
public:
    // The container reference stays valid because the point is a member of the control that is its
    // container.
    CTestConnectionPoint(IConnectionPointContainer& container, REFIID iid) : m_container(container), m_iid(iid) {}
    // Releases the sinks still advised when the control is destroyed.
    ~CTestConnectionPoint()
    {
        for (auto& entry : m_sinks)
            entry.second->Release();
    }

    // Returns a copy, so FireEvent can iterate while a handler calls Advise or Unadvise.
    std::vector<IDispatch*> Sinks() const
    {
        std::vector<IDispatch*> sinks;
        for (const auto& entry : m_sinks)
            sinks.push_back(entry.second);
        return sinks;
    }

    STDMETHODIMP QueryInterface(REFIID iid, void** ppv) override
    {
        if (iid == IID_IUnknown || iid == IID_IConnectionPoint) {
            *ppv = static_cast<IConnectionPoint*>(this);
            AddRef();
            return S_OK;
        }
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    // The point keeps no count of its own: its references go to the control, so a held connection
    // point keeps the control alive.
    STDMETHODIMP_(ULONG) AddRef() override { return m_container.AddRef(); }
    STDMETHODIMP_(ULONG) Release() override { return m_container.Release(); }
    STDMETHODIMP GetConnectionInterface(IID* pIID) override
    {
        *pIID = m_iid;
        return S_OK;
    }
    STDMETHODIMP GetConnectionPointContainer(IConnectionPointContainer** ppCPC) override
    {
        *ppCPC = &m_container;
        m_container.AddRef();
        return S_OK;
    }
    STDMETHODIMP Advise(IUnknown* pUnkSink, DWORD* pdwCookie) override
    {
        if (pUnkSink == nullptr || pdwCookie == nullptr)
            return E_POINTER;
        // The sink is asked for the source interface first and for IDispatch otherwise. The
        // reference from that QueryInterface is the one the map owns.
        IDispatch* pSink = nullptr;
        if (FAILED(pUnkSink->QueryInterface(m_iid, reinterpret_cast<void**>(&pSink))) &&
            FAILED(pUnkSink->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&pSink))))
            return CONNECT_E_CANNOTCONNECT;
        *pdwCookie = ++m_nLastCookie;
        // Cookies start at 1 and only grow, so within the point's life an unadvised cookie is not
        // handed out again.
        m_sinks[*pdwCookie] = pSink;
        return S_OK;
    }
    STDMETHODIMP Unadvise(DWORD dwCookie) override
    {
        auto it = m_sinks.find(dwCookie);
        // An unknown or already unadvised cookie gives CONNECT_E_NOCONNECTION.
        if (it == m_sinks.end())
            return CONNECT_E_NOCONNECTION;
        IDispatch* pSink = it->second;
        // The entry is erased before Release, so a re-entrant call made during Release no longer
        // finds it.
        m_sinks.erase(it);
        pSink->Release();
        return S_OK;
    }
    STDMETHODIMP EnumConnections(IEnumConnections** ppEnum) override
    {
        *ppEnum = nullptr;
        return E_NOTIMPL;
    }

private:
    IConnectionPointContainer& m_container;
    IID m_iid;
    std::map<DWORD, IDispatch*> m_sinks;
    DWORD m_nLastCookie = 0;
};

// The control object: one COM identity with many interfaces. Its properties are held in a map
// keyed by DISPID, its events go out through a single connection point, and it has a child window
// only while in-place active.
class CTestControl final : public TestControl,
                           public IOleObject,
                           public IOleInPlaceObject,
                           public IOleInPlaceActiveObject,
                           public IViewObject2,
                           public IPersistStreamInit,
                           public IOleControl,
                           public IDispatch,
                           public IConnectionPointContainer,
                           public IProvideClassInfo2 {
public:
    explicit CTestControl(const TestControlClass& cls) : m_class(cls), m_point(*this, cls.sourceIID)
    {
        ::InterlockedIncrement(&g_nObjects);
        // Only members without a method become stored properties. Methods are looked up in the
        // class table on each call.
        for (const TestMember& member : cls.members) {
            if (!member.method)
                m_properties[member.dispid] = member.initial;
        }
    }
    ~CTestControl()
    {
        // The window goes first, which also drops pending delayed events; then the site reference
        // is released.
        DestroyControlWindow();
        SafeRelease(m_pSite);
        ::InterlockedDecrement(&g_nObjects);
    }

    // ---- TestControl ----
    const TestControlClass& Class() const override { return m_class; }

    void FireEvent(DISPID dispid, const std::vector<TestVariant>& args) override
    {
        // The arguments are stored last-first, the mirror of Invoke's reversal: for arguments (a,
        // b), params[0] is b and params[1] is a.
        std::vector<VARIANT> params(args.size());
        for (size_t i = 0; i < args.size(); ++i) {
            ::VariantInit(&params[i]);
            args[args.size() - 1 - i].CopyTo(&params[i]);
        }
        DISPPARAMS dp{params.empty() ? nullptr : params.data(), nullptr, static_cast<UINT>(params.size()), 0};
        // The control and each sink are held across the calls, because a handler may release the
        // control or unadvise itself.
        AddRef();
        // A snapshot, so sinks advised or unadvised by a handler do not change this round.
        std::vector<IDispatch*> sinks = m_point.Sinks();
        for (IDispatch* pSink : sinks)
            pSink->AddRef();
        for (IDispatch* pSink : sinks) {
            pSink->Invoke(dispid, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &dp, nullptr, nullptr, nullptr);
            pSink->Release();
        }
        // The copies made by CopyTo are freed once every sink has been called.
        for (VARIANT& v : params)
            ::VariantClear(&v);
        Release();
    }

    void FireEventLater(UINT nDelayMs, DISPID dispid, const std::vector<TestVariant>& args) override
    {
        // Without a window there is no timer, so the event is dropped.
        if (m_hWnd == nullptr)
            return;
        // Timer IDs come from a counter, so each pending entry has its own ID. The entry holds the
        // event until OnTimer fires it.
        const UINT_PTR nTimer = ++m_nLastTimer;
        m_pending[nTimer] = std::make_pair(dispid, args);
        ::SetTimer(m_hWnd, nTimer, nDelayMs, nullptr);
    }

    // operator[] creates an empty entry for a DISPID not seen before.
    TestVariant& Property(DISPID dispid) override { return m_properties[dispid]; }
    HWND Window() const override { return m_hWnd; }
    IUnknown* Site() const override { return m_pSite; }

    // ---- IUnknown ----
    STDMETHODIMP QueryInterface(REFIID iid, void** ppv) override
    {
        if (ppv == nullptr)
            return E_POINTER;
        *ppv = nullptr;
        // IUnknown is answered with the IOleObject pointer, the same one CreateInstance uses, so
        // every IUnknown query yields one identity.
        if (iid == IID_IUnknown || iid == IID_IOleObject)
            *ppv = static_cast<IOleObject*>(this);
        else if (iid == IID_IOleWindow || iid == IID_IOleInPlaceObject)
            *ppv = static_cast<IOleInPlaceObject*>(this);
        else if (iid == IID_IOleInPlaceActiveObject)
            *ppv = static_cast<IOleInPlaceActiveObject*>(this);
        else if (iid == IID_IViewObject || iid == IID_IViewObject2)
            *ppv = static_cast<IViewObject2*>(this);
        else if (iid == IID_IPersist || iid == IID_IPersistStreamInit)
            *ppv = static_cast<IPersistStreamInit*>(this);
        else if (iid == IID_IOleControl)
            *ppv = static_cast<IOleControl*>(this);
        else if (iid == IID_IDispatch)
            *ppv = static_cast<IDispatch*>(this);
        else if (iid == IID_IConnectionPointContainer && m_class.sourceIID != GUID_NULL)
            *ppv = static_cast<IConnectionPointContainer*>(this);
        else if ((iid == IID_IProvideClassInfo || iid == IID_IProvideClassInfo2) && m_class.bProvideClassInfo)
            *ppv = static_cast<IProvideClassInfo2*>(this);
        // Besides the plain cases above, IConnectionPointContainer is offered only when the class
        // has a source IID, and IProvideClassInfo2 only when bProvideClassInfo is set. Any other
        // IID ends here.
        if (*ppv == nullptr)
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    // The count starts at 1 for the creator's reference, which CreateInstance drops after its
    // QueryInterface.
    STDMETHODIMP_(ULONG) AddRef() override { return static_cast<ULONG>(::InterlockedIncrement(&m_nRefs)); }
    STDMETHODIMP_(ULONG) Release() override
    {
        const LONG nRefs = ::InterlockedDecrement(&m_nRefs);
        // The last Release deletes the object, which destroys its window and releases its site.
        if (nRefs == 0)
            delete this;
        return static_cast<ULONG>(nRefs);
    }

    // ---- IOleObject ----
    STDMETHODIMP SetClientSite(IOleClientSite* pClientSite) override
    {
        // The new site gets its reference before the old one is released, so setting the same site
        // again never frees it in between. Passing null just drops the site.
        if (pClientSite != nullptr)
            pClientSite->AddRef();
        SafeRelease(m_pSite);
        m_pSite = pClientSite;
        return S_OK;
    }
    STDMETHODIMP GetClientSite(IOleClientSite** ppClientSite) override
    {
        *ppClientSite = m_pSite;
        if (m_pSite != nullptr)
            m_pSite->AddRef();
        return S_OK;
    }
    STDMETHODIMP SetHostNames(LPCOLESTR, LPCOLESTR) override { return S_OK; }
    // Close only leaves in-place activity. The site reference stays until SetClientSite(nullptr)
    // or destruction.
    STDMETHODIMP Close(DWORD) override
    {
        InPlaceDeactivate();
        return S_OK;
    }
    STDMETHODIMP SetMoniker(DWORD, IMoniker*) override { return E_NOTIMPL; }
    STDMETHODIMP GetMoniker(DWORD, DWORD, IMoniker** ppmk) override
    {
        *ppmk = nullptr;
        return E_NOTIMPL;
    }
    STDMETHODIMP InitFromData(IDataObject*, BOOL, DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP GetClipboardData(DWORD, IDataObject** ppDataObject) override
    {
        *ppDataObject = nullptr;
        return E_NOTIMPL;
    }
    STDMETHODIMP DoVerb(LONG iVerb, LPMSG, IOleClientSite* pActiveSite, LONG, HWND hwndParent,
                        LPCRECT lprcPosRect) override
    {
        // All activating verbs take one path. The active site passed in is preferred over the
        // stored site.
        switch (iVerb) {
        case OLEIVERB_INPLACEACTIVATE:
        case OLEIVERB_SHOW:
        case OLEIVERB_UIACTIVATE:
            return Activate(pActiveSite != nullptr ? pActiveSite : m_pSite, hwndParent, lprcPosRect);
        case OLEIVERB_HIDE:
            // Hiding keeps the window and the in-place state. A later show verb reaches Activate's
            // early branch and shows the window again.
            if (m_hWnd != nullptr)
                ::ShowWindow(m_hWnd, SW_HIDE);
            return S_OK;
        default:
            // OLEOBJ_S_INVALIDVERB is a success code, so an unknown verb does not fail the call.
            return OLEOBJ_S_INVALIDVERB;
        }
    }
    STDMETHODIMP EnumVerbs(IEnumOLEVERB** ppEnumOleVerb) override
    {
        *ppEnumOleVerb = nullptr;
        return E_NOTIMPL;
    }
    STDMETHODIMP Update() override { return S_OK; }
    STDMETHODIMP IsUpToDate() override { return S_OK; }
    STDMETHODIMP GetUserClassID(CLSID* pClsid) override
    {
        *pClsid = m_class.clsid;
        return S_OK;
    }
    STDMETHODIMP GetUserType(DWORD, LPOLESTR* pszUserType) override
    {
        *pszUserType = nullptr;
        // OLE_S_USEREG asks the caller to take the user type from the registry.
        return OLE_S_USEREG;
    }
    STDMETHODIMP SetExtent(DWORD, SIZEL* psizel) override
    {
        if (psizel == nullptr)
            return E_POINTER;
        // The extent is only stored and handed back by both GetExtent methods. It never resizes
        // the window.
        m_extent = *psizel;
        return S_OK;
    }
    STDMETHODIMP GetExtent(DWORD, SIZEL* psizel) override
    {
        if (psizel == nullptr)
            return E_POINTER;
        *psizel = m_extent;
        return S_OK;
    }
    STDMETHODIMP Advise(IAdviseSink*, DWORD* pdwConnection) override
    {
        *pdwConnection = 0;
        return E_NOTIMPL;
    }
    STDMETHODIMP Unadvise(DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP EnumAdvise(IEnumSTATDATA** ppenumAdvise) override
    {
        *ppenumAdvise = nullptr;
        return E_NOTIMPL;
    }
    STDMETHODIMP GetMiscStatus(DWORD, DWORD* pdwStatus) override
    {
        *pdwStatus = OLEMISC_SETCLIENTSITEFIRST | OLEMISC_ACTIVATEWHENVISIBLE | OLEMISC_INSIDEOUT |
                     OLEMISC_RECOMPOSEONRESIZE;
        // The misc flags ask the container to set the client site first and to in-place activate
        // the control when it becomes visible.
        return S_OK;
    }
    STDMETHODIMP SetColorScheme(LOGPALETTE*) override { return E_NOTIMPL; }

    // ---- IOleWindow, IOleInPlaceObject, IOleInPlaceActiveObject ----
    STDMETHODIMP GetWindow(HWND* phwnd) override
    {
        *phwnd = m_hWnd;
        // While there is no in-place window, the result is E_FAIL with a null handle.
        return m_hWnd != nullptr ? S_OK : E_FAIL;
    }
    STDMETHODIMP ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }
    STDMETHODIMP InPlaceDeactivate() override
    {
        // Does nothing unless the control is active. Otherwise it leaves the frame, destroys the
        // window, and clears m_pInPlaceSite before notifying the site, so a re-entrant call from
        // OnInPlaceDeactivate finds the control already inactive.
        if (m_pInPlaceSite == nullptr)
            return S_OK;
        if (m_pFrame != nullptr) {
            m_pFrame->SetActiveObject(nullptr, nullptr);
            SafeRelease(m_pFrame);
        }
        DestroyControlWindow();
        IOleInPlaceSite* pSite = m_pInPlaceSite;
        m_pInPlaceSite = nullptr;
        pSite->OnInPlaceDeactivate();
        pSite->Release();
        return S_OK;
    }
    STDMETHODIMP UIDeactivate() override { return S_OK; }
    STDMETHODIMP SetObjectRects(LPCRECT lprcPosRect, LPCRECT) override
    {
        if (lprcPosRect == nullptr)
            return E_POINTER;
        // Only the position rectangle is used. The clip rectangle is ignored, and without a window
        // the call just succeeds.
        if (m_hWnd != nullptr)
            ::MoveWindow(m_hWnd, lprcPosRect->left, lprcPosRect->top, lprcPosRect->right - lprcPosRect->left,
                         lprcPosRect->bottom - lprcPosRect->top, TRUE);
        return S_OK;
    }
    STDMETHODIMP ReactivateAndUndo() override { return E_NOTIMPL; }
    STDMETHODIMP TranslateAccelerator(LPMSG lpmsg) override
    {
        if (lpmsg == nullptr)
            return E_POINTER;
        // A class member with DISPID kTestAcceleratorMember and a method takes over. It is called
        // with (message, wParam), and its HRESULT is returned as is.
        for (const TestMember& member : m_class.members) {
            if (member.dispid == kTestAcceleratorMember && member.method) {
                TestVariant ignored;
                return member.method(*this, {TestVariant(static_cast<long>(lpmsg->message)),
                                             TestVariant(static_cast<long>(lpmsg->wParam))}, ignored);
            }
        }
        // Otherwise only an F5 key-down is claimed: WM_KEYDOWN with VK_F5 gives S_OK, and every
        // other message gives S_FALSE.
        return lpmsg->message == WM_KEYDOWN && lpmsg->wParam == VK_F5 ? S_OK : S_FALSE;
    }
    STDMETHODIMP OnFrameWindowActivate(BOOL) override { return S_OK; }
    STDMETHODIMP OnDocWindowActivate(BOOL) override { return S_OK; }
    STDMETHODIMP ResizeBorder(LPCRECT, IOleInPlaceUIWindow*, BOOL) override { return S_OK; }
    STDMETHODIMP EnableModeless(BOOL) override { return S_OK; }

    // ---- IViewObject2 ----
    STDMETHODIMP Draw(DWORD, LONG, void*, DVTARGETDEVICE*, HDC, HDC hdcDraw, LPCRECTL lprcBounds, LPCRECTL,
                      BOOL(STDMETHODCALLTYPE*)(ULONG_PTR), ULONG_PTR) override
    {
        if (hdcDraw == nullptr || lprcBounds == nullptr)
            return E_INVALIDARG;
        // Fills the given bounds with the class's colour. Aspect, index and target device are
        // ignored.
        RECT rc{lprcBounds->left, lprcBounds->top, lprcBounds->right, lprcBounds->bottom};
        Fill(hdcDraw, rc);
        return S_OK;
    }
    STDMETHODIMP GetColorSet(DWORD, LONG, void*, DVTARGETDEVICE*, HDC, LOGPALETTE** ppColorSet) override
    {
        *ppColorSet = nullptr;
        // S_FALSE with a null palette reports that there is no colour set.
        return S_FALSE;
    }
    STDMETHODIMP Freeze(DWORD, LONG, void*, DWORD*) override { return E_NOTIMPL; }
    STDMETHODIMP Unfreeze(DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP SetAdvise(DWORD, DWORD, IAdviseSink*) override { return S_OK; }
    STDMETHODIMP GetAdvise(DWORD* pAspects, DWORD* pAdvf, IAdviseSink** ppAdvSink) override
    {
        if (pAspects != nullptr)
            *pAspects = 0;
        if (pAdvf != nullptr)
            *pAdvf = 0;
        if (ppAdvSink != nullptr)
            *ppAdvSink = nullptr;
        return S_OK;
    }
    STDMETHODIMP GetExtent(DWORD, LONG, DVTARGETDEVICE*, LPSIZEL lpsizel) override
    {
        *lpsizel = m_extent;
        return S_OK;
    }

    // ---- IPersistStreamInit ----
    STDMETHODIMP GetClassID(CLSID* pClassID) override
    {
        *pClassID = m_class.clsid;
        return S_OK;
    }
    // The control is never dirty, and Load and Save handle no data, so a loaded control keeps the
    // initial property values set by the constructor.
    STDMETHODIMP IsDirty() override { return S_FALSE; }
    STDMETHODIMP Load(LPSTREAM) override { return S_OK; }
    STDMETHODIMP Save(LPSTREAM, BOOL) override { return S_OK; }
    STDMETHODIMP GetSizeMax(ULARGE_INTEGER* pCbSize) override
    {
        // No saved data, so zero bytes are needed.
        pCbSize->QuadPart = 0;
        return S_OK;
    }
    STDMETHODIMP InitNew() override { return S_OK; }

    // ---- IOleControl ----
    STDMETHODIMP GetControlInfo(CONTROLINFO* pCI) override
    {
        if (pCI == nullptr)
            return E_POINTER;
        // No accelerator table is reported.
        pCI->hAccel = nullptr;
        pCI->cAccel = 0;
        pCI->dwFlags = 0;
        return S_OK;
    }
    STDMETHODIMP OnMnemonic(MSG*) override { return S_OK; }
    STDMETHODIMP OnAmbientPropertyChange(DISPID) override { return S_OK; }
    STDMETHODIMP FreezeEvents(BOOL) override { return S_OK; }

    // ---- IDispatch ----
    STDMETHODIMP GetTypeInfoCount(UINT* pctinfo) override
    {
        *pctinfo = 0;
        // No type information is offered, so callers must bind by name through GetIDsOfNames or
        // already know the DISPIDs.
        return S_OK;
    }
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo** ppTInfo) override
    {
        *ppTInfo = nullptr;
        return E_NOTIMPL;
    }
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR* rgszNames, UINT cNames, LCID, DISPID* rgDispId) override
    {
        // Names are converted to the ANSI code page, truncated to 255 bytes, and compared
        // case-insensitively. An unknown name makes the call return DISP_E_UNKNOWNNAME while known
        // names are still filled in: for Generic, {"add", "nope"} gives {3, DISPID_UNKNOWN}.
        HRESULT hr = S_OK;
        for (UINT i = 0; i < cNames; ++i) {
            rgDispId[i] = DISPID_UNKNOWN;
            char szName[256] = {};
            ::WideCharToMultiByte(CP_ACP, 0, rgszNames[i], -1, szName, sizeof szName - 1, nullptr, nullptr);
            // Every member is checked, so when names repeat the last match wins.
            for (const TestMember& member : m_class.members) {
                if (::lstrcmpiA(member.name, szName) == 0)
                    rgDispId[i] = member.dispid;
            }
            if (rgDispId[i] == DISPID_UNKNOWN)
                hr = DISP_E_UNKNOWNNAME;
        }
        return hr;
    }
    STDMETHODIMP Invoke(DISPID dispIdMember, REFIID, LCID, WORD wFlags, DISPPARAMS* pDispParams, VARIANT* pVarResult,
                        EXCEPINFO* pExcepInfo, UINT*) override
    {
        const TestMember* pMember = nullptr;
        // As in GetIDsOfNames, the last member with the DISPID is used.
        for (const TestMember& member : m_class.members) {
            if (member.dispid == dispIdMember)
                pMember = &member;
        }
        if (pMember == nullptr)
            return DISP_E_MEMBERNOTFOUND;
        // The failure switch is checked against the DISPID as text, so "Generic.8" fails DISPID 8
        // of the Generic class. EXCEPINFO then carries the class name as its source.
        if (ShouldFail(m_class, std::to_string(dispIdMember))) {
            if (pExcepInfo != nullptr) {
                std::memset(pExcepInfo, 0, sizeof *pExcepInfo);
                pExcepInfo->wCode = 1001;
                pExcepInfo->bstrSource = ToBstr(m_class.name);
                pExcepInfo->bstrDescription = ToBstr("test failure");
            }
            return DISP_E_EXCEPTION;
        }
        std::vector<TestVariant> args;
        const UINT nArgs = pDispParams != nullptr ? pDispParams->cArgs : 0;
        // Arguments are reversed from DISPPARAMS's last-first order into call order. Named
        // arguments are not read, so the value of a property put is simply the only argument.
        for (UINT i = nArgs; i > 0; --i)
            args.emplace_back(pDispParams->rgvarg[i - 1]);
        if (pVarResult != nullptr)
            ::VariantInit(pVarResult);
        // For a property, a put stores its one argument, and any other flag returns the stored
        // value.
        if (!pMember->method) {
            if ((wFlags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) != 0) {
                if (args.size() != 1)
                    return DISP_E_BADPARAMCOUNT;
                m_properties[dispIdMember] = args[0];
                return S_OK;
            }
            if (pVarResult != nullptr)
                m_properties[dispIdMember].CopyTo(pVarResult);
            return S_OK;
        }
        AddRef();  // a method may fire events whose handlers release the control
        HRESULT hr = S_OK;
        // A method that throws is reported as E_UNEXPECTED instead of letting the exception leave
        // through COM.
        try {
            TestVariant result;
            hr = pMember->method(*this, args, result);
            // When a method fails, *pVarResult stays as VariantInit left it.
            if (SUCCEEDED(hr) && pVarResult != nullptr)
                result.CopyTo(pVarResult);
        } catch (...) {
            hr = E_UNEXPECTED;
        }
        // This Release may delete the control, if a handler dropped the last outside reference.
        // Nothing touches members after it.
        Release();
        return hr;
    }

    // ---- IConnectionPointContainer ----
    STDMETHODIMP EnumConnectionPoints(IEnumConnectionPoints** ppEnum) override
    {
        *ppEnum = nullptr;
        return E_NOTIMPL;
    }
    STDMETHODIMP FindConnectionPoint(REFIID riid, IConnectionPoint** ppCP) override
    {
        if (ppCP == nullptr)
            return E_POINTER;
        *ppCP = nullptr;
        // Only the class's source IID has a point. For a class without one, QueryInterface never
        // hands out this container.
        if (riid != m_class.sourceIID)
            return CONNECT_E_NOCONNECTION;
        *ppCP = &m_point;
        // The AddRef is forwarded to the control, so the point keeps it alive.
        m_point.AddRef();
        return S_OK;
    }

    // ---- IProvideClassInfo2 ----
    STDMETHODIMP GetClassInfo(ITypeInfo** ppTI) override
    {
        *ppTI = nullptr;
        return E_NOTIMPL;
    }
    STDMETHODIMP GetGUID(DWORD dwGuidKind, GUID* pGUID) override
    {
        if (pGUID == nullptr)
            return E_POINTER;
        // Only the default source dispatch IID is answered, and only when the class has one.
        if (dwGuidKind != GUIDKIND_DEFAULT_SOURCE_DISP_IID || m_class.sourceIID == GUID_NULL)
            return E_INVALIDARG;
        *pGUID = m_class.sourceIID;
        return S_OK;
    }

    static LRESULT CALLBACK WindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        // The control pointer comes from GWLP_USERDATA. It is set after CreateWindowExA returns
        // and zeroed before DestroyWindow, so messages outside that span get default handling.
        auto* pControl = reinterpret_cast<CTestControl*>(::GetWindowLongPtrA(hWnd, GWLP_USERDATA));
        if (pControl != nullptr) {
            switch (message) {
            case WM_PAINT: {
                RECT rc{};
                ::GetClientRect(hWnd, &rc);
                // A device context in wParam asks for the picture there (printing), as the real
                // controls answer it; the window itself is not painted then.
                if (wParam != 0) {
                    pControl->Fill(reinterpret_cast<HDC>(wParam), rc);
                    return 0;
                }
                PAINTSTRUCT ps;
                HDC hdc = ::BeginPaint(hWnd, &ps);
                pControl->Fill(hdc, rc);
                ::EndPaint(hWnd, &ps);
                return 0;
            }
            case WM_TIMER:
                // The timer ID is the key into m_pending.
                pControl->OnTimer(wParam);
                return 0;
            default:
                break;
            }
        }
        return ::DefWindowProcA(hWnd, message, wParam, lParam);
    }

private:
    HRESULT Activate(IOleClientSite* pClientSite, HWND hWndParent, LPCRECT lprcPosRect)
    {
        // Activating again only shows the window. Otherwise the steps run in this order:
        // CanInPlaceActivate, OnInPlaceActivate, get the window context, create the child window,
        // then OnUIActivate and SetActiveObject on the frame.
        if (m_pInPlaceSite != nullptr) {
            if (m_hWnd != nullptr)
                ::ShowWindow(m_hWnd, SW_SHOW);
            return S_OK;
        }
        if (pClientSite == nullptr)
            return E_INVALIDARG;
        IOleInPlaceSite* pSite = nullptr;
        if (FAILED(pClientSite->QueryInterface(IID_IOleInPlaceSite, reinterpret_cast<void**>(&pSite))))
            return E_NOINTERFACE;
        // Any answer but S_OK, including S_FALSE, refuses activation.
        if (pSite->CanInPlaceActivate() != S_OK) {
            pSite->Release();
            return E_FAIL;
        }
        pSite->OnInPlaceActivate();
        // The site is stored before the window exists, so InPlaceDeactivate can undo the
        // activation if creating the window fails.
        m_pInPlaceSite = pSite;
        HWND hWndSite = nullptr;
        pSite->GetWindow(&hWndSite);
        IOleInPlaceUIWindow* pDoc = nullptr;
        RECT rcPos{}, rcClip{};
        OLEINPLACEFRAMEINFO info{};
        info.cb = sizeof info;
        // When GetWindowContext fails, the frame and document are treated as absent. Without a
        // frame, SetActiveObject is skipped later.
        if (FAILED(pSite->GetWindowContext(&m_pFrame, &pDoc, &rcPos, &rcClip, &info))) {
            m_pFrame = nullptr;
            pDoc = nullptr;
        }
        // The document window is not used.
        SafeRelease(pDoc);
        // A position passed to DoVerb is preferred over the site's.
        if (lprcPosRect != nullptr)
            rcPos = *lprcPosRect;
        // The site's window is the parent. hwndParent is used only when the site has none.
        HWND hWndOwner = hWndSite != nullptr ? hWndSite : hWndParent;
        m_hWnd = ::CreateWindowExA(0, kWindowClass, m_class.name, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, rcPos.left,
                                   rcPos.top, rcPos.right - rcPos.left, rcPos.bottom - rcPos.top, hWndOwner, nullptr,
                                   g_hModule, nullptr);
        if (m_hWnd == nullptr) {
            // Undoes the activation: the site is notified through OnInPlaceDeactivate and released
            // along with the frame.
            InPlaceDeactivate();
            return E_FAIL;
        }
        ::SetWindowLongPtrA(m_hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        pSite->OnUIActivate();
        if (m_pFrame != nullptr)
            m_pFrame->SetActiveObject(this, nullptr);
        // An exception from the class's activation hook is swallowed, so activation still
        // succeeds.
        if (m_class.onActivate) {
            try {
                m_class.onActivate(*this);
            } catch (...) {
            }
        }
        return S_OK;
    }

    void DestroyControlWindow()
    {
        // The member is cleared and the user data zeroed before DestroyWindow, so messages sent
        // during destruction do not reach the control. Pending delayed events are dropped, since
        // their timers end with the window.
        if (m_hWnd == nullptr)
            return;
        HWND hWnd = m_hWnd;
        m_hWnd = nullptr;
        ::SetWindowLongPtrA(hWnd, GWLP_USERDATA, 0);
        ::DestroyWindow(hWnd);
        m_pending.clear();
    }

    void OnTimer(UINT_PTR nTimer)
    {
        ::KillTimer(m_hWnd, nTimer);
        auto it = m_pending.find(nTimer);
        if (it == m_pending.end())
            return;
        // The event is moved out and erased before firing, because a handler may queue new events
        // or destroy the window, which clears m_pending.
        auto event = std::move(it->second);
        m_pending.erase(it);
        FireEvent(event.first, event.second);
    }

    void Fill(HDC hdc, const RECT& rc) const
    {
        // A new brush is made for each fill and deleted after use.
        HBRUSH hBrush = ::CreateSolidBrush(m_class.fill);
        ::FillRect(hdc, &rc, hBrush);
        ::DeleteObject(hBrush);
    }

    // Starts at 1 for the creating factory's reference.
    LONG m_nRefs = 1;
    // A reference into the static table of TestControlClasses.
    const TestControlClass& m_class;
    CTestConnectionPoint m_point;
    std::map<DISPID, TestVariant> m_properties;
    // Delayed events keyed by timer ID, each with its DISPID and arguments.
    std::map<UINT_PTR, std::pair<DISPID, std::vector<TestVariant>>> m_pending;
    UINT_PTR m_nLastTimer = 0;
    // Owned references: m_pSite from SetClientSite, and m_pInPlaceSite and m_pFrame from Activate.
    IOleClientSite* m_pSite = nullptr;
    IOleInPlaceSite* m_pInPlaceSite = nullptr;
    IOleInPlaceFrame* m_pFrame = nullptr;
    // Exists only while the control is in-place active.
    HWND m_hWnd = nullptr;
    // The default extent of 2540 by 2540 HIMETRIC units, that is 25.4 mm, or one inch, on each
    // side.
    SIZEL m_extent{2540, 2540};
};

// One factory is made per DllGetClassObject call and is bound to one class.
class CTestClassFactory final : public IClassFactory {
public:
    // The factory counts in g_nObjects, so the DLL is not reported unloadable while a factory
    // exists.
    explicit CTestClassFactory(const TestControlClass& cls) : m_class(cls) { ::InterlockedIncrement(&g_nObjects); }
    ~CTestClassFactory() { ::InterlockedDecrement(&g_nObjects); }

    STDMETHODIMP QueryInterface(REFIID iid, void** ppv) override
    {
        if (iid == IID_IUnknown || iid == IID_IClassFactory) {
            *ppv = static_cast<IClassFactory*>(this);
            AddRef();
            return S_OK;
        }
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return static_cast<ULONG>(::InterlockedIncrement(&m_nRefs)); }
    STDMETHODIMP_(ULONG) Release() override
    {
        const LONG nRefs = ::InterlockedDecrement(&m_nRefs);
        if (nRefs == 0)
            delete this;
        return static_cast<ULONG>(nRefs);
    }
    STDMETHODIMP CreateInstance(IUnknown* pUnkOuter, REFIID riid, void** ppv) override
    {
        if (ppv == nullptr)
            return E_POINTER;
        *ppv = nullptr;
        // Aggregation is refused. The failure switch "<class>.create" makes creation fail with
        // E_FAIL.
        if (pUnkOuter != nullptr)
            return CLASS_E_NOAGGREGATION;
        if (ShouldFail(m_class, "create"))
            return E_FAIL;
        // The control is created with one reference. QueryInterface adds the caller's and Release
        // drops the creator's, so for an unsupported IID the control is deleted at once.
        auto* pControl = new CTestControl(m_class);
        const HRESULT hr = static_cast<IOleObject*>(pControl)->QueryInterface(riid, ppv);
        static_cast<IOleObject*>(pControl)->Release();
        return hr;
    }
    STDMETHODIMP LockServer(BOOL fLock) override
    {
        if (fLock)
            ::InterlockedIncrement(&g_nLocks);
        else
            ::InterlockedDecrement(&g_nLocks);
        return S_OK;
    }

private:
    LONG m_nRefs = 1;
    const TestControlClass& m_class;
};

void RegisterWindowClass()
{
    WNDCLASSA wc{};
    // Each window of the class routes paint and timer messages to its control through WindowProc.
    wc.lpfnWndProc = CTestControl::WindowProc;
    wc.hInstance = g_hModule;
    wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = kWindowClass;
    ::RegisterClassA(&wc);
}

}  // namespace

// ---- TestVariant ----

TestVariant::TestVariant(long n)
{
    ::VariantInit(&m_v);
    m_v.vt = VT_I4;
    m_v.lVal = n;
}

TestVariant::TestVariant(bool b)
{
    ::VariantInit(&m_v);
    m_v.vt = VT_BOOL;
    m_v.boolVal = b ? VARIANT_TRUE : VARIANT_FALSE;
}

TestVariant::TestVariant(double d)
{
    ::VariantInit(&m_v);
    m_v.vt = VT_R8;
    m_v.dblVal = d;
}

TestVariant::TestVariant(const char* psz)
{
    ::VariantInit(&m_v);
    m_v.vt = VT_BSTR;
    // Null text becomes an empty string.
    m_v.bstrVal = ToBstr(psz != nullptr ? psz : "");
}

// VariantCopyInd follows a by-reference argument, so a VT_BYREF|VT_I4 argument is stored as a
// plain VT_I4.
TestVariant::TestVariant(const VARIANT& v)
{
    ::VariantInit(&m_v);
    ::VariantCopyInd(&m_v, const_cast<VARIANT*>(&v));
}

TestVariant::TestVariant(const TestVariant& other)
{
    ::VariantInit(&m_v);
    ::VariantCopy(&m_v, const_cast<VARIANT*>(&other.m_v));
}

TestVariant& TestVariant::operator=(const TestVariant& other)
{
    // Self-assignment is skipped, because clearing first would free the value about to be copied.
    if (this != &other) {
        ::VariantClear(&m_v);
        ::VariantCopy(&m_v, const_cast<VARIANT*>(&other.m_v));
    }
    return *this;
}

long TestVariant::AsLong() const
{
    VARIANT v;
    ::VariantInit(&v);
    // Any value VariantChangeType can convert works: "12" gives 12 and true gives -1. Anything
    // that fails gives 0.
    if (FAILED(::VariantChangeType(&v, const_cast<VARIANT*>(&m_v), 0, VT_I4)))
        return 0;
    return v.lVal;
}

double TestVariant::AsDouble() const
{
    VARIANT v;
    ::VariantInit(&v);
    if (FAILED(::VariantChangeType(&v, const_cast<VARIANT*>(&m_v), 0, VT_R8)))
        return 0;
    return v.dblVal;
}

bool TestVariant::AsBool() const
{
    // True for any non-zero long, so "0" is false, "5" is true, and text that does not convert is
    // false.
    return AsLong() != 0;
}

std::string TestVariant::AsText() const
{
    VARIANT v;
    ::VariantInit(&v);
    if (FAILED(::VariantChangeType(&v, const_cast<VARIANT*>(&m_v), 0, VT_BSTR)))
        return std::string();
    // The BSTR's own length is used rather than a terminator, so embedded nulls are kept. The
    // first call measures the bytes in the ANSI code page and the second fills them in.
    const int nUnits = static_cast<int>(::SysStringLen(v.bstrVal));
    std::string text;
    if (nUnits > 0) {
        const int nBytes = ::WideCharToMultiByte(CP_ACP, 0, v.bstrVal, nUnits, nullptr, 0, nullptr, nullptr);
        text.resize(static_cast<size_t>(nBytes));
        ::WideCharToMultiByte(CP_ACP, 0, v.bstrVal, nUnits, text.data(), nBytes, nullptr, nullptr);
    }
    ::VariantClear(&v);
    return text;
}

// pv must not hold a value that needs freeing, because it is initialized rather than cleared
// before the copy.
void TestVariant::CopyTo(VARIANT* pv) const
{
    ::VariantInit(pv);
    ::VariantCopy(pv, const_cast<VARIANT*>(&m_v));
}

// Parses GUID text. Text that does not parse gives GUID_NULL.
GUID TestGuid(const char* pszText)
{
    wchar_t wsz[64] = {};
    ::MultiByteToWideChar(CP_ACP, 0, pszText, -1, wsz, 64);
    GUID guid = GUID_NULL;
    ::CLSIDFromString(wsz, &guid);
    return guid;
}

// ---- The server's exports ----

extern "C" BOOL WINAPI DllMain(HINSTANCE hInstance, DWORD dwReason, LPVOID)
{
    // Thread attach and detach notifications are turned off, and the window class stays registered
    // while the DLL is loaded.
    if (dwReason == DLL_PROCESS_ATTACH) {
        g_hModule = hInstance;
        ::DisableThreadLibraryCalls(hInstance);
        RegisterWindowClass();
    } else if (dwReason == DLL_PROCESS_DETACH) {
        ::UnregisterClassA(kWindowClass, g_hModule);
    }
    return TRUE;
}

STDAPI DllGetClassObject(REFCLSID rclsid, REFIID riid, LPVOID* ppv)
{
    if (ppv == nullptr)
        return E_POINTER;
    *ppv = nullptr;
    // Each lookup walks the static class list. A new factory is handed over through
    // QueryInterface, and its creation reference is released afterwards.
    for (const TestControlClass& cls : TestControlClasses()) {
        if (cls.clsid != rclsid)
            continue;
        auto* pFactory = new CTestClassFactory(cls);
        const HRESULT hr = pFactory->QueryInterface(riid, ppv);
        pFactory->Release();
        return hr;
    }
    return CLASS_E_CLASSNOTAVAILABLE;
}

STDAPI DllCanUnloadNow()
{
    // The DLL may unload only when no factory or control exists and no LockServer lock is held.
    return g_nObjects == 0 && g_nLocks == 0 ? S_OK : S_FALSE;
}

namespace {

bool WriteClass(HKEY hRoot, const std::string& key, const TestControlClass& cls, const char* pszPath)
{
    const std::string server = key + "\\InprocServer32";
    // Writes the class name as the key's default value, then the DLL path and apartment threading
    // under InprocServer32. The byte sizes include the terminator, and the first failure stops the
    // chain.
    return ::RegSetKeyValueA(hRoot, key.c_str(), nullptr, REG_SZ, cls.name,
                             static_cast<DWORD>(std::strlen(cls.name) + 1)) == ERROR_SUCCESS &&
           ::RegSetKeyValueA(hRoot, server.c_str(), nullptr, REG_SZ, pszPath,
                             static_cast<DWORD>(std::strlen(pszPath) + 1)) == ERROR_SUCCESS &&
           ::RegSetKeyValueA(hRoot, server.c_str(), "ThreadingModel", REG_SZ, "Apartment", sizeof "Apartment") ==
               ERROR_SUCCESS;
}

// Whether the classes root shows the class with this server (it merges the user's classes).
bool IsVisibleInClassesRoot(const std::string& clsidKey, const char* pszPath)
{
    char szServer[MAX_PATH] = {};
    DWORD cb = sizeof szServer;
    // The path comparison is case-insensitive.
    return ::RegGetValueA(HKEY_CLASSES_ROOT, (clsidKey + "\\InprocServer32").c_str(), nullptr, RRF_RT_REG_SZ,
                          nullptr, szServer, &cb) == ERROR_SUCCESS &&
           ::lstrcmpiA(szServer, pszPath) == 0;
}

}  // namespace

// Registers the classes for the current user. A system that does not merge the user's classes
// into the classes root (Wine) gets them in the classes root too.
STDAPI DllRegisterServer()
{
    char szPath[MAX_PATH] = {};
    // The path of this DLL, not of the host process, is registered.
    if (::GetModuleFileNameA(g_hModule, szPath, MAX_PATH) == 0)
        return SELFREG_E_CLASS;
    for (const TestControlClass& cls : TestControlClasses()) {
        const std::string clsidKey = "CLSID\\" + GuidText(cls.clsid);
        if (!WriteClass(HKEY_CURRENT_USER, "Software\\Classes\\" + clsidKey, cls, szPath))
            return SELFREG_E_CLASS;
        // The classes root is written only when it does not already show this server through the
        // user's classes.
        if (!IsVisibleInClassesRoot(clsidKey, szPath) && !WriteClass(HKEY_CLASSES_ROOT, clsidKey, cls, szPath))
            return SELFREG_E_CLASS;
    }
    return S_OK;
}

STDAPI DllUnregisterServer()
{
    // Both copies are deleted and the results ignored, so a key that was never written does not
    // make unregistering fail.
    for (const TestControlClass& cls : TestControlClasses()) {
        const std::string clsidKey = "CLSID\\" + GuidText(cls.clsid);
        ::RegDeleteTreeA(HKEY_CURRENT_USER, ("Software\\Classes\\" + clsidKey).c_str());
        ::RegDeleteTreeA(HKEY_CLASSES_ROOT, clsidKey.c_str());
    }
    return S_OK;
}
