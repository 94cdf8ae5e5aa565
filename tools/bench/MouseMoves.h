#pragma once
// The mouse-move loop that the benchmark plug-in runs against the page view and floor_mouse runs
// against its bare window: the same messages sent the same way, timed by the same clock.

#include <windows.h>

#include <vector>

#include "tools/bench/BenchClock.h"

namespace bench {

struct MoveRun {
    int moves = 0;
    double seconds = 0;
};

// Sends WM_MOUSEMOVE to the window at each point in turn (starting over at the end) until `most`
// moves were sent or `budget` seconds have passed; at least one move when there is a point.
inline MoveRun SendMouseMoves(HWND window, const std::vector<POINT>& points, int most, double budget)
{
    MoveRun run;
    if (points.empty())
        return run;
    const double started = Clock();
    double now = started;
    while (run.moves < most) {
        const POINT& point = points[static_cast<size_t>(run.moves) % points.size()];
        ::SendMessageA(window, WM_MOUSEMOVE, 0, MAKELPARAM(point.x, point.y));
        ++run.moves;
        now = Clock();
        if (now - started >= budget)
            break;
    }
    run.seconds = now - started;
    return run;
}

}  // namespace bench
