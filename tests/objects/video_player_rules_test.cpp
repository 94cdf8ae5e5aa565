// The video player's arithmetic: the control strip's time text, the fitted picture, the skin
// strip's frame size, the script volume scale, the Video library's seek targets, the splash
// rectangle, and the texts of the media graph's result codes.
#include <gtest/gtest.h>

#include "objects/DirectShowErrors.h"
#include "objects/VideoPlayerRules.h"

namespace {

TEST(VideoPlayerRules, TimeTextShowsMinutesAndSecondsOfWholeMilliseconds)
{
    struct Case {
        int nMode;
        double dPosition;
        double dLength;
        const char* pszText;
    };
    const Case cases[] = {
        {3, 0, 75, "00:00/01:15"},
        {2, 0, 6000, "100:00"},       // minutes go past 59
        {1, 59.9999, 0, "00:59"},     // truncated, not rounded
        {1, 61.5, 0, "01:01"},
        {1, -3, 0, "00:00"},
        {0, 10, 20, ""},
        {4, 10, 20, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatTimeDisplay(c.nMode, c.dPosition, c.dLength), c.pszText) << c.nMode << " " << c.dPosition;
}

TEST(VideoPlayerRules, FittedVideoKeepsItsAspectAndIsCentred)
{
    struct Case {
        int nStageW, nStageH, nVideoW, nVideoH;
        VideoPlacement expected;
    };
    const Case cases[] = {
        {320, 240, 160, 120, {-1, -1, 322, 242}},  // the scale applies to w + 1 and h + 1
        {400, 100, 160, 120, {133, 0, 134, 100}},
        {100, 100, 0, 0, {50, 50, 0, 0}},          // no native size: nothing to fit
    };
    for (const Case& c : cases) {
        const VideoPlacement place = FitVideo(c.nStageW, c.nStageH, c.nVideoW, c.nVideoH);
        EXPECT_EQ(place.nLeft, c.expected.nLeft);
        EXPECT_EQ(place.nTop, c.expected.nTop);
        EXPECT_EQ(place.nWidth, c.expected.nWidth);
        EXPECT_EQ(place.nHeight, c.expected.nHeight);
    }
}

TEST(VideoPlayerRules, OnlyVersionSixSystemsUseTheOwnFullScreenWindow)
{
    for (int nMajor : {4, 5, 6, 10})
        EXPECT_EQ(UsesOwnFullScreenWindow(nMajor), nMajor == 6) << nMajor;
}

TEST(VideoPlayerRules, SkinStripHoldsFifteenSquareFramesAtMostFortyEightHigh)
{
    struct Case {
        int nWidth, nHeight;
        bool bAccepted;
        int nFrameSize;
    };
    const Case cases[] = {
        {240, 16, true, 16},
        {750, 50, false, 16},  // too high: the frame size goes back to 16
        {200, 16, false, 16},  // wrong width: the frame size keeps the height
        {210, 14, true, 14},
        {0, 0, false, 0},
    };
    for (const Case& c : cases) {
        int nFrameSize = -1;
        EXPECT_EQ(CheckSkinStrip(c.nWidth, c.nHeight, nFrameSize), c.bAccepted) << c.nWidth << "x" << c.nHeight;
        EXPECT_EQ(nFrameSize, c.nFrameSize) << c.nWidth << "x" << c.nHeight;
    }
}

TEST(VideoPlayerRules, ScriptVolumesMapToDecibelsAndReadBackUnchanged)
{
    EXPECT_EQ(ScriptVolumeToDecibels(0), -10000);
    EXPECT_EQ(ScriptVolumeToDecibels(1), -9500);  // not silence
    EXPECT_EQ(ScriptVolumeToDecibels(50), -1505);
    EXPECT_EQ(ScriptVolumeToDecibels(100), 0);
    EXPECT_EQ(ScriptVolumeToDecibels(150), 0);
    EXPECT_EQ(ScriptVolumeToDecibels(-5), -10000);
    for (int v = 0; v <= 100; ++v)
        EXPECT_EQ(DecibelsToScriptVolume(ScriptVolumeToDecibels(v)), v);
}

TEST(VideoPlayerRules, SeekTargetsStayWithinTheMovie)
{
    struct Case {
        int nType;
        double dAmount, dLength, dPosition;
        bool bKnown;
        double dTarget;
    };
    const Case cases[] = {
        {0, 5, 100, 50, true, 0},
        {1, 5, 100, 50, true, 100},
        {2, 30, 100, 90, true, 100},  // ten seconds before the end: to the end, not past it
        {3, 30, 100, 5, true, 0},
        {4, 40, 100, 5, true, 40},
        {4, -3, 100, 5, true, 0},
        {4, 300, 100, 5, true, 100},
        {7, 1, 100, 5, false, -1},
    };
    for (const Case& c : cases) {
        double dTarget = -1;
        EXPECT_EQ(ComputeSeekTarget(c.nType, c.dAmount, c.dLength, c.dPosition, dTarget), c.bKnown) << c.nType;
        EXPECT_DOUBLE_EQ(dTarget, c.dTarget) << c.nType;
    }
}

TEST(VideoPlayerRules, SplashRectangleFollowsTheSizeModeAndIsCentred)
{
    const VideoPlacement half = SplashRect(0, 641, 481, 800, 600, 0, 0);
    EXPECT_EQ(half.nWidth, 320);
    EXPECT_EQ(half.nHeight, 240);
    EXPECT_EQ(half.nLeft, 240);
    EXPECT_EQ(half.nTop, 180);
    const VideoPlacement whole = SplashRect(3, 641, 481, 800, 600, 0, 0);
    EXPECT_EQ(whole.nWidth, 800);
    EXPECT_EQ(whole.nLeft, 0);
    const VideoPlacement custom = SplashRect(4, 641, 481, 800, 600, 100, 50);
    EXPECT_EQ(custom.nWidth, 100);
    EXPECT_EQ(custom.nTop, 275);
    EXPECT_EQ(SplashRect(2, 10, 20, 800, 600, 0, 0).nHeight, 40);
    EXPECT_EQ(SplashRect(9, 10, 20, 800, 600, 0, 0).nHeight, 20);
}

TEST(DirectShowErrors, KnownCodesCarryTheirTextAndCodeOthersAreUnknown)
{
    struct Case {
        unsigned nCode;
        const char* pszText;
    };
    const Case cases[] = {
        {0x80004002, "Invalid file type or codec. (0x80004002)"},
        {0x80040259, "Cannot play back the video stream: format 'RPZA' is not supported. (0x80040259)"},
        {0x0004025A, "Cannot play back the video stream: format 'RPZA' is not supported. (0x4025a)"},
        {0x80040216, "An object or name was not found. (0x80040216)"},
        {0x80040237, "Unknown Error."},  // the one code of its range not in the table
        {0x80070002, "Unknown Error."},
        {0, "Unknown Error."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DirectShowErrorText(c.nCode), c.pszText) << std::hex << c.nCode;
}

}  // namespace
