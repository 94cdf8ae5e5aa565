// CControlEventSink: the dispatch sink a control window connects to its control's source
// interface. Each event goes to the CControlEventHandler of the host window's parent with the
// host's control ID; once disconnected (the control window is being destroyed) events are
// dropped. Exceptions of the handler stop here.
#pragma once

#include <windows.h>
#include <ocidl.h>

class CControlEventSink final : public IDispatch {
public:
    CControlEventSink(HWND hWndHost, REFIID iidSource);
    CControlEventSink(const CControlEventSink&) = delete;
    CControlEventSink& operator=(const CControlEventSink&) = delete;

    // Advises the control's connection point for the source interface; the status otherwise.
    HRESULT Connect(IUnknown* pControl);
    // Unadvises and drops every later event. Safe to repeat.
    void Disconnect();

    // The control's default source interface: IProvideClassInfo2, else the default source of its
    // class's type information; false when it names none.
    static bool FindDefaultSourceIID(IUnknown* pControl, IID* piid);

    STDMETHODIMP QueryInterface(REFIID iid, void** ppvObj) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;
    STDMETHODIMP GetTypeInfoCount(UINT* pctinfo) override;
    STDMETHODIMP GetTypeInfo(UINT iTInfo, LCID lcid, ITypeInfo** ppTInfo) override;
    STDMETHODIMP GetIDsOfNames(REFIID riid, LPOLESTR* rgszNames, UINT cNames, LCID lcid, DISPID* rgDispId) override;
    STDMETHODIMP Invoke(DISPID dispIdMember, REFIID riid, LCID lcid, WORD wFlags, DISPPARAMS* pDispParams,
                        VARIANT* pVarResult, EXCEPINFO* pExcepInfo, UINT* puArgErr) override;

private:
    ~CControlEventSink();

    LONG m_nRefs = 1;
    HWND m_hWndHost;
    IID m_iid;
    IConnectionPoint* m_pPoint = nullptr;
    DWORD m_dwCookie = 0;
    bool m_bConnected = false;
};
