// The xButton object's markup button on a host of the test: made on the first draw with the fixed
// control ID and every setting; painted in its theme's faces for the normal, hot, pressed, down and
// disabled states; its clicks (mouse, Space, Enter), toggling, hover, right clicks and hyperlinks
// run the object's events with escaped prefixes, Tab goes to the player's tab order, and the
// pointer shows the object's cursor.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "controls/MarkupButtonThemes.h"
#include "objects/xButtonObject.h"
#include "objects/xButtonObjectWnd_win.h"
#include "platform/classlib/wnd.h"
#include "platform/skin/ThemeImages.h"
#include "tests/support/TestObjectHost.h"

namespace {

class CHostWindow : public CTestHostWindow {
public:
    // An xButton of the page named so at the rectangle, with the settings given before its first
    // draw, drawn.
    template <class Setup>
    std::unique_ptr<CKivoraxButtonObject> Button(const char* pszName, const CRect& rect, Setup setup)
    {
        auto pButton = std::make_unique<CKivoraxButtonObject>();
        pButton->m_strObjectName = pszName;
        pButton->m_rect = rect;
        pButton->SetContainer(&m_page);
        setup(*pButton);
        pButton->Draw(this, nullptr, nullptr, 0);
        return pButton;
    }
    std::unique_ptr<CKivoraxButtonObject> Button(const char* pszName, const CRect& rect)
    {
        return Button(pszName, rect, [](CKivoraxButtonObject&) {});
    }
};

// The button's client area printed into a bitmap of ours, where its pixels can be read.
class CPaintProbe {
public:
    explicit CPaintProbe(CWnd& wnd)
    {
        RECT rc{};
        ::GetClientRect(wnd.GetSafeHwnd(), &rc);
        BITMAPINFO info{};
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), rc.right, -rc.bottom, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        void* pBits = nullptr;
        m_hDC = ::CreateCompatibleDC(nullptr);
        m_hBitmap = ::CreateDIBSection(m_hDC, &info, DIB_RGB_COLORS, &pBits, nullptr, 0);
        m_hOld = ::SelectObject(m_hDC, m_hBitmap);
        wnd.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(m_hDC), PRF_CLIENT);
    }
    ~CPaintProbe()
    {
        ::SelectObject(m_hDC, m_hOld);
        ::DeleteObject(m_hBitmap);
        ::DeleteDC(m_hDC);
    }
    COLORREF At(int x, int y) const { return ::GetPixel(m_hDC, x, y); }

private:
    HDC m_hDC;
    HBITMAP m_hBitmap;
    HGDIOBJ m_hOld;
};

LPARAM At(int x, int y)
{
    return MAKELPARAM(x, y);
}

void Click(CWnd& wnd, LPARAM point)
{
    wnd.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, point);
    wnd.SendMessage(WM_LBUTTONUP, 0, point);
}

TEST(xButtonControl, FirstDrawMakesTheWindowWithEverySetting)
{
    CHostWindow host;
    auto pFirst = host.Button("First", CRect(10, 10, 110, 40), [](CKivoraxButtonObject& button) {
        button.m_strText = "Caption";
        button.m_nTheme = 3;
        button.m_nStyle = 1;
        button.m_nToggleState = 1;
        button.m_nTextAlignment = 3;
        button.m_bEnableMarkup = true;
    });
    auto pSecond = host.Button("Second", CRect(10, 50, 110, 80));
    CxButton* pButton = pFirst->GetButton();
    ASSERT_NE(pButton, nullptr);
    ASSERT_NE(pSecond->GetButton(), nullptr);
    // Both windows carry the one ID; no pool ID is taken.
    EXPECT_EQ(::GetDlgCtrlID(pButton->GetSafeHwnd()), kxButtonControlID);
    EXPECT_EQ(::GetDlgCtrlID(pSecond->GetButton()->GetSafeHwnd()), kxButtonControlID);
    EXPECT_EQ(host.m_player.m_pool.AllocateID(), 5000);
    EXPECT_EQ(pButton->GetWindowText(), "Caption");
    EXPECT_EQ(pButton->GetRectInParent(), CRect(10, 10, 110, 40));
    EXPECT_EQ(pButton->GetTheme(), 3);
    EXPECT_TRUE(pButton->GetToggleMode());
    EXPECT_EQ(pButton->GetCheck(), 1);
    EXPECT_TRUE(pButton->IsMarkupEnabled());
    EXPECT_EQ(::GetWindowLongA(pButton->GetSafeHwnd(), GWL_STYLE) & 0xF00, 0x500);
    EXPECT_NE(::GetWindowLongA(pButton->GetSafeHwnd(), GWL_STYLE) & WS_VISIBLE, 0);
    EXPECT_FALSE(pSecond->GetButton()->GetToggleMode());

    // A theme outside 0 to 6 changes nothing.
    EXPECT_FALSE(pButton->SetTheme(7));
    EXPECT_EQ(pButton->GetTheme(), 3);

    // Later draws follow the rectangle.
    pFirst->m_rect = CRect(20, 20, 140, 50);
    pFirst->Draw(&host, nullptr, nullptr, 0);
    EXPECT_EQ(pButton->GetRectInParent(), CRect(20, 20, 140, 50));

    pFirst->ReleaseWindow();
    EXPECT_EQ(pFirst->GetButton(), nullptr);
    EXPECT_EQ(pFirst->GetToggleState(), 1);  // the stored state
}

