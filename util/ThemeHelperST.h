#pragma once
// Visual-style drawing without a load-time dependency on the theme library: "UxTheme.dll" is
// loaded at construction (when the system has it) and freed at destruction, and each theme
// function is looked up by name when it is called. Without the library or the function, calls
// give E_FAIL, a null theme or FALSE, and callers draw the classic way.

#include <windows.h>
#include <uxtheme.h>

#include <string>

class CThemeHelperST {
public:
    CThemeHelperST();
    CThemeHelperST(const CThemeHelperST&) = delete;
    CThemeHelperST& operator=(const CThemeHelperST&) = delete;
    virtual ~CThemeHelperST();

    BOOL IsThemeLibraryLoaded() const { return m_hDll != nullptr; }

    // Class names as the system's visual styles know them, e.g. "MENU".
    HTHEME OpenThemeData(HWND hWnd, LPCWSTR pszClassList);
    HRESULT CloseThemeData(HTHEME hTheme);
    // With a parent window, the parent's background is drawn first where the library can.
    HRESULT DrawThemeBackground(HTHEME hTheme, HWND hWndParent, HDC hDC, int nPart, int nState,
                                const RECT* pRect, const RECT* pClipRect);
    // The text is in the program's code page.
    HRESULT DrawThemeText(HTHEME hTheme, HDC hDC, int nPart, int nState, LPCSTR pszText,
                          int nLength, DWORD dwTextFlags, DWORD dwTextFlags2, const RECT* pRect);
    BOOL IsAppThemed();

protected:
    // For tests: another library in place of the theme library.
    explicit CThemeHelperST(LPCSTR pszLibrary);
    // The library's function of that name, null when either is missing.
    FARPROC Resolve(LPCSTR pszName) const;
    template <class Function>
    Function ResolveAs(LPCSTR pszName) const
    {
        return reinterpret_cast<Function>(reinterpret_cast<void*>(Resolve(pszName)));
    }
    // The text converted from the program's code page; nLength -1 means up to the NUL.
    static std::wstring Widen(LPCSTR pszText, int nLength);

private:
    HMODULE m_hDll;
};
