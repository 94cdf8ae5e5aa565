// Dialogs centred on the window they belong to: inside the work area, title bar and all, whether
// that window is minimised, hidden, near an edge of the screen or partly off it.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <type_traits>

#include "util/WindowCentring.h"

namespace {

// A top-level window of the test (of the system's static class: only its place counts),
// destroyed with the pointer.
struct WindowDestroyer {
    void operator()(HWND hWnd) const { ::DestroyWindow(hWnd); }
};
using TestWindow = std::unique_ptr<std::remove_pointer_t<HWND>, WindowDestroyer>;

TestWindow MakeWindow(DWORD dwStyle, HWND hOwner, int nWidth, int nHeight)
{
    return TestWindow(::CreateWindowExA(0, "STATIC", "Centring", dwStyle, 100, 100, nWidth, nHeight, hOwner, nullptr,
                                        ::GetModuleHandleA(nullptr), nullptr));
}

RECT WindowRect(HWND hWnd)
{
    RECT rect{};
    ::GetWindowRect(hWnd, &rect);
    return rect;
}

std::string Text(const RECT& rect)
{
    return "(" + std::to_string(rect.left) + ", " + std::to_string(rect.top) + ") - (" + std::to_string(rect.right) +
           ", " + std::to_string(rect.bottom) + ")";
}

RECT WorkArea()
{
    RECT work{};
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    return work;
}

void MoveTo(HWND hWnd, int x, int y)
{
    ::SetWindowPos(hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The dialog lies inside the work area; one larger than it has its top-left corner there.
void ExpectInside(const RECT& dialog, const RECT& work)
{
    EXPECT_GE(dialog.left, work.left);
    EXPECT_GE(dialog.top, work.top);
    if (dialog.right - dialog.left <= work.right - work.left) {
        EXPECT_LE(dialog.right, work.right);
    }
    if (dialog.bottom - dialog.top <= work.bottom - work.top) {
        EXPECT_LE(dialog.bottom, work.bottom);
    }
}

class WindowCentringTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(m_owner.get(), nullptr);
        ASSERT_NE(m_dialog.get(), nullptr);
    }
    // The middle of a rectangle, doubled (no halves lost).
    static POINT Middle2(const RECT& rect) { return {rect.left + rect.right, rect.top + rect.bottom}; }

    RECT m_work = WorkArea();
    TestWindow m_owner = MakeWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE, nullptr, 600, 400);
    TestWindow m_dialog = MakeWindow(WS_POPUP | WS_CAPTION | WS_SYSMENU, m_owner.get(), 360, 140);
};

// A minimised or hidden owner's rectangle is nowhere the user looks: the dialog goes to the middle
// of the work area.
TEST_F(WindowCentringTest, AMinimisedOrHiddenOwnerLeavesTheDialogInTheWorkArea)
{
    const struct {
        const char* pszName;
        int nShow;
        POINT at;  // where the owner was before
    } cases[] = {
        {"minimised", SW_MINIMIZE, {300, 200}},
        {"minimised from off the screen", SW_MINIMIZE, {-32000, -32000}},
        {"hidden", SW_HIDE, {-32000, -32000}},
        {"hidden beyond the bottom right", SW_HIDE, {m_work.right + 500, m_work.bottom + 500}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        ::ShowWindow(m_owner.get(), SW_RESTORE);
        ::ShowWindow(m_owner.get(), SW_SHOWNOACTIVATE);
        MoveTo(m_owner.get(), c.at.x, c.at.y);
        ::ShowWindow(m_owner.get(), c.nShow);
        ASSERT_EQ(::IsIconic(m_owner.get()) != FALSE, c.nShow == SW_MINIMIZE);
        ASSERT_EQ(::IsWindowVisible(m_owner.get()) != FALSE, c.nShow != SW_HIDE);
        MoveTo(m_dialog.get(), 0, 0);
        CentreWindowOn(m_dialog.get(), m_owner.get());
        const RECT dialog = WindowRect(m_dialog.get());
        SCOPED_TRACE(Text(dialog) + " in " + Text(m_work));
        ExpectInside(dialog, m_work);
        EXPECT_LE(std::abs(Middle2(dialog).x - Middle2(m_work).x), 1);
        EXPECT_LE(std::abs(Middle2(dialog).y - Middle2(m_work).y), 1);
    }
}

// An owner in view keeps the dialog on its middle, as far as the work area allows; a dialog larger
// than the work area keeps its top-left corner, and so its title bar, in it.
TEST_F(WindowCentringTest, TheDialogStaysInsideTheWorkArea)
{
    const int nWorkWidth = m_work.right - m_work.left;
    const int nWorkHeight = m_work.bottom - m_work.top;
    const struct {
        const char* pszName;
        POINT at;      // the owner's top-left corner
        SIZE dialog;   // the dialog's size
        bool bCentred; // on the owner's middle
    } cases[] = {
        {"in the middle", {m_work.left + 50, m_work.top + 40}, {360, 140}, true},
        {"near the bottom right", {m_work.right - 100, m_work.bottom - 80}, {360, 140}, false},
        {"partly off the top left", {m_work.left - 500, m_work.top - 350}, {360, 140}, false},
        {"off the right", {m_work.right + 200, m_work.top + 40}, {360, 140}, false},
        {"a dialog wider and taller than the work area", {m_work.left + 50, m_work.top + 40},
         {nWorkWidth + 200, nWorkHeight + 100}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        MoveTo(m_owner.get(), c.at.x, c.at.y);
        ::SetWindowPos(m_dialog.get(), nullptr, 0, 0, c.dialog.cx, c.dialog.cy,
                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        CentreWindowOn(m_dialog.get(), m_owner.get());
        const RECT dialog = WindowRect(m_dialog.get());
        SCOPED_TRACE(Text(dialog) + " in " + Text(m_work));
        ExpectInside(dialog, m_work);
        if (c.dialog.cx > nWorkWidth) {
            EXPECT_EQ(dialog.left, m_work.left);
        }
        if (c.dialog.cy > nWorkHeight) {
            EXPECT_EQ(dialog.top, m_work.top);
        }
        if (c.bCentred) {
            const RECT owner = WindowRect(m_owner.get());
            EXPECT_LE(std::abs(Middle2(dialog).x - Middle2(owner).x), 1);
            EXPECT_LE(std::abs(Middle2(dialog).y - Middle2(owner).y), 1);
        }
    }
}

// Without an owner the dialog goes to the middle of the work area.
TEST_F(WindowCentringTest, WithoutAnOwnerTheWorkAreasMiddle)
{
    CentreWindowOn(m_dialog.get(), nullptr);
    const RECT dialog = WindowRect(m_dialog.get());
    ExpectInside(dialog, m_work);
    EXPECT_LE(std::abs(Middle2(dialog).x - Middle2(m_work).x), 1);
    EXPECT_LE(std::abs(Middle2(dialog).y - Middle2(m_work).y), 1);
}

}  // namespace