TEST(xButtonControl, WithoutAHostNothingIsMade)
{
    CKivoraxButtonObject button;
    button.Draw(nullptr, nullptr, nullptr, 0);
    EXPECT_EQ(button.GetButton(), nullptr);
    EXPECT_EQ(button.GetWnd(false), nullptr);
}

TEST(xButtonControl, PaintsTheThemeFaceOfEachState)
{
    CHostWindow host;
    const struct {
        int nTheme;
        bool bToggleDown;
        bool bHot;
        bool bPressed;
        bool bDisabled;
    } cases[] = {
        {1, false, false, false, false}, {1, false, true, false, false}, {1, false, false, true, false},
        {1, true, false, false, false},  {1, false, false, false, true}, {5, false, false, false, false},
        {5, false, true, false, false},  {5, false, false, true, false},
    };
    for (const auto& c : cases) {
        auto pObject = host.Button("B", CRect(10, 10, 110, 40), [&](CKivoraxButtonObject& button) {
            button.m_strText = "";
            button.m_nTheme = c.nTheme;
            button.m_nStyle = c.bToggleDown ? 1 : 0;
            button.m_nToggleState = c.bToggleDown ? 1 : 0;
            button.m_nEnabled = c.bDisabled ? 0 : 1;
        });
        CxButton& wnd = *pObject->GetButton();
        if (c.bHot)
            wnd.SendMessage(WM_MOUSEMOVE, 0, At(50, 15));
        if (c.bPressed)
            wnd.SendMessage(BM_SETSTATE, TRUE);
        const MarkupButtonTheme& theme = *GetMarkupButtonTheme(c.nTheme);
        MarkupButtonState state;
        state.bHot = c.bHot;
        state.bPressed = c.bPressed;
        state.bChecked = c.bToggleDown;
        state.bDisabled = c.bDisabled;
        const ThemeFace& face = SelectThemeFace(theme, state);
        CPaintProbe probe(wnd);
        const std::string strCase = "theme " + std::to_string(c.nTheme) + " hot " + std::to_string(c.bHot) +
                                    " pressed " + std::to_string(c.bPressed) + " down " +
                                    std::to_string(c.bToggleDown) + " disabled " + std::to_string(c.bDisabled);
        EXPECT_EQ(probe.At(50, 15), face.crTop) << strCase;
        // The hover theme shows its border only while hot or down.
        const bool bBorder = c.nTheme != 5 || c.bHot || c.bPressed;
        EXPECT_EQ(probe.At(50, 0), bBorder ? face.crBorder : face.crTop) << strCase;
    }
}

// Theme 6 is drawn in the button colours of the project's theme image set: two sets give two
// looks, each with the set's border.
TEST(xButtonControl, ThemeSixPaintsInTheThemeImageSetsColours)
{
    CHostWindow host;
    const char* const texts[] = {
        "[Default]\nMenuFace=1,1,1\nMenuText=2,2,2\nHighlight=3,3,3\nHighlightText=4,4,4\n"
        "[Button]\nFace=200,228,245\nBorder=90,150,190\nHot=150,215,245\nPressed=90,180,230\n",
        "[Default]\nMenuFace=1,1,1\nMenuText=2,2,2\nHighlight=3,3,3\nHighlightText=4,4,4\n"
        "[Button]\nFace=205,208,214\nBorder=70,70,76\nHot=255,214,120\nPressed=250,170,70\n",
    };
    const COLORREF borders[] = {RGB(90, 150, 190), RGB(70, 70, 76)};
    COLORREF faces[2] = {};
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(GetOffice2007Images().LoadText("OFFICE2007AQUA_INI", texts[i]));
        auto pObject = host.Button("B", CRect(10, 10, 110, 40), [](CKivoraxButtonObject& button) {
            button.m_strText = "";
            button.m_nTheme = 6;
        });
        CPaintProbe probe(*pObject->GetButton());
        EXPECT_EQ(probe.At(50, 0), borders[i]) << i;
        faces[i] = probe.At(50, 15);
    }
    GetOffice2007Images().LoadText("", "");
    EXPECT_NE(faces[0], faces[1]);
}

