/*
 * Draws the skin on Windows. Menu parts are filled and framed with short-lived solid brushes.
 * ApplySkinToWindow registers a control window with the manager and subclasses it, with the
 * manager's address as the subclass data. The subclass procedure asks the manager at each
 * non-client paint whether to frame the border, and unregisters the window when it is destroyed.
 */
#include "platform/skin/SkinKit_win.h"

#include <commctrl.h>

namespace {

constexpr UINT_PTR kSkinSubclassID = 0x4B534B4E;  // the kit's own subclass of a skinned window

void FillWith(HDC hDC, const RECT& rect, COLORREF clr)
{
    if (HBRUSH hBrush = ::CreateSolidBrush(clr)) {
        ::FillRect(hDC, &rect, hBrush);
        ::DeleteObject(hBrush);
    }
}

void FrameWith(HDC hDC, const RECT& rect, COLORREF clr)
{
    if (HBRUSH hBrush = ::CreateSolidBrush(clr)) {
        ::FrameRect(hDC, &rect, hBrush);
        ::DeleteObject(hBrush);
    }
}

// The border of a skinned window in the skin's highlight colour, after the window drew its own.
void DrawSkinnedBorder(HWND hWnd, const SkinColours& colours)
{
    const LONG_PTR nStyle = ::GetWindowLongPtrA(hWnd, GWL_STYLE);
    const LONG_PTR nExStyle = ::GetWindowLongPtrA(hWnd, GWL_EXSTYLE);
    if ((nStyle & WS_BORDER) == 0 && (nExStyle & (WS_EX_CLIENTEDGE | WS_EX_STATICEDGE)) == 0)
        return;
    RECT rect{};
    ::GetWindowRect(hWnd, &rect);
    ::OffsetRect(&rect, -rect.left, -rect.top);
    if (HDC hDC = ::GetWindowDC(hWnd)) {
        FrameWith(hDC, rect, colours.nHighlight);
        ::ReleaseDC(hWnd, hDC);
    }
}

LRESULT CALLBACK SkinnedWindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR nData)
{
    auto* pManager = reinterpret_cast<CSkinManager*>(nData);
    switch (message) {
    case WM_NCPAINT: {
        // The default painting runs first, so the frame lands on top of the window's own border.
        const LRESULT result = ::DefSubclassProc(hWnd, message, wParam, lParam);
        // This is asked at every paint, so changes to the options or apply bits show at the next
        // repaint without applying the skin again.
        if (const SkinColours* pColours = pManager->GetControlColours(hWnd))
            DrawSkinnedBorder(hWnd, *pColours);
        return result;
    }
    case WM_NCDESTROY:
        // This is the window's last message, and its handle may later name another window, so the
        // handle leaves the manager's set here.
        pManager->ForgetWindow(hWnd);
        ::RemoveWindowSubclass(hWnd, SkinnedWindowProc, kSkinSubclassID);
        return ::DefSubclassProc(hWnd, message, wParam, lParam);
    default:
        return ::DefSubclassProc(hWnd, message, wParam, lParam);
    }
}

}  // namespace

bool DrawSkinMenuPart(HDC hDC, const SkinColours& colours, int nPart, int nState, const RECT& rect)
{
    switch (nPart) {
    case kSkinMenuBackground:
    case kSkinMenuGutter:
        FillWith(hDC, rect, colours.nMenuFace);
        return true;
    case kSkinMenuCheckBackground:
        FrameWith(hDC, rect, nState == 1 ? colours.nGrayText : colours.nHighlight);
        return true;
    case kSkinMenuSeparator: {
        // For example, a rect with top 10 and bottom 16 gets a one-pixel line in row 13.
        const int nMiddle = (rect.top + rect.bottom) / 2;
        FillWith(hDC, RECT{rect.left, nMiddle, rect.right, nMiddle + 1}, colours.nGrayText);
        return true;
    }
    default:
        return false;
    }
}

bool ApplySkinToWindow(CSkinManager& manager, HWND hWnd)
{
    if (hWnd == nullptr || !::IsWindow(hWnd) || !manager.ApplyWindow(hWnd))
        return false;
    ::SetWindowSubclass(hWnd, SkinnedWindowProc, kSkinSubclassID, reinterpret_cast<DWORD_PTR>(&manager));
    // The new border shows at once.
    ::SetWindowPos(hWnd, nullptr, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    return true;
}
