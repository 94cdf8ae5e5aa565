// The Grid library's appearance group: the eight grid colours, the cells' own colours and fonts,
// the grid-line mode, and the switches. The colours, the grid-line mode and five switches are
// held by the object as well (they need no control and outlive it); the other switches live in
// the control only.
#include <windows.h>

#include <cstring>
#include <iterator>

#include "scriptlib/objects/GridLibraryFrame_win.h"

namespace {

// The eight grid colours by their keys in the colour table, with the object's getter and setter.
struct GridColourKey {
    // The key in the table that SetGridColors reads and in the one GetGridColors returns, matched
    // by exact, case-sensitive comparison.
    const char* pszKey;
    // Called through the object, so the colours are read without touching the control.
    DWORD (CKivoraDataGridObject::*get)() const;
    void (CKivoraDataGridObject::*set)(DWORD);
};
// In the order SetGridColors applies them.
constexpr GridColourKey kColourKeys[] = {
    {"Text", &CKivoraDataGridObject::GetTextColor, &CKivoraDataGridObject::SetTextColor},
    {"TextBackground", &CKivoraDataGridObject::GetTextBackgroundColor, &CKivoraDataGridObject::SetTextBackgroundColor},
    {"FixedText", &CKivoraDataGridObject::GetFixedTextColor, &CKivoraDataGridObject::SetFixedTextColor},
    {"FixedTextBackground", &CKivoraDataGridObject::GetFixedTextBackgroundColor,
     &CKivoraDataGridObject::SetFixedTextBackgroundColor},
    {"GridLines", &CKivoraDataGridObject::GetGridLinesColor, &CKivoraDataGridObject::SetGridLinesColor},
    {"GridBackground", &CKivoraDataGridObject::GetGridBackgroundColor, &CKivoraDataGridObject::SetGridBackgroundColor},
    {"TooltipBackground", &CKivoraDataGridObject::GetTooltipBackgroundColor,
     &CKivoraDataGridObject::SetTooltipBackgroundColor},
    {"TooltipText", &CKivoraDataGridObject::GetTooltipTextColor, &CKivoraDataGridObject::SetTooltipTextColor},
};
// Derived from the array, so a new entry is read, written and reported by both colour functions
// with no other change.
constexpr int kColourCount = static_cast<int>(std::size(kColourKeys));

// The number value of a table entry only (no text that reads as a number), as a colour.
bool ReadNumberColour(lua_State* L, int nIndex, DWORD& crColour)
{
    // Checked by type rather than with lua_isnumber, which also accepts numeric strings, so a
    // value such as "255" is ignored; on false crColour keeps what the caller put there, which is
    // how absent or wrongly typed entries keep the current colour.
    if (lua_type(L, nIndex) != LUA_TNUMBER)
        return false;
    crColour = ColourFromNumber(lua_tonumber(L, nIndex));
    return true;
}

// Needs the control (12403 without it) even though only the object's colours are read and written;
// a second argument that is not a table changes nothing and still succeeds.
int SetGridColors(lua_State* L, CScriptArgs args)
{
    const char* pszName = args.Text(1);
    return OnGridControl(args, pszName, [&](CKivoraDataGridObject& grid, CQelGridCtrl&) {
        if (!lua_istable(L, 2))
            return kStatusSuccess;
        // Filled with the current colours first, so keys the table lacks keep their values; all
        // eight setters then run, each with its old or new colour.
        DWORD colours[kColourCount];
        for (int i = 0; i < kColourCount; ++i)
            colours[i] = (grid.*kColourKeys[i].get)();
        lua_pushnil(L);
        // The table sits at absolute index 2, so that index stays valid while keys and values are
        // pushed above it.
        while (lua_next(L, 2) != 0) {
            // Non-string keys are skipped; calling lua_tostring on a numeric key would turn it
            // into a string in place and break lua_next's traversal.
            if (lua_type(L, -2) == LUA_TSTRING) {
                const char* pszKey = lua_tostring(L, -2);
                // For {Text = 255, GridLines = "red", [1] = 0} only Text changes: GridLines has a
                // string value and 1 is not a string key.
                for (int i = 0; i < kColourCount; ++i) {
                    if (std::strcmp(pszKey, kColourKeys[i].pszKey) == 0)
                        ReadNumberColour(L, -1, colours[i]);
                }
            }
            // Pops the value only, leaving the key for the next lua_next.
            lua_pop(L, 1);
        }
        for (int i = 0; i < kColourCount; ++i)
            (grid.*kColourKeys[i].set)(colours[i]);
        return kStatusSuccess;
    });
}

// Returns a table with the same eight keys that SetGridColors accepts, so its result can be passed
// back unchanged; it too reports 12403 without a control.
int GetGridColors(lua_State* L, CScriptArgs args)
{
    return OnGridControl(args, args.Text(1), [&](CKivoraDataGridObject& grid, CQelGridCtrl&) {
        lua_newtable(L);
        for (const GridColourKey& key : kColourKeys)
            SetTableNumber(L, key.pszKey, (grid.*key.get)());
        return kStatusSuccess;
    });
}

// A call on one cell that must exist (name, row, column, more): 12402 without it.
template <class Work>
int OnExistingCell(CScriptArgs args, Work work)
{
    // GetCell's result decides whether the cell exists; the work never runs for a missing cell, so
    // its calls always have a cell to act on.
    return OnGridCell(args, [&](CQelGridCtrl& control, int nRow, int nColumn) {
        return control.GetCell(nRow, nColumn) != nullptr ? work(control, nRow, nColumn) : kStatusGridNoCell;
    });
}

int SetCellColors(lua_State* L, CScriptArgs args)
{
    // Read before the lookup, as every function reads all its arguments first; a missing or
    // non-boolean fifth argument means redraw.
    const bool bRedraw = args.BooleanIfBoolean(5, true);
    return OnExistingCell(args, [L, bRedraw](CQelGridCtrl& control, int nRow, int nColumn) {
        // A fourth argument that is not a table leaves the cell as it is and does not redraw it.
        if (!lua_istable(L, 4))
            return kStatusSuccess;
        // The current colours come first, so a table with only Text keeps the background, and a
        // non-number entry keeps that colour.
        DWORD crBackground = control.GetItemBkColour(nRow, nColumn);
        DWORD crText = control.GetItemFgColour(nRow, nColumn);
        PushField(L, 4, "Background");
        ReadNumberColour(L, -1, crBackground);
        PushField(L, 4, "Text");
        ReadNumberColour(L, -1, crText);
        // Pops both fields pushed above; each was read at -1 right after its own push, before the
        // next push.
        lua_pop(L, 2);
        control.SetItemBkColour(nRow, nColumn, crBackground);
        control.SetItemFgColour(nRow, nColumn, crText);
        if (bRedraw)
            control.RedrawCell(nRow, nColumn);
        return kStatusSuccess;
    });
}

// Works only for an existing cell (12402 otherwise); the table's keys match those that
// SetCellColors reads.
int GetCellColors(lua_State* L, CScriptArgs args)
{
    return OnExistingCell(args, [L](CQelGridCtrl& control, int nRow, int nColumn) {
        lua_newtable(L);
        SetTableNumber(L, "Background", control.GetItemBkColour(nRow, nColumn));
        SetTableNumber(L, "Text", control.GetItemFgColour(nRow, nColumn));
        return kStatusSuccess;
    });
}

// The default GUI font's description changed by the entries of the font table at n.
GridLogFont FontFromTable(lua_State* L, int n)
{
    // Starts from the default GUI font, so every key the table lacks, or gives with the wrong
    // type, keeps that font's value.
    LOGFONTA lf{};
    ::GetObjectA(::GetStockObject(DEFAULT_GUI_FONT), sizeof(lf), &lf);
    PushField(L, n, "Height");
    if (lua_type(L, -1) == LUA_TNUMBER) {
        const HDC hScreen = ::GetDC(nullptr);
        // Height is in points and becomes a negative pixel height (GDI's character-height form) at
        // the screen's vertical resolution: 12 points at 96 dpi gives -MulDiv(12, 96, 72) = -16.
        lf.lfHeight = -::MulDiv(TruncateToInt(lua_tonumber(L, -1)), ::GetDeviceCaps(hScreen, LOGPIXELSY), 72);
        ::ReleaseDC(nullptr, hScreen);
    }
    PushField(L, n, "Weight");
    if (lua_type(L, -1) == LUA_TNUMBER)
        lf.lfWeight = TruncateToInt(lua_tonumber(L, -1));
    PushField(L, n, "Italic");
    if (lua_type(L, -1) == LUA_TBOOLEAN)
        lf.lfItalic = lua_toboolean(L, -1) ? 1 : 0;
    PushField(L, n, "Underline");
    if (lua_type(L, -1) == LUA_TBOOLEAN)
        lf.lfUnderline = lua_toboolean(L, -1) ? 1 : 0;
    PushField(L, n, "FaceName");
    if (lua_type(L, -1) == LUA_TSTRING) {
        // A longer name is cut to the record's 31 characters.
        std::memset(lf.lfFaceName, 0, sizeof(lf.lfFaceName));
        std::strncpy(lf.lfFaceName, lua_tostring(L, -1), sizeof(lf.lfFaceName) - 1);
    }
    // One field is pushed for each of the five keys and none is popped earlier, so five values
    // come off here.
    lua_pop(L, 5);
    GridLogFont font;
    static_assert(sizeof(font) == sizeof(lf), "GridLogFont has the LOGFONT layout");
    // The static_assert checks only that the sizes are equal; the byte copy relies on the fields
    // lying in the same order as in LOGFONTA.
    std::memcpy(static_cast<void*>(&font), &lf, sizeof(font));
    return font;
}

// Unlike the colour calls, it does not check that the cell exists; a false result from SetItemFont
// becomes 12400 and skips the redraw.
int SetCellFont(lua_State* L, CScriptArgs args)
{
    const char* pszName = args.Text(1);
    const int nRow = args.Integer(2);
    const int nColumn = args.Integer(3);
    const bool bOwnFont = lua_istable(L, 4);
    // A fourth argument that is not a table passes a null font to SetItemFont; a table is read
    // before the grid is looked up.
    const GridLogFont font = bOwnFont ? FontFromTable(L, 4) : GridLogFont();
    const bool bRedraw = args.BooleanIfBoolean(5, true);
    return OnGridControl(args, pszName, [&](CKivoraDataGridObject&, CQelGridCtrl& control) {
        if (!control.SetItemFont(nRow, nColumn, bOwnFont ? &font : nullptr))
            return kStatusGridRefused;
        if (bRedraw)
            control.RedrawCell(nRow, nColumn);
        return kStatusSuccess;
    });
}

// Each of the three integer arguments is clamped to 0..255 and weighted 1, 256 and 65536, so the
// first is the low byte: (300, 128, -5) gives 255 + 128 * 256 + 0 = 33023.
int MakeColorRGB(lua_State* L, CScriptArgs args)
{
    double dColour = 0;
    double dScale = 1;
    for (int n = 1; n <= 3; ++n, dScale *= 256) {
        const int nPart = args.Integer(n);
        dColour += dScale * (nPart < 0 ? 0 : nPart > 255 ? 255 : nPart);
    }
    lua_pushnumber(L, dColour);
    return kStatusSuccess;
}

// Works on the object alone through OnGrid, so it succeeds while the grid's page is not shown; the
// mode is passed on as given.
int SetGridLines(lua_State*, CScriptArgs args)
{
    const char* pszName = args.Text(1);
    const int nMode = args.Integer(2);
    return OnGrid(args, pszName, [&](CKivoraDataGridObject& grid) {
        grid.SetGridLines(nMode);
        return kStatusSuccess;
    });
}

// Reads the mode from the object, so it answers without a control.
int GetGridLines(lua_State* L, CScriptArgs args)
{
    return OnGrid(args, args.Text(1), [&](CKivoraDataGridObject& grid) {
        lua_pushnumber(L, grid.GetGridLines());
        return kStatusSuccess;
    });
}

// A switch held by the object (name, boolean): stored, and set in the control when there is one.
template <void (CKivoraDataGridObject::*Set)(bool)>
int SetObjectSwitch(lua_State*, CScriptArgs args)
{
    // The value is read with Boolean, not BooleanIfBoolean, so unlike SetTabEnabled there is no
    // default for it.
    const char* pszName = args.Text(1);
    const bool bOn = args.Boolean(2);
    return OnGrid(args, pszName, [&](CKivoraDataGridObject& grid) {
        (grid.*Set)(bOn);
        return kStatusSuccess;
    });
}

// Reads from the object, so it answers while the control is absent.
template <bool (CKivoraDataGridObject::*Get)() const>
int GetObjectSwitch(lua_State* L, CScriptArgs args)
{
    return OnGrid(args, args.Text(1), [&](CKivoraDataGridObject& grid) {
        lua_pushboolean(L, (grid.*Get)());
        return kStatusSuccess;
    });
}

// How a control switch's setter reads its boolean and whether it takes a redraw argument.
enum class SwitchArgs { Required, OptionalTrue, RequiredWithRedraw };

// A switch held by the control only.
template <bool CGridCore::*Field, SwitchArgs Args = SwitchArgs::Required>
int SetControlSwitch(lua_State*, CScriptArgs args)
{
    const char* pszName = args.Text(1);
    // Only the OptionalTrue form defaults to on; the other two forms read a required boolean.
    const bool bOn = Args == SwitchArgs::OptionalTrue ? args.BooleanIfBoolean(2, true) : args.Boolean(2);
    // The && leaves the third argument unread unless the form is RequiredWithRedraw, whose redraw
    // defaults to true.
    const bool bRedraw = Args == SwitchArgs::RequiredWithRedraw && RedrawArg(args, 3);
    return OnGridControl(args, pszName, [&](CKivoraDataGridObject&, CQelGridCtrl& control) {
        // The field is assigned directly, with no setter call; only the RequiredWithRedraw form
        // repaints afterwards.
        control.*Field = bOn;
        RefreshIf(control, bRedraw);
        return kStatusSuccess;
    });
}

// Reads the control's field, so unlike the object switches it reports 12403 while the page is not
// shown.
template <bool CGridCore::*Field>
int GetControlSwitch(lua_State* L, CScriptArgs args)
{
    return OnGridControl(args, args.Text(1), [&](CKivoraDataGridObject&, CQelGridCtrl& control) {
        lua_pushboolean(L, control.*Field);
        return kStatusSuccess;
    });
}

// Goes through the control's SetListMode rather than a field, and calls no Refresh itself.
int SetListMode(lua_State*, CScriptArgs args)
{
    const char* pszName = args.Text(1);
    const bool bOn = args.Boolean(2);
    return OnGridControl(args, pszName, [&](CKivoraDataGridObject&, CQelGridCtrl& control) {
        control.SetListMode(bOn);
        return kStatusSuccess;
    });
}

int GetListMode(lua_State* L, CScriptArgs args)
{
    return OnGridControl(args, args.Text(1), [&](CKivoraDataGridObject&, CQelGridCtrl& control) {
        lua_pushboolean(L, control.GetListMode());
        return kStatusSuccess;
    });
}

// Single-row selection counts only in list mode.
int GetSingleRowSelection(lua_State* L, CScriptArgs args)
{
    // So after SetSingleRowSelection(true) with list mode off this still reports false, because
    // that setter writes the field alone.
    return OnGridControl(args, args.Text(1), [&](CKivoraDataGridObject&, CQelGridCtrl& control) {
        lua_pushboolean(L, control.m_bSingleRowSelection && control.GetListMode());
        return kStatusSuccess;
    });
}

}  // namespace

