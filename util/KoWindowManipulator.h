// CKoWindowManipulator: works on one window of any program, addressed by its handle: closes it
// politely or ends the process that owns it, shows it in a state, moves, sizes and stacks it,
// sets its text and gives it a shape from a mask picture. Every operation does nothing (and
// reports failure where it reports) unless the handle is a window. Windows build only.
#pragma once

#include <windows.h>

#include "util/WindowShowState.h"

// The outcome of giving a window a shape.
enum class WindowShapeResult {
    Done,
    NoFile,    // the mask file does not exist
    BadImage,  // the mask picture could not be read or prepared
    NoRegion,  // no region came out of the picture, or the window refused it
};

class CKoWindowManipulator {
public:
    CKoWindowManipulator() = default;
    CKoWindowManipulator(const CKoWindowManipulator&) = delete;
    CKoWindowManipulator& operator=(const CKoWindowManipulator&) = delete;
    virtual ~CKoWindowManipulator() = default;

    // Remembers the handle when it is a window, else null.
    void SetWindow(HWND hWnd);
    HWND GetWindow() const { return m_hWnd; }
    // Whether the remembered handle is (still) a window.
    bool IsWindow() const;

    // Posts WM_CLOSE and does not wait.
    void CloseWindow() const;
    // Ends the owning process at once with exit code 0; failures are silent.
    void TerminateOwnerProcess() const;

    // Shows the window in the state; true when it is in that state afterwards.
    bool ShowAs(WindowShowState state) const;
    // The window rectangle in screen coordinates.
    bool GetRect(RECT& rect) const;
    // Moves the top-left corner keeping the size, or sizes keeping the corner; repainted.
    bool MoveTo(int x, int y) const;
    bool Resize(int nWidth, int nHeight) const;
    // Places the window after hInsertAfter in the stacking order (HWND_TOP, HWND_BOTTOM,
    // HWND_TOPMOST, HWND_NOTOPMOST or a window) keeping position and size; HWND_BOTTOM does not
    // activate it.
    bool SetOrder(HWND hInsertAfter) const;
    bool SetText(const char* pszText) const;

    // Gives the window the outline of the mask picture (its pixels that are not clrKey), resized
    // to the window's size when bStretch. The window keeps its form unless this is Done.
    WindowShapeResult SetShape(const char* pszMaskFile, bool bStretch, COLORREF clrKey) const;
    // Gives the window back its rectangular form.
    bool RemoveShape() const;

private:
    HWND m_hWnd = nullptr;
};
