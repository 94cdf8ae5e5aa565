/*
 * Carries out CKoWindowManipulator with Win32 calls. Each operation first checks the remembered
 * handle with IsWindow, then turns the call's BOOL into its result. ShowAs maps the state to a
 * ShowWindow command and judges the outcome with IsInShowState. MoveTo and Resize read the current
 * rectangle through GetRect, so they change only the position or only the size. SetShape checks
 * the file, loads it into a CISImageEx and leaves building and applying the region to
 * CShapedWindowRgn.
 */
#include "util/KoWindowManipulator.h"

#include "platform/classlib/geometry.h"
#include "util/ISImageEx.h"
#include "util/ShapedWindowRgn.h"

namespace {

// A value outside the five known states falls back to SW_SHOW.
int ShowCommand(WindowShowState state)
{
    switch (state) {
    case WindowShowState::Hide: return SW_HIDE;
    case WindowShowState::Maximize: return SW_MAXIMIZE;
    case WindowShowState::Minimize: return SW_MINIMIZE;
    case WindowShowState::Restore: return SW_RESTORE;
    case WindowShowState::Show: return SW_SHOW;
    }
    return SW_SHOW;
}

bool IsExistingFile(const char* pszPath)
{
    const DWORD dwAttributes = ::GetFileAttributesA(pszPath);
    // INVALID_FILE_ATTRIBUTES covers paths that are missing or cannot be queried; directories are
    // refused as well.
    return dwAttributes != INVALID_FILE_ATTRIBUTES && (dwAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

}  // namespace

void CKoWindowManipulator::SetWindow(HWND hWnd)
{
    // A handle that is no longer a window is stored as null; IsWindow checks again later because
    // the window can be destroyed after this call.
    m_hWnd = hWnd != nullptr && ::IsWindow(hWnd) ? hWnd : nullptr;
}

bool CKoWindowManipulator::IsWindow() const
{
    return m_hWnd != nullptr && ::IsWindow(m_hWnd);
}

void CKoWindowManipulator::CloseWindow() const
{
    if (IsWindow())
        ::PostMessageA(m_hWnd, WM_CLOSE, 0, 0);
}

void CKoWindowManipulator::TerminateOwnerProcess() const
{
    if (!IsWindow())
        return;
    DWORD dwProcessId = 0;
    ::GetWindowThreadProcessId(m_hWnd, &dwProcessId);
    if (dwProcessId == 0)
        return;
    // Without PROCESS_TERMINATE access, OpenProcess fails and nothing happens.
    HANDLE hProcess = ::OpenProcess(PROCESS_TERMINATE, FALSE, dwProcessId);
    if (hProcess == nullptr)
        return;
    ::TerminateProcess(hProcess, 0);
    ::CloseHandle(hProcess);
}

bool CKoWindowManipulator::ShowAs(WindowShowState state) const
{
    if (!IsWindow())
        return false;
    ::ShowWindow(m_hWnd, ShowCommand(state));
    // The state is read back after ShowWindow, because ShowWindow's return value reports the
    // earlier visibility, not the outcome.
    WindowShowFacts facts;
    facts.bVisible = ::IsWindowVisible(m_hWnd) != FALSE;
    facts.bMinimized = ::IsIconic(m_hWnd) != FALSE;
    facts.bMaximized = ::IsZoomed(m_hWnd) != FALSE;
    // IsWindow is checked again so that a window destroyed in the meantime reports false.
    return IsWindow() && IsInShowState(state, facts);
}

bool CKoWindowManipulator::GetRect(RECT& rect) const
{
    return IsWindow() && ::GetWindowRect(m_hWnd, &rect);
}

bool CKoWindowManipulator::MoveTo(int x, int y) const
{
    RECT rect;
    // Example: rect (10,20)-(110,70) and MoveTo(0,0) give MoveWindow(0,0,100,50); TRUE repaints.
    return GetRect(rect) && ::MoveWindow(m_hWnd, x, y, rect.right - rect.left, rect.bottom - rect.top, TRUE);
}

bool CKoWindowManipulator::Resize(int nWidth, int nHeight) const
{
    RECT rect;
    return GetRect(rect) && ::MoveWindow(m_hWnd, rect.left, rect.top, nWidth, nHeight, TRUE);
}

bool CKoWindowManipulator::SetOrder(HWND hInsertAfter) const
{
    // The flags make SetWindowPos ignore the zero position and size passed below.
    UINT nFlags = SWP_NOMOVE | SWP_NOSIZE;
    if (hInsertAfter == HWND_BOTTOM)
        nFlags |= SWP_NOACTIVATE;
    return IsWindow() && ::SetWindowPos(m_hWnd, hInsertAfter, 0, 0, 0, 0, nFlags);
}

bool CKoWindowManipulator::SetText(const char* pszText) const
{
    return IsWindow() && ::SetWindowTextA(m_hWnd, pszText);
}

WindowShapeResult CKoWindowManipulator::SetShape(const char* pszMaskFile, bool bStretch, COLORREF clrKey) const
{
    // The file is checked first so that a missing file reports NoFile rather than BadImage.
    if (!IsExistingFile(pszMaskFile))
        return WindowShapeResult::NoFile;
    CISImageEx image;
    if (image.LoadFile(pszMaskFile, ISIMG_UNDETERMINED, false, 0) != ISIMG_OK)
        return WindowShapeResult::BadImage;
    RECT rect{};
    // A window gone after the image has loaded reports NoRegion.
    if (!GetRect(rect))
        return WindowShapeResult::NoRegion;
    const CSize windowSize(rect.right - rect.left, rect.bottom - rect.top);
    CShapedWindowRgn shape;
    // Without bStretch, a null size is passed, so the picture keeps its own size.
    if (!shape.BuildRegionFromImage(image, bStretch ? &windowSize : nullptr, clrKey))
        return WindowShapeResult::BadImage;
    return shape.GiveToWindow(m_hWnd, TRUE) ? WindowShapeResult::Done : WindowShapeResult::NoRegion;
}

bool CKoWindowManipulator::RemoveShape() const
{
    // A null region restores the full rectangle; TRUE redraws.
    return IsWindow() && ::SetWindowRgn(m_hWnd, nullptr, TRUE);
}