TEST(xButtonControl, CaptionIsPaintedInTheTextColourAndDisabledInTheThemes)
{
    CHostWindow host;
    for (bool bDisabled : {false, true}) {
        auto pObject = host.Button("B", CRect(10, 10, 110, 40), [&](CKivoraxButtonObject& button) {
            button.m_strText = "WWWWWWWW";
            button.m_nTheme = 1;
            button.m_crTextColor = RGB(200, 0, 0);
            button.m_nEnabled = bDisabled ? 0 : 1;
        });
        CPaintProbe probe(*pObject->GetButton());
        const COLORREF crExpected = bDisabled ? GetMarkupButtonTheme(1)->crDisabledText : RGB(200, 0, 0);
        int nCount = 0;
        // Smoothed edges aside, the strokes are in the colour.
        const auto isNear = [&](COLORREF cr) {
            return std::abs(GetRValue(cr) - GetRValue(crExpected)) < 40 && std::abs(GetGValue(cr) - GetGValue(crExpected)) < 40 &&
                   std::abs(GetBValue(cr) - GetBValue(crExpected)) < 40;
        };
        for (int x = 0; x < 100; ++x) {
            for (int y = 0; y < 30; ++y)
                nCount += isNear(probe.At(x, y)) ? 1 : 0;
        }
        EXPECT_GT(nCount, 20) << bDisabled;
    }
}

// A bold markup run is painted with more ink than the same letters in the caption's own regular
// font; in the object's own font, which is bold, it looks like the rest of the caption.
TEST(xButtonControl, BoldMarkupStandsOutOfARegularFont)
{
    CHostWindow host;
    const auto ink = [&](const char* pszText, int nWeight) {
        auto pObject = host.Button("B", CRect(10, 10, 210, 50), [&](CKivoraxButtonObject& button) {
            button.m_strText = pszText;
            button.m_bEnableMarkup = true;
            button.m_nTheme = 1;
            button.m_crTextColor = RGB(200, 0, 0);
            button.m_font.m_strFaceName = "Arial";
            button.m_font.m_nHeight = -16;
            button.m_font.m_nWeight = nWeight;
        });
        CPaintProbe probe(*pObject->GetButton());
        int nCount = 0;
        for (int x = 0; x < 200; ++x) {
            for (int y = 0; y < 40; ++y) {
                const COLORREF cr = probe.At(x, y);
                nCount += GetRValue(cr) > 120 && GetGValue(cr) < 90 && GetBValue(cr) < 90 ? 1 : 0;
            }
        }
        return nCount;
    };
    const int nPlain = ink("WWWW", 400);
    const int nBold = ink("<Bold>WWWW</Bold>", 400);
    EXPECT_GT(nPlain, 40);
    EXPECT_GT(nBold, nPlain + nPlain / 5) << nPlain;
    // The object's own weight is already bold.
    EXPECT_EQ(ink("<Bold>WWWW</Bold>", 700), ink("WWWW", 700));
}

