// The document's page list and the object services without windows: page lookup, the navigation
// globals, the refusal of jumps outside the page list, the object lookup through the calling
// script's container (pages and open dialogs), the shared setters and the open-dialog stack.
#include <gtest/gtest.h>

#include <windows.h>

#include <lua.hpp>

#include <climits>
#include <memory>
#include <vector>

#include "core/ObjectServices.h"
#include "core/PageChange.h"
#include "core/PageDialogStack.h"
#include "core/PageDialogWnd.h"
#include "core/RuntimeDoc.h"
#include "core/ScriptBinding.h"
#include "core/ScriptGlobals.h"
#include "objects/ButtonObject.h"
#include "objects/ComboBoxObject.h"
#include "objects/MenuDialog.h"
#include "objects/TextObject.h"
#include "platform/classlib/archive.h"
#include "platform/classlib/file.h"
#include "platform/classlib/wnd.h"
#include "tests/support/CallerLocation.h"
#include "tests/support/PaintWatch_win.h"
#include "tests/support/RecordTestSupport.h"
#include "tests/support/TestObjectHost.h"

namespace {

template <class T>
T* AddObject(CObList& objects, const char* pszName)
{
    auto* pObject = new T;
    pObject->m_strObjectName = pszName;
    objects.AddTail(pObject);
    return pObject;
}

// Pages Intro, Middle and End, dialogs Outer and Inner, each holding objects named after it.
std::vector<BYTE> ProjectBytes()
{
    CProjectData project;
    for (const char* pszName : {"Intro", "Middle", "End"}) {
        auto* pPage = new CKivoraMenuPage;
        pPage->m_strPageName = pszName;
        project.m_pages.AddTail(pPage);
    }
    auto* pIntro = static_cast<CKivoraMenuPage*>(project.m_pages.GetHead());
    AddObject<CKivoraButtonObject>(pIntro->m_ObjectList, "Same")->m_strText = "caption";
    AddObject<CKivoraTextObject>(pIntro->m_ObjectList, "Same")->m_strText = "label text";
    AddObject<CKivoraComboBoxObject>(pIntro->m_ObjectList, "Combo")->m_strText = "stored";
    AddObject<CKivoraButtonObject>(pIntro->m_ObjectList, "Button1");
    for (const char* pszName : {"Outer", "Inner"}) {
        auto* pDialog = new CKivoraMenuDialog;
        pDialog->m_strPageName = pszName;
        AddObject<CKivoraButtonObject>(pDialog->m_ObjectList, "Button1")->m_strText = pszName;
        project.m_dialogs.AddTail(pDialog);
    }
    return recordtest::Stored([&](CArchive& ar) {
        project.Serialize(ar);
    });
}

// The caption of the button that FindObject finds from the calling script, or nil.
int ProbeButton(lua_State* L)
{
    const auto* pButton = static_cast<CKivoraButtonObject*>(FindObject(L, lua_tostring(L, 1), kKindButton));
    if (pButton == nullptr)
        lua_pushnil(L);
    else
        lua_pushstring(L, pButton->m_strText);
    return 1;
}

// A global's text; "(none)" when it is no string.
CString GlobalText(CRuntimeDoc& doc, const char* pszName)
{
    lua_State* L = doc.GetLuaState();
    lua_getglobal(L, pszName);
    const CString strValue = lua_type(L, -1) == LUA_TSTRING ? lua_tostring(L, -1) : "(none)";
    lua_pop(L, 1);
    return strValue;
}

class PageServices : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::vector<BYTE> bytes = ProjectBytes();
        CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
        ASSERT_TRUE(doc.ReadProjectData(file));
        lua_register(doc.GetLuaState(), "probe", ProbeButton);
    }
    void TearDown() override
    {
        while (CPageDialogWnd* pTop = GetTopPageDialogWnd())
            GetPageDialogStack().Remove(pTop);
    }

    lua_State* L() { return doc.GetLuaState(); }

    // Opens a canvas showing the dialog definition of that name.
    CPageDialogWnd& OpenDialog(const char* pszName)
    {
        canvases.push_back(std::make_unique<CPageDialogWnd>(doc));
        canvases.back()->SetShownDefinition(doc.FindDialog(pszName));
        PushPageDialogWnd(canvases.back().get());
        return *canvases.back();
    }

    static CString ProbeScript(const char* pszName)
    {
        CString strScript;
        strScript.Format("found = probe('%s') or 'none'", pszName);
        return strScript;
    }

    // The caption the probe finds when a script of the location, of no event, asks for the button.
    CString ProbeFrom(const char* pszLocation, const char* pszName = "Button1")
    {
        EXPECT_EQ(doc.RunScript(ProbeScript(pszName), pszLocation, ""), 0);
        return GlobalText(doc, "found");
    }

    // The same from the "On Show" event of the page or dialog definition.
    CString ProbeFromEvent(CKivoraMenuPage& container, const char* pszName = "Button1")
    {
        lua_pushnil(L());
        lua_setglobal(L(), "found");
        container.FindEvent("On Show")->m_strScript = ProbeScript(pszName);
        doc.RunEvent(container, nullptr, "On Show", CEventPrefix());
        return GlobalText(doc, "found");
    }
    CString ProbeFromEvent(const char* pszContainer, const char* pszName = "Button1")
    {
        CKivoraMenuPage* pContainer = doc.FindDialog(pszContainer);
        if (pContainer == nullptr)
            pContainer = doc.GetPage(doc.FindPageIndex(pszContainer));
        return ProbeFromEvent(*pContainer, pszName);
    }

    // The same from the project's "On Startup".
    CString ProjectEventFound()
    {
        doc.GetProjectInfo().FindEvent("On Startup")->m_strScript = ProbeScript("Button1");
        doc.RunProjectEvent("On Startup", CEventPrefix());
        return GlobalText(doc, "found");
    }

    CRuntimeDoc doc;
    std::vector<std::unique_ptr<CPageDialogWnd>> canvases;
};

