// Dialogs from the test program's dialog template (resource 100: an edit field 1001, OK, Cancel
// and a button 1002).
#include <gtest/gtest.h>

#include <string>

#include "platform/classlib/dialog.h"

namespace {

constexpr UINT IDD_TEST = 100;
constexpr int IDC_EDIT = 1001;
constexpr int IDC_OTHER = 1002;
// Twenty seconds after init, OnTimer ends the dialog with -2, so a case whose own way of ending
// never arrives fails on its expected code instead of hanging the test run.
constexpr UINT_PTR kSafetyTimer = 99;  // ends a dialog that nothing else ended

class CTestDialog : public CDialog {
public:
    // Each action is how OnInitDialog makes the dialog end; the case table below pairs each with
    // the code DoModal must return and any quit code left in the queue.
    enum class Action { PostOk, PostCancel, PostOther, EndInInit, PostQuit, PressEscape };

    CTestDialog(Action action, CWnd* pParent = nullptr) : CDialog(IDD_TEST, pParent), m_action(action) {}

    bool initRan = false;
    bool editFound = false;
    // Starts TRUE so that a dialog with no owner reads as enabled; only the owner test expects
    // FALSE.
    BOOL ownerEnabledDuring = TRUE;
    std::string textAtOk;

    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        initRan = true;
        CWnd* pEdit = GetDlgItem(IDC_EDIT);
        editFound = pEdit != nullptr;
        if (pEdit != nullptr)
            pEdit->SetWindowText("typed");
        // Read during OnInitDialog, while the modal loop is already running, so it shows whether
        // DoModal disabled the owner by then.
        HWND hWndOwner = ::GetWindow(m_hWnd, GW_OWNER);
        ownerEnabledDuring = hWndOwner != nullptr ? ::IsWindowEnabled(hWndOwner) : TRUE;
        SetTimer(kSafetyTimer, 20000);
        switch (m_action) {
        case Action::PostOk:
            // Posted rather than sent, so the command reaches the dialog through the modal loop
            // after OnInitDialog has returned.
            PostMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED));
            break;
        case Action::PostCancel:
            PostMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED));
            break;
        case Action::PostOther:
            PostMessage(WM_COMMAND, MAKEWPARAM(IDC_OTHER, BN_CLICKED));
            break;
        case Action::EndInInit:
            // Ends the dialog before the loop gets any message; DoModal must still return 5, the
            // window must still be destroyed, and no quit message may be left.
            EndDialog(5);
            break;
        case Action::PostQuit:
            ::PostQuitMessage(3);
            break;
        case Action::PressEscape:
            // Goes through the modal loop's pre-translation to the dialog manager.
            ::PostMessageA(GetDlgItem(IDC_EDIT)->m_hWnd, WM_KEYDOWN, VK_ESCAPE, 0x00010001);
            break;
        }
        return TRUE;
    }

protected:
    void OnOK() override
    {
        // Reads the edit text before CDialog::OnOK, while the controls still exist;
        // ControlsWorkUntilTheEnd expects the "typed" that OnInitDialog set.
        textAtOk = std::string(GetDlgItem(IDC_EDIT)->GetWindowText());
        CDialog::OnOK();
    }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        // IDC_OTHER is caught before the base handler sees it, so that button ends the dialog with
        // 42.
        if (LOWORD(wParam) == IDC_OTHER) {
            EndDialog(42);
            return TRUE;
        }
        return CDialog::OnCommand(wParam, lParam);
    }
    void OnTimer(UINT_PTR nIDEvent) override
    {
        // Timers other than the safety timer are ignored.
        if (nIDEvent == kSafetyTimer)
            EndDialog(-2);
    }

private:
    Action m_action;
};

// Removes a quit message left in the queue; its code, or -1 when there was none.
int TakeQuitMessage()
{
    MSG msg;
    // The WM_QUIT filter with PM_REMOVE takes out only a quit message and leaves every other
    // message in the queue.
    if (::PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE))
        return static_cast<int>(msg.wParam);
    return -1;
}

TEST(ModalDialog, EndsWithTheCodeOfWhatEndedIt)
{
    struct Case {
        CTestDialog::Action action;
        INT_PTR expected;
        int quitCode;  // the quit message left for the outer loop, -1 for none
    };
    const Case cases[] = {
        {CTestDialog::Action::PostOk, IDOK, -1},
        {CTestDialog::Action::PostCancel, IDCANCEL, -1},
        {CTestDialog::Action::PostOther, 42, -1},
        {CTestDialog::Action::EndInInit, 5, -1},
        {CTestDialog::Action::PressEscape, IDCANCEL, -1},
        {CTestDialog::Action::PostQuit, -1, 3},
    };
    for (const Case& c : cases) {
        // Failures are tagged with the action's enum index, 0 for PostOk through 5 for
        // PressEscape.
        SCOPED_TRACE(static_cast<int>(c.action));
        CTestDialog dialog(c.action);
        EXPECT_EQ(dialog.DoModal(), c.expected);
        EXPECT_TRUE(dialog.initRan);
        EXPECT_TRUE(dialog.editFound);
        // DoModal destroys the window before it returns, whatever ended the dialog.
        EXPECT_EQ(dialog.m_hWnd, nullptr);  // destroyed after the loop
        // Taking the quit message in each round also empties it from the queue, so no later case
        // or test starts with it.
        EXPECT_EQ(TakeQuitMessage(), c.quitCode);
    }
}

TEST(ModalDialog, ControlsWorkUntilTheEnd)
{
    CTestDialog dialog(CTestDialog::Action::PostOk);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.textAtOk, "typed");
}

TEST(ModalDialog, DisablesItsOwnerWhileItRuns)
{
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, nullptr, "owner", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr));
    CTestDialog dialog(CTestDialog::Action::PostOk, &owner);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_FALSE(dialog.ownerEnabledDuring);
    // The owner is enabled again once DoModal has returned.
    EXPECT_TRUE(::IsWindowEnabled(owner.m_hWnd));
    owner.DestroyWindow();
}

TEST(ModalDialog, AMissingTemplateGivesMinusOne)
{
    // Resource 999 is not in the test program, so DoModal returns -1 without ever making a window.
    CDialog dialog(999);
    EXPECT_EQ(dialog.DoModal(), -1);
    EXPECT_EQ(dialog.m_hWnd, nullptr);
}

TEST(ModelessDialog, IsCreatedFromItsTemplateAndStays)
{
    // For a modeless dialog, EndDialog during init does not destroy it: Create succeeds and the
    // window stays until DestroyWindow.
    CTestDialog dialog(CTestDialog::Action::EndInInit);
    ASSERT_TRUE(dialog.Create(IDD_TEST));
    EXPECT_TRUE(dialog.initRan);
    EXPECT_TRUE(dialog.IsWindow());
    EXPECT_STREQ(dialog.GetDlgItem(IDC_EDIT)->GetWindowText(), "typed");
    dialog.DestroyWindow();
    EXPECT_EQ(dialog.m_hWnd, nullptr);
}

}  // namespace
