// The grid's drop target: registered with OLE for the grid window on the grid's first WM_SIZE,
// it hands drag enter, drag over, drag leave and drop to the grid in client coordinates.
// Windows build only.
#pragma once

#include <windows.h>

#include <ole2.h>

class CGridCtrl;

class CGridDropTarget final : public IDropTarget {
public:
    CGridDropTarget() = default;
    ~CGridDropTarget();
    CGridDropTarget(const CGridDropTarget&) = delete;
    CGridDropTarget& operator=(const CGridDropTarget&) = delete;

    // Registers for the grid's window; false when already registered, while another
    // registration is running, or when OLE refuses.
    bool Register(CGridCtrl* pGrid);
    void Revoke();

    // The object belongs to its grid: the reference count only answers OLE.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }

    HRESULT STDMETHODCALLTYPE DragEnter(IDataObject* pDataObject, DWORD grfKeyState, POINTL pt,
                                        DWORD* pdwEffect) override;
    HRESULT STDMETHODCALLTYPE DragOver(DWORD grfKeyState, POINTL pt, DWORD* pdwEffect) override;
    HRESULT STDMETHODCALLTYPE DragLeave() override;
    HRESULT STDMETHODCALLTYPE Drop(IDataObject* pDataObject, DWORD grfKeyState, POINTL pt, DWORD* pdwEffect) override;

private:
    POINT ToClient(POINTL pt) const;

    CGridCtrl* m_pGrid = nullptr;
    HWND m_hWnd = nullptr;
    bool m_bRegistered = false;
    IDataObject* m_pDataObject = nullptr;  // the object of the drag in progress, held
};