// The getters' last template argument (PushTrue, PushFalse, PushNil, PushZero) is the failure
// value that goes with the status when the grid or its control is missing.
const luaL_Reg g_GridLookFunctions[] = {
    {"SetGridColors", LibraryFunction<SetGridColors, 2>},
    {"GetGridColors", LibraryFunction<GetGridColors, 1, PushNil>},
    {"SetCellColors", LibraryFunction<SetCellColors, 4>},
    {"GetCellColors", LibraryFunction<GetCellColors, 3, PushNil>},
    {"SetCellFont", LibraryFunction<SetCellFont, 3>},
    {"MakeColorRGB", LibraryFunction<MakeColorRGB, 3, PushZero>},
    {"SetGridLines", LibraryFunction<SetGridLines, 2>},
    {"GetGridLines", LibraryFunction<GetGridLines, 1, PushZero>},
    {"SetEditable", LibraryFunction<SetObjectSwitch<&CKivoraDataGridObject::SetEditable>, 2>},
    {"GetEditable", LibraryFunction<GetObjectSwitch<&CKivoraDataGridObject::GetEditable>, 1, PushTrue>},
    {"SetSelectable", LibraryFunction<SetObjectSwitch<&CKivoraDataGridObject::SetSelectable>, 2>},
    {"GetSelectable", LibraryFunction<GetObjectSwitch<&CKivoraDataGridObject::GetSelectable>, 1, PushTrue>},
    {"SetDragAndDrop", LibraryFunction<SetObjectSwitch<&CKivoraDataGridObject::SetDragAndDrop>, 2>},
    {"GetDragAndDrop", LibraryFunction<GetObjectSwitch<&CKivoraDataGridObject::GetDragAndDrop>, 1, PushTrue>},
    {"SetRowResize", LibraryFunction<SetObjectSwitch<&CKivoraDataGridObject::SetRowResize>, 2>},
    {"GetRowResize", LibraryFunction<GetObjectSwitch<&CKivoraDataGridObject::GetRowResize>, 1, PushTrue>},
    {"SetColumnResize", LibraryFunction<SetObjectSwitch<&CKivoraDataGridObject::SetColumnResize>, 2>},
    {"GetColumnResize", LibraryFunction<GetObjectSwitch<&CKivoraDataGridObject::GetColumnResize>, 1, PushTrue>},
    {"SetListMode", LibraryFunction<SetListMode, 2>},
    {"GetListMode", LibraryFunction<GetListMode, 1, PushTrue>},
    {"SetSingleRowSelection", LibraryFunction<SetControlSwitch<&CGridCore::m_bSingleRowSelection>, 2>},
    {"GetSingleRowSelection", LibraryFunction<GetSingleRowSelection, 1, PushTrue>},
    {"SetSingleColumnSelection", LibraryFunction<SetControlSwitch<&CGridCore::m_bSingleColumnSelection>, 2>},
    {"GetSingleColumnSelection", LibraryFunction<GetControlSwitch<&CGridCore::m_bSingleColumnSelection>, 1, PushTrue>},
    {"SetFixedRowSelection", LibraryFunction<SetControlSwitch<&CGridCore::m_bFixedRowSelection>, 2>},
    {"GetFixedRowSelection", LibraryFunction<GetControlSwitch<&CGridCore::m_bFixedRowSelection>, 1, PushTrue>},
    {"SetFixedColumnSelection", LibraryFunction<SetControlSwitch<&CGridCore::m_bFixedColumnSelection>, 2>},
    {"GetFixedColumnSelection", LibraryFunction<GetControlSwitch<&CGridCore::m_bFixedColumnSelection>, 1, PushTrue>},
    {"SetHeaderSort", LibraryFunction<SetControlSwitch<&CGridCore::m_bHeaderSort>, 2>},
    {"GetHeaderSort", LibraryFunction<GetControlSwitch<&CGridCore::m_bHeaderSort>, 1, PushFalse>},
    {"SetSortAscending", LibraryFunction<SetControlSwitch<&CGridCore::m_bAscending>, 2>},
    {"GetSortAscending", LibraryFunction<GetControlSwitch<&CGridCore::m_bAscending>, 1, PushTrue>},
    {"SetToolTipsEnabled", LibraryFunction<SetControlSwitch<&CGridCore::m_bToolTipsEnabled>, 2>},
    {"GetToolTipsEnabled", LibraryFunction<GetControlSwitch<&CGridCore::m_bToolTipsEnabled>, 1, PushTrue>},
    {"SetTrackFocusCell",
     LibraryFunction<SetControlSwitch<&CGridCore::m_bTrackFocusCell, SwitchArgs::RequiredWithRedraw>, 2>},
    {"GetTrackFocusCell", LibraryFunction<GetControlSwitch<&CGridCore::m_bTrackFocusCell>, 1, PushTrue>},
    {"SetFrameFocusCell",
     LibraryFunction<SetControlSwitch<&CGridCore::m_bFrameFocusCell, SwitchArgs::RequiredWithRedraw>, 2>},
    {"GetFrameFocusCell", LibraryFunction<GetControlSwitch<&CGridCore::m_bFrameFocusCell>, 1, PushTrue>},
    {"SetTabEnabled", LibraryFunction<SetControlSwitch<&CGridCore::m_bTabEnabled, SwitchArgs::OptionalTrue>, 1>},
    {"GetTabEnabled", LibraryFunction<GetControlSwitch<&CGridCore::m_bTabEnabled>, 1, PushTrue>},
    {"SetColumnHiding", LibraryFunction<SetControlSwitch<&CGridCore::m_bColumnHiding>, 2>},
    {"GetColumnHiding", LibraryFunction<GetControlSwitch<&CGridCore::m_bColumnHiding>, 1, PushTrue>},
    {"SetRowHiding", LibraryFunction<SetControlSwitch<&CGridCore::m_bRowHiding>, 2>},
    {"GetRowHiding", LibraryFunction<GetControlSwitch<&CGridCore::m_bRowHiding>, 1, PushTrue>},
    {"SetUnhideColumn", LibraryFunction<SetControlSwitch<&CGridCore::m_bUnhideColumn>, 2>},
    {"GetUnhideColumn", LibraryFunction<GetControlSwitch<&CGridCore::m_bUnhideColumn>, 1, PushTrue>},
    {"SetUnhideRow", LibraryFunction<SetControlSwitch<&CGridCore::m_bUnhideRow>, 2>},
    {"GetUnhideRow", LibraryFunction<GetControlSwitch<&CGridCore::m_bUnhideRow>, 1, PushTrue>},
    {nullptr, nullptr},
};
