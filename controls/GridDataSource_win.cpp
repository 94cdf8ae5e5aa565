// The OLE side of the grid's text transfer.
#include "controls/GridDataSource_win.h"

#include <shlobj.h>

#include <cstring>

namespace {

FORMATETC TextFormat()
{
    return FORMATETC{CF_TEXT, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
}

}  // namespace

CGridDataSource::CGridDataSource(HGLOBAL hText) : m_hText(hText) {}

CGridDataSource::~CGridDataSource()
{
    if (m_hText != nullptr)
        ::GlobalFree(m_hText);
}

HRESULT STDMETHODCALLTYPE CGridDataSource::QueryInterface(REFIID riid, void** ppv)
{
    if (ppv == nullptr)
        return E_POINTER;
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDataObject)) {
        *ppv = static_cast<IDataObject*>(this);
        AddRef();
        return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
}

ULONG STDMETHODCALLTYPE CGridDataSource::AddRef()
{
    return static_cast<ULONG>(::InterlockedIncrement(&m_nRefs));
}

ULONG STDMETHODCALLTYPE CGridDataSource::Release()
{
    const LONG nRefs = ::InterlockedDecrement(&m_nRefs);
    if (nRefs == 0)
        delete this;
    return static_cast<ULONG>(nRefs);
}

HRESULT STDMETHODCALLTYPE CGridDataSource::GetData(FORMATETC* pFormat, STGMEDIUM* pMedium)
{
    if (pFormat == nullptr || pMedium == nullptr)
        return E_INVALIDARG;
    if (QueryGetData(pFormat) != S_OK)
        return DV_E_FORMATETC;
    // The receiver owns the copy it is given.
    const SIZE_T nSize = ::GlobalSize(m_hText);
    HGLOBAL hCopy = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, nSize);
    if (hCopy == nullptr)
        return E_OUTOFMEMORY;
    const void* pSource = ::GlobalLock(m_hText);
    void* pTarget = ::GlobalLock(hCopy);
    if (pSource != nullptr && pTarget != nullptr)
        std::memcpy(pTarget, pSource, nSize);
    ::GlobalUnlock(hCopy);
    ::GlobalUnlock(m_hText);
    pMedium->tymed = TYMED_HGLOBAL;
    pMedium->hGlobal = hCopy;
    pMedium->pUnkForRelease = nullptr;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CGridDataSource::GetDataHere(FORMATETC*, STGMEDIUM*)
{
    return DATA_E_FORMATETC;
}

HRESULT STDMETHODCALLTYPE CGridDataSource::QueryGetData(FORMATETC* pFormat)
{
    if (pFormat == nullptr)
        return E_INVALIDARG;
    if (pFormat->cfFormat != CF_TEXT || (pFormat->tymed & TYMED_HGLOBAL) == 0 ||
        pFormat->dwAspect != DVASPECT_CONTENT || m_hText == nullptr)
        return DV_E_FORMATETC;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CGridDataSource::GetCanonicalFormatEtc(FORMATETC*, FORMATETC* pFormatOut)
{
    if (pFormatOut != nullptr)
        pFormatOut->ptd = nullptr;
    return DATA_S_SAMEFORMATETC;
}

HRESULT STDMETHODCALLTYPE CGridDataSource::SetData(FORMATETC*, STGMEDIUM*, BOOL)
{
    return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE CGridDataSource::EnumFormatEtc(DWORD dwDirection, IEnumFORMATETC** ppEnum)
{
    if (ppEnum == nullptr)
        return E_POINTER;
    *ppEnum = nullptr;
    if (dwDirection != DATADIR_GET)
        return E_NOTIMPL;
    FORMATETC format = TextFormat();
    return ::SHCreateStdEnumFmtEtc(1, &format, ppEnum);
}

HRESULT STDMETHODCALLTYPE CGridDataSource::DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*)
{
    return OLE_E_ADVISENOTSUPPORTED;
}

HRESULT STDMETHODCALLTYPE CGridDataSource::DUnadvise(DWORD)
{
    return OLE_E_ADVISENOTSUPPORTED;
}

HRESULT STDMETHODCALLTYPE CGridDataSource::EnumDAdvise(IEnumSTATDATA**)
{
    return OLE_E_ADVISENOTSUPPORTED;
}

HRESULT STDMETHODCALLTYPE CGridDropSource::QueryInterface(REFIID riid, void** ppv)
{
    if (ppv == nullptr)
        return E_POINTER;
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDropSource)) {
        *ppv = static_cast<IDropSource*>(this);
        return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
}

HRESULT STDMETHODCALLTYPE CGridDropSource::QueryContinueDrag(BOOL fEscapePressed, DWORD grfKeyState)
{
    if (fEscapePressed)
        return DRAGDROP_S_CANCEL;
    if ((grfKeyState & MK_LBUTTON) == 0)
        return DRAGDROP_S_DROP;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CGridDropSource::GiveFeedback(DWORD)
{
    return DRAGDROP_S_USEDEFAULTCURSORS;
}

bool OffersText(IDataObject* pDataObject)
{
    FORMATETC format = TextFormat();
    return pDataObject != nullptr && pDataObject->QueryGetData(&format) == S_OK;
}

bool ReadText(IDataObject* pDataObject, CString& strText)
{
    if (pDataObject == nullptr)
        return false;
    FORMATETC format = TextFormat();
    STGMEDIUM medium{};
    if (pDataObject->GetData(&format, &medium) != S_OK)
        return false;
    bool bRead = false;
    if (medium.tymed == TYMED_HGLOBAL && medium.hGlobal != nullptr) {
        const SIZE_T nSize = ::GlobalSize(medium.hGlobal);
        if (const auto* pText = static_cast<const char*>(::GlobalLock(medium.hGlobal))) {
            // The text ends at the first zero byte, or at the end of the block without one.
            const void* pZero = std::memchr(pText, '\0', nSize);
            const SIZE_T nLength = pZero != nullptr ? static_cast<SIZE_T>(static_cast<const char*>(pZero) - pText) : nSize;
            strText = CString(pText, static_cast<int>(nLength));
            ::GlobalUnlock(medium.hGlobal);
            bRead = true;
        }
    }
    ::ReleaseStgMedium(&medium);
    return bRead;
}
