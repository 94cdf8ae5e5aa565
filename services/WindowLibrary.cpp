// The Window script library.
#include "services/WindowLibrary.h"

#include <windows.h>

#include <lua.hpp>

#include "core/ScriptBinding.h"
#include "util/KoWindowFinder.h"
#include "util/KoWindowManipulator.h"

namespace {

// The window that argument 1 names; null (status 2000) when it is not a window.
HWND WindowArg(lua_State* L, CKoWindowManipulator& window)
{
    const std::int32_t nHandle = WindowHandleFromNumber(GetNumberArg(L, 1));
    window.SetWindow(reinterpret_cast<HWND>(static_cast<INT_PTR>(nHandle)));
    return window.GetWindow();
}

// The listed windows as a table of handle text to the column's value, nil when none is listed.
int Enumerate(lua_State* L, WindowTableColumn column)
{
    CallAppResetLastError(L);
    const bool bVisibleOnly = GetOptBooleanArg(L, 1, true);
    WindowTableEntries entries;
    bool bListed = false;
    try {
        const std::unique_ptr<CWindowInfoList> pList = CKoWindowFinder().EnumerateWindows(bVisibleOnly);
        if (pList != nullptr) {
            entries = MakeWindowTable(*pList, column);
            bListed = true;
        }
    } catch (...) {
        entries.clear();
    }
    if (entries.empty()) {
        lua_pushnil(L);
    } else {
        lua_createtable(L, 0, static_cast<int>(entries.size()));
        for (const auto& entry : entries) {
            PushText(L, entry.second);
            lua_setfield(L, -2, entry.first);
        }
    }
    CallAppSetLastError(L, bListed ? kStatusSuccess : kStatusFailure);
    return 1;
}

int EnumerateTitles(lua_State* L)
{
    return Enumerate(L, WindowTableColumn::Title);
}

int EnumerateProcesses(lua_State* L)
{
    return Enumerate(L, WindowTableColumn::ProcessFile);
}

// Pushes {first = a, second = b} for the window's rectangle, or nil with 2000.
template <class Fields>
int PushRect(lua_State* L, const char* pszFirst, const char* pszSecond, Fields fields)
{
    CKoWindowManipulator window;
    RECT rect{};
    if (WindowArg(L, window) == nullptr || !window.GetRect(rect)) {
        lua_pushnil(L);
        CallAppSetLastError(L, kStatusWindowNotAWindow);
        return 1;
    }
    const auto [nFirst, nSecond] = fields(rect);
    lua_createtable(L, 0, 2);
    lua_pushnumber(L, nFirst);
    lua_setfield(L, -2, pszFirst);
    lua_pushnumber(L, nSecond);
    lua_setfield(L, -2, pszSecond);
    CallAppSetLastError(L, kStatusSuccess);
    return 1;
}

// Window.GetPos (handle): no argument-count check, so no handle reports 2000.
int GetPos(lua_State* L)
{
    CallAppResetLastError(L);
    return PushRect(L, "X", "Y", [](const RECT& rect) { return std::pair<LONG, LONG>(rect.left, rect.top); });
}

int GetSize(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 1);
    return PushRect(L, "Width", "Height", [](const RECT& rect) {
        return std::pair<LONG, LONG>(rect.right - rect.left, rect.bottom - rect.top);
    });
}

// A show state: 2000 for no window, nFailure when the window is not in the state afterwards.
int ShowAs(lua_State* L, WindowShowState state, int nFailure)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 1);
    CKoWindowManipulator window;
    int nStatus = kStatusWindowNotAWindow;
    if (WindowArg(L, window) != nullptr)
        nStatus = window.ShowAs(state) ? kStatusSuccess : nFailure;
    CallAppSetLastError(L, nStatus);
    return 0;
}

int Hide(lua_State* L)
{
    return ShowAs(L, WindowShowState::Hide, kStatusWindowNotHidden);
}

int Maximize(lua_State* L)
{
    return ShowAs(L, WindowShowState::Maximize, kStatusWindowNotMaximized);
}

int Minimize(lua_State* L)
{
    return ShowAs(L, WindowShowState::Minimize, kStatusWindowNotMinimized);
}

int Restore(lua_State* L)
{
    return ShowAs(L, WindowShowState::Restore, kStatusWindowNotRestored);
}

