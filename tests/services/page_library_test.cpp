// The Page library's printing and object creation: without a document (the script
// page_without_document.lua: statuses only, nothing printed or made), and an object that
// Page.CreateObject makes on a page shown in a page view under the mouse, whose tool tip the view's
// tool-tip control shows with the text the script gave.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <lua.hpp>

#include <string>
#include <vector>

#include "core/ObjectToolTips.h"
#include "core/ProjectData.h"
#include "core/RuntimeDoc.h"
#include "core/RuntimeView.h"
#include "objects/HotspotObject.h"
#include "objects/MenuPage.h"
#include "platform/classlib/archive.h"
#include "platform/classlib/file.h"
#include "platform/classlib/tooltip.h"
#include "platform/classlib/winapp.h"
#include "services/DialogExLibrary.h"
#include "services/PageLibrary.h"
#include "tests/support/LibraryScriptRunner.h"
#include "tests/support/MessagePump_win.h"
#include "tests/support/RecordTestSupport.h"

namespace {

TEST(PageLibraryWithoutADocument, PrintAndCreationReportTheirStatusOnly)
{
    RunLibraryScript({{"Page", g_PageLibrary, AddPageLibraryGroups}, {"DialogEx", g_DialogExLibrary}},
                     std::string(KIVORA_SERVICES_SCRIPTS) + "/page_without_document.lua");
}

// A project of one page of 320 x 240 with a hot spot that has a tool tip of its own and one that
// has none.
std::vector<BYTE> ProjectBytes()
{
    CProjectData project;
    project.m_projectInfo.m_nWindowWidth = 320;
    project.m_projectInfo.m_nWindowHeight = 240;
    auto* pPage = new CKivoraMenuPage;
    pPage->m_strPageName = "Page1";
    auto* pOld = new CKivoraHotspotObject;
    pOld->m_strObjectName = "Old";
    pOld->m_rect = CRect(200, 100, 260, 140);
    pOld->m_strTooltipText = "old tip";
    pPage->AddObject(pOld);
    auto* pPlain = new CKivoraHotspotObject;
    pPlain->m_strObjectName = "Plain";
    pPlain->m_rect = CRect(100, 150, 180, 200);
    pPage->AddObject(pPlain);
    project.m_pages.AddTail(pPage);
    return recordtest::Stored([&](CArchive& ar) { project.Serialize(ar); });
}

// The page shown in a page view with its tool tips; the Page library and a script-side status in
// the document's interpreter.
class CreatedObjectToolTip : public ::testing::Test {
protected:
    void SetUp() override
    {
        ::GetCursorPos(&m_cursorBefore);
        m_doc.m_bAutoDelete = FALSE;
        std::vector<BYTE> bytes = ProjectBytes();
        CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
        ASSERT_TRUE(m_doc.ReadProjectData(file));
        m_doc.InitLuaGlobals();
        ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(0), "tool tip test", WS_POPUP, 0, 0, 320, 240, nullptr,
                                      nullptr));
        m_pView = new CRuntimeView;
        ASSERT_TRUE(m_pView->Create(nullptr, nullptr, WS_VISIBLE, RECT{0, 0, 320, 240}, &m_parent, 1));
        m_doc.AddView(m_pView);
        m_parent.ShowWindow(SW_SHOWNOACTIVATE);
        m_pView->CreateToolTips();
        EXPECT_EQ(m_pView->GetToolTip(), nullptr);  // made when an object needs it
        m_doc.SetCurrentPage(0);
        // The first paint shows the page; its objects take the tool as the mouse comes over them.
        ::RedrawWindow(m_pView->m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        PumpMessages();

        lua_State* L = m_doc.GetLuaState();
        luaL_register(L, "Page", g_PageLibrary);
        AddPageLibraryGroups(L);
        lua_settop(L, 0);
        ASSERT_EQ(luaL_dostring(L, "Application = { ResetLastError = function() Status = 0 end,"
                                   "  SetLastError = function(code) Status = code end }"),
                  0);
    }

    void TearDown() override
    {
        if (m_pView != nullptr && m_pView->GetSafeHwnd() != nullptr)
            m_pView->DestroyWindow();  // deletes the view
        m_parent.DestroyWindow();
        PumpMessages();
        // The pointer goes back where it was: cases played through the X server find it there.
        ::SetCursorPos(m_cursorBefore.x, m_cursorBefore.y);
    }