TEST(xButtonControl, ClicksRunOnClickAndToggleFirst)
{
    CHostWindow host;
    auto pPush = host.Button("Push", CRect(10, 10, 110, 40), [](CKivoraxButtonObject& button) {
        button.m_nClickSound = 2;
        button.m_strClickSoundFile = "click.wav";
    });
    auto pToggle = host.Button("Toggle", CRect(10, 50, 110, 80),
                               [](CKivoraxButtonObject& button) { button.m_nStyle = 1; });
    Click(*pPush->GetButton(), At(5, 5));
    EXPECT_EQ(pPush->GetButton()->GetCheck(), 0);  // a push button never stays down
    Click(*pToggle->GetButton(), At(5, 5));
    EXPECT_EQ(pToggle->GetToggleState(), 1);
    Click(*pToggle->GetButton(), At(5, 5));
    EXPECT_EQ(pToggle->GetToggleState(), 0);
    EXPECT_EQ(host.m_player.events,
              (std::vector<std::string>{"Page -> Push -> On Click | local this=\"Push\";",
                                        "Page -> Toggle -> On Click | local this=\"Toggle\";",
                                        "Page -> Toggle -> On Click | local this=\"Toggle\";"}));
    EXPECT_EQ(host.m_player.sounds, (std::vector<std::string>{"click.wav"}));

    // The keyboard: Space and Enter click, Tab goes to the tab order and clicks nothing.
    host.m_player.events.clear();
    CxButton& toggle = *pToggle->GetButton();
    toggle.SendMessage(WM_KEYDOWN, VK_SPACE, 0);
    toggle.SendMessage(WM_KEYUP, VK_SPACE, 0xC0000001);
    EXPECT_EQ(pToggle->GetToggleState(), 1);
    toggle.SendMessage(WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_EQ(pToggle->GetToggleState(), 0);
    toggle.SendMessage(WM_KEYDOWN, VK_TAB, 0);
    EXPECT_EQ(host.m_player.events.size(), 2U);
    EXPECT_EQ(host.m_player.tabs, (std::vector<bool>{true}));
}

TEST(xButtonControl, StateSettersFollowTheStyle)
{
    CHostWindow host;
    auto pObject = host.Button("B", CRect(10, 10, 110, 40));
    // A push button stores the state without pressing the window, and reports the stored one.
    pObject->SetToggleState(1);
    EXPECT_EQ(pObject->GetButton()->GetCheck(), 0);
    EXPECT_EQ(pObject->GetToggleState(), 1);
    // Becoming a toggle button takes the stored state; a push button again is released.
    pObject->SetStyle(1);
    EXPECT_EQ(pObject->GetButton()->GetCheck(), 1);
    pObject->SetToggleState(0);
    EXPECT_EQ(pObject->GetToggleState(), 0);
    pObject->SetToggleState(1);
    pObject->SetStyle(2);
    EXPECT_EQ(pObject->m_nStyle, 0);
    EXPECT_EQ(pObject->GetButton()->GetCheck(), 0);
    EXPECT_FALSE(pObject->GetButton()->GetToggleMode());
}

TEST(xButtonControl, PointerEntersOnceLeavesOnceAndShowsTheCursor)
{
    CHostWindow host;
    auto pObject = host.Button("B", CRect(10, 10, 110, 40), [](CKivoraxButtonObject& button) {
        button.m_nHighlightSound = 2;
        button.m_strHighlightSoundFile = "hover.wav";
        button.m_nCursor = 3;
        button.m_strTooltipText = "tip";
    });
    CxButton& wnd = *pObject->GetButton();
    wnd.SendMessage(WM_MOUSEMOVE, 0, At(5, 5));
    wnd.SendMessage(WM_MOUSEMOVE, 0, At(6, 7));
    EXPECT_TRUE(wnd.IsHot());
    wnd.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(wnd.GetSafeHwnd()), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_EQ(::GetCursor(), ::LoadCursorA(nullptr, IDC_CROSS));
    wnd.SendMessage(WM_MOUSELEAVE);
    EXPECT_FALSE(wnd.IsHot());
    wnd.SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, At(5, 5));
    wnd.SendMessage(WM_RBUTTONUP, 0, At(5, 5));
    EXPECT_EQ(host.m_player.events, (std::vector<std::string>{"Page -> B -> On Enter | local this=\"B\";",
                                                              "Page -> B -> On Leave | local this=\"B\";",
                                                              "Page -> B -> On Right-Click | local this=\"B\";"}));
    EXPECT_EQ(host.m_player.sounds, (std::vector<std::string>{"hover.wav"}));
}

