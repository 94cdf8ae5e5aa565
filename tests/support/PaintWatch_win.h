// Watches the paints of a window: while the watch lives it wraps the window's procedure, which
// counts each WM_PAINT with the part it is to paint (the update region's bounding box) before
// the window's own procedure paints it. Windows build only.
#pragma once

#include <windows.h>

#include "platform/classlib/geometry.h"

class CPaintWatch {
public:
    explicit CPaintWatch(HWND hWnd) : m_hWnd(hWnd)
    {
        ::SetPropA(hWnd, kProperty, this);
        m_pfnWindow =
            reinterpret_cast<WNDPROC>(::SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Watch)));
    }
    ~CPaintWatch()
    {
        if (::IsWindow(m_hWnd)) {
            ::SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnWindow));
            ::RemovePropA(m_hWnd, kProperty);
        }
    }
    CPaintWatch(const CPaintWatch&) = delete;
    CPaintWatch& operator=(const CPaintWatch&) = delete;

    int Paints() const { return m_nPaints; }
    // The part the last paint was to paint, in client coordinates.
    const CRect& LastArea() const { return m_lastArea; }
    // Whether a part of the window waits to be painted.
    bool HasPending() const { return ::GetUpdateRect(m_hWnd, nullptr, FALSE) != FALSE; }

private:
    static LRESULT CALLBACK Watch(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        auto* pWatch = static_cast<CPaintWatch*>(::GetPropA(hWnd, kProperty));
        if (message == WM_PAINT) {
            RECT area{};
            ::GetUpdateRect(hWnd, &area, FALSE);
            pWatch->m_lastArea = CRect(area.left, area.top, area.right, area.bottom);
            ++pWatch->m_nPaints;
        }
        return ::CallWindowProcA(pWatch->m_pfnWindow, hWnd, message, wParam, lParam);
    }

    static constexpr const char* kProperty = "KivoraTestPaintWatch";
    HWND m_hWnd;
    WNDPROC m_pfnWindow = nullptr;
    int m_nPaints = 0;
    CRect m_lastArea;
};
