// How a Flash object's settings reach the player control: quality texts, alignment bits, the
// background colour and the frame a seek goes to.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>

#include "objects/FlashObject.h"

TEST(FlashSettings, QualityTexts) {
    const struct {
        int nQuality;
        const char* pszText;
    } cases[] = {{0, "low"}, {1, "high"}, {2, "autolow"}, {3, "autohigh"}, {4, nullptr}, {-1, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nQuality);
        const char* pszText = FlashQualityText(c.nQuality);
        if (c.pszText == nullptr) {
            EXPECT_EQ(pszText, nullptr);
        } else {
            EXPECT_STREQ(pszText, c.pszText);
        }
    }
}

TEST(FlashSettings, AlignmentBits) {
    // Indexed by the alignment setting. Every value outside 0 to 8, including both integer
    // extremes, falls back to 0.
    const int kExpected[] = {0, 4, 1, 8, 2, 5, 9, 6, 10};
    for (int n = 0; n < 9; ++n)
        EXPECT_EQ(FlashAlignMode(n), kExpected[n]) << n;
    for (int n : {9, -1, INT_MIN, INT_MAX})
        EXPECT_EQ(FlashAlignMode(n), 0) << n;  // centred
}

TEST(FlashSettings, BackgroundColourSwapsRedAndBlue) {
    // With the flag set, the low byte and the third byte trade places, as 0x123456 becomes
    // 0x563412; 0xFF00FF00 also loses its top byte and gives 0x00FF00. With the flag clear there
    // is no override, giving -1.
    EXPECT_EQ(FlashBackgroundColor(true, 0x0000FF), 0xFF0000);  // red
    EXPECT_EQ(FlashBackgroundColor(true, 0x123456), 0x563412);
    EXPECT_EQ(FlashBackgroundColor(true, 0xFF00FF00), 0x00FF00);  // the high byte is no colour
    EXPECT_EQ(FlashBackgroundColor(false, 0x0000FF), -1);
}

TEST(FlashSettings, SeekSteps) {
    using S = FlashSeekStep;
    const struct {
        const char* pszCase;
        // nType picks the step, nTotal is the last frame, nCurrent the present frame, and nFrames
        // the count to move or, for type 4, the target frame.
        int nType, nTotal, nCurrent, nFrames;
        S::Action action;
        int nFrame;
    } cases[] = {
        {"rewind", 0, 20, 7, 3, S::Rewind, 0},
        {"last", 1, 20, 7, 0, S::GoToFrame, 20},
        {"forward", 2, 20, 7, 3, S::GoToFrame, 10},
        {"forward to the last", 2, 20, 7, 13, S::GoToFrame, 20},
        {"forward past the last", 2, 20, 7, 14, S::Nothing, 0},
        {"back", 3, 20, 7, 3, S::GoToFrame, 4},
        {"back to the first", 3, 20, 7, 7, S::GoToFrame, 0},
        {"back before the first", 3, 20, 7, 8, S::Nothing, 0},
        {"to a frame", 4, 20, 7, 12, S::GoToFrame, 12},
        {"unknown type", 5, 20, 7, 1, S::UnknownType, 0},
        {"negative type", -1, 20, 7, 1, S::UnknownType, 0},
        {"back by a huge negative count", 3, 20, 7, INT_MIN, S::Nothing, 0},
        {"forward by a huge negative count", 2, 20, INT_MIN, INT_MIN, S::Nothing, 0},
    };
    // Forward from 7 by 3 reaches 10 and by 13 exactly the last frame 20, while 14 would pass 20
    // and plans nothing. Back from 7 by 7 reaches 0, and by 8 it plans nothing. The INT_MIN counts
    // would overflow the subtraction or the sum, and must still plan nothing rather than wrap onto
    // some frame.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszCase);
        const S step = PlanFlashSeek(c.nType, c.nTotal, c.nCurrent, c.nFrames);
        EXPECT_EQ(step.action, c.action);
        // The frame only matters for a go-to step, so other actions leave it unchecked.
        if (c.action == S::GoToFrame) {
            EXPECT_EQ(step.nFrame, c.nFrame);
        }
    }
}
