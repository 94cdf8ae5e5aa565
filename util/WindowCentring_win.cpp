#include "util/WindowCentring.h"

#include <algorithm>

namespace {

// The work area of the monitor that the window is on (for a minimised one, the monitor it was
// restored from, as the system counts it), or of the primary monitor when hWnd is none.
RECT WorkAreaOf(HWND hWnd)
{
    const HMONITOR hMonitor = hWnd != nullptr ? ::MonitorFromWindow(hWnd, MONITOR_DEFAULTTONEAREST)
                                              : ::MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    if (hMonitor != nullptr && ::GetMonitorInfoA(hMonitor, &info))
        return info.rcWork;
    RECT work{0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    return work;
}

// Where a span of nSize that should start at nWanted starts inside nLow..nHigh: moved in as far
// as needed, and at nLow when it is larger than that.
int KeepInside(int nWanted, int nSize, int nLow, int nHigh)
{
    return std::max(nLow, std::min(nWanted, nHigh - nSize));
}

}  // namespace

void CentreWindowOn(HWND hWnd, HWND hAround)
{
    RECT own{};
    if (!::GetWindowRect(hWnd, &own))
        return;
    const bool bOwner = hAround != nullptr && ::IsWindow(hAround);
    const RECT work = WorkAreaOf(bOwner ? hAround : nullptr);
    RECT around = work;
    if (bOwner && ::IsWindowVisible(hAround) && !::IsIconic(hAround) && !::GetWindowRect(hAround, &around))
        around = work;
    const int nWidth = own.right - own.left;
    const int nHeight = own.bottom - own.top;
    const int x = around.left + ((around.right - around.left) - nWidth) / 2;
    const int y = around.top + ((around.bottom - around.top) - nHeight) / 2;
    ::SetWindowPos(hWnd, nullptr, KeepInside(x, nWidth, work.left, work.right),
                   KeepInside(y, nHeight, work.top, work.bottom), 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
