// Bench.dll: the action plug-in of the benchmark projects (loaded from their "Bench\Plugins"
// folder). It gives their scripts the instruments the player itself does not have:
//   Bench.Clock ()    -> seconds of the high-resolution performance counter
//   Bench.Now ()      -> the wall clock in seconds since 1970 (the runner compares it with the
//                        time it started the player)
//   Bench.Memory ()   -> the process's working set and peak working set, in bytes
//   Bench.ProcessorTime ()
//                     -> seconds of processor time the process has used, all its threads, in
//                        user and kernel mode
//   Bench.MouseMoves (window, points, most, seconds)
//                     -> sends WM_MOUSEMOVE to the page view of the main window `window` (as
//                        Application.GetWndHandle gives it) at the points {x1, y1, x2, y2, ...}
//                        in turn, until `most` moves or `seconds` have passed; returns the moves
//                        sent, the seconds they took and whether a window of the player had the
//                        keyboard focus (the view tests the objects under the mouse only then).
//                        nil and a message when the window has no page view or no point is given.
//   Bench.ScrollSteps (window, steps)
//                     -> sends a vertical line-down scroll request to the window `window` and has
//                        it paint what the step invalidated, `steps` times; returns the seconds
//                        they took. nil and a message when the window does not exist.
// Errors in arguments are script errors, as in the player's own libraries; nothing else raises one.
#include <lua.hpp>

#include <cstdint>
#include <vector>

#include "tools/bench/BenchClock.h"
#include "tools/bench/MouseMoves.h"

namespace {

// The id of the main frame's view pane.
constexpr int kViewPaneId = 0xE900;

int Clock(lua_State* L)
{
    lua_pushnumber(L, bench::Clock());
    return 1;
}

int Now(lua_State* L)
{
    lua_pushnumber(L, bench::WallClock());
    return 1;
}

int Memory(lua_State* L)
{
    const bench::Memory memory = bench::ProcessMemory();
    lua_pushnumber(L, memory.workingSet);
    lua_pushnumber(L, memory.peak);
    return 2;
}

int ProcessorTime(lua_State* L)
{
    lua_pushnumber(L, bench::ProcessorTime());
    return 1;
}

int Fail(lua_State* L, const char* message)
{
    lua_pushnil(L);
    lua_pushstring(L, message);
    return 2;
}

int MouseMoves(lua_State* L)
{
    const auto handle = static_cast<intptr_t>(luaL_checknumber(L, 1));
    luaL_checktype(L, 2, LUA_TTABLE);
    const int most = luaL_checkint(L, 3);
    const double seconds = luaL_checknumber(L, 4);

    std::vector<POINT> points;
    const int count = static_cast<int>(lua_objlen(L, 2));
    for (int i = 1; i + 1 <= count; i += 2) {
        lua_rawgeti(L, 2, i);
        lua_rawgeti(L, 2, i + 1);
        points.push_back(POINT{static_cast<LONG>(lua_tonumber(L, -2)), static_cast<LONG>(lua_tonumber(L, -1))});
        lua_pop(L, 2);
    }
    if (points.empty())
        return Fail(L, "no points to move the mouse to");
    const HWND view = ::GetDlgItem(reinterpret_cast<HWND>(handle), kViewPaneId);
    if (view == nullptr)
        return Fail(L, "the window has no page view");

    const bool focused = ::GetFocus() != nullptr;
    const bench::MoveRun run = bench::SendMouseMoves(view, points, most, seconds);
    lua_pushinteger(L, run.moves);
    lua_pushnumber(L, run.seconds);
    lua_pushboolean(L, focused);
    return 3;
}

int ScrollSteps(lua_State* L)
{
    const HWND window = reinterpret_cast<HWND>(static_cast<intptr_t>(luaL_checknumber(L, 1)));
    const int steps = luaL_checkint(L, 2);
    if (!::IsWindow(window))
        return Fail(L, "no window to scroll");
    const double start = bench::Clock();
    for (int i = 0; i < steps; ++i) {
        ::SendMessageA(window, WM_VSCROLL, SB_LINEDOWN, 0);
        ::UpdateWindow(window);
    }
    lua_pushnumber(L, bench::Clock() - start);
    return 1;
}

const luaL_Reg kFunctions[] = {
    {"Clock", Clock},
    {"Now", Now},
    {"Memory", Memory},
    {"ProcessorTime", ProcessorTime},
    {"MouseMoves", MouseMoves},
    {"ScrollSteps", ScrollSteps},
    {nullptr, nullptr},
};

}  // namespace

extern "C" __declspec(dllexport) int koPlg_Action_RegisterActions(lua_State* L)
{
    luaL_register(L, "Bench", kFunctions);
    lua_pop(L, 1);
    return 0;
}

extern "C" __declspec(dllexport) int koPlg_GetSDKVersion()
{
    return 2;
}
