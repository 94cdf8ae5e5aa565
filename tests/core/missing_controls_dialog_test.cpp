// The missing-technology dialog made from its template, hidden, over a real interpreter: its
// entries, the ignore button, the re-check that finds a technology installed, the three ways it
// ends, and a re-check that cannot nest inside a check.
#include "core/MissingControlsDlg.h"

#include <gtest/gtest.h>

#include <string>

#include "core/ScriptGlobals.h"
#include "resources/MissingControlsIds.h"
#include "tests/core/RecordingEngine.h"

namespace {

// Re-checks the dialog from inside every error report, as a message box's loop would when the
// dialog's timer fires while the box shows.
class TimerInReportEngine : public RecordingEngine {
public:
    // Records the report, then sends the dialog a timer message at once, which re-enters its
    // check. The cap of ten reports ends the recursion if nested checks keep reporting.
    void ReportError(const char* pszMessage) override
    {
        RecordingEngine::ReportError(pszMessage);
        if (pDialog != nullptr && pDialog->GetSafeHwnd() != nullptr && reports.size() < 10)
            ::SendMessageA(pDialog->GetSafeHwnd(), WM_TIMER, 1, 0);
    }

    // Stays null until a test sets it, so reports made before then are only recorded.
    CMissingControlsDlg* pDialog = nullptr;
};

class MissingControlsDialogTest : public ::testing::Test {
protected:
    // Sets the dialog's title and cancel caption. It also defines installed versions that the
    // detection functions return as strings; DetectBroken always raises.
    void SetUp() override
    {
        lua_State* L = m_engine.GetState();
        CreateNotificationMessages(L);
        SetNotificationMessage(L, "MissingAXTitle", "Missing technology");
        SetNotificationMessage(L, "MissingAXCancel", "Continue");
        ASSERT_EQ(m_engine.DoString("Installed = { Viewer = '1.0', Codec = '3.0' }\r\n"
                                    "function DetectViewer() return Installed.Viewer end\r\n"
                                    "function DetectCodec() return Installed.Codec end\r\n"
                                    "function DetectBroken() error('detection failed') end"),
                  0);
    }
    // The window is destroyed before the object is deleted.
    void TearDown() override
    {
        if (m_pDialog != nullptr) {
            m_pDialog->DestroyWindow();
            delete m_pDialog;
        }
    }

    // nRequired is 1 for a technology the dialog must wait for and 0 for one the user may skip.
    void AddItem(const char* pszName, const char* pszFunction, const char* pszRequired, int nRequired)
    {
        auto* pItem = new CMissingTechnologyItemRT;
        pItem->m_strName = pszName;
        pItem->m_strDetectionFunction = pszFunction;
        pItem->m_strRequiredVersion = pszRequired;
        pItem->m_nRequired = nRequired;
        m_list.m_items.AddTail(pItem);
    }
    // The dialog is made without a modal loop, and it checks the list once while it is created.
    CMissingControlsDlg& Create(RecordingEngine& engine)
    {
        m_pDialog = new CMissingControlsDlg(engine, m_list, "");
        EXPECT_TRUE(m_pDialog->Create(IDD_MISSING_CONTROLS));
        return *m_pDialog;
    }
    CMissingControlsDlg& Create() { return Create(m_engine); }

    HWND Item(int nID) const { return ::GetDlgItem(m_pDialog->GetSafeHwnd(), nID); }
    int EntryCount() const { return static_cast<int>(::SendMessageA(Item(IDC_MISSING_LIST), LB_GETCOUNT, 0, 0)); }
    std::string EntryText(int nIndex) const
    {
        // Zero-filled, so a failed LB_GETTEXT gives an empty string.
        char szText[512] = "";
        ::SendMessageA(Item(IDC_MISSING_LIST), LB_GETTEXT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(szText));
        return szText;
    }
    void Click(int nID) const
    {
        ::SendMessageA(m_pDialog->GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(nID, BN_CLICKED),
                       reinterpret_cast<LPARAM>(Item(nID)));
    }
    // Timer id 1, as the dialog's own timer would send.
    void Tick() const { ::SendMessageA(m_pDialog->GetSafeHwnd(), WM_TIMER, 1, 0); }

