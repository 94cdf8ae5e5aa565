// The windowed kinds' control windows on a host of the test: created on the first draw in the
// host window with an ID from the kind's pool, given back when the window goes, never made with
// a full pool; their events reach the player with the object's prefix; Tab goes to the player's
// automatic tab order; their own colours answer WM_CTLCOLOR; a control window made while a skin
// is active takes the skin. The Input field types through its
// mask, keeps its object's text and posts its key events to itself.
#include <windows.h>

#include <commctrl.h>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "controls/KoControlWnd.h"
#include "controls/KoProgressCtrl.h"
#include "objects/EditFieldObject.h"
#include "objects/ProgressObject.h"
#include "objects/QelEditField_win.h"
#include "platform/classlib/wnd.h"
#include "platform/skin/SkinKit.h"
#include "tests/support/TestObjectHost.h"

namespace {

class CHostWindow : public CTestHostWindow {
public:
    // A Progress object of the page named so, at (10, 10, 110, 25).
    std::unique_ptr<CKivoraProgressObject> Bar(const char* pszName)
    {
        auto pBar = std::make_unique<CKivoraProgressObject>();
        pBar->m_strObjectName = pszName;
        pBar->m_rect = CRect(10, 10, 110, 25);
        pBar->SetContainer(&m_page);
        return pBar;
    }

