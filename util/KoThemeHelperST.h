#pragma once
// The theme calls of the owner-drawn menus on top of the run-time theme helper: sizes, margins,
// text extents and transparency of the pop-up menu item. Each gives E_FAIL (or FALSE) when the
// theme library lacks the function.

#include "util/ThemeHelperST.h"

class CKoThemeHelperST : public CThemeHelperST {
public:
    // The pop-up menu item's part.
    static constexpr int kPopupItemPart = 14;

    CKoThemeHelperST() = default;
    ~CKoThemeHelperST() override;

    // The part's true size in state 0.
    HRESULT GetThemePartSize(HTHEME hTheme, int nPart, SIZE* pSize);
    // The part's integer property 2403 in state 0.
    HRESULT GetThemeInt(HTHEME hTheme, int nPart, int* pValue);
    // The part's content margins in state 0.
    HRESULT GetThemeMargins(HTHEME hTheme, int nPart, MARGINS* pMargins);
    // The extent of the whole text as a single line of the pop-up menu item in state 0.
    HRESULT GetThemeTextExtent(HTHEME hTheme, HDC hDC, LPCSTR pszText, RECT* pExtent);
    BOOL IsThemeBackgroundPartiallyTransparent(HTHEME hTheme, int nState);

protected:
    explicit CKoThemeHelperST(LPCSTR pszLibrary) : CThemeHelperST(pszLibrary) {}
};
