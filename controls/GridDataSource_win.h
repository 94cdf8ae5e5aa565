// The OLE side of the grid's text transfer: a data object that offers the copied cells as CF_TEXT
// and in the grid's own cells format (for the clipboard and for dragging), the drop source of a
// drag the grid starts, and reading either text out of any data object. Windows build only.
#pragma once

#include <windows.h>

#include <ole2.h>

#include "platform/classlib/text.h"

// The clipboard format of the grid's own copies (the text of JoinGridCellsText), which pastes back
// into a grid exactly as it was copied; 0 when the system refused to register it.
CLIPFORMAT GridCellsFormat();

// Offers the global memory blocks as CF_TEXT and, when there is one, in the grid's cells format,
// in HGLOBAL form; the object owns the blocks. Made with a reference count of 1.
class CGridDataSource final : public IDataObject {
public:
    CGridDataSource(HGLOBAL hText, HGLOBAL hCells);
    CGridDataSource(const CGridDataSource&) = delete;
    CGridDataSource& operator=(const CGridDataSource&) = delete;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    HRESULT STDMETHODCALLTYPE GetData(FORMATETC* pFormat, STGMEDIUM* pMedium) override;
    HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC* pFormat, STGMEDIUM* pMedium) override;
    HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* pFormat) override;
    HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC* pFormatIn, FORMATETC* pFormatOut) override;
    HRESULT STDMETHODCALLTYPE SetData(FORMATETC* pFormat, STGMEDIUM* pMedium, BOOL fRelease) override;
    HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD dwDirection, IEnumFORMATETC** ppEnum) override;
    HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC* pFormat, DWORD advf, IAdviseSink* pSink, DWORD* pdwConnection) override;
    HRESULT STDMETHODCALLTYPE DUnadvise(DWORD dwConnection) override;
    HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA** ppEnum) override;

private:
    ~CGridDataSource();
    // The block offered in the format; null for a format not offered.
    HGLOBAL BlockOf(CLIPFORMAT cfFormat) const;

    LONG m_nRefs = 1;
    HGLOBAL m_hText;
    HGLOBAL m_hCells;
};

// The drop source of a drag started in the grid: the drag ends when the left button is released
// and is cancelled by Escape; the system's cursors show the effect.
class CGridDropSource final : public IDropSource {
public:
    CGridDropSource() = default;
    CGridDropSource(const CGridDropSource&) = delete;
    CGridDropSource& operator=(const CGridDropSource&) = delete;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }   // lives on the stack of the drag
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE QueryContinueDrag(BOOL fEscapePressed, DWORD grfKeyState) override;
    HRESULT STDMETHODCALLTYPE GiveFeedback(DWORD dwEffect) override;
};

// Whether the data object offers the text format (CF_TEXT unless another is named) in global memory.
bool OffersText(IDataObject* pDataObject, CLIPFORMAT cfFormat = CF_TEXT);
// The data object's text of the format up to its first zero byte; false when it has none.
bool ReadText(IDataObject* pDataObject, CString& strText, CLIPFORMAT cfFormat = CF_TEXT);
