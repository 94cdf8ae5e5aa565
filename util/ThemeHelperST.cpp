/*
 * Resolves each theme function from the held library by name on every call, without caching the
 * address, and converts narrow text to wide characters before drawing it. The default constructor
 * delegates to the one taking a library name, the only place the handle is set, and the destructor
 * frees the handle only when loading succeeded.
 */
#include "util/ThemeHelperST.h"

CThemeHelperST::CThemeHelperST() : CThemeHelperST("UxTheme.dll") {}

CThemeHelperST::CThemeHelperST(LPCSTR pszLibrary) : m_hDll(::LoadLibraryA(pszLibrary)) {}

CThemeHelperST::~CThemeHelperST()
{
    if (m_hDll)
        ::FreeLibrary(m_hDll);
}

FARPROC CThemeHelperST::Resolve(LPCSTR pszName) const
{
    return m_hDll ? ::GetProcAddress(m_hDll, pszName) : nullptr;
}

HTHEME CThemeHelperST::OpenThemeData(HWND hWnd, LPCWSTR pszClassList)
{
    using Fn = HTHEME(WINAPI*)(HWND, LPCWSTR);
    Fn fn = ResolveAs<Fn>("OpenThemeData");
    return fn ? fn(hWnd, pszClassList) : nullptr;
}

HRESULT CThemeHelperST::CloseThemeData(HTHEME hTheme)
{
    using Fn = HRESULT(WINAPI*)(HTHEME);
    Fn fn = ResolveAs<Fn>("CloseThemeData");
    return fn ? fn(hTheme) : E_FAIL;
}

HRESULT CThemeHelperST::DrawThemeBackground(HTHEME hTheme, HWND hWndParent, HDC hDC, int nPart,
                                            int nState, const RECT* pRect, const RECT* pClipRect)
{
    using Fn = HRESULT(WINAPI*)(HTHEME, HDC, int, int, const RECT*, const RECT*);
    using ParentFn = HRESULT(WINAPI*)(HWND, HDC, RECT*);
    Fn fn = ResolveAs<Fn>("DrawThemeBackground");
    if (!fn)
        return E_FAIL;
    if (hWndParent) {
        // The parent's background is drawn first so the part is painted over it; its result does
        // not change the returned value.
        if (ParentFn parent = ResolveAs<ParentFn>("DrawThemeParentBackground"); parent) {
            // DrawThemeParentBackground takes a non-const rectangle, so it gets a copy and the
            // caller's rectangle is left as it was; a null rectangle stays null.
            RECT rect = pRect ? *pRect : RECT{};
            parent(hWndParent, hDC, pRect ? &rect : nullptr);
        }
    }
    return fn(hTheme, hDC, nPart, nState, pRect, pClipRect);
}

HRESULT CThemeHelperST::DrawThemeText(HTHEME hTheme, HDC hDC, int nPart, int nState,
                                      LPCSTR pszText, int nLength, DWORD dwTextFlags,
                                      DWORD dwTextFlags2, const RECT* pRect)
{
    using Fn = HRESULT(WINAPI*)(HTHEME, HDC, int, int, LPCWSTR, int, DWORD, DWORD, const RECT*);
    Fn fn = ResolveAs<Fn>("DrawThemeText");
    if (!fn || !pszText)
        return E_FAIL;
    // The converted length is passed rather than nLength, since a double-byte character of two
    // bytes becomes one wide character.
    const std::wstring text = Widen(pszText, nLength);
    return fn(hTheme, hDC, nPart, nState, text.c_str(), static_cast<int>(text.size()),
              dwTextFlags, dwTextFlags2, pRect);
}

BOOL CThemeHelperST::IsAppThemed()
{
    using Fn = BOOL(WINAPI*)();
    Fn fn = ResolveAs<Fn>("IsAppThemed");
    return fn ? fn() : FALSE;
}

std::wstring CThemeHelperST::Widen(LPCSTR pszText, int nLength)
{
    const int nIn = nLength < 0 ? lstrlenA(pszText) : nLength;
    // The first call, with no buffer, returns the count of wide characters needed; an empty input
    // or a failed conversion gives an empty text.
    const int nOut = nIn > 0 ? ::MultiByteToWideChar(CP_ACP, 0, pszText, nIn, nullptr, 0) : 0;
    std::wstring text(nOut > 0 ? nOut : 0, L'\0');
    if (nOut > 0)
        ::MultiByteToWideChar(CP_ACP, 0, pszText, nIn, text.data(), nOut);
    return text;
}
