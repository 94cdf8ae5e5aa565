/*
 * Connects a dispatch sink to a control's event source and forwards each event to the host
 * window's parent. Connect finds the connection point for the interface ID given at construction
 * and advises this object; Disconnect unadvises and releases the point, and the destructor calls
 * it as well. Invoke delivers events only while the sink is connected and the host window still
 * exists, and it looks up the parent's CControlEventHandler on each event. FindDefaultSourceIID
 * supplies the interface ID for the constructor, trying IProvideClassInfo2 before it walks the
 * class's type information.
 */
#include "platform/activex/eventsink.h"

#include "platform/activex/controlevents.h"
#include "platform/classlib/wnd.h"

CControlEventSink::CControlEventSink(HWND hWndHost, REFIID iidSource) : m_hWndHost(hWndHost), m_iid(iidSource) {}

CControlEventSink::~CControlEventSink()
{
    Disconnect();
}

HRESULT CControlEventSink::Connect(IUnknown* pControl)
{
    if (pControl == nullptr)
        return E_POINTER;
    IConnectionPointContainer* pContainer = nullptr;
    // The container is needed only to find the connection point, so it is released right after.
    HRESULT hr = pControl->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(&pContainer));
    if (FAILED(hr))
        return hr;
    hr = pContainer->FindConnectionPoint(m_iid, &m_pPoint);
    pContainer->Release();
    if (FAILED(hr)) {
        // Cleared so that Disconnect never releases a pointer left behind by a failed lookup.
        m_pPoint = nullptr;
        return hr;
    }
    // Set before Advise, so that events the control fires from inside Advise are delivered rather
    // than dropped; a failed Advise clears it again.
    m_bConnected = true;
    hr = m_pPoint->Advise(static_cast<IDispatch*>(this), &m_dwCookie);
    if (FAILED(hr)) {
        m_bConnected = false;
        m_pPoint->Release();
        m_pPoint = nullptr;
    }
    return hr;
}

void CControlEventSink::Disconnect()
{
    // Cleared first, so Invoke drops any event that arrives during Unadvise.
    m_bConnected = false;
    if (m_pPoint == nullptr)
        return;
    IConnectionPoint* pPoint = m_pPoint;
    // The member is cleared before Unadvise, so a re-entrant Disconnect returns early instead of
    // releasing the point twice.
    m_pPoint = nullptr;
    pPoint->Unadvise(m_dwCookie);
    pPoint->Release();
}

bool CControlEventSink::FindDefaultSourceIID(IUnknown* pControl, IID* piid)
{
    if (pControl == nullptr)
        return false;
    IProvideClassInfo2* pInfo2 = nullptr;
    // Fast path: the control names its default source dispatch interface directly.
    if (SUCCEEDED(pControl->QueryInterface(IID_IProvideClassInfo2, reinterpret_cast<void**>(&pInfo2)))) {
        const HRESULT hr = pInfo2->GetGUID(GUIDKIND_DEFAULT_SOURCE_DISP_IID, piid);
        pInfo2->Release();
        if (SUCCEEDED(hr))
            return true;
    }
    IProvideClassInfo* pInfo = nullptr;
    if (FAILED(pControl->QueryInterface(IID_IProvideClassInfo, reinterpret_cast<void**>(&pInfo))))
        return false;
    ITypeInfo* pClassInfo = nullptr;
    const HRESULT hr = pInfo->GetClassInfo(&pClassInfo);
    pInfo->Release();
    if (FAILED(hr) || pClassInfo == nullptr)
        return false;
    bool bFound = false;
    TYPEATTR* pAttr = nullptr;
    if (SUCCEEDED(pClassInfo->GetTypeAttr(&pAttr))) {
        // Looks for the implemented interface that carries both the default and source flags; an
        // entry with only one of the two is skipped.
        for (UINT i = 0; i < pAttr->cImplTypes && !bFound; ++i) {
            INT nFlags = 0;
            HREFTYPE hRef = 0;
            ITypeInfo* pSource = nullptr;
            if (FAILED(pClassInfo->GetImplTypeFlags(i, &nFlags)) ||
                (nFlags & (IMPLTYPEFLAG_FDEFAULT | IMPLTYPEFLAG_FSOURCE)) !=
                    (IMPLTYPEFLAG_FDEFAULT | IMPLTYPEFLAG_FSOURCE) ||
                FAILED(pClassInfo->GetRefTypeOfImplType(i, &hRef)) ||
                FAILED(pClassInfo->GetRefTypeInfo(hRef, &pSource)))
                continue;
            TYPEATTR* pSourceAttr = nullptr;
            if (SUCCEEDED(pSource->GetTypeAttr(&pSourceAttr))) {
                *piid = pSourceAttr->guid;
                bFound = true;
                pSource->ReleaseTypeAttr(pSourceAttr);
            }
            pSource->Release();
        }
        pClassInfo->ReleaseTypeAttr(pAttr);
    }
    pClassInfo->Release();
    return bFound;
}

