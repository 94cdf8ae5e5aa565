// The status dialog's layout arithmetic with the template's rectangles at 96 dpi (the dialog's
// window at 100, 100): texts that fit, long and multi-line texts, the icon's place, and the space
// of the cancel button and the meter.
#include <gtest/gtest.h>

#include "services/StatusDlgLayout.h"

namespace {

// Every character 6 pixels wide, every line 13 high.
CSize FixedWidthLine(const CString& strLine)
{
    return CSize(6 * strLine.GetLength(), 13);
}

// The template laid out at 1.5 pixels per horizontal and 1.625 per vertical dialog unit, client
// area at 103, 126 (a 3-pixel frame and a 23-pixel caption).
CStatusDlgRects TemplateRects()
{
    CStatusDlgRects r;
    r.rcDialog = CRect(100, 100, 469, 258);
    r.rcMessage = CRect(149, 137, 455, 178);
    r.rcIcon = CRect(113, 137, 143, 170);
    r.rcMeter = CRect(113, 204, 455, 219);
    r.rcStatus = CRect(113, 184, 455, 197);
    r.rcCancel = CRect(380, 225, 455, 248);
    return r;
}

CStatusDlgLayoutInput Input(const char* pszStatus, const char* pszMessage, int nIcon, bool bMoved = false)
{
    CStatusDlgLayoutInput input;
    input.rects = TemplateRects();
    input.nInitialMeterWidth = input.rects.rcMeter.Width();
    input.nInitialIconWidth = input.rects.rcIcon.Width();
    input.statusText = MeasureStatusText(pszStatus, FixedWidthLine);
    input.messageText = MeasureStatusText(pszMessage, FixedWidthLine);
    input.nMinLineHeight = 13;
    input.nIconCode = nIcon;
    input.bMessageMoved = bMoved;
    return input;
}

TEST(StatusDlgLayout, IconCodes)
{
    const struct {
        int nCode;
        int nDrawn;
    } cases[] = {{0, 0}, {10, 16}, {16, 16}, {32, 32}, {48, 48}, {64, 64}, {1, 0}, {17, 0}, {100, 0}, {-16, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(ResolveStatusIcon(c.nCode), c.nDrawn) << c.nCode;
}

TEST(StatusDlgLayout, MeasuresTheLineWithTheMostCharacters)
{
    const struct {
        const char* pszText;
        CSize size;
    } cases[] = {
        {"", CSize(5, 13)},
        {"abc", CSize(23, 13)},
        {"ab\r\nabcd\r\nabc", CSize(29, 39)},
        {"abcd\r\nwxyz", CSize(29, 26)},  // the first of equals
        {"a\nbcdef", CSize(47, 13)},        // a bare line feed splits nothing
        {"abc\r\n", CSize(23, 26)},         // an empty last line counts
    };
    for (const auto& c : cases) {
        const CSize size = MeasureStatusText(c.pszText, FixedWidthLine);
        EXPECT_EQ(size.cx, c.size.cx) << c.pszText;
        EXPECT_EQ(size.cy, c.size.cy) << c.pszText;
    }
}

TEST(StatusDlgLayout, FitsTheDialogToItsTexts)
{
    struct Case {
        const char* pszName;
        const char* pszStatus;
        const char* pszMessage;
        int nIcon;
        bool bMoved;
        CRect rcDialog, rcMessage, rcStatus, rcMeter, rcCancel;
        bool bMovedAfter;
    };
    const Case cases[] = {
        // Short texts: the content keeps the meter's width; the message row shrinks to one line
        // and takes the icon's place.
        {"short texts, no icon", "Copying", "file.txt", 0, false, CRect(100, 100, 469, 230),
         CRect(113, 137, 455, 150), CRect(113, 156, 455, 169), CRect(113, 176, 455, 191),
         CRect(380, 197, 455, 220), true},
        // With an icon the message starts 4 pixels right of it and the row is the icon's height.
        {"short texts, stop icon", "Copying", "file.txt", 10, false, CRect(100, 100, 469, 250),
         CRect(147, 137, 455, 170), CRect(113, 176, 455, 189), CRect(113, 196, 455, 211),
         CRect(380, 217, 455, 240), false},
        // An icon code that draws nothing lays out as no icon.
        {"unknown icon", "Copying", "file.txt", 100, false, CRect(100, 100, 469, 230),
         CRect(113, 137, 455, 150), CRect(113, 156, 455, 169), CRect(113, 176, 455, 191),
         CRect(380, 197, 455, 220), true},
        // A status text wider than its control widens everything by the difference.
        {"long status", "0123456789012345678901234567890123456789012345678901234567890", "m", 0, false,
         CRect(100, 100, 498, 230), CRect(113, 137, 484, 150), CRect(113, 156, 484, 169),
         CRect(113, 176, 484, 191), CRect(409, 197, 484, 220), true},
        // Three message lines give three line heights; the longest line (by characters) sets the width.
        {"multi-line message", "s", "a\r\n0123456789012345678901234567890123456789012345678901234567890123\r\nb",
         0, false, CRect(100, 100, 522, 256), CRect(113, 137, 508, 176), CRect(113, 182, 508, 195),
         CRect(113, 202, 508, 217), CRect(433, 223, 508, 246), true},
    };
    for (const Case& c : cases) {
        const CStatusDlgLayoutResult result = LayOutStatusDlg(Input(c.pszStatus, c.pszMessage, c.nIcon, c.bMoved));
        const CStatusDlgRects& r = result.rects;
        const auto expectRect = [&](const char* pszWhat, const CRect& got, const CRect& want) {
            EXPECT_TRUE(got.left == want.left && got.top == want.top && got.right == want.right &&
                        got.bottom == want.bottom)
                << c.pszName << ", " << pszWhat << ": " << got.left << "," << got.top << "," << got.right << ","
                << got.bottom;
        };
        expectRect("dialog", r.rcDialog, c.rcDialog);
        expectRect("message", r.rcMessage, c.rcMessage);
        expectRect("status", r.rcStatus, c.rcStatus);
        expectRect("meter", r.rcMeter, c.rcMeter);
        expectRect("cancel", r.rcCancel, c.rcCancel);
        EXPECT_EQ(result.bMessageMoved, c.bMovedAfter) << c.pszName;
    }
}

TEST(StatusDlgLayout, LayingOutTwiceChangesNothingMore)
{
    for (int nIcon : {0, 48}) {
        CStatusDlgLayoutInput input = Input("Copying", "a\r\nbb", nIcon);
        const CStatusDlgLayoutResult first = LayOutStatusDlg(input);
        input.rects = first.rects;
        input.bMessageMoved = first.bMessageMoved;
        const CStatusDlgLayoutResult second = LayOutStatusDlg(input);
        EXPECT_EQ(second.rects.rcDialog.Width(), first.rects.rcDialog.Width()) << nIcon;
        EXPECT_EQ(second.rects.rcDialog.Height(), first.rects.rcDialog.Height()) << nIcon;
        EXPECT_EQ(second.rects.rcMessage.left, first.rects.rcMessage.left) << nIcon;
        EXPECT_EQ(second.rects.rcMessage.right, first.rects.rcMessage.right) << nIcon;
        EXPECT_EQ(second.rects.rcCancel.top, first.rects.rcCancel.top) << nIcon;
    }
}

TEST(StatusDlgLayout, CancelButtonSpace)
{
    const struct {
        const char* pszName;
        int nCaptionWidth;
        CRect rcCancel;
    } cases[] = {
        {"caption fits", 40, CRect(380, 248, 455, 271)},
        {"wide caption widens to the left", 100, CRect(350, 248, 455, 271)},
        {"never within 10 pixels of the dialog's width", 1000, CRect(96, 248, 455, 271)},
    };
    for (const auto& c : cases) {
        CStatusDlgRects rects = TemplateRects();
        AddStatusCancelSpace(rects, 10, c.nCaptionWidth);
        EXPECT_EQ(rects.rcDialog.bottom, 258 + 23) << c.pszName;
        EXPECT_EQ(rects.rcCancel.left, c.rcCancel.left) << c.pszName;
        EXPECT_EQ(rects.rcCancel.top, c.rcCancel.top) << c.pszName;
        EXPECT_EQ(rects.rcCancel.right, c.rcCancel.right) << c.pszName;
        EXPECT_EQ(rects.rcCancel.bottom, c.rcCancel.bottom) << c.pszName;
        RemoveStatusCancelSpace(rects);
        EXPECT_EQ(rects.rcDialog.bottom, 258) << c.pszName;
    }
}

TEST(StatusDlgLayout, MeterSpaceMovesAShownCancelButton)
{
    for (bool bCancelShown : {false, true}) {
        CStatusDlgRects rects = TemplateRects();
        RemoveStatusMeterSpace(rects, bCancelShown);
        EXPECT_EQ(rects.rcDialog.bottom, 258 - 15);
        EXPECT_EQ(rects.rcCancel.top, bCancelShown ? 225 - 15 : 225);
        AddStatusMeterSpace(rects, bCancelShown);
        EXPECT_EQ(rects.rcDialog.bottom, 258);
        EXPECT_EQ(rects.rcCancel.top, 225);
        EXPECT_EQ(rects.rcMeter.left, 110);  // 10 pixels inside the dialog's sides
        EXPECT_EQ(rects.rcMeter.right, 459);
    }
}

}  // namespace