    // Runs the script in the document's interpreter: the status it left.
    int Run(const char* pszScript)
    {
        lua_State* L = m_doc.GetLuaState();
        EXPECT_EQ(luaL_dostring(L, pszScript), 0) << lua_tostring(L, -1);
        lua_getglobal(L, "Status");
        const int nStatus = static_cast<int>(lua_tointeger(L, -1));
        lua_settop(L, 0);
        return nStatus;
    }

    CKivoraBaseObject* FindObject(const char* pszName)
    {
        const CObList& objects = m_doc.GetCurrentPage()->m_ObjectList;
        for (POSITION pos = objects.GetHeadPosition(); pos != nullptr;) {
            auto* pObject = static_cast<CKivoraBaseObject*>(objects.GetNext(pos));
            if (pObject->m_strObjectName == pszName)
                return pObject;
        }
        return nullptr;
    }

    // The tools the view's control holds; 0 without a control.
    int ToolCount() const
    {
        CToolTipCtrl* pCtrl = m_pView->GetToolTip();
        return pCtrl != nullptr ? pCtrl->GetToolCount() : 0;
    }

    // The mouse goes to the view's point (without a move message).
    void PointerAt(int x, int y)
    {
        POINT point{x, y};
        ::ClientToScreen(m_pView->GetSafeHwnd(), &point);
        EXPECT_TRUE(::SetCursorPos(point.x, point.y));
    }

    // The view's tool of that ID: false when the control has none.
    bool GetTool(int nId, TOOLINFOA& info)
    {
        info = TOOLINFOA{};
        info.cbSize = sizeof info;
        info.hwnd = m_pView->GetSafeHwnd();
        info.uId = static_cast<UINT_PTR>(nId);
        CToolTipCtrl* pCtrl = m_pView->GetToolTip();
        return pCtrl != nullptr && pCtrl->SendMessage(TTM_GETTOOLINFOA, 0, reinterpret_cast<LPARAM>(&info)) != 0;
    }

    // The text the view gives its tool-tip control for the tool with the mouse at the view's point.
    std::string TextAt(int nId, int x, int y)
    {
        PointerAt(x, y);
        POINT point{x, y};
        ::ClientToScreen(m_pView->GetSafeHwnd(), &point);
        POINT cursor{};
        ::GetCursorPos(&cursor);
        EXPECT_EQ(cursor.x, point.x);
        EXPECT_EQ(cursor.y, point.y);
        NMTTDISPINFOA request{};
        request.hdr.hwndFrom = m_pView->GetToolTip()->GetSafeHwnd();
        request.hdr.idFrom = static_cast<UINT_PTR>(nId);
        request.hdr.code = TTN_NEEDTEXTA;
        m_pView->SendMessage(WM_NOTIFY, static_cast<WPARAM>(nId), reinterpret_cast<LPARAM>(&request));
        return request.lpszText != nullptr && request.lpszText != LPSTR_TEXTCALLBACKA ? request.lpszText : "";
    }

    CRuntimeDoc m_doc;
    CWnd m_parent;
    CRuntimeView* m_pView = nullptr;
    POINT m_cursorBefore{};
};

// Only the object under the mouse is a tool, and only when it has a text: a page of thousands of
// objects with tips costs the control nothing, at the first paint or at any page change.
TEST_F(CreatedObjectToolTip, OnlyTheObjectUnderTheMouseWithATextIsATool)
{
    m_pView->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(20, 20));  // over nothing
    EXPECT_EQ(ToolCount(), 0);
    m_pView->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(120, 170));  // over "Plain"
    EXPECT_EQ(ToolCount(), 0);
    EXPECT_EQ(FindObject("Plain")->m_nTooltipID, -1);
    m_pView->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(230, 120));  // over "Old"
    EXPECT_EQ(ToolCount(), 1);
    EXPECT_NE(FindObject("Old")->m_nTooltipID, -1);
    m_pView->BuildPageToolTips();
    EXPECT_EQ(ToolCount(), 0);
    EXPECT_EQ(FindObject("Old")->m_nTooltipID, -1);
}