STDMETHODIMP CControlEventSink::QueryInterface(REFIID iid, void** ppvObj)
{
    if (ppvObj == nullptr)
        return E_POINTER;
    // Also answers the source interface ID, because a connection point may query the sink for the
    // interface it advises.
    if (iid == IID_IUnknown || iid == IID_IDispatch || iid == m_iid) {
        *ppvObj = static_cast<IDispatch*>(this);
        AddRef();
        return S_OK;
    }
    *ppvObj = nullptr;
    return E_NOINTERFACE;
}

STDMETHODIMP_(ULONG) CControlEventSink::AddRef()
{
    return static_cast<ULONG>(::InterlockedIncrement(&m_nRefs));
}

STDMETHODIMP_(ULONG) CControlEventSink::Release()
{
    const LONG nRefs = ::InterlockedDecrement(&m_nRefs);
    // The object deletes itself at zero. The count starts at 1 for the creator, and the destructor
    // is private, so the creator must call Release rather than delete.
    if (nRefs == 0)
        delete this;
    return static_cast<ULONG>(nRefs);
}

STDMETHODIMP CControlEventSink::GetTypeInfoCount(UINT* pctinfo)
{
    if (pctinfo == nullptr)
        return E_POINTER;
    *pctinfo = 0;
    return S_OK;
}

STDMETHODIMP CControlEventSink::GetTypeInfo(UINT, LCID, ITypeInfo** ppTInfo)
{
    if (ppTInfo != nullptr)
        *ppTInfo = nullptr;
    return E_NOTIMPL;
}

STDMETHODIMP CControlEventSink::GetIDsOfNames(REFIID, LPOLESTR*, UINT cNames, LCID, DISPID* rgDispId)
{
    // Names are never resolved: each slot gets DISPID_UNKNOWN and the call fails, so events reach
    // the handler only by DISPID.
    for (UINT i = 0; rgDispId != nullptr && i < cNames; ++i)
        rgDispId[i] = DISPID_UNKNOWN;
    return DISP_E_UNKNOWNNAME;
}

STDMETHODIMP CControlEventSink::Invoke(DISPID dispIdMember, REFIID, LCID, WORD, DISPPARAMS* pDispParams,
                                       VARIANT* pVarResult, EXCEPINFO*, UINT*)
{
    // The result is always left empty, since the handler returns nothing.
    if (pVarResult != nullptr)
        ::VariantInit(pVarResult);
    if (!m_bConnected || !::IsWindow(m_hWndHost))
        return S_OK;
    // The handler may destroy the control window and with it this sink's connection.
    AddRef();
    try {
        // Only a parent that is a permanent CWnd deriving from CControlEventHandler receives
        // events; any other parent makes the event a no-op.
        CWnd* pParent = CWnd::FromHandlePermanent(::GetParent(m_hWndHost));
        auto* pHandler = dynamic_cast<CControlEventHandler*>(pParent);
        // Handlers always receive a valid DISPPARAMS; a null one from the control becomes an empty
        // set with zero arguments.
        DISPPARAMS empty{};
        if (pHandler != nullptr)
            pHandler->OnControlEvent(static_cast<UINT>(::GetDlgCtrlID(m_hWndHost)), dispIdMember,
                                     pDispParams != nullptr ? pDispParams : &empty);
    } catch (...) {
        // An event's failure is the handler's; the control is not told.
    }
    // Balances the AddRef above; if the handler released the sink meanwhile, this may delete it,
    // so no member is touched after it.
    Release();
    return S_OK;
}
