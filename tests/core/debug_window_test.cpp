// The debug window made from its template, hidden, with the real edit control.
#include "core/DebugWndDlg.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "platform/classlib/exceptions.h"
#include "platform/classlib/wnd.h"
#include "resources/DebugWndIds.h"

namespace {

// Each test gets its own hidden dialog, created in SetUp and destroyed in TearDown.
class DebugWindowTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dlg.CreateHidden(nullptr)); }
    void TearDown() override { m_dlg.DestroyWindow(); }

    // Reads at most 255 characters, which is enough for the short texts these tests append.
    std::string EditText() const
    {
        char szText[256] = "";
        ::GetDlgItemTextA(m_dlg.GetSafeHwnd(), IDC_DEBUG_TEXT, szText, sizeof szText);
        return szText;
    }
    // Maps the child's screen rectangle into the dialog's client coordinates; the RECT is passed
    // as its two POINTs.
    RECT ChildRect(int nID) const
    {
        RECT rc;
        ::GetWindowRect(::GetDlgItem(m_dlg.GetSafeHwnd(), nID), &rc);
        ::MapWindowPoints(nullptr, m_dlg.GetSafeHwnd(), reinterpret_cast<POINT*>(&rc), 2);
        return rc;
    }
    static std::string TempPath(const char* pszName)
    {
        char szTemp[MAX_PATH];
        ::GetTempPathA(MAX_PATH, szTemp);
        return std::string(szTemp) + pszName;
    }
    static std::string Contents(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }

    CDebugWndDlg m_dlg;
};

// "%d two" checks that appended text is taken literally, not as a format. ClearText empties both
// the edit control and the text GetText returns.
TEST_F(DebugWindowTest, CollectsTextHiddenUntilShown)
{
    EXPECT_FALSE(::IsWindowVisible(m_dlg.GetSafeHwnd()));
    m_dlg.AppendText("one\r\n");
    m_dlg.AppendText("%d two");
    EXPECT_EQ(EditText(), "one\r\n%d two");
    EXPECT_EQ(std::string(m_dlg.GetText()), "one\r\n%d two");
    m_dlg.ClearText();
    EXPECT_EQ(EditText(), "");
    m_dlg.AppendText("three");
    EXPECT_EQ(EditText(), "three");
}

// Both WM_CLOSE and the IDOK command only hide the dialog. The window stays alive, so text
// appended afterwards still reaches the edit control.
TEST_F(DebugWindowTest, CloseOnlyHides)
{
    for (const UINT nMessage : {UINT(WM_CLOSE), UINT(WM_COMMAND)}) {
        m_dlg.ShowDebugWindow(true);
        EXPECT_TRUE(::IsWindowVisible(m_dlg.GetSafeHwnd()));
        ::SendMessageA(m_dlg.GetSafeHwnd(), nMessage, nMessage == WM_COMMAND ? IDOK : 0, 0);
        EXPECT_TRUE(::IsWindow(m_dlg.GetSafeHwnd()));
        EXPECT_FALSE(::IsWindowVisible(m_dlg.GetSafeHwnd()));
    }
    m_dlg.AppendText("still here");
    EXPECT_EQ(EditText(), "still here");
}

