// Conversions between the portable geometry and the Win32 structures. Windows build only.
#pragma once

#include <windows.h>

#include "platform/classlib/geometry.h"

inline RECT ToRECT(const CRect& rect) { return RECT{rect.left, rect.top, rect.right, rect.bottom}; }
inline CRect FromRECT(const RECT& rc) { return CRect(rc.left, rc.top, rc.right, rc.bottom); }
inline POINT ToPOINT(const CPoint& point) { return POINT{point.x, point.y}; }
// The x in the low word and y in the high word, both signed (mouse message positions).
inline CPoint PointFromLParam(LPARAM lParam)
{
    return CPoint(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
}
