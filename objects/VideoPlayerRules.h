// The arithmetic of the video player and the Video library that needs no window: the time text of
// the control strip, the fitted video rectangle, the skin strip's frame size, the script volume
// scale, the Video library's seek targets and the splash time-out.
#pragma once

#include <cstdint>
#include <string>

// "mm:ss" of whole milliseconds (position x 1000, truncated): minutes are not capped at 59.
std::string FormatPlayTime(double dSeconds);
// The control strip's time: mode 1 the position, 2 the length, 3 "position/length"; empty for
// any other mode.
std::string FormatTimeDisplay(int nMode, double dPosition, double dLength);

struct VideoPlacement {
    int nLeft = 0;
    int nTop = 0;
    int nWidth = 0;
    int nHeight = 0;
};
// The native w x h fitted into the stage keeping its aspect ratio (scale = min(stage w / w,
// stage h / h); a positive scale gives trunc(scale x (w + 1)) by trunc(scale x (h + 1))), centred
// in the stage. A native size of 0 keeps its size.
VideoPlacement FitVideo(int nStageWidth, int nStageHeight, int nVideoWidth, int nVideoHeight);

// Whether the video's full screen is a window of the player's own (systems of major version 6)
// rather than the renderer's own full-screen mode (every other system).
bool UsesOwnFullScreenWindow(int nMajorVersion);

// The skin strip of the control strip: 15 square frames side by side, as high as the strip and at
// most 48 pixels high. nFrameSize becomes the height, or 16 for a strip that is too high.
bool CheckSkinStrip(int nWidth, int nHeight, int& nFrameSize);

// Script volumes 0..100 (clamped) to hundredths of a decibel -10000..0 and back, so that every
// volume set reads back unchanged.
int ScriptVolumeToDecibels(int nVolume);
int DecibelsToScriptVolume(int nDecibels);

// The target of Video.Seek and QuickTime.Seek for type 0 start, 1 end, 2 forward by amount (capped at the length), 3 back
// by amount (raised to 0), 4 to amount (within 0..length); false for any other type.
bool ComputeSeekTarget(int nType, double dAmount, double dLength, double dPosition, double& dTarget);

// Splash media sizes: the splash rectangle for size mode 0 half, 1 own size, 2 double, 3 the
// client area, 4 the given width and height, centred in the client area.
VideoPlacement SplashRect(int nSizeMode, int nMediaWidth, int nMediaHeight, int nClientWidth, int nClientHeight,
                          int nCustomWidth, int nCustomHeight);

// A splash with a time limit ends once more whole seconds than the limit have passed since it
// began (elapsed milliseconds, not seconds modulo a minute): a limit of 0 ends after the first
// whole second, a negative one at once.
bool IsSplashTimeUp(std::uint64_t nElapsedMs, int nLimitSeconds);