    RecordingEngine m_engine;
    CMissingTechnologyList m_list;
    CMissingControlsDlg* m_pDialog = nullptr;
};

TEST_F(MissingControlsDialogTest, ListsTheMissingAndWaitsForTheRequiredOnes)
{
    // Viewer's installed 1.0 is below 2.0 and is listed; Codec's 3.0 meets 2.5 and is not.
    AddItem("Viewer", "DetectViewer", "2.0", 1);
    AddItem("Codec", "DetectCodec", "2.5", 1);
    CMissingControlsDlg& dialog = Create();
    ASSERT_FALSE(dialog.HasEnded());
    EXPECT_EQ(dialog.GetWindowText(), CString("Missing technology"));
    ASSERT_EQ(EntryCount(), 1);
    // The entry holds the name, the required version and two empty fields, with each field ended
    // by a newline.
    EXPECT_EQ(EntryText(0), "Viewer\n2.0\n\n");
    EXPECT_FALSE(::IsWindowEnabled(Item(IDCANCEL)));

    Click(IDCANCEL);  // Escape and the close box end up here: a required technology is missing
    EXPECT_FALSE(dialog.HasEnded());

    // '2.0.1' meets the required '2.0', so the next check finds nothing missing and reports no
    // error.
    m_engine.DoString("Installed.Viewer = '2.0.1'");
    Tick();
    EXPECT_TRUE(dialog.IsAllPresent());
    EXPECT_FALSE(dialog.IsAborted());
    EXPECT_FALSE(dialog.IsIgnored());
    EXPECT_TRUE(m_engine.reports.empty());
}

// Both are missing at first: the optional Viewer (1.0 below 2.0) and the required Codec (3.0 below
// 4.0).
TEST_F(MissingControlsDialogTest, ARecheckRemovesTheEntriesOfInstalledTechnologies)
{
    AddItem("Viewer", "DetectViewer", "2.0", 0);
    AddItem("Codec", "DetectCodec", "4.0", 1);
    CMissingControlsDlg& dialog = Create();
    ASSERT_EQ(EntryCount(), 2);
    // An installed version equal to the required one counts as present.
    m_engine.DoString("Installed.Codec = '4.0'");
    Tick();
    ASSERT_EQ(EntryCount(), 1);
    EXPECT_EQ(EntryText(0).substr(0, 7), "Viewer\n");
    EXPECT_TRUE(::IsWindowEnabled(Item(IDCANCEL)));  // only an optional one is left
    EXPECT_FALSE(dialog.HasEnded());
}

// With only an optional technology missing, cancel is enabled and ends the dialog as ignored. The
// abort button ends it as aborted.
TEST_F(MissingControlsDialogTest, IgnoreAndAbortEndTheDialog)
{
    AddItem("Viewer", "DetectViewer", "2.0", 0);
    Create();
    ASSERT_TRUE(::IsWindowEnabled(Item(IDCANCEL)));
    Click(IDCANCEL);
    EXPECT_TRUE(m_pDialog->IsIgnored());
    EXPECT_FALSE(m_pDialog->IsAborted());

    // Create overwrites m_pDialog, so the first dialog is destroyed and deleted here.
    m_pDialog->DestroyWindow();
    delete m_pDialog;
    Create();
    Click(IDC_MISSING_ABORT);
    EXPECT_TRUE(m_pDialog->IsAborted());
    EXPECT_FALSE(m_pDialog->IsIgnored());
}

TEST_F(MissingControlsDialogTest, EndsAtOnceWhenNothingIsMissing)
{
    // 1.0 meets 1.0, so the check made at creation ends the dialog before it is ever shown.
    AddItem("Viewer", "DetectViewer", "1.0", 1);
    CMissingControlsDlg& dialog = Create();
    EXPECT_TRUE(dialog.IsAllPresent());
    EXPECT_FALSE(::IsWindowVisible(dialog.GetSafeHwnd()));
}

TEST_F(MissingControlsDialogTest, WithoutTheHelpFlagTheHelpButtonIsHidden)
{
    AddItem("Viewer", "DetectViewer", "2.0", 0);
    m_list.m_nHelpButton = 0;
    Create();
    // The style bit is read rather than IsWindowVisible, because the dialog itself is hidden and
    // IsWindowVisible would report false for the button either way.
    EXPECT_FALSE(::GetWindowLongPtrA(Item(IDC_MISSING_HELP), GWL_STYLE) & WS_VISIBLE);
    m_pDialog->DestroyWindow();
    delete m_pDialog;
    m_list.m_nHelpButton = 1;
    Create();
    EXPECT_TRUE(::GetWindowLongPtrA(Item(IDC_MISSING_HELP), GWL_STYLE) & WS_VISIBLE);
}

TEST_F(MissingControlsDialogTest, AFailingDetectionIsReportedOnceAndChecksDoNotNest)
{
    TimerInReportEngine engine;
    // This engine has its own interpreter, so the detection function defined in SetUp is not
    // there.
    ASSERT_EQ(engine.DoString("function DetectBroken() error('detection failed') end"), 0);
    AddItem("Broken", "DetectBroken", "1.0", 1);
    // pDialog is set before Create, so the report raised during the creation check also sends the
    // nested timer message.
    engine.pDialog = m_pDialog = new CMissingControlsDlg(engine, m_list, "");
    ASSERT_TRUE(m_pDialog->Create(IDD_MISSING_CONTROLS));
    Tick();
    Tick();
    // The check at creation and the two ticks, with their nested timer messages, still give only
    // one report. The failing item stays listed.
    EXPECT_EQ(engine.reports.size(), 1u);
    EXPECT_EQ(EntryCount(), 1);
    m_pDialog->DestroyWindow();
    delete m_pDialog;
    // Destroyed here while the local engine it uses still exists; nulling the pointer keeps
    // TearDown from deleting it again.
    m_pDialog = nullptr;
}

}  // namespace
