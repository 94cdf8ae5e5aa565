// The OLE side of the grid's text transfer.
#include "controls/GridDataSource_win.h"

#include <shlobj.h>

#include <cstring>

namespace {

// The format means the whole content (lindex -1), with no target device, in global memory.
FORMATETC HGlobalFormat(CLIPFORMAT cfFormat)
{
    return FORMATETC{cfFormat, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
}

}  // namespace

// The format is registered on the first call and the result is kept in a function-local static.
// Format 0 means registration failed.
CLIPFORMAT GridCellsFormat()
{
    static const CLIPFORMAT cfCells = static_cast<CLIPFORMAT>(::RegisterClipboardFormatA("Kivora Grid Cells"));
    return cfCells;
}

// The object takes ownership of both blocks and frees them in its destructor. hCells may be null,
// and then only CF_TEXT is offered.
CGridDataSource::CGridDataSource(HGLOBAL hText, HGLOBAL hCells) : m_hText(hText), m_hCells(hCells) {}

CGridDataSource::~CGridDataSource()
{
    if (m_hText != nullptr)
        ::GlobalFree(m_hText);
    if (m_hCells != nullptr)
        ::GlobalFree(m_hCells);
}

HGLOBAL CGridDataSource::BlockOf(CLIPFORMAT cfFormat) const
{
    if (cfFormat == CF_TEXT)
        return m_hText;
    // The check against 0 stops a request for format 0 from matching a cells format that was never
    // registered.
    return cfFormat != 0 && cfFormat == GridCellsFormat() ? m_hCells : nullptr;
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
    // Once the count reaches 0 the object deletes itself and with it both blocks. The caller must
    // not touch it after that Release.
    if (nRefs == 0)
        delete this;
    return static_cast<ULONG>(nRefs);
}

HRESULT STDMETHODCALLTYPE CGridDataSource::GetData(FORMATETC* pFormat, STGMEDIUM* pMedium)
{
    if (pFormat == nullptr || pMedium == nullptr)
        return E_INVALIDARG;
    // QueryGetData has already checked that the block for this format is not null.
    if (QueryGetData(pFormat) != S_OK)
        return DV_E_FORMATETC;
    // The receiver owns the copy it is given.
    const HGLOBAL hBlock = BlockOf(pFormat->cfFormat);
    const SIZE_T nSize = ::GlobalSize(hBlock);
    // Each call hands out a fresh copy of the whole block, so the receiver can free it without
    // affecting later requests.
    HGLOBAL hCopy = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, nSize);
    if (hCopy == nullptr)
        return E_OUTOFMEMORY;
    const void* pSource = ::GlobalLock(hBlock);
    void* pTarget = ::GlobalLock(hCopy);
    if (pSource != nullptr && pTarget != nullptr)
        std::memcpy(pTarget, pSource, nSize);
    ::GlobalUnlock(hCopy);
    ::GlobalUnlock(hBlock);
    pMedium->tymed = TYMED_HGLOBAL;
    pMedium->hGlobal = hCopy;
    pMedium->pUnkForRelease = nullptr;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CGridDataSource::GetDataHere(FORMATETC*, STGMEDIUM*)
{
    // Filling a medium supplied by the caller is not supported; only GetData hands out data.
    return DATA_E_FORMATETC;
}

HRESULT STDMETHODCALLTYPE CGridDataSource::QueryGetData(FORMATETC* pFormat)
{
    if (pFormat == nullptr)
        return E_INVALIDARG;
    // tymed is a bit mask, so a request passes as long as it allows HGLOBAL among other media.
    if (BlockOf(pFormat->cfFormat) == nullptr || (pFormat->tymed & TYMED_HGLOBAL) == 0 ||
        pFormat->dwAspect != DVASPECT_CONTENT)
        return DV_E_FORMATETC;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CGridDataSource::GetCanonicalFormatEtc(FORMATETC*, FORMATETC* pFormatOut)
{
    if (pFormatOut != nullptr)
        pFormatOut->ptd = nullptr;
    // Every format is canonical as given, which is reported with a null target device.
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
    FORMATETC formats[] = {HGlobalFormat(GridCellsFormat()), HGlobalFormat(CF_TEXT)};
    // When cells are offered, both formats are listed with the cells format first. Without cells
    // nFirst is 1, so the list starts at CF_TEXT and holds one entry.
    const UINT nFirst = m_hCells != nullptr ? 0 : 1;
    return ::SHCreateStdEnumFmtEtc(2 - nFirst, formats + nFirst, ppEnum);
}

HRESULT STDMETHODCALLTYPE CGridDataSource::DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*)
{
    // Change notifications are not supported because the data never changes after construction.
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
    // Escape is checked first, so pressing it cancels the drag even if the button is released in
    // the same step.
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

bool OffersText(IDataObject* pDataObject, CLIPFORMAT cfFormat)
{
    FORMATETC format = HGlobalFormat(cfFormat);
    // Format 0 (an unregistered cells format) is never offered.
    return pDataObject != nullptr && cfFormat != 0 && pDataObject->QueryGetData(&format) == S_OK;
}

bool ReadText(IDataObject* pDataObject, CString& strText, CLIPFORMAT cfFormat)
{
    if (pDataObject == nullptr || cfFormat == 0)
        return false;
    FORMATETC format = HGlobalFormat(cfFormat);
    STGMEDIUM medium{};
    // The medium that GetData fills belongs to this function, and ReleaseStgMedium below frees it
    // on every path once GetData has succeeded.
    if (pDataObject->GetData(&format, &medium) != S_OK)
        return false;
    bool bRead = false;
    if (medium.tymed == TYMED_HGLOBAL && medium.hGlobal != nullptr) {
        const SIZE_T nSize = ::GlobalSize(medium.hGlobal);
        if (const auto* pText = static_cast<const char*>(::GlobalLock(medium.hGlobal))) {
            // The text ends at the first zero byte, or at the end of the block without one.
            const void* pZero = std::memchr(pText, '\0', nSize);
            // For example, an 8-byte block holding "ab" followed by a zero gives a length of 2. A
            // block with no zero byte is taken whole.
            const SIZE_T nLength = pZero != nullptr ? static_cast<SIZE_T>(static_cast<const char*>(pZero) - pText) : nSize;
            strText = CString(pText, static_cast<int>(nLength));
            ::GlobalUnlock(medium.hGlobal);
            bRead = true;
        }
    }
    ::ReleaseStgMedium(&medium);
    return bRead;
}