// A text that a script gives an object later makes it a tool once the mouse comes over it.
TEST_F(CreatedObjectToolTip, AnObjectGivenATextLaterBecomesAToolUnderTheMouse)
{
    CWinApp app("ToolTipApp");
    ::SetForegroundWindow(m_parent.m_hWnd);
    m_pView->SetFocus();
    PumpMessages();
    ASSERT_NE(::GetFocus(), nullptr);
    CKivoraBaseObject* pPlain = FindObject("Plain");
    pPlain->m_strTooltipText = "late tip";
    m_pView->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(20, 20));  // over nothing
    EXPECT_EQ(pPlain->m_nTooltipID, -1);
    m_pView->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(120, 170));
    ASSERT_NE(pPlain->m_nTooltipID, -1);
    EXPECT_EQ(ToolCount(), 1);
    TOOLINFOA info;
    ASSERT_TRUE(GetTool(pPlain->m_nTooltipID, info));
    EXPECT_EQ(info.rect.left, 100);
    EXPECT_EQ(info.rect.bottom, 200);
    EXPECT_EQ(TextAt(pPlain->m_nTooltipID, 120, 170), "late tip");
    // Further moves over it add nothing.
    m_pView->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(121, 171));
    EXPECT_EQ(ToolCount(), 1);
}

// An object made under the mouse is the tool at once: its tip shows without a move.
TEST_F(CreatedObjectToolTip, TheViewShowsTheTextOfTheNewObjectOverItsRectangle)
{
    CWinApp app("ToolTipApp");
    PointerAt(50, 50);
    EXPECT_EQ(Run("Page.CreateObject(8, 'Spot', { X = 20, Y = 30, Width = 60, Height = 40, TooltipText = 'new tip' })"),
              0);
    CKivoraBaseObject* pSpot = FindObject("Spot");
    ASSERT_NE(pSpot, nullptr);
    EXPECT_EQ(ToolCount(), 1);
    ASSERT_NE(pSpot->m_nTooltipID, -1);
    EXPECT_NE(pSpot->m_nTooltipID, FindObject("Old")->m_nTooltipID);

    TOOLINFOA info;
    ASSERT_TRUE(GetTool(pSpot->m_nTooltipID, info));
    EXPECT_EQ(info.rect.left, 20);
    EXPECT_EQ(info.rect.top, 30);
    EXPECT_EQ(info.rect.right, 80);
    EXPECT_EQ(info.rect.bottom, 70);

    EXPECT_EQ(TextAt(pSpot->m_nTooltipID, 50, 50), "new tip");
    EXPECT_EQ(TextAt(FindObject("Old")->m_nTooltipID, 230, 120), "old tip");
}

// A windowed object made while redraw is on gets its control in the paint that follows; the tool
// is that control window, since the mouse over it never reaches the view.
TEST_F(CreatedObjectToolTip, AWindowedObjectsToolIsItsControlWindow)
{
    CWinApp app("ToolTipApp");
    PointerAt(40, 40);
    EXPECT_EQ(Run("Page.CreateObject(7, 'Field', { X = 20, Y = 30, Width = 100, Height = 24, TooltipText = 'type here' })"),
              0);
    CKivoraBaseObject* pField = FindObject("Field");
    ASSERT_NE(pField, nullptr);
    CWnd* pControl = pField->GetWnd(false);
    ASSERT_NE(pControl, nullptr);
    EXPECT_EQ(ToolCount(), 1);
    EXPECT_NE(pField->m_nTooltipID, -1);
    TOOLINFOA info{};
    info.cbSize = sizeof info;
    info.hwnd = m_pView->GetSafeHwnd();
    info.uId = reinterpret_cast<UINT_PTR>(pControl->GetSafeHwnd());
    ASSERT_TRUE(m_pView->GetToolTip()->SendMessage(TTM_GETTOOLINFOA, 0, reinterpret_cast<LPARAM>(&info)));
    EXPECT_NE(info.uFlags & TTF_IDISHWND, 0U);
    EXPECT_FALSE(GetTool(pField->m_nTooltipID, info));  // no rectangle tool of the view
}

TEST_F(CreatedObjectToolTip, WithoutTheApplicationTheObjectIsMadeWithoutATool)
{
    ASSERT_EQ(AfxGetApp(), nullptr);
    PointerAt(50, 50);
    const int nToolsBefore = ToolCount();
    EXPECT_EQ(Run("Page.CreateObject(8, 'Spot', { X = 20, Y = 30, Width = 60, Height = 40, TooltipText = 'new tip' })"),
              0);
    CKivoraBaseObject* pSpot = FindObject("Spot");
    ASSERT_NE(pSpot, nullptr);
    EXPECT_EQ(pSpot->m_nTooltipID, -1);
    EXPECT_EQ(ToolCount(), nToolsBefore);
    EXPECT_EQ(pSpot->m_strTooltipText, "new tip");
}

}  // namespace
