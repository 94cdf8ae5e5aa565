// The grid's drop target.
#include "controls/GridDropTarget_win.h"

#include "controls/GridCtrl.h"

namespace {

// Set while a drop target registers, so that a registration it causes is refused.
bool g_bRegistering = false;

}  // namespace

CGridDropTarget::~CGridDropTarget()
{
    Revoke();
}

bool CGridDropTarget::Register(CGridCtrl* pGrid)
{
    // The check on g_bRegistering refuses any registration that happens while RegisterDragDrop is
    // running.
    if (m_bRegistered || g_bRegistering || pGrid == nullptr || !pGrid->IsWindow())
        return false;
    g_bRegistering = true;
    m_pGrid = pGrid;
    // The grid and its handle are stored before RegisterDragDrop is called, so any callback from
    // that call already finds them.
    m_hWnd = pGrid->GetSafeHwnd();
    m_bRegistered = ::RegisterDragDrop(m_hWnd, this) == S_OK;
    g_bRegistering = false;
    return m_bRegistered;
}

void CGridDropTarget::Revoke()
{
    // A window that is already gone has nothing to revoke, but the flag is cleared anyway so that
    // Register can run again.
    if (m_bRegistered && ::IsWindow(m_hWnd))
        ::RevokeDragDrop(m_hWnd);
    m_bRegistered = false;
    // The data object held from DragEnter is released here as well, in case a drag was cut short.
    if (m_pDataObject != nullptr) {
        m_pDataObject->Release();
        m_pDataObject = nullptr;
    }
}

HRESULT STDMETHODCALLTYPE CGridDropTarget::QueryInterface(REFIID riid, void** ppv)
{
    if (ppv == nullptr)
        return E_POINTER;
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDropTarget)) {
        *ppv = static_cast<IDropTarget*>(this);
        return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
}

POINT CGridDropTarget::ToClient(POINTL pt) const
{
    POINT point{pt.x, pt.y};
    ::ScreenToClient(m_hWnd, &point);
    return point;
}

HRESULT STDMETHODCALLTYPE CGridDropTarget::DragEnter(IDataObject* pDataObject, DWORD grfKeyState, POINTL pt,
                                                     DWORD* pdwEffect)
{
    if (pdwEffect == nullptr)
        return E_INVALIDARG;
    // A data object still held from an earlier drag is released before the new one is held.
    // DragOver needs the held object because OLE does not pass one to it.
    if (m_pDataObject != nullptr)
        m_pDataObject->Release();
    m_pDataObject = pDataObject;
    if (m_pDataObject != nullptr)
        m_pDataObject->AddRef();
    const POINT point = ToClient(pt);
    *pdwEffect = m_pGrid != nullptr ? m_pGrid->OnDragEnter(pDataObject, grfKeyState, CPoint(point.x, point.y))
                                    : DROPEFFECT_NONE;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CGridDropTarget::DragOver(DWORD grfKeyState, POINTL pt, DWORD* pdwEffect)
{
    if (pdwEffect == nullptr)
        return E_INVALIDARG;
    const POINT point = ToClient(pt);
    *pdwEffect = m_pGrid != nullptr ? m_pGrid->OnDragOver(m_pDataObject, grfKeyState, CPoint(point.x, point.y))
                                    : DROPEFFECT_NONE;
    return S_OK;
}

// The grid is told first, and the held data object is then released.
HRESULT STDMETHODCALLTYPE CGridDropTarget::DragLeave()
{
    if (m_pGrid != nullptr)
        m_pGrid->OnDragLeave();
    if (m_pDataObject != nullptr) {
        m_pDataObject->Release();
        m_pDataObject = nullptr;
    }
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CGridDropTarget::Drop(IDataObject* pDataObject, DWORD grfKeyState, POINTL pt,
                                                DWORD* pdwEffect)
{
    if (pdwEffect == nullptr)
        return E_INVALIDARG;
    const POINT point = ToClient(pt);
    // The effect is the one the last drag over would show.
    const DWORD dwEffect =
        m_pGrid != nullptr ? m_pGrid->OnDragOver(pDataObject, grfKeyState, CPoint(point.x, point.y)) & *pdwEffect
                           : DROPEFFECT_NONE;
    bool bDropped = false;
    // Whenever dwEffect is nonzero, m_pGrid is not null, because a null grid gives DROPEFFECT_NONE
    // above.
    if (dwEffect != DROPEFFECT_NONE)
        bDropped = m_pGrid->OnDrop(pDataObject, dwEffect, CPoint(point.x, point.y));
    else if (m_pGrid != nullptr)
        m_pGrid->OnDragLeave();
    *pdwEffect = bDropped ? dwEffect : DROPEFFECT_NONE;
    if (m_pDataObject != nullptr) {
        m_pDataObject->Release();
        m_pDataObject = nullptr;
    }
    return S_OK;
}
