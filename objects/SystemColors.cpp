/*
 * Maps each KoSysColor to a 0x00BBGGRR colour: on Windows it reads the live system colour each
 * time it is called, and on other builds it returns one fixed value per colour.
 */
#include "objects/SystemColors.h"

#ifdef _WIN32
#include <windows.h>
#endif

DWORD GetSystemColor(KoSysColor color)
{
#ifdef _WIN32
    switch (color) {
    case KoSysColor::WindowText: return ::GetSysColor(COLOR_WINDOWTEXT);
    case KoSysColor::Window: return ::GetSysColor(COLOR_WINDOW);
    case KoSysColor::ButtonFace: return ::GetSysColor(COLOR_BTNFACE);
    case KoSysColor::ButtonShadow: return ::GetSysColor(COLOR_BTNSHADOW);
    case KoSysColor::ButtonText: return ::GetSysColor(COLOR_BTNTEXT);
    case KoSysColor::InfoBackground: return ::GetSysColor(COLOR_INFOBK);
    case KoSysColor::InfoText: return ::GetSysColor(COLOR_INFOTEXT);
    }
#else
    // These fixed values use the same byte layout as the values GetSysColor returns, so callers
    // need no separate path.
    switch (color) {
    case KoSysColor::WindowText: return 0x000000;
    case KoSysColor::Window: return 0xFFFFFF;
    case KoSysColor::ButtonFace: return 0xF0F0F0;
    case KoSysColor::ButtonShadow: return 0xA0A0A0;
    case KoSysColor::ButtonText: return 0x000000;
    case KoSysColor::InfoBackground: return 0xE1FFFF;
    case KoSysColor::InfoText: return 0x000000;
    }
#endif
    // This is reached only for a value outside the seven named colours (for example an integer
    // cast to the enum), and the result is then black.
    return 0;
}
