// CPoint, CSize and CRect: plain 32-bit geometry, portable. The Windows build converts them to and
// from the system's structures in wintypes.h (the layouts are the same: LONG fields in this order).
#pragma once

#include "platform/classlib/types.h"

class CPoint {
public:
    CPoint() = default;
    CPoint(int x0, int y0) : x(x0), y(y0) {}
    bool operator==(const CPoint& other) const { return x == other.x && y == other.y; }
    bool operator!=(const CPoint& other) const { return !(*this == other); }

    LONG x = 0;
    LONG y = 0;
};

class CSize {
public:
    CSize() = default;
    CSize(int cx0, int cy0) : cx(cx0), cy(cy0) {}
    bool operator==(const CSize& other) const { return cx == other.cx && cy == other.cy; }
    bool operator!=(const CSize& other) const { return !(*this == other); }

    LONG cx = 0;
    LONG cy = 0;
};

class CRect {
public:
    CRect() = default;
    CRect(int l, int t, int r, int b) : left(l), top(t), right(r), bottom(b) {}

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    CSize Size() const { return CSize(Width(), Height()); }
    CPoint TopLeft() const { return CPoint(left, top); }
    bool IsRectEmpty() const { return right <= left || bottom <= top; }
    // The right and bottom edges are outside.
    bool PtInRect(CPoint point) const {
        return point.x >= left && point.x < right && point.y >= top && point.y < bottom;
    }
    void OffsetRect(int dx, int dy) {
        left += dx;
        right += dx;
        top += dy;
        bottom += dy;
    }
    bool operator==(const CRect& other) const {
        return left == other.left && top == other.top && right == other.right && bottom == other.bottom;
    }
    bool operator!=(const CRect& other) const { return !(*this == other); }

    LONG left = 0;
    LONG top = 0;
    LONG right = 0;
    LONG bottom = 0;
};
