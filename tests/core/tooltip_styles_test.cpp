// The tool tips of the three tooltip styles in a theme's colour set: styles 0 and 2 drawn into
// memory surfaces (the theme's fill and border, the rounded corners and the separator line between
// the bold label and the description of style 2), the balloon of style 1 with the theme's colours
// given to the common control that draws it, with no title line unless there is a title.
#include <windows.h>

#include <gtest/gtest.h>

#include "controls/MFCToolTipCtrl.h"
#include "objects/ProjectInfo.h"
#include "platform/skin/ThemeImages.h"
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

}  // namespace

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
