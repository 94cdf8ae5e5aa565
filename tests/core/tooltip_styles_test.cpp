// The tool tips of the three tooltip styles in a theme's colour set: styles 0 and 2 drawn into
// memory surfaces (the theme's fill and border, the rounded corners and the separator line between
// the bold label and the description of style 2), the balloon of style 1 with the theme's colours
// given to the common control that draws it, with no title line unless there is a title; and each
// style's text drawn whole, also where the font's drawn glyphs run wider than its extents.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "controls/MFCToolTipCtrl.h"
#include "objects/ProjectInfo.h"
#include "platform/skin/ThemeImages.h"
#include "tests/support/MessagePump_win.h"
#include "tests/support/ProbeSurface_win.h"

namespace {

constexpr int kWidth = 200, kHeight = 60;
const COLORREF kBackground = RGB(1, 2, 3);

// Draws the tip into a memory surface and probes its fill, corners and separator.
void ProbeOwnDrawing(CMFCToolTipCtrl& ctrl, int nStyle, const SkinColours& theme)
{
    CProbeSurface surface(kWidth, kHeight, kBackground);
    ctrl.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(surface.DC()->m_hDC), PRF_CLIENT);
    // Inside, right of the texts: the theme's fill.
    EXPECT_EQ(surface.At(kWidth - 20, kHeight / 2), theme.nMenuFace);
    if (nStyle == 0) {
        EXPECT_EQ(surface.At(0, 0), theme.nHighlight);  // a square corner in the border colour
    }
    if (nStyle == 2) {
        EXPECT_EQ(surface.At(0, 0), kBackground);  // the corner is rounded off
        // The separator: a line in the border colour across the inside, below the label.
        int nSeparatorRow = -1;
        for (int y = 2; y < kHeight - 2 && nSeparatorRow < 0; ++y)
            if (surface.At(kWidth / 2, y) == theme.nHighlight && surface.At(10, y) == theme.nHighlight)
                nSeparatorRow = y;
        EXPECT_GT(nSeparatorRow, 8);
        EXPECT_LT(nSeparatorRow, kHeight - 8);
    }
}

// The balloon's title line shows only with a title: an empty one leaves the tip the size it has
// without any.
void ExpectAnEmptyTitleTakesNoRoom(CMFCToolTipCtrl& ctrl)
{
    char szText[] = "Text";
    TTTOOLINFOA tool{};
    tool.cbSize = sizeof(tool);
    tool.hwnd = ctrl.GetSafeHwnd();
    tool.uId = 1;
    tool.rect = {0, 0, 10, 10};
    tool.lpszText = szText;
    ASSERT_TRUE(ctrl.SendMessage(TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool)));
    const auto height = [&] { return HIWORD(ctrl.SendMessage(TTM_GETBUBBLESIZE, 0, reinterpret_cast<LPARAM>(&tool))); };
    const int nWithout = height();
    ctrl.SetTitle("Title");
    EXPECT_GT(height(), nWithout);
    ctrl.SetTitle("");
    EXPECT_EQ(height(), nWithout);
    ctrl.SendMessage(TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
}

// The text colour of the balloon probes: a pure red on white, so that a pixel of the text, smoothed
// or not, is told from the fill and the grey border by its red alone.
const COLORREF kTipFill = RGB(255, 255, 255), kTipText = RGB(255, 0, 0);

bool IsTextPixel(COLORREF colour)
{
    return GetRValue(colour) > GetGValue(colour) + 40;
}

// The columns from the first to the last that hold a pixel of the text; 0 without any.
int TextSpan(const CProbeSurface& surface, int nWidth, int nHeight)
{
    int nFirst = nWidth, nLast = -1;
    for (int x = 0; x < nWidth; ++x)
        for (int y = 0; y < nHeight; ++y)
            if (IsTextPixel(surface.At(x, y))) {
                nFirst = std::min(nFirst, x);
                nLast = x;
                break;
            }
    return nLast < 0 ? 0 : nLast - nFirst + 1;
}

// The width the text takes when drawn in the font, measured on its pixels.
int DrawnTextWidth(HFONT hFont, const std::string& strText)
{
    constexpr int kSurfaceWidth = 600, kSurfaceHeight = 40;
    CProbeSurface surface(kSurfaceWidth, kSurfaceHeight, kTipFill);
    HDC hDC = surface.DC()->m_hDC;
    ::SelectObject(hDC, hFont);
    ::SetBkMode(hDC, TRANSPARENT);
    ::SetTextColor(hDC, kTipText);
    ::TextOutA(hDC, 10, 5, strText.c_str(), static_cast<int>(strText.size()));
    return TextSpan(surface, kSurfaceWidth, kSurfaceHeight);
}

}  // namespace

