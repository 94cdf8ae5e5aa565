// What the Grid library's groups share: the status codes, the lookup of the grid object and its
// control, the reading of the optional arguments and the frame of a call that needs the control.
// Every function reads all its arguments first, then reports 1100 without a grid object of the
// name and 12403 while the object has no control (its page is not shown), with its failure value.
// Windows build only.
#pragma once

#include <lua.hpp>

#include "objects/DataGridObject.h"
#include "objects/QelGridCtrl_win.h"
#include "scriptlib/objects/ObjectLibraryFrame.h"

inline constexpr int kStatusGridRefused = 12400;      // the control refused or could not do it
inline constexpr int kStatusGridNoCell = 12402;       // no cell at the row and column
inline constexpr int kStatusGridNoControl = 12403;    // the page of the grid is not shown
inline constexpr int kStatusGridNoDelimiter = 12404;  // an empty delimiter

// The grid object of the name in the script's container; null when there is none.
CKivoraDataGridObject* FindGrid(lua_State* L, const char* pszName);

// Optional arguments read only when they have the type; otherwise the default.
bool OptBooleanOnly(lua_State* L, int n, bool bDefault);
int OptNumberOnly(lua_State* L, int n, int nDefault);
// The optional redraw flag at n (default true).
inline bool RedrawArg(lua_State* L, int n) { return OptBooleanOnly(L, n, true); }
// A number through a 64-bit integer, its low 32 bits (colours and flag words).
DWORD Low32Arg(lua_State* L, int n);

// A cell as the table {Row, Column}.
void PushCellTable(lua_State* L, const CCellID& cell);

// Finds the grid and its control, then runs the work, which pushes its result (also on a failure
// it reports) and answers the status. Without grid or control the failure value is pushed (none
// with a null pushFailure) and 1100 or 12403 reported.
template <class Work>
int OnGridControl(lua_State* L, const char* pszName, void (*pushFailure)(lua_State*), Work work)
{
    CKivoraDataGridObject* pGrid = FindGrid(L, pszName);
    CQelGridCtrl* pControl = pGrid != nullptr ? pGrid->GetControl() : nullptr;
    const int nStatus = pGrid == nullptr     ? kStatusObjectNotFound
                        : pControl == nullptr ? kStatusGridNoControl
                                              : work(*pGrid, *pControl);
    if (pControl == nullptr && pushFailure != nullptr)
        pushFailure(L);
    CallAppSetLastError(L, nStatus);
    return pushFailure != nullptr ? 1 : 0;
}

// A call on one cell (name, row, column) of the control; the work pushes the result.
template <class Work>
int OnGridCell(lua_State* L, void (*pushFailure)(lua_State*), Work work)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 3);
    const char* pszName = GetStringArg(L, 1);
    const int nRow = IntArg(L, 2);
    const int nColumn = IntArg(L, 3);
    return OnGridControl(L, pszName, pushFailure, [&](CKivoraDataGridObject&, CQelGridCtrl& control) {
        return work(control, nRow, nColumn);
    });
}

// The same for the functions that work on the object alone.
template <class Work>
int OnGrid(lua_State* L, const char* pszName, void (*pushFailure)(lua_State*), Work work)
{
    return OnFoundObjectOf(L, FindGrid(L, pszName), pushFailure, work);
}

// The grid is repainted when redraw is true.
inline void RefreshIf(CQelGridCtrl& control, bool bRedraw)
{
    if (bRedraw)
        control.Refresh();
}

// The groups after the first (g_GridLibrary).
extern const luaL_Reg g_GridLookFunctions[];
extern const luaL_Reg g_GridSelectionFunctions[];
extern const luaL_Reg g_GridFileFunctions[];
