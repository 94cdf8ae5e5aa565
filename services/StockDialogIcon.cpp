/*
 * Maps the four dialog icon codes to the system's shared icons and puts one into an icon static
 * with STM_SETICON.
 */
#include "services/StockDialogIcon.h"

#include "services/StockDialogRules.h"

HICON LoadStockDialogIcon(int nCode)
{
    LPCSTR pszIcon = nullptr;
    switch (nCode) {
    case kDialogIconStop: pszIcon = IDI_HAND; break;
    case kDialogIconQuestion: pszIcon = IDI_QUESTION; break;
    case kDialogIconExclamation: pszIcon = IDI_EXCLAMATION; break;
    case kDialogIconInformation: pszIcon = IDI_ASTERISK; break;
    // Every other code, 0 included, returns null without loading anything.
    default: return nullptr;
    }
    return ::LoadIconA(nullptr, pszIcon);
}

bool ShowStockDialogIcon(HWND hStatic, int nCode)
{
    HICON hIcon = LoadStockDialogIcon(nCode);
    // A null static still loads the icon; shared icons need no release.
    if (hStatic == nullptr || hIcon == nullptr)
        return false;
    ::SendMessageA(hStatic, STM_SETICON, reinterpret_cast<WPARAM>(hIcon), 0);
    return true;
}
