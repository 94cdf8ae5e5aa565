/*
 * Answers the browser's document-host questions for a site: GetHostInfo turns the two constructor
 * flags into browser flags, and the other callbacks return S_OK doing nothing, S_FALSE to let the
 * browser act, or E_NOTIMPL. The handler keeps no reference count of its own; its IUnknown calls
 * go to the outer object passed in, which therefore has to outlive it.
 */
#include "objects/WebHostUIHandler_win.h"

CWebHostUIHandler::CWebHostUIHandler(IUnknown* pOuter, bool bShowBorder, bool bShowScrollbars)
    : m_pOuter(pOuter), m_bShowBorder(bShowBorder), m_bShowScrollbars(bShowScrollbars)
{
}

HRESULT STDMETHODCALLTYPE CWebHostUIHandler::QueryInterface(REFIID riid, void** ppv)
{
    return m_pOuter->QueryInterface(riid, ppv);
}

ULONG STDMETHODCALLTYPE CWebHostUIHandler::AddRef()
{
    return m_pOuter->AddRef();
}

ULONG STDMETHODCALLTYPE CWebHostUIHandler::Release()
{
    return m_pOuter->Release();
}

HRESULT STDMETHODCALLTYPE CWebHostUIHandler::ShowContextMenu(DWORD, POINT*, IUnknown*, IDispatch*)
{
    return S_FALSE;  // the browser shows its own menu
}

HRESULT STDMETHODCALLTYPE CWebHostUIHandler::GetHostInfo(DOCHOSTUIINFO* pInfo)
{
    if (pInfo == nullptr)
        return E_POINTER;
    pInfo->cbSize = sizeof(DOCHOSTUIINFO);
    // dwFlags is OR'd, so flags already set in it stay; with both border and scroll bars shown no
    // flag is added.
    if (!m_bShowBorder)
        pInfo->dwFlags |= DOCHOSTUIFLAG_NO3DBORDER;
    if (!m_bShowScrollbars)
        pInfo->dwFlags |= DOCHOSTUIFLAG_SCROLL_NO;
    pInfo->dwDoubleClick = DOCHOSTUIDBLCLK_DEFAULT;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CWebHostUIHandler::ShowUI(DWORD, IOleInPlaceActiveObject*, IOleCommandTarget*,
                                                    IOleInPlaceFrame*, IOleInPlaceUIWindow*)
{
    return S_OK;  // the host shows no UI of its own
}

HRESULT STDMETHODCALLTYPE CWebHostUIHandler::HideUI()
{
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CWebHostUIHandler::UpdateUI()
{
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CWebHostUIHandler::EnableModeless(BOOL)
{
    // E_NOTIMPL here and in the calls below: the handler supplies nothing of its own for them.
    return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE CWebHostUIHandler::OnDocWindowActivate(BOOL)
{
    return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE CWebHostUIHandler::OnFrameWindowActivate(BOOL)
{
    return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE CWebHostUIHandler::ResizeBorder(LPCRECT, IOleInPlaceUIWindow*, BOOL)
{
    return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE CWebHostUIHandler::TranslateAccelerator(LPMSG, const GUID*, DWORD)
{
    return S_FALSE;  // not handled
}

HRESULT STDMETHODCALLTYPE CWebHostUIHandler::GetOptionKeyPath(LPOLESTR*, DWORD)
{
    return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE CWebHostUIHandler::GetDropTarget(IDropTarget*, IDropTarget**)
{
    return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE CWebHostUIHandler::GetExternal(IDispatch** ppDispatch)
{
    // A null out-pointer is tolerated; otherwise it is cleared before success is reported.
    if (ppDispatch != nullptr)
        *ppDispatch = nullptr;
    return S_OK;  // no external object
}

HRESULT STDMETHODCALLTYPE CWebHostUIHandler::TranslateUrl(DWORD, LPWSTR, LPWSTR*)
{
    return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE CWebHostUIHandler::FilterDataObject(IDataObject*, IDataObject**)
{
    return E_NOTIMPL;
}
