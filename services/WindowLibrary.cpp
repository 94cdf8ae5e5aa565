// The Window library: the desktop's top-level windows as scripts see them, listed by title or
// process, and moved, sized, shown, hidden, ordered, closed, retitled or shaped by a mask image.
#include "services/WindowLibrary.h"

#include <windows.h>

#include <lua.hpp>

#include "core/LibraryCall.h"
#include "util/KoWindowFinder.h"
#include "util/KoWindowManipulator.h"

namespace {

// The window that argument 1 names; null (status 2000) when it is not a window.
HWND WindowArg(CScriptArgs args, CKoWindowManipulator& window)
{
    const std::int32_t nHandle = WindowHandleFromNumber(args.Number(1));
    window.SetWindow(reinterpret_cast<HWND>(static_cast<INT_PTR>(nHandle)));
    return window.GetWindow();
}

// The listed windows as a table of handle text to the column's value, nil when none is listed.
template <WindowTableColumn column>
int Enumerate(lua_State* L, CScriptArgs args)
{
    const bool bVisibleOnly = args.BooleanIfPresent(1, true);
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
    if (!entries.empty()) {
        lua_createtable(L, 0, static_cast<int>(entries.size()));
        for (const auto& entry : entries) {
            PushText(L, entry.second);
            lua_setfield(L, -2, entry.first);
        }
    }
    return bListed ? kStatusSuccess : kStatusFailure;
}

// Pushes {first = a, second = b} for the window's rectangle; 2000 without one.
template <class Fields>
int PushRect(lua_State* L, CScriptArgs args, const char* pszFirst, const char* pszSecond, Fields fields)
{
    CKoWindowManipulator window;
    RECT rect{};
    if (WindowArg(args, window) == nullptr || !window.GetRect(rect))
        return kStatusWindowNotAWindow;
    const auto [nFirst, nSecond] = fields(rect);
    lua_createtable(L, 0, 2);
    lua_pushnumber(L, nFirst);
    lua_setfield(L, -2, pszFirst);
    lua_pushnumber(L, nSecond);
    lua_setfield(L, -2, pszSecond);
    return kStatusSuccess;
}

// Window.GetPos (handle): no argument-count check, so no handle reports 2000.
int GetPos(lua_State* L, CScriptArgs args)
{
    return PushRect(L, args, "X", "Y", [](const RECT& rect) { return std::pair<LONG, LONG>(rect.left, rect.top); });
}

int GetSize(lua_State* L, CScriptArgs args)
{
    return PushRect(L, args, "Width", "Height", [](const RECT& rect) {
        return std::pair<LONG, LONG>(rect.right - rect.left, rect.bottom - rect.top);
    });
}

// A show state: 2000 for no window, nFailure when the window is not in the state afterwards.
template <WindowShowState state, int nFailure>
int ShowAs(lua_State*, CScriptArgs args)
{
    CKoWindowManipulator window;
    if (WindowArg(args, window) == nullptr)
        return kStatusWindowNotAWindow;
    return window.ShowAs(state) ? kStatusSuccess : nFailure;
}

// Window.Show (handle): 0 for a window whatever the system answers.
int Show(lua_State*, CScriptArgs args)
{
    CKoWindowManipulator window;
    if (WindowArg(args, window) == nullptr)
        return kStatusWindowNotAWindow;
    window.ShowAs(WindowShowState::Show);
    return kStatusSuccess;
}

// Runs the work on the window that argument 1 names; 0, or 2000 when it is not a window.
template <class Work>
int OnWindow(CScriptArgs args, Work work)
{
    CKoWindowManipulator window;
    if (WindowArg(args, window) == nullptr)
        return kStatusWindowNotAWindow;
    work(window);
    return kStatusSuccess;
}

int SetText(lua_State*, CScriptArgs args)
{
    const char* pszText = args.Text(2);
    return OnWindow(args, [&](const CKoWindowManipulator& window) { window.SetText(pszText); });
}

// Window.Close (handle [, mode]): 0 posts WM_CLOSE, 1 ends the owning process, others nothing.
int Close(lua_State*, CScriptArgs args)
{
    const int nMode = args.IntegerIfPresent(2, 0);
    return OnWindow(args, [&](const CKoWindowManipulator& window) {
        if (nMode == 0)
            window.CloseWindow();
        else if (nMode == 1)
            window.TerminateOwnerProcess();
    });
}

int SetSize(lua_State*, CScriptArgs args)
{
    const int nWidth = args.Integer(2);
    const int nHeight = args.Integer(3);
    return OnWindow(args, [&](const CKoWindowManipulator& window) { window.Resize(nWidth, nHeight); });
}

int SetPos(lua_State*, CScriptArgs args)
{
    const int x = args.Integer(2);
    const int y = args.Integer(3);
    return OnWindow(args, [&](const CKoWindowManipulator& window) { window.MoveTo(x, y); });
}

// Window.SetOrder (handle, order): 0 top, 1 bottom, -1 topmost, -2 not topmost, or the window to
// go behind; 0 for a window whatever the system answers.
int SetOrder(lua_State*, CScriptArgs args)
{
    const std::int32_t nOrder = WindowHandleFromNumber(args.Number(2));
    return OnWindow(args, [&](const CKoWindowManipulator& window) {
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
int SetMask(lua_State*, CScriptArgs args)
{
    const char* pszMaskFile = args.Text(2);
    const bool bStretch = args.BooleanIfGiven(3, true);
    const auto clrKey = static_cast<COLORREF>(args.IntegerIfGiven(4, 0));
    CKoWindowManipulator window;
    if (WindowArg(args, window) == nullptr)
        return kStatusWindowNotAWindow;
    if (*pszMaskFile == '\0')
        return window.RemoveShape() ? kStatusSuccess : kStatusWindowRegion;
    try {
        return ShapeStatus(window.SetShape(ResolveRelativePath(pszMaskFile), bStretch, clrKey));
    } catch (...) {
        return kStatusWindowMaskImage;
    }
}

}  // namespace

const luaL_Reg g_WindowLibrary[] = {
    {"EnumerateTitles", LibraryFunction<Enumerate<WindowTableColumn::Title>, 0, PushNil>},
    {"EnumerateProcesses", LibraryFunction<Enumerate<WindowTableColumn::ProcessFile>, 0, PushNil>},
    {"GetPos", LibraryFunction<GetPos, 0, PushNil>},
    {"GetSize", LibraryFunction<GetSize, 1, PushNil>},
    {"Hide", LibraryFunction<ShowAs<WindowShowState::Hide, kStatusWindowNotHidden>, 1>},
    {"Maximize", LibraryFunction<ShowAs<WindowShowState::Maximize, kStatusWindowNotMaximized>, 1>},
    {"Minimize", LibraryFunction<ShowAs<WindowShowState::Minimize, kStatusWindowNotMinimized>, 1>},
    {"Restore", LibraryFunction<ShowAs<WindowShowState::Restore, kStatusWindowNotRestored>, 1>},
    {"Show", LibraryFunction<Show, 1>},
    {"SetText", LibraryFunction<SetText, 2>},
    {"Close", LibraryFunction<Close, 1>},
    {"SetSize", LibraryFunction<SetSize, 3>},
    {"SetPos", LibraryFunction<SetPos, 3>},
    {"SetOrder", LibraryFunction<SetOrder, 2>},
    {"SetMask", LibraryFunction<SetMask, 2>},
    {nullptr, nullptr},
};
