// The objects' tool tips as the user sees them, with the real tool-tip control, on a page view and
// on a project dialog's canvas: the pointer over a windowless object (a hot spot) and over a
// windowed one (an input field's control window) shows that object's text after the control's
// delay, split into text and title as each of the three tooltip styles says; the tip changes as the
// pointer goes from one object to another and shows nothing over an object without a text. The
// control holds one tool at most, whatever the number of objects with a text: each registration
// costs it a copy of its whole list, which made a page of 20,000 tipped input fields take most of a
// minute to show. The mouse reaches the windows as the player's loops take it: the move is offered to the
// pre-translation (which relays it to the control), then dispatched.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/PageDialog.h"
#include "core/ProjectData.h"
#include "core/RuntimeDoc.h"
#include "core/RuntimeView.h"
#include "objects/EditFieldObject.h"
#include "objects/HotspotObject.h"
#include "objects/MenuDialog.h"
#include "objects/MenuPage.h"
#include "platform/classlib/archive.h"
#include "platform/classlib/file.h"
#include "platform/classlib/tooltip.h"
#include "platform/classlib/winapp.h"
#include "tests/support/MessagePump_win.h"
#include "tests/support/RecordTestSupport.h"

namespace {

constexpr int kWidth = 320, kHeight = 240;
// The small tipped hot spots beside the three objects of the cases: a control with a tool for each
// object with a text would hold hundreds.
constexpr int kCrowd = 300;

// The objects of the cases: "Spot", a hot spot, and "Field", an input field, with a text each;
// "Plain", a hot spot without one; and the crowd of small tipped hot spots along the bottom.
void AddObjects(CKivoraMenuPage& container, const char* pszSpotTip, const char* pszFieldTip)
{
    const auto spot = [&](const char* pszName, CRect rect, const char* pszTip) {
        auto* pSpot = new CKivoraHotspotObject;
        pSpot->m_strObjectName = pszName;
        pSpot->m_rect = rect;
        pSpot->m_strTooltipText = pszTip;
        container.AddObject(pSpot);
    };
    spot("Spot", CRect(20, 20, 120, 80), pszSpotTip);
    auto* pField = new CKivoraEditFieldObject;
    pField->m_strObjectName = "Field";
    pField->m_rect = CRect(20, 100, 180, 124);
    pField->m_strTooltipText = pszFieldTip;
    container.AddObject(pField);
    spot("Plain", CRect(200, 20, 280, 80), "");
    for (int i = 0; i < kCrowd; ++i) {
        const std::string strName = "Crowd" + std::to_string(i);
        const std::string strTip = "crowd " + std::to_string(i);
        const int x = (i % 50) * 6, y = 200 + (i / 50) * 6;
        spot(strName.c_str(), CRect(x, y, x + 4, y + 4), strTip.c_str());
    }
}

CKivoraBaseObject* FindObject(const CKivoraMenuPage& container, const char* pszName)
{
    for (POSITION pos = container.m_ObjectList.GetHeadPosition(); pos != nullptr;) {
        auto* pObject = static_cast<CKivoraBaseObject*>(container.m_ObjectList.GetNext(pos));
        if (pObject->m_strObjectName == pszName)
            return pObject;
    }
    return nullptr;
}

// What a tip shows: its text and, in styles 1 and 2, its title.
struct Tip {
    std::string strText;
    std::string strTitle;
    bool operator==(const Tip& other) const { return strText == other.strText && strTitle == other.strTitle; }
};

std::ostream& operator<<(std::ostream& out, const Tip& tip)
{
    return out << "\"" << tip.strText << "\" titled \"" << tip.strTitle << "\"";
}

// The titles given to the tool-tip control under test (TTM_SETTITLEA), which Wine's control does
// not tell (it leaves TTM_GETTITLE unanswered): the control's window procedure is wrapped.
std::string g_strTitle;
constexpr char kWrappedProc[] = "ObjectToolTipsTest.WindowProc";

LRESULT CALLBACK RecordTitle(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    const auto pfnWrapped = reinterpret_cast<WNDPROC>(::GetPropA(hWnd, kWrappedProc));
    if (message == TTM_SETTITLEA)
        g_strTitle = lParam != 0 ? reinterpret_cast<const char*>(lParam) : "";
    return ::CallWindowProcA(pfnWrapped, hWnd, message, wParam, lParam);
}

void RecordTitles(HWND hCtrl)
{
    if (::GetPropA(hCtrl, kWrappedProc) != nullptr)
        return;
    g_strTitle.clear();
    const auto pfnWrapped = ::GetWindowLongPtrA(hCtrl, GWLP_WNDPROC);
    ::SetPropA(hCtrl, kWrappedProc, reinterpret_cast<HANDLE>(pfnWrapped));
    ::SetWindowLongPtrA(hCtrl, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(RecordTitle));
}

// A loop of the player's takes one message: offered to the pre-translation, then dispatched.
void Take(MSG& msg)
{
    if (!AfxPreTranslateMessage(&msg)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
}

enum class Stage { Page, Dialog };

// The cases' stages and tooltip styles.
struct Case {
    Stage stage;
    int nStyle;
};

std::string CaseName(const ::testing::TestParamInfo<Case>& info)
{
    return std::string(info.param.stage == Stage::Page ? "Page" : "Dialog") + "Style" + std::to_string(info.param.nStyle);
}

// The objects of a case shown on its stage, in its style, with the tips of the style's texts.
class ObjectToolTips : public ::testing::TestWithParam<Case> {
protected:
    struct Texts {
        const char* pszSpot;
        const char* pszField;
        Tip spot;   // what the tips show
        Tip field;
    };
    static const Texts& TextsOf(int nStyle)
    {
        static const Texts kTexts[] = {
            {"Spot|here", "Field", {"Spot|here", ""}, {"Field", ""}},
            {"Save|the file", "Type|a name", {"Save", "the file"}, {"Type", "a name"}},
            {"Keeps the file|Save", "A name|Type", {"Keeps the file", "Save"}, {"A name", "Type"}},
        };
        return kTexts[nStyle];
    }

    void SetUp() override
    {
        ::GetCursorPos(&m_cursorBefore);
        const Texts& texts = TextsOf(GetParam().nStyle);
        if (GetParam().stage == Stage::Page)
            ShowOnPage(GetParam().nStyle, texts.pszSpot, texts.pszField);
        else
            ShowInDialog(GetParam().nStyle, texts.pszSpot, texts.pszField);
    }

    void TearDown() override
    {
        if (m_pDialog != nullptr) {
            m_doc.RunScript("allow = true", "Test", "");
            m_pDialog->DestroyWindow();
            m_pDialog.reset();
        }
        if (m_pView != nullptr && m_pView->GetSafeHwnd() != nullptr)
            m_pView->DestroyWindow();  // deletes the view
        if (m_parent.GetSafeHwnd() != nullptr)
            m_parent.DestroyWindow();
        PumpMessages();
        // The pointer goes back where it was: cases played through the X server find it there.
        ::SetCursorPos(m_cursorBefore.x, m_cursorBefore.y);
    }
    // A page of the objects shown in a page view, the project's tooltip style the one given.
    void ShowOnPage(int nStyle, const char* pszSpotTip, const char* pszFieldTip)
    {
        CProjectData project;
        project.m_projectInfo.m_nWindowWidth = kWidth;
        project.m_projectInfo.m_nWindowHeight = kHeight;
        auto* pPage = new CKivoraMenuPage;
        pPage->m_strPageName = "Page1";
        project.m_pages.AddTail(pPage);
        std::vector<BYTE> bytes = recordtest::Stored([&](CArchive& ar) { project.Serialize(ar); });
        m_doc.m_bAutoDelete = FALSE;
        CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
        ASSERT_TRUE(m_doc.ReadProjectData(file));
        m_doc.InitLuaGlobals();
        m_doc.GetProjectInfo().SetTooltipStyle(nStyle);
        AddObjects(*m_doc.GetPage(0), pszSpotTip, pszFieldTip);
        ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(0), "tool tips", WS_POPUP, 0, 0, kWidth, kHeight, nullptr,
                                      nullptr));
        m_pView = new CRuntimeView;
        ASSERT_TRUE(m_pView->Create(nullptr, nullptr, WS_VISIBLE, RECT{0, 0, kWidth, kHeight}, &m_parent, 1));
        m_doc.AddView(m_pView);
        m_parent.ShowWindow(SW_SHOW);
        m_pView->CreateToolTips();
        m_doc.SetCurrentPage(0);
        // The first paint makes the field's control window and makes the page's tool tips ready.
        ::RedrawWindow(m_pView->m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        PumpMessages();
        m_pContainer = m_doc.GetPage(0);
        m_pHost = m_pView;
        m_hOwner = m_pView->GetSafeHwnd();
        Focus(m_parent.GetSafeHwnd());
    }

    // A project dialog of the objects, shown, the project's tooltip style the one given.
    void ShowInDialog(int nStyle, const char* pszSpotTip, const char* pszFieldTip)
    {
        m_doc.GetProjectInfo().SetTooltipStyle(nStyle);
        ASSERT_EQ(m_doc.RunScript("function QueryAllowDialogClose() return allow end", "Test", ""), 0);
        m_definition.m_strPageName = "Tips";
        AddObjects(m_definition, pszSpotTip, pszFieldTip);
        const CPoint position(40, 40);
        m_pDialog = std::make_unique<CPageDialog>(m_doc, m_definition, nullptr, &position, false);
        ASSERT_TRUE(m_pDialog->Create(CPageDialog::kTemplateID));
        m_pDialog->ShowWindow(SW_SHOW);
        CPageDialogWnd& canvas = m_pDialog->GetCanvas();
        ::RedrawWindow(canvas.m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        PumpMessages();
        m_pContainer = &m_definition;
        m_pHost = &canvas;
        m_hOwner = canvas.GetSafeHwnd();
        Focus(m_pDialog->GetSafeHwnd());
    }

    void Focus(HWND hWindow)
    {
        ::SetForegroundWindow(hWindow);
        ::SetFocus(m_hOwner);
        PumpMessages();
    }

    CKivoraBaseObject* Object(const char* pszName) { return FindObject(*m_pContainer, pszName); }

    // The pointer goes to the owner's client point, and the window under it there takes the move.
    // A tip that shows there takes it first, as from the X server, and goes.
    void PointAt(int x, int y)
    {
        POINT screen{x, y};
        ::ClientToScreen(m_hOwner, &screen);
        ASSERT_TRUE(::SetCursorPos(screen.x, screen.y));
        CToolTipCtrl* pCtrl = m_pHost->GetToolTip();
        HWND hAt = ::WindowFromPoint(screen);
        if (pCtrl != nullptr && hAt == pCtrl->GetSafeHwnd()) {
            TakeMove(hAt, screen);
            hAt = ::WindowFromPoint(screen);
        }
        ASSERT_TRUE(hAt == m_hOwner || ::IsChild(m_hOwner, hAt)) << "the pointer is not over the window";
        TakeMove(hAt, screen);
    }

    static void TakeMove(HWND hWnd, POINT screen)
    {
        POINT client = screen;
        ::ScreenToClient(hWnd, &client);
        MSG msg{hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(client.x, client.y), ::GetTickCount(), screen};
        Take(msg);
    }

    // The middle of the object, in the owner's client area.
    void PointAtObject(const char* pszName)
    {
        const CRect rect = Object(pszName)->m_rect;
        PointAt((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    }

    // The tools the control holds; 0 without a control.
    int ToolCount() const
    {
        CToolTipCtrl* pCtrl = m_pHost->GetToolTip();
        return pCtrl != nullptr ? pCtrl->GetToolCount() : 0;
    }

    // The control's one tool.
    TOOLINFOA OnlyTool() const
    {
        TOOLINFOA info{};
        info.cbSize = sizeof info;
        EXPECT_EQ(ToolCount(), 1);
        if (CToolTipCtrl* pCtrl = m_pHost->GetToolTip()) {
            EXPECT_TRUE(pCtrl->SendMessage(TTM_ENUMTOOLSA, 0, reinterpret_cast<LPARAM>(&info)));
        }
        return info;
    }

    // The tip shown now; an empty one when none shows.
    Tip Shown() const
    {
        CToolTipCtrl* pCtrl = m_pHost->GetToolTip();
        if (pCtrl == nullptr || !::IsWindowVisible(pCtrl->GetSafeHwnd()))
            return {};
        char szText[300] = "";
        ::GetWindowTextA(pCtrl->GetSafeHwnd(), szText, sizeof szText);
        return {szText, g_strTitle};
    }

    // Takes the thread's messages as the player's loops do, for the milliseconds or until the
    // condition holds.
    template <class Until>
    static void TakeMessagesFor(DWORD nMs, Until until)
    {
        const DWORD nEnd = ::GetTickCount() + nMs;
        while (!until() && static_cast<int>(nEnd - ::GetTickCount()) > 0) {
            MSG msg;
            while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
                Take(msg);
            ::Sleep(10);
        }
    }
    static void TakeMessagesFor(DWORD nMs)
    {
        TakeMessagesFor(nMs, [] { return false; });
    }

    // Takes the messages until the tip shows, for a few seconds at most (the control waits half a
    // second before it shows one): the tip shown then.
    Tip WaitForTip(const Tip& expected)
    {
        if (CToolTipCtrl* pCtrl = m_pHost->GetToolTip())
            RecordTitles(pCtrl->GetSafeHwnd());
        TakeMessagesFor(5000, [&] { return Shown() == expected; });
        return Shown();
    }

    CRuntimeDoc m_doc;
    CWnd m_parent;
    CRuntimeView* m_pView = nullptr;
    CKivoraMenuDialog m_definition;
    std::unique_ptr<CPageDialog> m_pDialog;
    CKivoraMenuPage* m_pContainer = nullptr;
    CObjectHost* m_pHost = nullptr;
    HWND m_hOwner = nullptr;
    POINT m_cursorBefore{};
};

// A tool for each tipped object made the first paint of a page of 20,000 tipped input fields take
// 50 seconds: the control holds one, the object's under the pointer.
TEST_P(ObjectToolTips, TheControlHoldsOneToolWhateverTheNumberOfObjectsWithATip)
{
    EXPECT_LE(ToolCount(), 1);
    PointAt(kWidth - 10, 150);  // over no object
    EXPECT_EQ(ToolCount(), 0);

    // Over a windowless object: its rectangle of the owner.
    PointAtObject("Spot");
    TOOLINFOA tool = OnlyTool();
    EXPECT_EQ(tool.hwnd, m_hOwner);
    EXPECT_EQ(tool.uFlags & TTF_IDISHWND, 0U);
    EXPECT_EQ(CRect(tool.rect.left, tool.rect.top, tool.rect.right, tool.rect.bottom), Object("Spot")->m_rect);
    EXPECT_EQ(static_cast<int>(tool.uId), Object("Spot")->m_nTooltipID);
    // Over the crowd, one after another: the tool follows; the object left holds none.
    for (int i = 0; i < 10; ++i) {
        const std::string strName = "Crowd" + std::to_string(i * 29);
        PointAtObject(strName.c_str());
        tool = OnlyTool();
        EXPECT_EQ(static_cast<int>(tool.uId), Object(strName.c_str())->m_nTooltipID) << strName;
    }
    EXPECT_EQ(Object("Spot")->m_nTooltipID, -1);
    // Over a windowed object: its control window, whose parent hears the text requests.
    PointAtObject("Field");
    tool = OnlyTool();
    CWnd* pControl = Object("Field")->GetWnd(true);
    ASSERT_NE(pControl, nullptr);
    EXPECT_NE(tool.uFlags & TTF_IDISHWND, 0U);
    EXPECT_EQ(tool.uId, reinterpret_cast<UINT_PTR>(pControl->GetSafeHwnd()));
    EXPECT_EQ(tool.hwnd, m_hOwner);
    // Over an object without a text: no tool.
    PointAtObject("Plain");
    EXPECT_EQ(ToolCount(), 0);
    // A deleted object gives its tool up at once.
    PointAtObject("Spot");
    EXPECT_EQ(ToolCount(), 1);
    CKivoraBaseObject* pSpot = Object("Spot");
    m_pHost->ForgetObject(pSpot);
    EXPECT_EQ(ToolCount(), 0);
    EXPECT_EQ(pSpot->m_nTooltipID, -1);
}

// The tip of the object under the pointer, windowless and windowed, split as the style says; it
// changes with the object under the pointer and goes over an object without a text.
TEST_P(ObjectToolTips, TheTipShowsTheTextOfTheObjectUnderThePointer)
{
    const Texts& texts = TextsOf(GetParam().nStyle);
    PointAtObject("Spot");
    EXPECT_EQ(WaitForTip(texts.spot), texts.spot);
    PointAtObject("Field");
    EXPECT_EQ(WaitForTip(texts.field), texts.field);
    PointAtObject("Spot");
    EXPECT_EQ(WaitForTip(texts.spot), texts.spot);
    PointAtObject("Crowd7");
    EXPECT_EQ(WaitForTip({"crowd 7", ""}), (Tip{"crowd 7", ""}));
    // Over an object without a text the tip goes, and none comes while the pointer stays there
    // longer than the control waits before it shows one.
    PointAtObject("Plain");
    EXPECT_EQ(WaitForTip({}), Tip{});
    TakeMessagesFor(1500);
    EXPECT_EQ(Shown(), Tip{});
}

INSTANTIATE_TEST_SUITE_P(StagesAndStyles, ObjectToolTips,
                         ::testing::Values(Case{Stage::Page, 0}, Case{Stage::Page, 1}, Case{Stage::Page, 2},
                                           Case{Stage::Dialog, 0}, Case{Stage::Dialog, 1}, Case{Stage::Dialog, 2}),
                         CaseName);

}  // namespace
