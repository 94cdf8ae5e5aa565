// The frame arithmetic of project dialogs: the style bits of each frame style, the background
// drag, the minimum tracking size and the window size for a client size.
#include "core/DialogFrame.h"

#include <gtest/gtest.h>

namespace {

using namespace dialog_frame_bits;

TEST(DialogFrame, StylesAddAndRemoveTheirBits)
{
    constexpr unsigned long kTemplate = kCaption | kSysMenu | kThickFrame;  // the window's template
    const struct {
        int nStyle;
        bool bResizable;
        unsigned long nStyleAfter;
        bool bModalFrame;
        bool bMask;
    } cases[] = {
        {0, false, kCaption | kSysMenu | kDlgFrame, true, false},
        {0, true, kCaption | kSysMenu | kDlgFrame | kThickFrame, true, false},
        {1, false, kBorder | kSysMenu, true, false},  // thin border: the caption's frame half goes
        {1, true, kBorder | kSysMenu | kThickFrame, true, false},
        {2, true, 0, false, false},  // no frame, also when resizable
        {3, false, 0, false, true},
        {7, false, kCaption | kSysMenu | kDlgFrame, true, false},  // unknown styles are style 0
        {-1, true, kCaption | kSysMenu | kDlgFrame | kThickFrame, true, false},
    };
    for (const auto& c : cases) {
        const DialogFrameStyle frame = GetDialogFrameStyle(c.nStyle, c.bResizable);
        EXPECT_EQ(frame.Apply(kTemplate), c.nStyleAfter) << "style " << c.nStyle << " resizable " << c.bResizable;
        EXPECT_EQ(frame.ApplyEx(0) == kExDlgModalFrame, c.bModalFrame) << "style " << c.nStyle;
        EXPECT_EQ(frame.ApplyEx(kExDlgModalFrame) == kExDlgModalFrame, c.bModalFrame) << "style " << c.nStyle;
        EXPECT_EQ(frame.bMaskShape, c.bMask) << "style " << c.nStyle;
    }
}

TEST(DialogFrame, OnlyFramelessMovableDialogsDragByTheBackground)
{
    const struct {
        int nStyle;
        bool bMovable;
        bool bDrag;
    } cases[] = {{0, true, false}, {1, true, true}, {2, true, true}, {3, true, true}, {2, false, false}, {4, true, false}};
    for (const auto& c : cases)
        EXPECT_EQ(IsBackgroundDragStyle(c.nStyle, c.bMovable), c.bDrag) << c.nStyle << " " << c.bMovable;
}

TEST(DialogFrame, MinimumTrackingSizeNeverExceedsTheDefinition)
{
    const struct {
        CSize minClient, definition, frame, expected;
    } cases[] = {
        {{480, 300}, {480, 300}, {16, 39}, {496, 339}},
        {{480, 300}, {300, 200}, {16, 39}, {316, 239}},  // a minimum above the size shrinks to it
        {{100, 100}, {480, 300}, {16, 39}, {116, 139}},
        {{480, 100}, {300, 300}, {0, 0}, {300, 100}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetMinTrackSize(c.minClient, c.definition, c.frame), c.expected);
}

TEST(DialogFrame, FrameIsAddedOnlyToAFullClientSize)
{
    EXPECT_EQ(GetWindowSizeForClient(CSize(480, 300), CSize(16, 39)), CSize(496, 339));
    EXPECT_EQ(GetWindowSizeForClient(CSize(0, 300), CSize(16, 39)), CSize(0, 300));
    EXPECT_EQ(GetWindowSizeForClient(CSize(480, 0), CSize(16, 39)), CSize(480, 0));
}

}  // namespace