TEST_F(PageServices, FindPageIndexIgnoresCase)
{
    EXPECT_EQ(doc.FindPageIndex("middle"), 1);
    EXPECT_EQ(doc.FindPageIndex("END"), 2);
    EXPECT_EQ(doc.FindPageIndex("Nowhere"), -1);
    EXPECT_EQ(GetStartPageIndex(&doc), 0);
}

TEST_F(PageServices, NavigationGlobalsAreEmptyAtTheEnds)
{
    const struct {
        int nIndex;
        const char* pszPrevious;
        const char* pszNext;
        const char* pszCurrent;
    } kCases[] = {{0, "", "Middle", "Intro"}, {1, "Intro", "End", "Middle"}, {2, "Middle", "", "End"}};
    for (const auto& c : kCases) {
        SetPageNavigationGlobals(&doc, c.nIndex);
        EXPECT_STREQ(GlobalText(doc, "_PagePrevious"), c.pszPrevious) << c.nIndex;
        EXPECT_STREQ(GlobalText(doc, "_PageNext"), c.pszNext) << c.nIndex;
        EXPECT_STREQ(GlobalText(doc, "_PageCurrent"), c.pszCurrent) << c.nIndex;
    }
}

TEST_F(PageServices, JumpOutsideThePageListChangesNothing)
{
    doc.SetCurrentPage(1);
    for (const int nIndex : {-1, 3, 2499, 100000}) {
        EXPECT_FALSE(JumpToPage(&doc, nIndex, true)) << nIndex;
        EXPECT_EQ(doc.GetCurrentPageIndex(), 1);
        EXPECT_EQ(doc.GetCurrentPage(), doc.GetPage(1));
    }
}

TEST_F(PageServices, ObjectsAreFoundByExactNameAndKind)
{
    EXPECT_EQ(FindObject(L(), "Same", kKindButton), nullptr);  // no current page yet
    doc.SetCurrentPage(0);
    CKivoraBaseObject* pButton = FindObject(L(), "Same", kKindButton);
    CKivoraBaseObject* pLabel = FindObject(L(), "Same", kKindLabel);
    ASSERT_NE(pButton, nullptr);
    ASSERT_NE(pLabel, nullptr);
    EXPECT_NE(pButton, pLabel);
    EXPECT_EQ(FindObject(L(), "same", kKindButton), nullptr);
    EXPECT_EQ(FindObject(L(), "button1", kKindButton), nullptr);
    EXPECT_EQ(FindObject(L(), "Same", kKindImage), nullptr);

    EXPECT_STREQ(GetObjectText(*pButton), "caption");
    EXPECT_STREQ(GetObjectText(*pLabel), "label text");
    // A combo box's text is its control's, and there is none while no window exists.
    EXPECT_STREQ(GetObjectText(*FindObject(L(), "Combo", kKindComboBox)), "");
}

