// The Grid library's whole-grid group: saving and loading the cell texts as a delimited text
// file, printing, and the property table. A file that cannot be opened, read or written gives
// false with the status 12400; no message box interrupts the script.
#include <windows.h>

#include <cstdint>

#include "core/RuntimeDoc.h"
#include "scriptlib/objects/GridLibraryFrame_win.h"
#include "scriptlib/objects/GridPropertyApplier_win.h"

namespace {

// The text format of the cells a loaded file fills: vertically centred, one line.
constexpr UINT kLoadedCellFormat = 0x24;

// SaveToFile and LoadFromFile after their arguments: the file operation on the control with the
// delimiter's first character, its success as the result. The delimiter argument is read as a
// string or a number as text; any other value is ",".
template <class Operation>
int OnGridFile(lua_State* L, CScriptArgs args, const char* pszName, const char* pszDelimiter, Operation operation)
{
    return OnGridControl(args, pszName, [&](CKivoraDataGridObject&, CQelGridCtrl& control) {
        if (*pszDelimiter == '\0')
            return kStatusGridNoDelimiter;
        const bool bDone = operation(control, *pszDelimiter) == GridFileOK;
        lua_pushboolean(L, bDone);
        return bDone ? kStatusSuccess : kStatusGridRefused;
    });
}

int SaveToFile(lua_State* L, CScriptArgs args)
{
    const char* pszName = args.Text(1);
    const char* pszPath = args.Text(2);
    const char* pszDelimiter = args.TextIfText(3, ",");
    const CString strPath = ResolveRelativePath(pszPath);
    return OnGridFile(L, args, pszName, pszDelimiter, [&](CQelGridCtrl& control, char chDelimiter) {
        return control.SaveFile(strPath, chDelimiter);
    });
}

int LoadFromFile(lua_State* L, CScriptArgs args)
{
    const char* pszName = args.Text(1);
    const char* pszPath = args.Text(2);
    const char* pszDelimiter = args.TextIfText(3, ",");
    const bool bAutoSize = args.BooleanIfBoolean(4, true);
    const CString strPath = ResolveRelativePath(pszPath);
    return OnGridFile(L, args, pszName, pszDelimiter, [&](CQelGridCtrl& control, char chDelimiter) {
        return control.LoadFile(strPath, kLoadedCellFormat, chDelimiter, bAutoSize);
    });
}

// The print layout of a margin table: the library's defaults for the keys it lacks.
struct PrintMargins {
    int nHeader = 2;
    int nFooter = 2;
    int nLeft = 4;
    int nRight = 4;
    int nTop = 1;
    int nBottom = 1;
    int nGap = 1;
};

PrintMargins MarginsArg(lua_State* L, int n)
{
    PrintMargins margins;
    if (!lua_istable(L, n))
        return margins;
    const struct {
        const char* pszKey;
        int* pValue;
    } keys[] = {
        {"HeaderHeight", &margins.nHeader}, {"FooterHeight", &margins.nFooter}, {"LeftMargin", &margins.nLeft},
        {"RightMargin", &margins.nRight},   {"TopMargin", &margins.nTop},       {"BottomMargin", &margins.nBottom},
        {"Gap", &margins.nGap},
    };
    for (const auto& key : keys) {
        PushField(L, n, key.pszKey);
        if (lua_type(L, -1) == LUA_TNUMBER)
            *key.pValue = TruncateToInt(lua_tonumber(L, -1));
        lua_pop(L, 1);
    }
    return margins;
}

int Print(lua_State* L, CScriptArgs args)
{
    const char* pszName = args.Text(1);
    const bool bSameProportions = args.BooleanIfBoolean(2, false);
    const bool bColours = args.BooleanIfBoolean(3, true);
    const PrintMargins margins = MarginsArg(L, 4);
    return OnGridControl(args, pszName, [&](CKivoraDataGridObject&, CQelGridCtrl& control) {
        control.m_bPrintAcrossPages = bSameProportions;
        control.m_bPrintColours = bColours;
        control.SetPrintMarginInfo(margins.nHeader, margins.nFooter, margins.nLeft, margins.nRight, margins.nTop,
                                   margins.nBottom, margins.nGap);
        control.Print("");
        return kStatusSuccess;
    });
}

int GetProperties(lua_State* L, CScriptArgs args)
{
    CKivoraDataGridObject* pGrid = FindGrid(args, args.Text(1));
    if (pGrid == nullptr)
        return kStatusObjectNotFound;
    const CKivoraDataGridObject& grid = *pGrid;
    lua_newtable(L);
    SetTableNumber(L, "Rows", grid.GetRowCount());
    SetTableNumber(L, "Columns", grid.GetColumnCount());
    SetTableNumber(L, "FixedRows", grid.GetFixedRowCount());
    SetTableNumber(L, "FixedColumns", grid.GetFixedColumnCount());
    SetTableNumber(L, "TextColor", grid.GetTextColor());
    SetTableNumber(L, "TextBackgroundColor", grid.GetTextBackgroundColor());
    SetTableNumber(L, "FixedTextColor", grid.GetFixedTextColor());
    SetTableNumber(L, "FixedBackgroundColor", grid.GetFixedTextBackgroundColor());
    SetTableNumber(L, "GridLineColor", grid.GetGridLinesColor());
    SetTableNumber(L, "GridBackgroundColor", grid.GetGridBackgroundColor());
    SetTableNumber(L, "TitleTipBackgroundColor", grid.GetTooltipBackgroundColor());
    SetTableNumber(L, "TitleTipTextColor", grid.GetTooltipTextColor());
    SetTableBoolean(L, "Editable", grid.GetEditable());
    SetTableBoolean(L, "Selectable", grid.GetSelectable());
    SetTableBoolean(L, "CellDragAndDrop", grid.GetDragAndDrop());
    SetTableBoolean(L, "ResizableRows", grid.GetRowResize());
    SetTableBoolean(L, "ResizableColumns", grid.GetColumnResize());
    SetTableNumber(L, "GridLines", grid.GetGridLines());
    PushFontProperties(L, grid.m_font);
    PushCommonProperties(L, pGrid, kKeysVisible | kKeysTooltip | kKeysCursor);
    const CQelGridCtrl* pControl = grid.GetLiveControl();
    SetTableWindowHandle(L, pControl);
    return kStatusSuccess;
}

int SetProperties(lua_State* L, CScriptArgs args)
{
    const char* pszName = args.Text(1);
    const int nTable = args.Table(2);
    CKivoraDataGridObject* pGrid = FindGrid(args, pszName);
    if (pGrid == nullptr)
        return kStatusObjectNotFound;
    const CRect rectBefore = pGrid->m_rect;
    const bool bRedrawEnabled = IsObjectRedrawEnabled(*pGrid);
    GridPropertyChanges changes;
    const int nStatus = ApplyGridProperties(pGrid, L, nTable, true, changes);
    RedrawAfterProperties(*pGrid, rectBefore, bRedrawEnabled, changes.bMoved || changes.bResized, changes.bRedraw,
                          changes.bLayout);
    return nStatus;
}

}  // namespace

const luaL_Reg g_GridFileFunctions[] = {
    {"SaveToFile", LibraryFunction<SaveToFile, 2, PushFalse>},
    {"LoadFromFile", LibraryFunction<LoadFromFile, 2, PushFalse>},
    {"Print", LibraryFunction<Print, 1>},
    {"GetProperties", LibraryFunction<GetProperties, 1, PushNil>},
    // Without the player's document it reports 9999 before it reads its arguments.
    {"SetProperties", DocumentFunction<SetProperties, 2>},
    {nullptr, nullptr},
};
