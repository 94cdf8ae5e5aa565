// The geometry every kind shares: the range scripts' coordinates are held in, and the four resize
// anchors with their bits and property-table keys.
#pragma once

// Resize anchor bits of ResizeFlags.
enum : int { kResizeLeft = 1, kResizeTop = 2, kResizeRight = 4, kResizeBottom = 8 };

// Scripts' positions and sizes are each held within +-2^26, so that the edges they make and the
// sums drawing does with them never overflow.
constexpr int ClampCoordinate(long long nValue)
{
    constexpr long long kCoordinateLimit = 1LL << 26;
    return static_cast<int>(nValue < -kCoordinateLimit ? -kCoordinateLimit
                                                       : (nValue > kCoordinateLimit ? kCoordinateLimit : nValue));
}

// A property-table key naming a resize anchor, with its bit of ResizeFlags.
struct ResizeAnchorKey {
    const char* pszKey;
    int nFlag;
};
inline constexpr ResizeAnchorKey kResizeAnchorKeys[] = {
    {"ResizeLeft", kResizeLeft},
    {"ResizeRight", kResizeRight},
    {"ResizeTop", kResizeTop},
    {"ResizeBottom", kResizeBottom},
};