TEST_F(PageServices, LookupFollowsTheRunningEventsContainer)
{
    doc.SetCurrentPage(0);
    ASSERT_NE(GetActiveObjectContainer(doc), nullptr);
    EXPECT_STREQ(GetActiveContainerName(doc), "Intro");
    EXPECT_STREQ(ProbeFromEvent("Intro"), "");  // the page's Button1 has no caption
    OpenDialog("Outer");
    OpenDialog("Inner");
    EXPECT_STREQ(GetActiveContainerName(doc), "Inner");
    const struct {
        const char* pszContainer;
        const char* pszFound;
    } kCases[] = {
        {"Outer", "Outer"},  // a dialog under another still finds its own
        {"Inner", "Inner"},
        {"Intro", ""},       // the page's event under open dialogs
    };
    for (const auto& c : kCases)
        EXPECT_STREQ(ProbeFromEvent(c.pszContainer), c.pszFound) << c.pszContainer;
    EXPECT_STREQ(ProbeFromEvent("Outer", "button1"), "none");
    // A script of no event finds the topmost dialog's objects; a project event the page's.
    EXPECT_STREQ(ProbeFrom("Startup"), "Inner");
    EXPECT_STREQ(ProjectEventFound(), "");
}

// The container comes from the road, not from the location text: names that read like another
// location, and a page named like an open dialog, still find their own objects.
TEST_F(PageServices, LookupIgnoresWhatTheNamesSay)
{
    doc.SetCurrentPage(0);
    CKivoraMenuDialog* pOuter = doc.FindDialog("Outer");
    for (const char* pszName : {"Intro -> x", "Intro\r\nx", " Intro ", "Intro--@@Outer", "Intro"}) {
        pOuter->m_strPageName = pszName;
        CPageDialogWnd& canvas = OpenDialog(pszName);
        EXPECT_STREQ(ProbeFromEvent(*pOuter), "Outer") << pszName;
        EXPECT_STREQ(ProbeFromEvent(*doc.GetPage(0)), "") << pszName;
        GetPageDialogStack().Remove(&canvas);
    }
}

// A function runs for the event that calls it, wherever it was defined; a nested event's container
// ends with it; a dialog's script after its dialog closed finds nothing; the player's hooks
// address the active container whatever event runs beneath them.
TEST_F(PageServices, LookupBelongsToTheCallingEvent)
{
    doc.SetCurrentPage(0);
    CPageDialogWnd& outer = OpenDialog("Outer");
    ASSERT_EQ(doc.RunScript("function Probe() return probe('Button1') or 'none' end", "Globals", ""), 0);
    lua_register(L(), "RunOuterShow", [](lua_State* L) -> int {
        CRuntimeDoc* pDoc = GetRuntimeDoc(L);
        pDoc->RunEvent(*pDoc->FindDialog("Outer"), nullptr, "On Show", CEventPrefix());
        return 0;
    });
    lua_register(L(), "CallHook", [](lua_State* L) -> int {
        CallScriptHook(L, "Probe", 0, 1);
        return 1;
    });
    CKivoraMenuDialog* pOuter = doc.FindDialog("Outer");
    pOuter->FindEvent("On Show")->m_strScript = "inner = Probe()";
    CKivoraMenuPage* pIntro = doc.GetPage(0);
    pIntro->FindEvent("On Show")->m_strScript =
        "before = Probe(); RunOuterShow(); after = Probe(); hooked = CallHook()";
    doc.RunEvent(*pIntro, nullptr, "On Show", CEventPrefix());
    EXPECT_STREQ(GlobalText(doc, "before"), "");
    EXPECT_STREQ(GlobalText(doc, "inner"), "Outer");
    EXPECT_STREQ(GlobalText(doc, "after"), "");
    EXPECT_STREQ(GlobalText(doc, "hooked"), "Outer");

    GetPageDialogStack().Remove(&outer);
    EXPECT_STREQ(ProbeFromEvent("Outer"), "none");
    EXPECT_STREQ(ProbeFrom("Startup"), "");
}

