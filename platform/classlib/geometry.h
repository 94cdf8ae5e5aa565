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
    // The common part of the two rectangles; false and an empty rectangle when they do not meet.
    bool IntersectRect(const CRect& a, const CRect& b) {
        *this = CRect(a.left > b.left ? a.left : b.left, a.top > b.top ? a.top : b.top,
                      a.right < b.right ? a.right : b.right, a.bottom < b.bottom ? a.bottom : b.bottom);
        if (IsRectEmpty()) {
            *this = CRect();
            return false;
        }
        return true;
    }
    // The smallest rectangle holding both; an empty one counts for nothing.
    bool UnionRect(const CRect& a, const CRect& b) {
        if (a.IsRectEmpty())
            *this = b;
        else if (b.IsRectEmpty())
            *this = a;
        else
            *this = CRect(a.left < b.left ? a.left : b.left, a.top < b.top ? a.top : b.top,
                          a.right > b.right ? a.right : b.right, a.bottom > b.bottom ? a.bottom : b.bottom);
        return !IsRectEmpty();
    }
    // Left not above right and top not above bottom.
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
