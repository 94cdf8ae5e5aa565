// A child window of another origin, as a browser or a media player control makes its own: a
// window class of its own that the class library never subclasses, which sets the I-beam cursor
// whenever the mouse moves over it. Windows build only.
#pragma once

#include <windows.h>

class CForeignWindow {
public:
    CForeignWindow(HWND hParent, const RECT& rect)
    {
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = Procedure;
        windowClass.hInstance = ::GetModuleHandleA(nullptr);
        windowClass.lpszClassName = "KivoraForeignTestWindow";
        ::RegisterClassA(&windowClass);  // a second registration fails harmlessly
        m_hWnd = ::CreateWindowExA(0, windowClass.lpszClassName, "", WS_CHILD | WS_VISIBLE, rect.left, rect.top,
                                   rect.right - rect.left, rect.bottom - rect.top, hParent, nullptr,
                                   windowClass.hInstance, nullptr);
    }
    ~CForeignWindow()
    {
        if (m_hWnd != nullptr)
            ::DestroyWindow(m_hWnd);
    }
    CForeignWindow(const CForeignWindow&) = delete;
    CForeignWindow& operator=(const CForeignWindow&) = delete;

    HWND m_hWnd = nullptr;

private:
    static LRESULT CALLBACK Procedure(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == WM_MOUSEMOVE) {
            ::SetCursor(::LoadCursorA(nullptr, IDC_IBEAM));
            return 0;
        }
        return ::DefWindowProcA(hWnd, message, wParam, lParam);
    }
};
