/*
 * Window-free arithmetic for the video player: time text, fitted and splash rectangles, skin-strip
 * checks, volume conversion, seek targets and splash time-outs. Each function depends only on its
 * arguments and keeps no state, so the calls need no order.
 */
#include "objects/VideoPlayerRules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

std::string FormatPlayTime(double dSeconds)
{
    const double dMs = dSeconds * 1000.0;
    // NaN, infinite or non-positive times show as 00:00, and the 1e15 cap keeps the cast in range;
    // 125.5 s gives 125500 ms, shown as "02:05".
    const long long nMs = std::isfinite(dMs) && dMs > 0 ? static_cast<long long>(std::min(dMs, 1e15)) : 0;
    char text[64];
    std::snprintf(text, sizeof text, "%.2lld:%.2lld", nMs / 60000, nMs % 60000 / 1000);
    return text;
}

std::string FormatTimeDisplay(int nMode, double dPosition, double dLength)
{
    switch (nMode) {
    case 1: return FormatPlayTime(dPosition);
    case 2: return FormatPlayTime(dLength);
    case 3: return FormatPlayTime(dPosition) + "/" + FormatPlayTime(dLength);
    default: return std::string();
    }
}

VideoPlacement FitVideo(int nStageWidth, int nStageHeight, int nVideoWidth, int nVideoHeight)
{
    VideoPlacement place;
    place.nWidth = nVideoWidth;
    place.nHeight = nVideoHeight;
    if (nVideoWidth > 0 && nVideoHeight > 0) {
        const double dScale = std::min(static_cast<double>(nStageWidth) / nVideoWidth,
                                       static_cast<double>(nStageHeight) / nVideoHeight);
        if (dScale > 0) {
            // The + 1 overshoots the exact fit: 320x240 on a 640x480 stage scales by 2 to 642x482,
            // centred at -1, -1.
            place.nWidth = static_cast<int>(dScale * (nVideoWidth + 1));
            place.nHeight = static_cast<int>(dScale * (nVideoHeight + 1));
        }
    }
    place.nLeft = (nStageWidth - place.nWidth) / 2;
    place.nTop = (nStageHeight - place.nHeight) / 2;
    return place;
}

bool UsesOwnFullScreenWindow(int nMajorVersion)
{
    return nMajorVersion == 6;
}

bool CheckSkinStrip(int nWidth, int nHeight, int& nFrameSize)
{
    nFrameSize = nHeight;
    if (nHeight > 48) {
        nFrameSize = 16;
        return false;
    }
    // The product is taken in long long so a large height cannot overflow: 240x16 passes, 240x15
    // fails.
    return nHeight > 0 && static_cast<long long>(nWidth) == 15LL * nHeight;
}

namespace {

long RoundHalfAway(double d)
{
    return static_cast<long>(d < 0 ? std::ceil(d - 0.5) : std::floor(d + 0.5));
}

}  // namespace

int ScriptVolumeToDecibels(int nVolume)
{
    nVolume = std::clamp(nVolume, 0, 100);
    if (nVolume == 0)
        return -10000;
    // log10(1) = 0 would give -10000, the same as silence, so volume 1 gets its own level.
    if (nVolume == 1)
        return -9500;
    // Volume 50: 5000 x log10(50) = 8494.85, rounded to 8495, gives -1505.
    return static_cast<int>(RoundHalfAway(5000.0 * std::log10(static_cast<double>(nVolume)))) - 10000;
}

int DecibelsToScriptVolume(int nDecibels)
{
    if (nDecibels == -10000)
        return 0;
    // -1505 gives 10^(8495 / 5000) = 50.003, rounded to 50; -9500 gives 10^0.1 = 1.26, rounded to
    // 1.
    return static_cast<int>(RoundHalfAway(std::pow(10.0, (nDecibels + 10000) / 5000.0)));
}

bool ComputeSeekTarget(int nType, double dAmount, double dLength, double dPosition, double& dTarget)
{
    switch (nType) {
    case 0: dTarget = 0; return true;
    case 1: dTarget = dLength; return true;
    case 2: dTarget = std::min(dPosition + dAmount, dLength); return true;
    case 3: dTarget = std::max(dPosition - dAmount, 0.0); return true;
    case 4: dTarget = std::min(std::max(dAmount, 0.0), dLength); return true;
    default: return false;
    }
}

VideoPlacement SplashRect(int nSizeMode, int nMediaWidth, int nMediaHeight, int nClientWidth, int nClientHeight,
                          int nCustomWidth, int nCustomHeight)
{
    VideoPlacement place;
    place.nWidth = nMediaWidth;
    place.nHeight = nMediaHeight;
    switch (nSizeMode) {
    case 0: place.nWidth /= 2; place.nHeight /= 2; break;
    case 2: place.nWidth *= 2; place.nHeight *= 2; break;
    case 3: place.nWidth = nClientWidth; place.nHeight = nClientHeight; break;
    case 4: place.nWidth = nCustomWidth; place.nHeight = nCustomHeight; break;
    default: break;
    }
    // Each half truncates on its own: a 300-wide splash in an 801-wide client gets left 400 - 150
    // = 250.
    place.nLeft = nClientWidth / 2 - place.nWidth / 2;
    place.nTop = nClientHeight / 2 - place.nHeight / 2;
    return place;
}

bool IsSplashTimeUp(std::uint64_t nElapsedMs, int nLimitSeconds)
{
    // The partial second is dropped: with a limit of 1, 1999 ms keeps the splash and 2000 ms ends
    // it.
    return static_cast<long long>(nElapsedMs / 1000) > static_cast<long long>(nLimitSeconds);
}