TEST_F(PageServices, SettersChangeTheStoredFields)
{
    doc.SetCurrentPage(0);
    auto* pButton = static_cast<CKivoraButtonObject*>(FindObject(L(), "Button1", kKindButton));
    ASSERT_NE(pButton, nullptr);
    pButton->m_rect = CRect(10, 20, 110, 70);

    EXPECT_EQ(SetObjectPos(L(), "Button1", kKindButton, 30, 40, true), kStatusSuccess);
    EXPECT_EQ(pButton->m_rect, CRect(30, 40, 130, 90));
    EXPECT_EQ(SetObjectSize(L(), "Button1", kKindButton, 50, 60, true), kStatusSuccess);
    EXPECT_EQ(pButton->m_rect, CRect(30, 40, 80, 100));

    // A pressed and disabled toggle button stays down when enabled again.
    pButton->m_nEnabled = 0;
    pButton->m_nDrawState = kStateDownDisabled;
    EXPECT_EQ(SetObjectEnabled(L(), "Button1", kKindButton, true, false), kStatusSuccess);
    EXPECT_EQ(pButton->m_nDrawState, kStateDown);
    EXPECT_EQ(SetObjectEnabled(L(), "Button1", kKindButton, false, false), kStatusSuccess);
    EXPECT_EQ(pButton->m_nDrawState, kStateDownDisabled);
    pButton->m_nDrawState = kStateHighlighted;
    EXPECT_EQ(SetObjectEnabled(L(), "Button1", kKindButton, true, false), kStatusSuccess);
    EXPECT_EQ(SetObjectEnabled(L(), "Button1", kKindButton, false, false), kStatusSuccess);
    EXPECT_EQ(pButton->m_nDrawState, kStateDisabled);

    EXPECT_EQ(SetObjectVisible(L(), "Button1", kKindButton, false, true), kStatusSuccess);
    EXPECT_EQ(pButton->m_nVisible, 0);
    EXPECT_EQ(pButton->m_nEnabled, 0);
    // Extreme script values keep the size and never wrap around.
    pButton->m_rect = CRect(30, 40, 80, 100);
    EXPECT_EQ(SetObjectPos(L(), "Button1", kKindButton, INT_MAX, INT_MIN, false), kStatusSuccess);
    EXPECT_GT(pButton->m_rect.left, 0);
    EXPECT_LT(pButton->m_rect.top, 0);
    EXPECT_EQ(pButton->m_rect.Size(), CSize(50, 60));
    pButton->m_rect = CRect(30, 40, 80, 100);
    EXPECT_EQ(SetObjectSize(L(), "Button1", kKindButton, INT_MAX, INT_MAX, false), kStatusSuccess);
    EXPECT_GT(pButton->m_rect.Width(), 0);
    EXPECT_GT(pButton->m_rect.Height(), 0);

    for (const int nStatus : {SetObjectPos(L(), "Nothing", kKindButton, 0, 0, true),
                              SetObjectSize(L(), "Nothing", kKindButton, 1, 1, true),
                              SetObjectVisible(L(), "Nothing", kKindButton, true, true),
                              SetObjectEnabled(L(), "Nothing", kKindButton, true, true)})
        EXPECT_EQ(nStatus, kStatusObjectNotFound);
}

// An object of a windowed kind whose control is an edit window of the test.
class CWindowedStandIn : public CKivoraBaseObject {
public:
    CWindowedStandIn(int nKind, const char* pszName, int nTabOrder, const CRect& rect)
        : CKivoraBaseObject(nKind, nullptr, 0)
    {
        m_strObjectName = pszName;
        m_nTabOrder = nTabOrder;
        m_rect = rect;
    }
    CWnd* GetWnd(bool) override { return &m_control; }
    CWnd m_control;
};