// Window.Show (handle): 0 for a window whatever the system answers.
int Show(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 1);
    CKoWindowManipulator window;
    if (WindowArg(L, window) != nullptr)
        window.ShowAs(WindowShowState::Show);
    CallAppSetLastError(L, window.GetWindow() != nullptr ? kStatusSuccess : kStatusWindowNotAWindow);
    return 0;
}

// Runs the work on the window that argument 1 names; 0, or 2000 when it is not a window.
template <class Work>
int OnWindow(lua_State* L, Work work)
{
    CKoWindowManipulator window;
    if (WindowArg(L, window) != nullptr)
        work(window);
    CallAppSetLastError(L, window.GetWindow() != nullptr ? kStatusSuccess : kStatusWindowNotAWindow);
    return 0;
}

int SetText(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 2);
    const char* pszText = GetStringArg(L, 2);
    return OnWindow(L, [&](const CKoWindowManipulator& window) { window.SetText(pszText); });
}

// Window.Close (handle [, mode]): 0 posts WM_CLOSE, 1 ends the owning process, others nothing.
int Close(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 1);
    const int nMode = TruncateToInt(GetOptNumberArg(L, 2, 0));
    return OnWindow(L, [&](const CKoWindowManipulator& window) {
        if (nMode == 0)
            window.CloseWindow();
        else if (nMode == 1)
            window.TerminateOwnerProcess();
    });
}

int SetSize(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 3);
    const int nWidth = TruncateToInt(GetNumberArg(L, 2));
    const int nHeight = TruncateToInt(GetNumberArg(L, 3));
    return OnWindow(L, [&](const CKoWindowManipulator& window) { window.Resize(nWidth, nHeight); });
}

int SetPos(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 3);
    const int x = TruncateToInt(GetNumberArg(L, 2));
    const int y = TruncateToInt(GetNumberArg(L, 3));
    return OnWindow(L, [&](const CKoWindowManipulator& window) { window.MoveTo(x, y); });
}

// Window.SetOrder (handle, order): 0 top, 1 bottom, -1 topmost, -2 not topmost, or the window to
// go behind; 0 for a window whatever the system answers.
int SetOrder(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 2);
    const std::int32_t nOrder = WindowHandleFromNumber(GetNumberArg(L, 2));
    return OnWindow(L, [&](const CKoWindowManipulator& window) {
        window.SetOrder(reinterpret_cast<HWND>(static_cast<INT_PTR>(nOrder)));
    });
}

int ShapeStatus(WindowShapeResult result)
{
    switch (result) {
    case WindowShapeResult::Done: return kStatusSuccess;
    case WindowShapeResult::NoFile: return kStatusFileNotFound;
    case WindowShapeResult::BadImage: return kStatusWindowMaskImage;
    case WindowShapeResult::NoRegion: return kStatusWindowRegion;
    }
    return kStatusFailure;
}

// Window.SetMask (handle, mask file [, stretch [, transparent colour]]): an empty file name gives
// the window back its rectangular form.
int SetMask(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 2);
    const char* pszMaskFile = GetStringArg(L, 2);
    const bool bStretch = lua_gettop(L) >= 3 ? GetBooleanArg(L, 3) : true;
    const auto clrKey = static_cast<COLORREF>(lua_gettop(L) >= 4 ? TruncateToInt(GetNumberArg(L, 4)) : 0);
    int nStatus = kStatusWindowNotAWindow;
    {
        CKoWindowManipulator window;
        if (WindowArg(L, window) == nullptr) {
            nStatus = kStatusWindowNotAWindow;
        } else if (*pszMaskFile == '\0') {
            nStatus = window.RemoveShape() ? kStatusSuccess : kStatusWindowRegion;
        } else {
            try {
                nStatus = ShapeStatus(window.SetShape(ResolveRelativePath(pszMaskFile), bStretch, clrKey));
            } catch (...) {
                nStatus = kStatusWindowMaskImage;
            }
        }
    }
    CallAppSetLastError(L, nStatus);
    return 0;
}

}  // namespace

const luaL_Reg g_WindowLibrary[] = {
    {"EnumerateTitles", EnumerateTitles},
    {"EnumerateProcesses", EnumerateProcesses},
    {"GetPos", GetPos},
    {"GetSize", GetSize},
    {"Hide", Hide},
    {"Maximize", Maximize},
    {"Minimize", Minimize},
    {"Restore", Restore},
    {"Show", Show},
    {"SetText", SetText},
    {"Close", Close},
    {"SetSize", SetSize},
    {"SetPos", SetPos},
    {"SetOrder", SetOrder},
    {"SetMask", SetMask},
    {nullptr, nullptr},
};
