// The RichText object's rich edit window on a host of the test: its ID comes from the pool and goes
// back (also when the window cannot be made), it takes the object's settings, its content is kept
// as RTF in the object after every change and plain text shows literally, its menu commands edit,
// and its events run after the control's own handling with every text escaped: the link's range
// counted from 1 and its text as data, keys with Tab and Escape.
#include <windows.h>

#include <richedit.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "objects/KoRichEditCtrl_win.h"
#include "objects/RichTextObject.h"
#include "platform/classlib/wnd.h"
#include "tests/support/TestObjectHost.h"

namespace {

class CHostWindow : public CTestHostWindow {
public:
    CHostWindow() { m_player.m_nRichEditVersion = ::LoadLibraryA("Msftedit.dll") != nullptr ? 4 : 0; }

    std::unique_ptr<CKivoraRichTextObject> RichText(const char* pszName)
    {
        auto pRichText = std::make_unique<CKivoraRichTextObject>();
        pRichText->m_strObjectName = pszName;
        pRichText->m_rect = CRect(10, 10, 310, 110);
        pRichText->SetContainer(&m_page);
        return pRichText;
    }
};

void RunPostedMessages()
{
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        ::DispatchMessageA(&msg);
}

// The events the player was asked to run, of the one name.
std::vector<std::string> EventsNamed(const CTestObjectPlayer& player, const std::string& strEvent)
{
    std::vector<std::string> found;
    std::copy_if(player.events.begin(), player.events.end(), std::back_inserter(found),
                 [&](const std::string& s) { return s.find(" -> " + strEvent + " | ") != std::string::npos; });
    return found;
}

TEST(RichTextControl, TheIdComesFromThePoolAndGoesBack)
{
    CHostWindow host;
    ASSERT_EQ(host.m_player.m_nRichEditVersion, 4) << "this system has no rich edit library";
    auto pRichText = host.RichText("Text");
    pRichText->Draw(&host, nullptr, nullptr, 0);
    ASSERT_NE(pRichText->GetControl(), nullptr);
    EXPECT_EQ(pRichText->GetControl()->GetControlID(), 5000);
    pRichText->ReleaseWindow();
    EXPECT_EQ(host.m_player.m_pool.AllocateID(), 5000);
    host.m_player.m_pool.ReleaseID(5000);

    // A class no library registered: no window, and the ID is back.
    host.m_player.m_nRichEditVersion = 1;
    ASSERT_EQ(::GetModuleHandleA("RICHED32.DLL"), nullptr);
    pRichText->Draw(&host, nullptr, nullptr, 0);
    EXPECT_EQ(pRichText->GetControl(), nullptr);
    EXPECT_EQ(host.m_player.m_pool.AllocateID(), 5000);

    // A full pool makes no window.
    host.m_player.m_nRichEditVersion = 4;
    host.m_player.m_pool.AllocateID();
    host.m_player.m_pool.AllocateID();
    pRichText->Draw(&host, nullptr, nullptr, 0);
    EXPECT_EQ(pRichText->GetControl(), nullptr);
}

TEST(RichTextControl, TheWindowTakesTheSettings)
{
    const struct {
        const char* pszName;
        void (*settings)(CKivoraRichTextObject&);
        bool bWordSelection;
        bool bReadOnly;
        DWORD dwExStyle;  // of the transparent and client-edge bits
    } cases[] = {
        {"defaults", [](CKivoraRichTextObject&) {}, true, true, WS_EX_TRANSPARENT | WS_EX_CLIENTEDGE},
        {"no word selection", [](CKivoraRichTextObject& r) { r.m_nWordSelection = 0; }, false, true,
         WS_EX_TRANSPARENT | WS_EX_CLIENTEDGE},
        {"editable, opaque, border 1",
         [](CKivoraRichTextObject& r) {
             r.m_nReadOnly = 0;
             r.m_nTransparent = 0;
             r.m_nBorder = 1;
         },
         true, false, WS_EX_CLIENTEDGE},
        {"no border", [](CKivoraRichTextObject& r) { r.m_nBorder = 0; }, true, true, WS_EX_TRANSPARENT},
    };
    CHostWindow host;
    for (const auto& c : cases) {
        auto pRichText = host.RichText("Text");
        c.settings(*pRichText);
        pRichText->Draw(&host, nullptr, nullptr, 0);
        CKoRichEditCtrl* pControl = pRichText->GetControl();
        ASSERT_NE(pControl, nullptr) << c.pszName;
        const auto dwOptions = static_cast<DWORD>(pControl->SendMessage(EM_GETOPTIONS));
        EXPECT_EQ((dwOptions & ECO_AUTOWORDSELECTION) != 0, c.bWordSelection) << c.pszName;
        const auto dwStyle = static_cast<DWORD>(::GetWindowLongA(pControl->GetSafeHwnd(), GWL_STYLE));
        EXPECT_EQ((dwStyle & ES_READONLY) != 0, c.bReadOnly) << c.pszName;
        const auto dwExStyle = static_cast<DWORD>(::GetWindowLongA(pControl->GetSafeHwnd(), GWL_EXSTYLE));
        EXPECT_EQ(dwExStyle & (WS_EX_TRANSPARENT | WS_EX_CLIENTEDGE), c.dwExStyle) << c.pszName;
    }
}

TEST(RichTextControl, TheContentIsKeptAsRtfAndPlainTextShowsLiterally)
{
    CHostWindow host;
    auto pRichText = host.RichText("Text");
    pRichText->Draw(&host, nullptr, nullptr, 0);
    CKoRichEditCtrl* pControl = pRichText->GetControl();
    ASSERT_NE(pControl, nullptr);
    EXPECT_EQ(std::string(pControl->GetPlainText()).substr(0, 17), "Lorem ipsum dolor");

    const struct {
        const char* pszName;
        const char* pszText;
        bool bRTF;
        const char* pszShown;
    } cases[] = {
        {"plain text with RTF in it", "{\\rtf1 not {rtf}}", false, "{\\rtf1 not {rtf}}"},
        {"RTF", "{\\rtf1\\ansi \\b bold\\b0  plain}", true, "bold plain"},
        {"no RTF given as RTF", "just words", true, "just words"},
    };
    for (const auto& c : cases) {
        pRichText->m_bTextIsRTF = c.bRTF;
        pRichText->m_strRawRTF = c.pszText;
        pRichText->ReleaseWindow();
        pRichText->Draw(&host, nullptr, nullptr, 0);
        ASSERT_NE(pRichText->GetControl(), nullptr) << c.pszName;
        std::string strShown(pRichText->GetControl()->GetPlainText());
        if (strShown.size() >= 2 && strShown.compare(strShown.size() - 2, 2, "\r\n") == 0)
            strShown.resize(strShown.size() - 2);
        EXPECT_EQ(strShown, c.pszShown) << c.pszName;
        // The window stored its content as RTF, and says so.
        EXPECT_EQ(std::string(pRichText->m_strRawRTF).substr(0, 5), "{\\rtf") << c.pszName;
        EXPECT_TRUE(pRichText->m_bTextIsRTF) << c.pszName;
    }
}

// The ink of each of the first two lines of the control's picture, as the window paints it on the
// screen of the shown host.
std::pair<int, int> InkOfTwoLines(CWnd& control, int nLineHeight)
{
    control.UpdateWindow();
    RECT rc{};
    ::GetClientRect(control.GetSafeHwnd(), &rc);
    const HDC hWindow = ::GetDC(control.GetSafeHwnd());
    const HDC hDC = ::CreateCompatibleDC(hWindow);
    const HBITMAP hBitmap = ::CreateCompatibleBitmap(hWindow, rc.right, rc.bottom);
    const HGDIOBJ hOld = ::SelectObject(hDC, hBitmap);
    ::BitBlt(hDC, 0, 0, rc.right, rc.bottom, hWindow, 0, 0, SRCCOPY);
    int nInk[2] = {0, 0};
    for (int y = 0; y < std::min<int>(2 * nLineHeight, rc.bottom); ++y) {
        for (int x = 0; x < rc.right; ++x) {
            const COLORREF cr = ::GetPixel(hDC, x, y);
            nInk[y / nLineHeight] += GetRValue(cr) + GetGValue(cr) + GetBValue(cr) < 300 ? 1 : 0;
        }
    }
    ::SelectObject(hDC, hOld);
    ::DeleteObject(hBitmap);
    ::DeleteDC(hDC);
    ::ReleaseDC(control.GetSafeHwnd(), hWindow);
    return {nInk[0], nInk[1]};
}

// A bold heading and a regular line below it (the demo's form page): the heading has the more ink.
TEST(RichTextControl, ABoldHeadingShowsBoldAndTheLineAfterItRegular)
{
    CHostWindow host;
    host.ShowWindow(SW_SHOWNOACTIVATE);
    auto pRichText = host.RichText("Text");
    pRichText->m_nBorder = 0;
    pRichText->m_nVScrollbar = 0;
    pRichText->m_strRawRTF = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs30\\b WWWWWW\\b0\\par WWWWWW}";
    pRichText->Draw(&host, nullptr, nullptr, 0);
    ASSERT_NE(pRichText->GetControl(), nullptr);
    const auto [nHeading, nLine] = InkOfTwoLines(*pRichText->GetControl(), 22);
    EXPECT_GT(nLine, 40);
    EXPECT_GT(nHeading, nLine + nLine / 5) << nLine;
}