class WindowedObjects : public PageServices {
protected:
    void SetUp() override
    {
        PageServices::SetUp();
        ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(0), "objects", WS_POPUP, 0, 0, 400, 300, nullptr,
                                      nullptr));
        CKivoraMenuPage* pPage = doc.GetPage(0);
        int nID = 100;
        for (const int nTabOrder : {5, 9, 2}) {
            CString strName;
            strName.Format("Input%d", nTabOrder);
            auto* pObject = new CWindowedStandIn(kKindInput, strName, nTabOrder, CRect(10, 10, 60, 30));
            ASSERT_TRUE(pObject->m_control.CreateEx(0, "EDIT", "typed", WS_CHILD | WS_VISIBLE, 10, 10, 50, 20,
                                                    m_parent.GetSafeHwnd(),
                                                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(nID++))));
            pPage->AddObject(pObject);
        }
        doc.SetCurrentPage(0);
        // The test's window shows the page in place of the view.
        pPage->SetHost(&m_host);
    }
    void TearDown() override
    {
        doc.GetPage(0)->SetHost(nullptr);
        PageServices::TearDown();
    }

    CRect ControlRect(const char* pszName)
    {
        auto* pObject = static_cast<CWindowedStandIn*>(FindObject(L(), pszName, kKindInput));
        RECT rect{};
        ::GetWindowRect(pObject->m_control.GetSafeHwnd(), &rect);
        ::MapWindowPoints(nullptr, m_parent.GetSafeHwnd(), reinterpret_cast<POINT*>(&rect), 2);
        return CRect(rect.left, rect.top, rect.right, rect.bottom);
    }
    HWND ControlOf(const char* pszName)
    {
        return static_cast<CWindowedStandIn*>(FindObject(L(), pszName, kKindInput))->m_control.GetSafeHwnd();
    }

    CWnd m_parent;
    CTestObjectHost m_host{doc, &m_parent};
};

// The control follows the object while redraw is on; a move made while it is off stays in the
// object's rectangle only.
TEST_F(WindowedObjects, ControlsFollowTheSettersWhileRedrawIsOn)
{
    EXPECT_EQ(SetObjectPos(L(), "Input5", kKindInput, 100, 50, true), kStatusSuccess);
    EXPECT_EQ(ControlRect("Input5"), CRect(100, 50, 150, 70));
    EXPECT_EQ(SetObjectSize(L(), "Input5", kKindInput, 80, 40, true), kStatusSuccess);
    EXPECT_EQ(ControlRect("Input5"), CRect(100, 50, 180, 90));

    m_host.m_bRedraw = false;
    EXPECT_EQ(SetObjectPos(L(), "Input5", kKindInput, 200, 100, true), kStatusSuccess);
    EXPECT_EQ(FindObject(L(), "Input5", kKindInput)->m_rect, CRect(200, 100, 280, 140));
    m_host.m_bRedraw = true;
    EXPECT_EQ(ControlRect("Input5"), CRect(100, 50, 180, 90));
    // Set where the object stands, the control catches up.
    EXPECT_EQ(SetObjectPos(L(), "Input5", kKindInput, 200, 100, true), kStatusSuccess);
    EXPECT_EQ(ControlRect("Input5"), CRect(200, 100, 280, 140));

    EXPECT_EQ(SetObjectVisible(L(), "Input9", kKindInput, false, true), kStatusSuccess);
    EXPECT_FALSE(::IsWindowVisible(ControlOf("Input9")));
    EXPECT_EQ(SetObjectEnabled(L(), "Input9", kKindInput, false, true), kStatusSuccess);
    EXPECT_FALSE(::IsWindowEnabled(ControlOf("Input9")));
}

