// What the Grid library's groups share: the status codes, the lookup of the grid object and its
// control, the reading of the optional arguments and the bodies' helpers for a call that needs the
// control. Every function reads all its arguments first, then reports 1100 without a grid object
// of the name and 12403 while the object has no control (its page is not shown), with its failure
// value.
// Windows build only.
#pragma once

#include <lua.hpp>

#include "core/LibraryCall.h"

#include "objects/DataGridObject.h"
#include "objects/QelGridCtrl_win.h"
#include "scriptlib/objects/ObjectLibraryFrame.h"

inline constexpr int kStatusGridRefused = 12400;      // the control refused or could not do it
inline constexpr int kStatusGridNoCell = 12402;       // no cell at the row and column
inline constexpr int kStatusGridNoControl = 12403;    // the page of the grid is not shown
inline constexpr int kStatusGridNoDelimiter = 12404;  // an empty delimiter

// The grid object of the name in the script's container; null when there is none.
CKivoraDataGridObject* FindGrid(CScriptArgs args, const char* pszName);

// The optional redraw flag at n: read only when a boolean (default true).
inline bool RedrawArg(CScriptArgs args, int n) { return args.BooleanIfBoolean(n, true); }
// A number through a 64-bit integer, its low 32 bits (colours and flag words).
DWORD Low32Arg(CScriptArgs args, int n);

// A cell as the table {Row, Column}.
void PushCellTable(lua_State* L, const CCellID& cell);

// The work's status on the grid by name and its control: 1100 without the grid, 12403 while it
// has no control.
template <class Work>
int OnGridControl(CScriptArgs args, const char* pszName, Work work)
{
    CKivoraDataGridObject* pGrid = FindGrid(args, pszName);
    if (pGrid == nullptr)
        return kStatusObjectNotFound;
    CQelGridCtrl* pControl = pGrid->GetControl();
    if (pControl == nullptr)
        return kStatusGridNoControl;
    return work(*pGrid, *pControl);
}

// A call on one cell (name, row, column) of the control.
template <class Work>
int OnGridCell(CScriptArgs args, Work work)
{
    const char* pszName = args.Text(1);
    const int nRow = args.Integer(2);
    const int nColumn = args.Integer(3);
    return OnGridControl(args, pszName, [&](CKivoraDataGridObject&, CQelGridCtrl& control) {
        return work(control, nRow, nColumn);
    });
}

// The same for the functions that work on the object alone.
template <class Work>
int OnGrid(CScriptArgs args, const char* pszName, Work work)
{
    return OnObject(FindGrid(args, pszName), work);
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
