#include "util/WindowCentring.h"

void CentreWindowOn(HWND hWnd, HWND hAround)
{
    RECT around{};
    if (hAround == nullptr || !::IsWindow(hAround) || !::GetWindowRect(hAround, &around))
        ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &around, 0);
    RECT own{};
    if (!::GetWindowRect(hWnd, &own))
        return;
    const int x = around.left + ((around.right - around.left) - (own.right - own.left)) / 2;
    const int y = around.top + ((around.bottom - around.top) - (own.bottom - own.top)) / 2;
    ::SetWindowPos(hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