// The setters given what the object has already repaint nothing; a move repaints the old and
// the new place at once.
TEST_F(WindowedObjects, SettersThatChangeNothingRepaintNothing)
{
    m_parent.ShowWindow(SW_SHOW);
    ::RedrawWindow(m_parent.GetSafeHwnd(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    CPaintWatch watch(m_parent.GetSafeHwnd());
    const CRect rect = FindObject(L(), "Input5", kKindInput)->m_rect;
    const struct {
        const char* pszWhat;
        int nStatus;
    } kSame[] = {
        {"position", SetObjectPos(L(), "Input5", kKindInput, rect.left, rect.top, true)},
        {"size", SetObjectSize(L(), "Input5", kKindInput, rect.Width(), rect.Height(), true)},
        {"visible", SetObjectVisible(L(), "Input5", kKindInput, true, true)},
        {"enabled", SetObjectEnabled(L(), "Input5", kKindInput, true, true)},
    };
    for (const auto& same : kSame)
        EXPECT_EQ(same.nStatus, kStatusSuccess) << same.pszWhat;
    EXPECT_EQ(watch.Paints(), 0);
    EXPECT_FALSE(watch.HasPending());

    EXPECT_EQ(SetObjectPos(L(), "Input5", kKindInput, rect.left + 40, rect.top, true), kStatusSuccess);
    EXPECT_EQ(watch.Paints(), 1);
    EXPECT_EQ(watch.LastArea(), CRect(rect.left, rect.top, rect.right + 40, rect.bottom));
}

// Tab orders 2, 5 and 9: forward from 9 wraps to 2, backward from 2 wraps to 9; hidden objects
// are passed over.
TEST_F(WindowedObjects, AutoTabWalksTheTabOrderRound)
{
    doc.InitLuaGlobals();  // _AutoTabOrder starts true
    m_parent.ShowWindow(SW_SHOW);
    ::SetFocus(ControlOf("Input9"));
    ASSERT_EQ(::GetFocus(), ControlOf("Input9"));
    DoAutoTab(doc, true);
    EXPECT_EQ(::GetFocus(), ControlOf("Input2"));
    DoAutoTab(doc, false);
    EXPECT_EQ(::GetFocus(), ControlOf("Input9"));
    DoAutoTab(doc, true);
    DoAutoTab(doc, true);
    EXPECT_EQ(::GetFocus(), ControlOf("Input5"));

    FindObject(L(), "Input9", kKindInput)->m_nVisible = 0;
    DoAutoTab(doc, true);
    EXPECT_EQ(::GetFocus(), ControlOf("Input2"));

    // Scripts switch the automatic tab order off.
    ASSERT_EQ(doc.RunScript("_AutoTabOrder = false", "Startup", ""), 0);
    DoAutoTab(doc, true);
    EXPECT_EQ(::GetFocus(), ControlOf("Input2"));
}

// An object's event runs located in its own container (a page object's in its page also while a
// dialog is open), with "this" holding the name whatever it holds.
TEST_F(PageServices, FireEventLocatesTheScriptInItsContainer)
{
    lua_register(doc.GetLuaState(), "where", PushCallerLocation);
    doc.SetCurrentPage(0);
    CTestObjectHost host(doc, nullptr);
    doc.GetPage(0)->SetHost(&host);
    CKivoraBaseObject* pButton = FindObject(L(), "Button1", kKindButton);
    ASSERT_NE(pButton, nullptr);
    pButton->FindEvent("On Click")->m_strScript = "fired = this .. '@' .. where()";

    pButton->FireEvent("On Click");
    EXPECT_STREQ(GlobalText(doc, "fired"), "Button1@Intro -> Button1 -> On Click");

    OpenDialog("Outer");
    pButton->m_strObjectName = "Odd \"name\"\\\nx = 1";
    pButton->FireEvent("On Click");
    EXPECT_STREQ(GlobalText(doc, "fired"), "Odd \"name\"\\\nx = 1@Intro -> Odd \"name\"\\ x = 1 -> On Click");
    EXPECT_STREQ(GlobalText(doc, "x"), "(none)");
    CKivoraBaseObject* pDialogButton = FindObject(L(), "Button1", kKindButton);
    ASSERT_NE(pDialogButton, nullptr);
    pDialogButton->FindEvent("On Click")->m_strScript = "fired = this .. '@' .. where()";
    pDialogButton->FireEvent("On Click");
    EXPECT_STREQ(GlobalText(doc, "fired"), "Button1@Outer -> Button1 -> On Click");

    doc.RunScript("fired = nil", "Startup", "");
    pButton->FireEvent("On Enter");  // no script: nothing runs
    EXPECT_STREQ(GlobalText(doc, "fired"), "(none)");
    // A page that is not shown runs none of its objects' events.
    doc.GetPage(0)->SetHost(nullptr);
    pButton->FireEvent("On Click");
    EXPECT_STREQ(GlobalText(doc, "fired"), "(none)");
}

// From Application.Exit until the frame takes up the close it posted, whatever is dispatched was
// queued before the exit: no event runs a script, whatever its name. Once the close is taken up,
// what the close scripts open runs as in play, while the main window's input stays dropped. A
// refused close withdraws the exit request. An exit asked while the close sequence is under way
// (from a close script) drops nothing: the close events run from that sequence itself.
TEST_F(PageServices, EventsQueuedBeforeAnExitRunNoScripts)
{
    CKivoraMenuPage& page = *doc.GetPage(0);
    const auto mark = [](const char* pszEvent) {
        CString strScript;
        strScript.Format("ran = (ran or '') .. '%s;'", pszEvent);
        return strScript;
    };
    for (const char* pszEvent : {"On Show", "On Close", "On Timer"})
        page.FindEvent(pszEvent)->m_strScript = mark(pszEvent);
    for (const char* pszEvent : {"On Startup", "On Shutdown"})
        doc.GetProjectInfo().FindEvent(pszEvent)->m_strScript = mark(pszEvent);
    const auto ran = [&] {
        doc.RunScript("ran = nil", "Test", "");
        for (const char* pszEvent : {"On Show", "on close", "On Timer"})
            doc.RunEvent(page, nullptr, pszEvent, CEventPrefix());
        for (const char* pszEvent : {"On Startup", "ON SHUTDOWN"})
            doc.RunProjectEvent(pszEvent, CEventPrefix());
        return GlobalText(doc, "ran");
    };
    const char* const pszAll = "On Show;On Close;On Timer;On Startup;On Shutdown;";
    EXPECT_STREQ(ran(), pszAll);
    EXPECT_FALSE(doc.IsPlayEnding());

    doc.RequestExit();
    EXPECT_TRUE(doc.IsPlayEnding());
    EXPECT_TRUE(doc.IsExitRequested());
    EXPECT_STREQ(ran(), "(none)");
    doc.TakeUpClose();  // the frame's close sequence begins: its scripts and their dialogs run
    EXPECT_STREQ(ran(), pszAll);
    EXPECT_TRUE(doc.IsPlayEnding());
    EXPECT_TRUE(doc.IsExitRequested());
    doc.ResumePlay();  // the project refused the close
    EXPECT_FALSE(doc.IsPlayEnding());
    EXPECT_FALSE(doc.IsExitRequested());
    EXPECT_STREQ(ran(), pszAll);

    for (const bool bClosing : {false, true}) {
        SCOPED_TRACE(bClosing ? "closing" : "asking");
        (bClosing ? doc.SetClosing(true) : doc.SetAskingClose(true));
        doc.RequestExit();
        EXPECT_TRUE(doc.IsPlayEnding());
        EXPECT_TRUE(doc.IsExitRequested());
        EXPECT_STREQ(ran(), pszAll);
        doc.SetClosing(false);
        doc.SetAskingClose(false);
        doc.ResumePlay();
    }
}

TEST(PageDialogStack, TopAndNamedLookups)
{
    EXPECT_EQ(GetTopPageDialogWnd(), nullptr);
    EXPECT_EQ(GetPageDialogWndByName(""), nullptr);
    CKivoraMenuDialog first;
    first.m_strPageName = "Same";
    CKivoraMenuDialog second;
    second.m_strPageName = "Same";
    CKivoraMenuDialog prepared;
    prepared.m_strPageName = "Prepared";
    CRuntimeDoc player;
    CPageDialogWnd outer(player);
    CPageDialogWnd inner(player);
    outer.SetShownDefinition(&first);
    inner.SetShownDefinition(&second);
    EXPECT_EQ(outer.GetActiveDefinitionSize(), CSize(first.m_nWidth, first.m_nHeight));

    PushPageDialogWnd(nullptr);
    PushPageDialogWnd(&outer);
    PushPageDialogWnd(&inner);
    EXPECT_EQ(GetPageDialogWndByName(""), &inner);
    EXPECT_EQ(FindPageDialogWnd("Same"), &inner);  // the topmost match wins
    EXPECT_EQ(FindPageDialogWnd("same"), nullptr);  // walks every entry: the null was not pushed

    // While a definition is prepared, the canvas answers by it.
    inner.SetPreparedDefinition(&prepared);
    EXPECT_STREQ(inner.GetActiveDefinitionName(), "Prepared");
    EXPECT_EQ(FindPageDialogWnd("Same"), &outer);

    // A dialog closed out of order leaves no stale entry.
    GetPageDialogStack().Remove(&outer);
    EXPECT_EQ(FindPageDialogWnd("Same"), nullptr);
    GetPageDialogStack().Remove(&inner);
    EXPECT_EQ(GetTopPageDialogWnd(), nullptr);

    CPageDialogWnd empty(player);
    EXPECT_EQ(empty.GetActiveDefinition(), nullptr);
    EXPECT_STREQ(empty.GetActiveDefinitionName(), "");
    EXPECT_EQ(empty.GetActiveDefinitionSize(), CSize(0, 0));
}

}  // namespace
