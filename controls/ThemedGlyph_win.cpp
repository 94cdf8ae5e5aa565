#include "controls/ThemedGlyph_win.h"

#include "util/ThemeHelperST.h"

bool DrawThemedButtonGlyph(HDC hDC, const RECT& rect, const ButtonGlyphStyle& style)
{
    // The theme library stays loaded for the program's life.
    static CThemeHelperST helper;
    if (!helper.IsThemeLibraryLoaded() || !helper.IsAppThemed())
        return false;
    // Opened for no window: a theme opened for a window stays that window's own and changes how
    // the system treats its input (a check box then lost its second click).
    HTHEME hTheme = helper.OpenThemeData(nullptr, L"BUTTON");
    if (hTheme == nullptr)
        return false;
    const HRESULT hr = helper.DrawThemeBackground(hTheme, nullptr, hDC, style.nPart, style.nState, &rect, nullptr);
    helper.CloseThemeData(hTheme);
    return SUCCEEDED(hr);
}