    // An Input object of the page named so, at (10, 40, 210, 63).
    std::unique_ptr<CKivoraEditFieldObject> Field(const char* pszName)
    {
        auto pField = std::make_unique<CKivoraEditFieldObject>();
        pField->m_strObjectName = pszName;
        pField->m_rect = CRect(10, 40, 210, 63);
        pField->SetContainer(&m_page);
        return pField;
    }
};

// Runs the messages the controls posted to themselves.
void RunPostedMessages()
{
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        ::DispatchMessageA(&msg);
}

void Type(CWnd* pWnd, const char* pszCharacters)
{
    for (const char* p = pszCharacters; *p != '\0'; ++p)
        pWnd->SendMessage(WM_CHAR, static_cast<unsigned char>(*p), 1);
}

TEST(WindowedControls, IdsComeFromThePoolAndGoBack)
{
    CHostWindow host;
    ASSERT_TRUE(host.IsWindow());
    auto pFirst = host.Bar("First");
    auto pSecond = host.Bar("Second");
    pFirst->Draw(&host, nullptr, nullptr, 0);
    pSecond->Draw(&host, nullptr, nullptr, 0);
    ASSERT_NE(pFirst->GetControl(), nullptr);
    EXPECT_EQ(::GetParent(pFirst->GetControl()->GetSafeHwnd()), host.GetSafeHwnd());
    EXPECT_EQ(pFirst->GetControl()->GetDlgCtrlID(), 5000);
    EXPECT_EQ(pSecond->GetControl()->GetDlgCtrlID(), 5001);

    pFirst->ReleaseWindow();
    EXPECT_EQ(pFirst->GetControl(), nullptr);
    auto pThird = host.Bar("Third");
    pThird->Draw(&host, nullptr, nullptr, 0);
    EXPECT_EQ(pThird->GetControl()->GetDlgCtrlID(), 5000);  // the first one's ID is free again

    // A window destroyed from outside gives its ID back too.
    pThird->GetControl()->DestroyWindow();
    EXPECT_EQ(host.m_player.m_pool.AllocateID(), 5000);
    host.m_player.m_pool.ReleaseID(5000);
}

// A control window made by the object's draw takes the skin kit's current skin; without a skin
// nothing is given, and a window the kit was given is forgotten when it goes.
TEST(WindowedControls, ControlWindowsMadeByTheDrawTakeTheCurrentSkin)
{
    const auto skinPath = std::filesystem::temp_directory_path() / "kv_control_skin.skn";
    std::ofstream(skinPath, std::ios::binary)
        << "[Default]\nMenuFace=1,2,3\nMenuText=4,5,6\nHighlight=7,8,9\nHighlightText=10,11,12\n";
    CSkinManager& skins = GetSkinManager();
    CHostWindow host;
    auto pPlain = host.Bar("Plain");
    pPlain->DrawControl(&host, nullptr, nullptr);
    ASSERT_NE(pPlain->GetControl(), nullptr);
    EXPECT_FALSE(skins.IsWindowSkinned(pPlain->GetControl()->GetSafeHwnd()));

    ASSERT_TRUE(skins.LoadSkin(skinPath.string(), ""));
    auto pSkinned = host.Bar("Skinned");
    pSkinned->DrawControl(&host, nullptr, nullptr);
    ASSERT_NE(pSkinned->GetControl(), nullptr);
    const HWND hSkinned = pSkinned->GetControl()->GetSafeHwnd();
    EXPECT_TRUE(skins.IsWindowSkinned(hSkinned));
    pPlain->ApplySkin();  // asked directly, an object gives its window the skin too
    EXPECT_TRUE(skins.IsWindowSkinned(pPlain->GetControl()->GetSafeHwnd()));
    pSkinned->ReleaseWindow();
    EXPECT_FALSE(skins.IsWindowSkinned(hSkinned));
    pPlain->ReleaseWindow();
    skins.LoadSkin("", "");
    std::filesystem::remove(skinPath);
}

TEST(WindowedControls, AFullPoolMakesNoWindow)
{
    CHostWindow host;
    for (int i = 0; i < 3; ++i)
        host.m_player.m_pool.AllocateID();
    auto pBar = host.Bar("Bar");
    pBar->Draw(&host, nullptr, nullptr, 0);
    EXPECT_EQ(pBar->GetControl(), nullptr);
    EXPECT_EQ(::GetWindow(host.GetSafeHwnd(), GW_CHILD), nullptr);  // no window with ID -1
    host.m_player.m_pool.ReleaseID(5001);
    pBar->Draw(&host, nullptr, nullptr, 0);  // the next paint tries again
    ASSERT_NE(pBar->GetControl(), nullptr);
    EXPECT_EQ(pBar->GetControl()->GetDlgCtrlID(), 5001);
}

TEST(WindowedControls, WithoutAHostNothingIsMade)
{
    CKivoraProgressObject bar;
    bar.Draw(nullptr, nullptr, nullptr, 0);
    EXPECT_EQ(bar.GetControl(), nullptr);
}

TEST(WindowedControls, EventsAndTabReachThePlayer)
{
    CHostWindow host;
    auto pBar = host.Bar("Bar \"one\"\nhacked = true --");
    pBar->Draw(&host, nullptr, nullptr, 0);
    ASSERT_NE(pBar->GetControl(), nullptr);
    pBar->GetControl()->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    ASSERT_EQ(host.m_player.events.size(), 1U);
    // The test player's record: "<container> -> <object> -> <event> | <prefix>".
    EXPECT_EQ(host.m_player.events[0],
              "Page -> Bar \"one\"\nhacked = true -- -> On Click | local this=\"Bar \\\"one\\\"\\nhacked = true --\";");

    pBar->GetControl()->HandleTabKey(true);
    pBar->GetControl()->HandleTabKey(false);
    EXPECT_EQ(host.m_player.tabs, (std::vector<bool>{false, true}));
}

TEST(WindowedControls, OwnColoursAnswerTheReflectedColourRequest)
{
    CHostWindow host;
    CKoControlWnd control(nullptr);
    ASSERT_TRUE(control.CreateControl("STATIC", "text", WS_VISIBLE, CRect(0, 0, 50, 20), &host, &host.m_player.m_pool));
    control.SetColors(RGB(1, 2, 3), RGB(200, 100, 50));
    const HDC hDC = ::GetDC(control.GetSafeHwnd());
    const LRESULT lBrush = host.SendMessage(WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(hDC),
                                            reinterpret_cast<LPARAM>(control.GetSafeHwnd()));
    EXPECT_NE(lBrush, 0);
    LOGBRUSH brush{};
    ::GetObjectA(reinterpret_cast<HBRUSH>(lBrush), sizeof(brush), &brush);
    EXPECT_EQ(brush.lbColor, RGB(200, 100, 50));
    EXPECT_EQ(::GetTextColor(hDC), RGB(1, 2, 3));
    EXPECT_EQ(::GetBkColor(hDC), RGB(200, 100, 50));
    ::ReleaseDC(control.GetSafeHwnd(), hDC);
}

TEST(WindowedControls, ProgressBarTakesItsSettings)
{
    CHostWindow host;
    auto pBar = host.Bar("Bar");
    pBar->m_nMinRange = 0;
    pBar->m_nMaxRange = 70000;  // sent as 16 bits
    pBar->m_nStep = 7;
    pBar->m_nVisible = 0;
    pBar->m_nEnabled = 0;
    pBar->Draw(&host, nullptr, nullptr, 0);
    CKoProgressCtrl* pControl = pBar->GetControl();
    ASSERT_NE(pControl, nullptr);
    int nLower = -1;
    int nUpper = -1;
    pControl->GetRange(nLower, nUpper);
    EXPECT_EQ(nLower, 0);
    EXPECT_EQ(nUpper, 4464);
    pControl->SendMessage(PBM_STEPIT);
    EXPECT_EQ(pControl->GetPos(), 7);
    EXPECT_FALSE(::IsWindowVisible(pControl->GetSafeHwnd()));  // made, then hidden
    EXPECT_TRUE(::IsWindowEnabled(pControl->GetSafeHwnd()));   // a disabled bar's window is enabled

    pBar->m_rect = CRect(20, 30, 220, 45);
    pBar->Draw(&host, nullptr, nullptr, 0);  // later draws move the window
    EXPECT_EQ(pControl->GetRectInParent(), CRect(20, 30, 220, 45));
}

TEST(WindowedControls, InputFieldTypesThroughItsMaskAndKeepsTheText)
{
    CHostWindow host;
    auto pField = host.Field("Phone");
    pField->m_nInputStyle = 2;
    pField->m_strMaskText = "(###) ###-####";
    pField->m_strPlaceholder = "_";
    pField->m_strText = "55";
    pField->m_nEnabled = 0;
    pField->Draw(&host, nullptr, nullptr, 0);
    CQelEditField* pControl = pField->GetControl();
    ASSERT_NE(pControl, nullptr);
    EXPECT_FALSE(::IsWindowEnabled(pControl->GetSafeHwnd()));  // disabled from the start
    EXPECT_EQ(CString(pControl->GetWindowText()), CString("(55_) ___-____"));
    EXPECT_EQ(pField->m_strText, CString("55________"));  // the input positions, prompts included

    pControl->SetSel(0, 0);
    pControl->SendMessage(WM_KEYDOWN, VK_DELETE, 0);  // on a literal: the next input character goes
    EXPECT_EQ(CString(pControl->GetWindowText()), CString("(5__) ___-____"));
    pControl->SetInputData("", true);
    pControl->SetSel(1, 1);
    Type(pControl, "5551234567");
    EXPECT_EQ(CString(pControl->GetWindowText()), CString("(555) 123-4567"));
    EXPECT_EQ(pField->m_strText, CString("5551234567"));
    Type(pControl, "x");  // refused at the end
    EXPECT_EQ(CString(pControl->GetWindowText()), CString("(555) 123-4567"));

    // Cut shifts the later input left; pasting it back shifts it right again.
    pControl->SetSel(1, 4);
    pControl->SendMessage(WM_CUT);
    EXPECT_EQ(CString(pControl->GetWindowText()), CString("(123) 456-7___"));
    pControl->SetSel(1, 1);
    pControl->SendMessage(WM_PASTE);
    EXPECT_EQ(CString(pControl->GetWindowText()), CString("(555) 123-4567"));

    pField->m_nMaskReturnMode = 1;  // the whole text with literals
    pControl->SendMessage(WM_KEYUP, 'X', 0);
    EXPECT_EQ(pField->m_strText, CString("(555) 123-4567"));

    // Set from outside: the literals are taken out and the input fills the positions.
    pControl->SetWindowText("(999) 888-7777");
    EXPECT_EQ(pControl->GetInputData(), CString("9998887777"));
}

TEST(WindowedControls, InputFieldRunsItsEventsAfterTheInput)
{
    CHostWindow host;
    auto pField = host.Field("Name \"x\"");
    pField->m_strText = "ab";
    pField->Draw(&host, nullptr, nullptr, 0);
    CQelEditField* pControl = pField->GetControl();
    ASSERT_NE(pControl, nullptr);
    RunPostedMessages();
    host.m_player.events.clear();

    pControl->SendMessage(WM_KEYDOWN, 'Q', 0);
    pControl->SendMessage(WM_CHAR, 'q', 0);
    EXPECT_TRUE(host.m_player.events.empty());  // posted, not run inside the input
    pControl->SendMessage(WM_KEYDOWN, VK_TAB, 0);
    pControl->SendMessage(WM_CHAR, VK_TAB, 0);
    pControl->SendMessage(WM_KEYDOWN, VK_RETURN, 0);
    pControl->SendMessage(WM_CHAR, VK_RETURN, 0);
    RunPostedMessages();
    const std::string strModifiers = ";local e_Modifiers = {};e_Modifiers.ctrl=false;e_Modifiers.alt=false;"
                                     "e_Modifiers.shift=false";
    const std::string strStart = "Page -> Name \"x\" -> ";
    const std::string strThis = "local this=\"Name \\\"x\\\"\";";
    EXPECT_EQ(host.m_player.events,
              (std::vector<std::string>{strStart + "On Key | " + strThis + "local e_Key=81" + strModifiers,
                                        strStart + "On Char | " + strThis + "local e_Char=113" + strModifiers,
                                        strStart + "On Key | " + strThis + "local e_Key=9" + strModifiers,
                                        strStart + "On Key | " + strThis + "local e_Key=13" + strModifiers,
                                        strStart + "On Char | " + strThis + "local e_Char=13" + strModifiers}));
    EXPECT_EQ(host.m_player.tabs, (std::vector<bool>{true}));
    EXPECT_EQ(pField->m_strText, CString("qab"));  // Tab and Enter never reach a single-line field
}

// The modifier words are read when the posted event runs; Ctrl+A selects the whole text.
TEST(WindowedControls, InputFieldKeyEventsCarryTheModifiers)
{
    CHostWindow host;
    auto pField = host.Field("Name");
    pField->m_strText = "abc";
    pField->Draw(&host, nullptr, nullptr, 0);
    CQelEditField* pControl = pField->GetControl();
    ASSERT_NE(pControl, nullptr);
    RunPostedMessages();
    host.m_player.events.clear();
    BYTE saved[256] = {};
    ::GetKeyboardState(saved);
    const auto hold = [&saved](int nVirtKey) {
        BYTE keys[256] = {};
        ::memcpy(keys, saved, sizeof(keys));
        keys[VK_CONTROL] = keys[VK_MENU] = keys[VK_SHIFT] = 0;
        if (nVirtKey != 0)
            keys[nVirtKey] = 0x80;
        ::SetKeyboardState(keys);
    };

    hold(VK_CONTROL);
    pControl->SendMessage(WM_KEYDOWN, 'A', 0);
    RunPostedMessages();
    int nStart = -1;
    int nEnd = -1;
    pControl->GetSel(nStart, nEnd);
    EXPECT_EQ(nStart, 0);
    EXPECT_EQ(nEnd, 3);
    hold(VK_SHIFT);
    pControl->SendMessage(WM_KEYDOWN, VK_TAB, 0);
    RunPostedMessages();
    ::SetKeyboardState(saved);

    const std::string strStart = "Page -> Name -> On Key | local this=\"Name\";local e_Key=";
    EXPECT_EQ(host.m_player.events,
              (std::vector<std::string>{
                  strStart + "65;local e_Modifiers = {};e_Modifiers.ctrl=true;e_Modifiers.alt=false;e_Modifiers.shift=false",
                  strStart + "9;local e_Modifiers = {};e_Modifiers.ctrl=false;e_Modifiers.alt=false;e_Modifiers.shift=true"}));
    EXPECT_EQ(host.m_player.tabs, (std::vector<bool>{false}));  // backwards with Shift
}

}  // namespace
