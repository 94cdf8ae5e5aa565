// floor_mouse: the floor of a mouse move over the page. A bare window receives mouse moves sent
// the way the benchmark plug-in sends them to the page view, for 0.5 s (at most 20000 moves).
//
//   floor_mouse <results>
//
// Writes "move <seconds per move>".
#include <windows.h>

#include <string>
#include <vector>

#include "tools/bench/Floor.h"
#include "tools/bench/MouseMoves.h"

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    const HWND window = bench::ShowFloorWindow("FloorMouse", ::DefWindowProcA);
    if (window == nullptr)
        return 1;
    MSG message;
    while (::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
        ::DispatchMessageA(&message);

    // Across the page in steps of 10 pixels, row after row.
    std::vector<POINT> points;
    for (int y = 5; y < bench::kPageHeight; y += 10)
        for (int x = 5; x < bench::kPageWidth; x += 10)
            points.push_back(POINT{x, y});
    bench::SendMouseMoves(window, points, 200, 0.1);  // warm-up
    const bench::MoveRun run = bench::SendMouseMoves(window, points, 20000, 0.5);
    ::DestroyWindow(window);
    return bench::WriteResults(argv[1], bench::ResultLine("move", run.seconds / run.moves)) ? 0 : 1;
}
