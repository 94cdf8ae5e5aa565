/*
 * Theme queries for the owner-drawn menus. Each method resolves its theme library function by name
 * through ResolveAs and calls it in state 0, passing no DC or bounding rectangle where the call
 * allows this. It returns E_FAIL, or FALSE, when the function cannot be resolved.
 */
#include "util/KoThemeHelperST.h"

namespace {

constexpr int kIntProperty = 2403;
constexpr int kContentMargins = 3602;
// Passed as the size type, so the part's true size is asked for.
constexpr int kTrueSize = 1;

} // namespace

CKoThemeHelperST::~CKoThemeHelperST() = default;

HRESULT CKoThemeHelperST::GetThemePartSize(HTHEME hTheme, int nPart, SIZE* pSize)
{
    using Fn = HRESULT(WINAPI*)(HTHEME, HDC, int, int, const RECT*, int, SIZE*);
    Fn fn = ResolveAs<Fn>("GetThemePartSize");
    return fn ? fn(hTheme, nullptr, nPart, 0, nullptr, kTrueSize, pSize) : E_FAIL;
}

HRESULT CKoThemeHelperST::GetThemeInt(HTHEME hTheme, int nPart, int* pValue)
{
    using Fn = HRESULT(WINAPI*)(HTHEME, int, int, int, int*);
    Fn fn = ResolveAs<Fn>("GetThemeInt");
    return fn ? fn(hTheme, nPart, 0, kIntProperty, pValue) : E_FAIL;
}

HRESULT CKoThemeHelperST::GetThemeMargins(HTHEME hTheme, int nPart, MARGINS* pMargins)
{
    using Fn = HRESULT(WINAPI*)(HTHEME, HDC, int, int, int, const RECT*, MARGINS*);
    Fn fn = ResolveAs<Fn>("GetThemeMargins");
    return fn ? fn(hTheme, nullptr, nPart, 0, kContentMargins, nullptr, pMargins) : E_FAIL;
}

HRESULT CKoThemeHelperST::GetThemeTextExtent(HTHEME hTheme, HDC hDC, LPCSTR pszText,
                                             RECT* pExtent)
{
    using Fn = HRESULT(WINAPI*)(HTHEME, HDC, int, int, LPCWSTR, int, DWORD, const RECT*, RECT*);
    Fn fn = ResolveAs<Fn>("GetThemeTextExtent");
    // A null text fails without calling the theme function.
    if (!fn || !pszText)
        return E_FAIL;
    // The theme function takes wide text; the length of -1 passes the widened text up to its
    // terminator.
    const std::wstring text = Widen(pszText, -1);
    return fn(hTheme, hDC, kPopupItemPart, 0, text.c_str(), -1, DT_SINGLELINE, nullptr, pExtent);
}

BOOL CKoThemeHelperST::IsThemeBackgroundPartiallyTransparent(HTHEME hTheme, int nState)
{
    using Fn = BOOL(WINAPI*)(HTHEME, int, int);
    Fn fn = ResolveAs<Fn>("IsThemeBackgroundPartiallyTransparent");
    // The part is always the pop-up menu item; only the state comes from the caller.
    return fn ? fn(hTheme, kPopupItemPart, nState) : FALSE;
}