TEST(xButtonControl, HyperlinkTextArrivesJoinedAndEscaped)
{
    CHostWindow host;
    auto pObject = host.Button("Link \"1\"", CRect(10, 10, 310, 60), [](CKivoraxButtonObject& button) {
        button.m_bEnableMarkup = true;
        button.m_strText = "Go <Hyperlink>say &quot;hi&quot;]]&#10;--<Bold>os.exit()</Bold></Hyperlink>";
    });
    CxButton& wnd = *pObject->GetButton();
    const CRect link = wnd.GetLinkRect(0);
    ASSERT_FALSE(link.IsRectEmpty());
    EXPECT_TRUE(wnd.GetLinkRect(1).IsRectEmpty());
    const LPARAM onLink = At((link.left + link.right) / 2, (link.top + link.bottom) / 2);
    // A press on the link is the link's: the button does not go down and "On Click" does not run.
    wnd.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, onLink);
    EXPECT_EQ(wnd.SendMessage(BM_GETSTATE) & BST_PUSHED, 0);
    wnd.SendMessage(WM_LBUTTONUP, 0, onLink);
    // Released away from the link, a press on it runs nothing.
    wnd.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, onLink);
    wnd.SendMessage(WM_LBUTTONUP, 0, At(1, 1));
    ASSERT_EQ(host.m_player.events.size(), 1U);
    EXPECT_EQ(host.m_player.events[0],
              "Page -> Link \"1\" -> On Hyperlink | local this=\"Link \\\"1\\\"\";"
              "local e_Hyperlink=\"say \\\"hi\\\"]]\\n--os.exit()\";");

    // Without markup the same caption is plain text with no link.
    pObject->m_bEnableMarkup = false;
    pObject->ApplyToWindow();
    EXPECT_TRUE(wnd.GetLinkRect(0).IsRectEmpty());
    Click(wnd, onLink);
    EXPECT_EQ(host.m_player.events.back(), "Page -> Link \"1\" -> On Click | local this=\"Link \\\"1\\\"\";");
}

TEST(xButtonControl, TextImageAndVisibilityReachTheWindowAtOnce)
{
    CHostWindow host;
    auto pObject = host.Button("B", CRect(10, 10, 110, 40));
    CxButton& wnd = *pObject->GetButton();
    pObject->SetText("New");
    EXPECT_EQ(wnd.GetWindowText(), "New");
    EXPECT_EQ(wnd.GetCaption().GetPlainText(), "New");
    pObject->ShowControl(false);
    EXPECT_EQ(::GetWindowLongA(wnd.GetSafeHwnd(), GWL_STYLE) & WS_VISIBLE, 0);

    // A picture file shows at its own size; a missing file and an empty path show none.
    char szFolder[MAX_PATH] = {};
    ::GetTempPathA(MAX_PATH, szFolder);
    const std::string strPath = std::string(szFolder) + "xbutton_test.bmp";
    {
        const int nSide = 4;
        BITMAPFILEHEADER file{};
        BITMAPINFOHEADER info{sizeof(info), nSide, nSide, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
        const std::vector<unsigned char> pixels(nSide * nSide * 3, 0x40);
        file.bfType = 0x4D42;
        file.bfOffBits = sizeof(file) + sizeof(info);
        file.bfSize = file.bfOffBits + static_cast<DWORD>(pixels.size());
        FILE* pFile = std::fopen(strPath.c_str(), "wb");
        ASSERT_NE(pFile, nullptr);
        std::fwrite(&file, sizeof(file), 1, pFile);
        std::fwrite(&info, sizeof(info), 1, pFile);
        std::fwrite(pixels.data(), 1, pixels.size(), pFile);
        std::fclose(pFile);
    }
    pObject->SetButtonImage(strPath.c_str());
    EXPECT_TRUE(wnd.HasImage());
    // Placed on its own (relation 0) by the image alignment: top left, then bottom right, inside the
    // padding of 4.
    pObject->m_nImageTextRelation = 0;
    const struct {
        int nAlignment;
        int x;
        int y;
    } places[] = {{3, 4, 4}, {7, 92, 22}};
    for (const auto& place : places) {
        pObject->m_nImageAlignment = place.nAlignment;
        pObject->ApplyToWindow();
        CPaintProbe probe(wnd);
        EXPECT_EQ(probe.At(place.x, place.y), RGB(0x40, 0x40, 0x40)) << place.nAlignment;
        EXPECT_EQ(probe.At(place.x + 3, place.y + 3), RGB(0x40, 0x40, 0x40)) << place.nAlignment;
        EXPECT_NE(probe.At(place.x + 4, place.y + 4), RGB(0x40, 0x40, 0x40)) << place.nAlignment;
    }
    pObject->SetButtonImage("C:\\no\\such.ico");
    EXPECT_FALSE(wnd.HasImage());
    EXPECT_EQ(pObject->m_strButtonImage, "C:\\no\\such.ico");
    pObject->SetButtonImage("");
    EXPECT_FALSE(wnd.HasImage());
    ::DeleteFileA(strPath.c_str());
}

}  // namespace
