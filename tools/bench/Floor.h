#pragma once
// What the floor programs share: the window they show (an overlapped window whose client area has
// the size of the benchmark projects' pages, painted white) and their results file.

#include <windows.h>

#include <cstdio>
#include <string>

namespace bench {

constexpr int kPageWidth = 800;
constexpr int kPageHeight = 600;

// Creates and shows the window; nullptr when the system refuses.
inline HWND ShowFloorWindow(const char* className, WNDPROC procedure)
{
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = ::GetModuleHandleA(nullptr);
    windowClass.hCursor = ::LoadCursorA(nullptr, IDC_ARROW);
    windowClass.hbrBackground = static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH));
    windowClass.lpszClassName = className;
    if (::RegisterClassA(&windowClass) == 0)
        return nullptr;
    const DWORD style = WS_OVERLAPPEDWINDOW;
    RECT frame{0, 0, kPageWidth, kPageHeight};
    ::AdjustWindowRect(&frame, style, FALSE);
    const HWND window = ::CreateWindowA(className, className, style, CW_USEDEFAULT, CW_USEDEFAULT,
                                        frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr,
                                        windowClass.hInstance, nullptr);
    if (window != nullptr) {
        ::ShowWindow(window, SW_SHOWNORMAL);
        ::UpdateWindow(window);
    }
    return window;
}

// Writes the text to the file at the path; false (with a message on standard error) when it cannot.
inline bool WriteResults(const char* path, const std::string& text)
{
    FILE* file = std::fopen(path, "wb");
    if (file == nullptr) {
        std::fprintf(stderr, "cannot write %s\n", path);
        return false;
    }
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    return std::fclose(file) == 0 && written;
}

// One "key value" line.
inline std::string ResultLine(const char* key, double value)
{
    char line[128];
    std::snprintf(line, sizeof line, "%s %.17g\n", key, value);
    return line;
}

}  // namespace bench