TEST_F(DebugWindowTest, ResizingKeepsTheButtonAtTheBottomAndHasAMinimum)
{
    const RECT rcButton = ChildRect(IDOK);
    const RECT rcEdit = ChildRect(IDC_DEBUG_TEXT);
    RECT rcClient;
    ::GetClientRect(m_dlg.GetSafeHwnd(), &rcClient);
    // The distance from the button's bottom to the client bottom, measured before the resize,
    // which the layout must keep.
    const int nMargin = rcClient.bottom - rcButton.bottom;

    ::SetWindowPos(m_dlg.GetSafeHwnd(), nullptr, 0, 0, 600, 500, SWP_NOZORDER | SWP_NOMOVE);
    ::GetClientRect(m_dlg.GetSafeHwnd(), &rcClient);
    const RECT rcButton2 = ChildRect(IDOK);
    const RECT rcEdit2 = ChildRect(IDC_DEBUG_TEXT);
    // After resizing to 600 by 500, the button keeps its bottom margin, height and left edge. The
    // edit control keeps its left and top, stretches to the client's right minus the same margin,
    // and keeps its gap above the button.
    EXPECT_EQ(rcClient.bottom - rcButton2.bottom, nMargin);
    EXPECT_EQ(rcButton2.bottom - rcButton2.top, rcButton.bottom - rcButton.top);
    EXPECT_EQ(rcButton2.left, rcButton.left);
    EXPECT_EQ(rcEdit2.right, rcClient.right - nMargin);
    EXPECT_EQ(rcButton2.top - rcEdit2.bottom, rcButton.top - rcEdit.bottom);
    EXPECT_EQ(rcEdit2.left, rcEdit.left);
    EXPECT_EQ(rcEdit2.top, rcEdit.top);

    // A zeroed MINMAXINFO, so the compared values can only come from the dialog's own handler.
    MINMAXINFO info{};
    ::SendMessageA(m_dlg.GetSafeHwnd(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(info.ptMinTrackSize.x, CDebugWndDlg::kMinTrackWidth);
    EXPECT_EQ(info.ptMinTrackSize.y, CDebugWndDlg::kMinTrackHeight);
}

// SetLogFile returns 0 on success. Setting an empty path stops the copying, but the window still
// gets the text, so the file holds "logged " while the edit control holds everything.
TEST_F(DebugWindowTest, CopiesToTheLogFileUntilThePathIsEmpty)
{
    const std::string path = TempPath("kv_debug_window_test.log");
    ::DeleteFileA(path.c_str());
    EXPECT_EQ(m_dlg.SetLogFile(path.c_str(), true), 0);
    m_dlg.AppendText("logged ");
    EXPECT_EQ(m_dlg.SetLogFile("", true), 0);
    m_dlg.AppendText("window only");
    EXPECT_EQ(Contents(path), "logged ");
    EXPECT_EQ(EditText(), "logged window only");

    // Appending keeps the first run's text; a folder cannot be a log file.
    EXPECT_EQ(m_dlg.SetLogFile(path.c_str(), false), 0);
    m_dlg.AppendText("again");
    EXPECT_EQ(Contents(path), "logged again");
    char szTemp[MAX_PATH];
    ::GetTempPathA(MAX_PATH, szTemp);
    // szTemp is the temporary folder itself, which cannot be opened as a file, so SetLogFile
    // returns CFileException::accessDenied.
    EXPECT_EQ(m_dlg.SetLogFile(szTemp, true), CFileException::accessDenied);
    ::DeleteFileA(path.c_str());
}

// The player's frame has the window made when it is first shown: what was printed before shows.
TEST(DebugWindowOnFirstShow, KeepsTheTextUntilTheWindowIsMade)
{
    // The owner must exist before the first show, because the debug window is created as its owned
    // window.
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), "owner", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    CDebugWndDlg dlg;
    dlg.CreateOnFirstShow(&owner);
    dlg.AppendText("one\r\n");
    dlg.AppendText("two");
    // Hiding before the window exists creates nothing, yet the text collected so far is kept.
    dlg.ShowDebugWindow(false);
    EXPECT_FALSE(dlg.IsWindow());
    EXPECT_EQ(std::string(dlg.GetText()), "one\r\ntwo");

    // The first show creates the window, owned by owner, with the earlier text already in its edit
    // control; later appends go straight into the control.
    dlg.ShowDebugWindow(true);
    ASSERT_TRUE(dlg.IsWindow());
    EXPECT_TRUE(::IsWindowVisible(dlg.GetSafeHwnd()));
    EXPECT_EQ(::GetWindow(dlg.GetSafeHwnd(), GW_OWNER), owner.GetSafeHwnd());
    char szText[64] = "";
    ::GetDlgItemTextA(dlg.GetSafeHwnd(), IDC_DEBUG_TEXT, szText, sizeof szText);
    EXPECT_STREQ(szText, "one\r\ntwo");
    dlg.AppendText(" three");
    ::GetDlgItemTextA(dlg.GetSafeHwnd(), IDC_DEBUG_TEXT, szText, sizeof szText);
    EXPECT_STREQ(szText, "one\r\ntwo three");
    dlg.DestroyWindow();
    owner.DestroyWindow();
}

}  // namespace
