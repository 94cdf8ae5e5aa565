// A project dialog's window made from its template, shown modeless: its canvas plays the
// definition, the close veto holds against the close box, destruction closes all the same, and a
// script timer keeps running through a paragraph's scroll-bar hold on the canvas, and an object's
// cursor comes back after a window of another origin set its own.
#include "core/PageDialog.h"

#include <gtest/gtest.h>

#include <lua.hpp>

#include "core/PageDialogStack.h"
#include "core/RuntimeDoc.h"
#include "objects/HotspotObject.h"
#include "objects/KoEvent.h"
#include "objects/MenuDialog.h"
#include "objects/ParagraphObject.h"
#include "objects/ParagraphScrollBars.h"
#include "platform/classlib/winapp.h"
#include "tests/support/ForeignWindow_win.h"
#include "util/MessagePump.h"

namespace {

class PageDialogWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        definition.m_strPageName = "Tools";
        SetScript("On Preload", "log = (log or '') .. 'preload ' .. this .. ','");
        SetScript("On Close", "log = (log or '') .. 'close ' .. this .. ','");
        SetScript("On Timer", "log = (log or '') .. 'timer ' .. e_ID .. ','");
        ASSERT_EQ(doc.RunScript("allow = false function QueryAllowDialogClose(name) log = (log or '') .. 'query ' .. name .. ',' "
                                "return allow end",
                                "Test", ""),
                  0);
    }

    void SetScript(const char* pszEvent, const char* pszScript) { definition.FindEvent(pszEvent)->m_strScript = pszScript; }

    CString Log()
    {
        lua_State* L = doc.GetLuaState();
        lua_getglobal(L, "log");
        const CString strLog = lua_isstring(L, -1) ? lua_tostring(L, -1) : "";
        lua_pop(L, 1);
        return strLog;
    }

    static void Pump(DWORD nMs)
    {
        const DWORD nEnd = ::GetTickCount() + nMs;
        while (static_cast<int>(nEnd - ::GetTickCount()) > 0) {
            MSG msg;
            while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
                ::TranslateMessage(&msg);
                ::DispatchMessageA(&msg);
            }
            ::Sleep(5);
        }
    }

    CRuntimeDoc doc;
    CKivoraMenuDialog definition;
};

TEST_F(PageDialogWindow, DestructionClosesDespiteTheVeto)
{
    CPageDialog dialog(doc, definition, nullptr, nullptr, true);
    ASSERT_TRUE(dialog.Create(CPageDialog::kTemplateID));
    dialog.ShowWindow(SW_SHOWNA);
    EXPECT_TRUE(definition.IsShowing());
    EXPECT_EQ(GetTopPageDialogWnd(), &dialog.GetCanvas());
    EXPECT_STREQ(dialog.GetCanvas().GetActiveDefinitionName(), "Tools");

    // The close box asks the hook, which refuses: the dialog stays and shows.
    dialog.SendMessage(WM_CLOSE);
    EXPECT_TRUE(dialog.IsWindow());
    EXPECT_TRUE(definition.IsShowing());
    EXPECT_STREQ(Log(), "preload Tools,query Tools,");

    // Destruction cannot be refused: "On Close" runs without asking and the definition is free.
    dialog.DestroyWindow();
    EXPECT_STREQ(Log(), "preload Tools,query Tools,close Tools,");
    EXPECT_FALSE(definition.IsShowing());
    EXPECT_EQ(GetTopPageDialogWnd(), nullptr);
}

TEST_F(PageDialogWindow, ScriptTimerTwoRunsThroughAScrollBarHold)
{
    auto* pParagraph = new CKivoraParagraphObject;
    pParagraph->m_strObjectName = "Text";
    definition.AddObject(pParagraph);
    CPageDialog dialog(doc, definition, nullptr, nullptr, true);
    ASSERT_TRUE(dialog.Create(CPageDialog::kTemplateID));
    dialog.ShowWindow(SW_SHOWNA);
    CPageDialogWnd& canvas = dialog.GetCanvas();

    // Timer 2 of the script, then a held scroll arrow, which repeats on a timer of its own; the
    // hold's end leaves the script's timer running.
    canvas.StartTimer(2, 20);
    canvas.SetCaptureObject(pParagraph, kScrollPartDownArrow);
    canvas.ReleaseCaptureObject();
    Pump(200);
    EXPECT_NE(Log().Find("timer 2,"), -1) << Log().GetString();
    EXPECT_TRUE(canvas.StopTimer(2));

    doc.RunScript("allow = true", "Test", "");
    dialog.DestroyWindow();
}

// A dialog that hosts a window of another origin (a browser's, a Flash or PDF player's): the
// cursor that window set while the mouse passed over it gives way to the object's when the mouse
// comes back over the object, whichever loop took the window's message (the modal loop, the waits'
// pump).
TEST_F(PageDialogWindow, ACursorThatAWindowOfAnotherOriginSetIsReplacedWhenTheMouseComesBack)
{
    auto* pCross = new CKivoraHotspotObject;
    pCross->m_strObjectName = "Cross";
    pCross->m_rect = CRect(10, 10, 60, 60);
    pCross->m_nCursor = 3;  // the system cross
    definition.AddObject(pCross);
    CPageDialog dialog(doc, definition, nullptr, nullptr, true);
    ASSERT_TRUE(dialog.Create(CPageDialog::kTemplateID));
    dialog.ShowWindow(SW_SHOW);
    CPageDialogWnd& canvas = dialog.GetCanvas();
    CForeignWindow foreign(canvas.m_hWnd, RECT{70, 10, 100, 40});
    ASSERT_NE(foreign.m_hWnd, nullptr);
    ::SetForegroundWindow(dialog.m_hWnd);
    canvas.SetFocus();
    Pump(20);
    ASSERT_NE(::GetFocus(), nullptr);
    const HCURSOR hCross = ::LoadCursorA(nullptr, IDC_CROSS);
    const HCURSOR hIBeam = ::LoadCursorA(nullptr, IDC_IBEAM);

    const struct {
        const char* pszLoop;
        void (*take)();
    } loops[] = {
        {"modal loop",
         [] {
             MSG msg;
             if (::GetMessageA(&msg, nullptr, 0, 0) > 0 && !AfxPreTranslateMessage(&msg))
                 ::DispatchMessageA(&msg);
         }},
        {"waits' pump", [] { PumpOneWaitingMessage(PumpRule::DispatchAll); }},
    };
    int nX = 20;
    for (const auto& loop : loops) {
        SCOPED_TRACE(loop.pszLoop);
        canvas.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(nX, 20));
        canvas.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(nX + 1, 20));
        ASSERT_EQ(::GetCursor(), hCross);
        ASSERT_TRUE(::PostMessageA(foreign.m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5)));
        // Other messages (the desktop's, the X server's) may stand before the posted one: the loop
        // takes messages one by one until the other window took its move.
        MSG waiting;
        for (int i = 0; i < 100 && ::GetCursor() != hIBeam && ::PeekMessageA(&waiting, nullptr, 0, 0, PM_NOREMOVE); ++i)
            loop.take();
        ASSERT_EQ(::GetCursor(), hIBeam);
        canvas.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(nX + 2, 20));
        EXPECT_EQ(::GetCursor(), hCross);
        nX += 10;
    }

    doc.RunScript("allow = true", "Test", "");
    dialog.DestroyWindow();
}

}  // namespace
