// COleControlSite: the container's side of one hosted ActiveX control. It is the control's client
// site, in-place site and frame, control site, ambient-property dispatch and service provider, and
// it owns the control's object for the control window (COleControlWnd) that made it.
//
// Ambient properties: user mode true, no grab handles or hatching, the control's name as display
// name, the parent window's font, colours of the system's window scheme, the user's locale.
// A derived site answers further interfaces through QueryExtraInterface (a browser's host-UI
// handler, for instance): return S_OK with an AddRef'ed pointer whose IUnknown methods delegate
// to ExternalQueryInterface, ExternalAddRef and ExternalRelease.
//
// Sites are reference counted: a new site holds 1 reference for its creator; the control holds
// its own while it lives. No exception leaves any of its COM methods.
#pragma once

#include <windows.h>
#include <ole2.h>
#include <ocidl.h>
#include <servprov.h>

#include "platform/classlib/text.h"

class COleControlContainer;

class COleControlSite : public IOleClientSite,
                        public IOleInPlaceSite,
                        public IOleControlSite,
                        public IDispatch,
                        public IServiceProvider {
public:
    explicit COleControlSite(COleControlContainer* pCtrlCont);
    COleControlSite(const COleControlSite&) = delete;
    COleControlSite& operator=(const COleControlSite&) = delete;

    COleControlContainer* GetContainer() const { return m_pCtrlCont; }

    // The site's own reference counting, for nested interface implementations of derived sites.
    ULONG ExternalAddRef();
    ULONG ExternalRelease();
    HRESULT ExternalQueryInterface(REFIID iid, void** ppvObj);

    // ---- Used by the control window ----
    // Creates the control of the class in hWndHost (the client area holds it), gives it this
    // site, initialises its state and activates it in place; the status of the first step that
    // failed otherwise (nothing then stays created).
    HRESULT CreateControl(REFCLSID clsid, LPCSTR lpszName, HWND hWndHost, const RECT& rcClient);
    // Places the control in the host's client area.
    void SetControlRect(const RECT& rcClient);
    // Deactivates and closes the control and releases every interface of it. Safe to repeat.
    void CloseControl();
    IUnknown* GetControlUnknown() const { return m_pObject; }  // no reference added
    IDispatch* GetControlDispatch();                           // no reference added; null when none
    // Offers a key message to the control's in-place active object; S_OK when it took it.
    HRESULT TranslateAccelerator(MSG* pMsg);
    // The control's own window when it made one (else null).
    HWND GetControlWindow() const;

    // IUnknown
    STDMETHODIMP QueryInterface(REFIID iid, void** ppvObj) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;

    // IOleClientSite
    STDMETHODIMP SaveObject() override;
    STDMETHODIMP GetMoniker(DWORD dwAssign, DWORD dwWhichMoniker, IMoniker** ppmk) override;
    STDMETHODIMP GetContainer(IOleContainer** ppContainer) override;
    STDMETHODIMP ShowObject() override;
    STDMETHODIMP OnShowWindow(BOOL fShow) override;
    STDMETHODIMP RequestNewObjectLayout() override;

    // IOleWindow / IOleInPlaceSite
    STDMETHODIMP GetWindow(HWND* phwnd) override;
    STDMETHODIMP ContextSensitiveHelp(BOOL fEnterMode) override;
    STDMETHODIMP CanInPlaceActivate() override;
    STDMETHODIMP OnInPlaceActivate() override;
    STDMETHODIMP OnUIActivate() override;
    STDMETHODIMP GetWindowContext(IOleInPlaceFrame** ppFrame, IOleInPlaceUIWindow** ppDoc, LPRECT lprcPosRect,
                                  LPRECT lprcClipRect, LPOLEINPLACEFRAMEINFO lpFrameInfo) override;
    STDMETHODIMP Scroll(SIZE scrollExtant) override;
    STDMETHODIMP OnUIDeactivate(BOOL fUndoable) override;
    STDMETHODIMP OnInPlaceDeactivate() override;
    STDMETHODIMP DiscardUndoState() override;
    STDMETHODIMP DeactivateAndUndo() override;
    STDMETHODIMP OnPosRectChange(LPCRECT lprcPosRect) override;

    // IOleControlSite
    STDMETHODIMP OnControlInfoChanged() override;
    STDMETHODIMP LockInPlaceActive(BOOL fLock) override;
    STDMETHODIMP GetExtendedControl(IDispatch** ppDisp) override;
    STDMETHODIMP TransformCoords(POINTL* pPtlHimetric, POINTF* pPtfContainer, DWORD dwFlags) override;
    STDMETHODIMP TranslateAccelerator(MSG* pMsg, DWORD grfModifiers) override;
    STDMETHODIMP OnFocus(BOOL fGotFocus) override;
    STDMETHODIMP ShowPropertyFrame() override;

    // IDispatch: the ambient properties
    STDMETHODIMP GetTypeInfoCount(UINT* pctinfo) override;
    STDMETHODIMP GetTypeInfo(UINT iTInfo, LCID lcid, ITypeInfo** ppTInfo) override;
    STDMETHODIMP GetIDsOfNames(REFIID riid, LPOLESTR* rgszNames, UINT cNames, LCID lcid, DISPID* rgDispId) override;
    STDMETHODIMP Invoke(DISPID dispIdMember, REFIID riid, LCID lcid, WORD wFlags, DISPPARAMS* pDispParams,
                        VARIANT* pVarResult, EXCEPINFO* pExcepInfo, UINT* puArgErr) override;

    // IServiceProvider: no services (E_NOINTERFACE), unless a derived site answers one.
    STDMETHODIMP QueryService(REFGUID guidService, REFIID riid, void** ppvObject) override;

protected:
    virtual ~COleControlSite();

    // Further interfaces of a derived site; E_NOINTERFACE by default.
    virtual HRESULT QueryExtraInterface(REFIID iid, void** ppvObj);
    // An ambient property; S_OK with the value, DISP_E_MEMBERNOTFOUND for one the site lacks.
    virtual HRESULT GetAmbientProperty(DISPID dispid, VARIANT* pvarResult);

private:
    class CFrame;  // the in-place frame and UI window the control sees
    void ReleaseControlInterfaces();

    COleControlContainer* m_pCtrlCont;
    LONG m_nRefs = 1;
    HWND m_hWndHost = nullptr;
    RECT m_rcClient{};
    CString m_strName;
    CFrame* m_pFrame = nullptr;
    IUnknown* m_pObject = nullptr;
    IOleObject* m_pOleObject = nullptr;
    IOleInPlaceObject* m_pInPlaceObject = nullptr;
    IOleInPlaceActiveObject* m_pActiveObject = nullptr;
    IDispatch* m_pDispatch = nullptr;
    bool m_bInPlaceActive = false;
    bool m_bClosing = false;
};