TEST(RichTextControl, TheMenuCommandsEditTheText)
{
    CHostWindow host;
    auto pRichText = host.RichText("Text");
    pRichText->m_nReadOnly = 0;
    pRichText->Draw(&host, nullptr, nullptr, 0);
    CKoRichEditCtrl* pControl = pRichText->GetControl();
    ASSERT_NE(pControl, nullptr);
    pControl->SetPlainText("abc");
    pControl->SendMessage(EM_EMPTYUNDOBUFFER);
    const auto command = [&](UINT nID) { pControl->SendMessage(WM_COMMAND, nID, 0); };
    const auto stored = [&] { return std::string(pRichText->m_strRawRTF).find("abc") != std::string::npos; };

    command(7150);  // Select All
    const CHARRANGE all = pControl->GetSel();
    EXPECT_EQ(all.cpMin, 0);
    EXPECT_GE(all.cpMax, 3);
    command(7130);  // Delete: the change reaches the object's stored text
    EXPECT_EQ(std::string(pControl->GetPlainText()), "");
    EXPECT_FALSE(stored());
    command(7140);  // Undo
    EXPECT_EQ(std::string(pControl->GetPlainText()), "abc");
    EXPECT_TRUE(stored());
}

TEST(RichTextControl, EventsRunAfterTheControlWithEveryTextEscaped)
{
    CHostWindow host;
    auto pRichText = host.RichText("Rich \"x\"\nhacked = true --");
    pRichText->Draw(&host, nullptr, nullptr, 0);
    CKoRichEditCtrl* pControl = pRichText->GetControl();
    ASSERT_NE(pControl, nullptr);
    pControl->SetPlainText("0123456789q\"]]\\b\r\nos(tail");
    RunPostedMessages();
    host.m_player.events.clear();

    // A press on a link whose range is 10 to 20.
    ENLINK link{};
    link.nmhdr.hwndFrom = pControl->GetSafeHwnd();
    link.nmhdr.idFrom = static_cast<UINT_PTR>(pControl->GetControlID());
    link.nmhdr.code = EN_LINK;
    link.msg = WM_LBUTTONDOWN;
    link.chrg = {10, 20};
    host.SendMessage(WM_NOTIFY, link.nmhdr.idFrom, reinterpret_cast<LPARAM>(&link));
    EXPECT_TRUE(EventsNamed(host.m_player, "On Link").empty()) << "ran inside the notice";
    const CHARRANGE selection = pControl->GetSel();
    EXPECT_EQ(selection.cpMin, 10);
    EXPECT_EQ(selection.cpMax, 20);
    RunPostedMessages();
    const std::string strThis = "local this=\"Rich \\\"x\\\"\\nhacked = true --\"";
    EXPECT_EQ(EventsNamed(host.m_player, "On Link"),
              std::vector<std::string>{"Page -> Rich \"x\"\nhacked = true -- -> On Link | local e_Min=11;local e_Max = 21;"
                                       "local e_Link = \"q\\\"]]\\\\b\\ros(\";" + strThis});
    EXPECT_EQ(EventsNamed(host.m_player, "On Selection Changed").back(),
              "Page -> Rich \"x\"\nhacked = true -- -> On Selection Changed | local e_Min=11;local e_Max = 21;" +
                  strThis);

    // Tab in the read-only window moves on; Escape never reaches the control. Both run "On Key".
    host.m_player.events.clear();
    pControl->SendMessage(WM_KEYDOWN, VK_TAB, 1);
    pControl->SendMessage(WM_KEYDOWN, VK_ESCAPE, 1);
    EXPECT_EQ(host.m_player.tabs, std::vector<bool>{true});
    EXPECT_TRUE(EventsNamed(host.m_player, "On Key").empty());
    RunPostedMessages();
    const auto keys = EventsNamed(host.m_player, "On Key");
    ASSERT_EQ(keys.size(), 2U);
    EXPECT_NE(keys[0].find(strThis + ";local e_Key=9;local e_Modifiers = {};e_Modifiers.ctrl="), std::string::npos);
    EXPECT_NE(keys[1].find(";local e_Key=27;"), std::string::npos);
}

}  // namespace
