// The document-host UI handler that a web browser's control site gives the browser: it tells the
// browser whether to draw its 3-D border and its scroll bars, and leaves everything else (context
// menus, accelerators, the UI) to the browser. It lives inside its site, whose COM identity it
// shares: QueryInterface, AddRef and Release go to the site's own IUnknown.
#pragma once

#include <windows.h>

#include <mshtmhst.h>

class CWebHostUIHandler : public IDocHostUIHandler {
public:
    CWebHostUIHandler(IUnknown* pOuter, bool bShowBorder, bool bShowScrollbars);
    virtual ~CWebHostUIHandler() = default;
    CWebHostUIHandler(const CWebHostUIHandler&) = delete;
    CWebHostUIHandler& operator=(const CWebHostUIHandler&) = delete;

    bool GetShowBorder() const { return m_bShowBorder; }
    bool GetShowScrollbars() const { return m_bShowScrollbars; }

    // IUnknown, the site's.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    // IDocHostUIHandler.
    HRESULT STDMETHODCALLTYPE ShowContextMenu(DWORD dwID, POINT* ppt, IUnknown* pcmdtReserved,
                                              IDispatch* pdispReserved) override;
    // Adds "no 3-D border" and "no scroll bars" to the browser's own flags as the object asks.
    HRESULT STDMETHODCALLTYPE GetHostInfo(DOCHOSTUIINFO* pInfo) override;
    HRESULT STDMETHODCALLTYPE ShowUI(DWORD dwID, IOleInPlaceActiveObject* pActiveObject,
                                     IOleCommandTarget* pCommandTarget, IOleInPlaceFrame* pFrame,
                                     IOleInPlaceUIWindow* pDoc) override;
    HRESULT STDMETHODCALLTYPE HideUI() override;
    HRESULT STDMETHODCALLTYPE UpdateUI() override;
    HRESULT STDMETHODCALLTYPE EnableModeless(BOOL fEnable) override;
    HRESULT STDMETHODCALLTYPE OnDocWindowActivate(BOOL fActivate) override;
    HRESULT STDMETHODCALLTYPE OnFrameWindowActivate(BOOL fActivate) override;
    HRESULT STDMETHODCALLTYPE ResizeBorder(LPCRECT prcBorder, IOleInPlaceUIWindow* pUIWindow,
                                           BOOL fRameWindow) override;
    HRESULT STDMETHODCALLTYPE TranslateAccelerator(LPMSG lpMsg, const GUID* pguidCmdGroup, DWORD nCmdID) override;
    HRESULT STDMETHODCALLTYPE GetOptionKeyPath(LPOLESTR* pchKey, DWORD dw) override;
    HRESULT STDMETHODCALLTYPE GetDropTarget(IDropTarget* pDropTarget, IDropTarget** ppDropTarget) override;
    HRESULT STDMETHODCALLTYPE GetExternal(IDispatch** ppDispatch) override;
    HRESULT STDMETHODCALLTYPE TranslateUrl(DWORD dwTranslate, LPWSTR pchURLIn, LPWSTR* ppchURLOut) override;
    HRESULT STDMETHODCALLTYPE FilterDataObject(IDataObject* pDO, IDataObject** ppDORet) override;

private:
    IUnknown* m_pOuter;  // the site; not counted (the handler is part of it)
    bool m_bShowBorder;
    bool m_bShowScrollbars;
};