TEST(TooltipStyles, EachStyleDrawsItsWholeText)
{
    // The Form page's "Submit" tip, alone and under a title, in each style, with the texts given
    // as the page view gives them. The balloon lost its last letters where the font draws wider
    // than it measures; the drawn styles lost them too, and more where their margins left less
    // room than the common control had sized the tip by.
    const struct {
        int nStyle;
        const char* pszTitle;
        const char* pszText;
    } kCases[] = {
        {1, "", "Show what was filled in"},
        {1, "Submit", "Show what was filled in"},
        {0, "", "Show what was filled in"},
        {2, "", "Show what was filled in"},
        {2, "Submit", "Show what was filled in"},
    };
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, nullptr, "owner", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr));
    for (const auto& tc : kCases) {
        SCOPED_TRACE(std::to_string(tc.nStyle) + "|" + tc.pszTitle + "|" + tc.pszText);
        CKivoraProjectInfo info;
        info.SetTooltipStyle(tc.nStyle);
        CMFCToolTipInfo params;
        info.GetTooltipParams(params);
        params.m_bVislManagerTheme = false;
        params.m_clrFill = static_cast<long>(kTipFill);
        params.m_clrText = static_cast<long>(kTipText);
        auto* pCtrl = new CMFCToolTipCtrl;
        CToolTipCtrl* pHolder = pCtrl;
        pCtrl->SetParams(&params);
        ASSERT_TRUE(pCtrl->Create(&owner, &pHolder));

        std::string strText = tc.pszText;
        TTTOOLINFOA tool{};
        tool.cbSize = sizeof(tool);
        tool.uFlags = TTF_TRACK | TTF_ABSOLUTE;
        tool.hwnd = owner.GetSafeHwnd();
        tool.uId = 1;
        tool.lpszText = strText.data();
        ASSERT_TRUE(pCtrl->SendMessage(TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool)));
        if (tc.nStyle != 0)
            pCtrl->SetTitle(tc.pszTitle);
        if (*tc.pszTitle == '\0')
            pCtrl->SetTexts(tc.pszText, "");
        else
            pCtrl->SetTexts(tc.pszTitle, tc.pszText);
        pCtrl->SendMessage(TTM_TRACKPOSITION, 0, MAKELPARAM(100, 100));
        pCtrl->SendMessage(TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&tool));
        PumpMessages();

        RECT rc{};
        ::GetClientRect(pCtrl->GetSafeHwnd(), &rc);
        ASSERT_GT(rc.right, 0);
        CProbeSurface surface(rc.right, rc.bottom, kTipFill);
        pCtrl->SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(surface.DC()->m_hDC), PRF_CLIENT);
        const auto hFont = reinterpret_cast<HFONT>(pCtrl->SendMessage(WM_GETFONT, 0, 0));
        EXPECT_GE(TextSpan(surface, rc.right, rc.bottom), DrawnTextWidth(hFont, strText));
        if (tc.nStyle != 1) {
            // The drawn styles' text stays inside their border: no text pixel in the last column.
            for (int y = 0; y < rc.bottom; ++y)
                EXPECT_FALSE(IsTextPixel(surface.At(rc.right - 1, y))) << "row " << y;
        }
        pCtrl->DestroyWindow();
    }
    owner.DestroyWindow();
}

TEST(TooltipStyles, EachStyleDrawsItsShapeInTheThemesColours)
{
    CKivoraProjectInfo info;
    info.SetTheme(1);
    const SkinColours* pTheme = GetOffice2007Images().GetColours();
    ASSERT_NE(pTheme, nullptr);
    for (int nStyle = 0; nStyle <= 2; ++nStyle) {
        SCOPED_TRACE(nStyle);
        info.SetTooltipStyle(nStyle);
        CMFCToolTipInfo params;
        info.GetTooltipParams(params);
        auto* pCtrl = new CMFCToolTipCtrl;
        CToolTipCtrl* pHolder = pCtrl;
        pCtrl->SetParams(&params);
        ASSERT_TRUE(pCtrl->Create(nullptr, &pHolder));
        EXPECT_EQ((::GetWindowLongA(pCtrl->GetSafeHwnd(), GWL_STYLE) & TTS_BALLOON) != 0, nStyle == 1);
        EXPECT_EQ(pCtrl->GetFillColour(), pTheme->nMenuFace);
        EXPECT_EQ(pCtrl->GetTextColour(), pTheme->nMenuText);
        pCtrl->SetTexts(nStyle == 2 ? "Label" : "Text", nStyle == 2 ? "Description" : "");
        ::SetWindowPos(pCtrl->GetSafeHwnd(), nullptr, 0, 0, kWidth, kHeight, SWP_NOZORDER | SWP_NOACTIVATE);

        // The balloon is the common control's drawing, in the colours the control was given.
        EXPECT_EQ(static_cast<COLORREF>(pCtrl->SendMessage(TTM_GETTIPBKCOLOR, 0, 0)), pTheme->nMenuFace);
        EXPECT_EQ(static_cast<COLORREF>(pCtrl->SendMessage(TTM_GETTIPTEXTCOLOR, 0, 0)), pTheme->nMenuText);
        if (nStyle != 1)
            ProbeOwnDrawing(*pCtrl, nStyle, *pTheme);
        else
            ExpectAnEmptyTitleTakesNoRoom(*pCtrl);
        pCtrl->DestroyWindow();
        EXPECT_EQ(pHolder, nullptr);  // the control deleted itself with its window
    }
    GetOffice2007Images().LoadText("", "");
}
