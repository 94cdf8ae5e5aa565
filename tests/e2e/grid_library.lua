-- The Grid object and library on a shown page. "On Preload" tries the library before the grid's
-- control exists (12403 from the control functions, the count setters store: a negative count as
-- 0, an absurd one refused with 12400); "On Show" runs the library as tables of script cases
-- (structure, cell texts with "On Cell Changed" and its re-entry guard, states and Modified marks,
-- sizes, repainting, colours and fonts, the switches, selection with "On Selection Changed",
-- sorting, the clipboard, saving and loading a delimited file, the property table and the common
-- functions) and writes what differed to result.txt. The runner then changes the page and back:
-- the new control is built from the stored counts; a font change through SetProperties replaced
-- the other grid's control, whose script texts are gone, and a grid whose own "On Cell Changed"
-- replaced its control while the control was changing a text has a new one.
local checks = [==[
local fails = {}
local function check(label, actual, expected)
  if actual ~= expected then
    fails[#fails + 1] = label .. ": got " .. tostring(actual) .. ", expected " .. tostring(expected)
  end
end
local function raises(label, fn, text)
  local ok, err = pcall(fn)
  check(label, not ok and tostring(err):find(text, 1, true) ~= nil, true)
end
check("preload", PRELOAD, "0/12403 nil/0 0/0 nil/12400 0/0 nil/0 12 0/0 false/12403")

local L = "Lib"
local S = "Small"
local function cell(t) return t and (t.Row .. "," .. t.Column) or "nil" end
local function state(t)
  if not t then return "nil" end
  local s = ""
  for _, key in ipairs({ "Focused", "Selected", "DropHighlighted", "ReadOnly", "Fixed", "FixedRow", "FixedCol",
      "Modified" }) do
    s = s .. (t[key] and "1" or "0")
  end
  return s
end
local function colors(t) return t and (t.Background .. " " .. t.Text) or "nil" end
local function counts(name)
  name = name or L
  return Grid.GetRowCount(name) .. " " .. Grid.GetColumnCount(name) .. " " .. Grid.GetFixedRowCount(name) .. " " ..
    Grid.GetFixedColumnCount(name)
end
local function column(name, col)
  local t = {}
  for row = 0, Grid.GetRowCount(name) - 1 do t[#t + 1] = Grid.GetCellText(name, row, col) end
  return table.concat(t, ",")
end
local function fill(name, rows)
  for row, texts in ipairs(rows) do
    for col, text in ipairs(texts) do Grid.SetCellText(name, row - 1, col - 1, text, false) end
  end
end
local function change() return CHANGES .. " " .. LASTCHANGE end
local function selection() return Grid.GetSelectedCount(L) .. " " .. SELS .. " " .. LASTSEL end
local function readFile(path)
  local file = io.open(path, "rb")
  if not file then return "missing" end
  local text = file:read("*a")
  file:close()
  return text
end
local saved = _SourceFolder .. "\\saved.txt"

-- Each case: a single call, its result, its status, then optionally a probe of the state it left
-- and the probe's expected value.
local cases = {
  -- Structure: the counts stored before the control existed built it.
  { "counts", counts, "12 10 1 1", 0 },
  { "negative row count", function() return Grid.SetRowCount(L, -4) end, nil, 0, counts, "0 10 0 1" },
  { "rows back", function() return Grid.SetRowCount(L, 10) end, nil, 0, counts, "10 10 0 1" },
  { "fixed rows back", function() return Grid.SetFixedRowCount(L, 1) end, nil, 0, counts, "10 10 1 1" },
  { "absurd rows", function() return Grid.SetRowCount(L, 1e9) end, nil, 12400, counts, "10 10 1 1" },
  { "absurd columns", function() return Grid.SetColumnCount(L, 2 ^ 31) end, nil, 12400, counts, "10 10 1 1" },
  { "absurd fixed rows", function() return Grid.SetFixedRowCount(L, 1e9) end, nil, 12400, counts, "10 10 1 1" },
  { "negative fixed columns", function() return Grid.SetFixedColumnCount(L, -1) end, nil, 0, counts, "10 10 1 0" },
  { "fixed columns back", function() return Grid.SetFixedColumnCount(L, 1) end, nil, 0, counts, "10 10 1 1" },
  { "append a row", function() return Grid.InsertRow(L, -1) end, 10, 0, change, "1 10,0,," },
  { "row at the count", function() return Grid.InsertRow(L, 11) end, -1, 12400, counts, "11 10 1 1" },
  { "row in the fixed rows", function() return Grid.InsertRow(L, 0) end, -1, 12400, counts, "11 10 1 1" },
  { "insert row 1", function() return Grid.InsertRow(L, 1.7) end, 1, 0, counts, "12 10 1 1" },
  { "column at the count appends", function() return Grid.InsertColumn(L, 10) end, 10, 0, change, "3 0,10,," },
  { "column past the count", function() return Grid.InsertColumn(L, 12) end, -1, 12400, counts, "12 11 1 1" },
  { "column in the fixed columns", function() return Grid.InsertColumn(L, 0) end, -1, 12400, counts, "12 11 1 1" },
  { "append a column", function() return Grid.InsertColumn(L, -1, false) end, 11, 0, counts, "12 12 1 1" },
  { "delete a row past the end", function() return Grid.DeleteRow(L, 12) end, nil, 12400, counts, "12 12 1 1" },
  { "delete the last row", function() return Grid.DeleteRow(L, 11) end, nil, 0, counts, "11 12 1 1" },
  { "delete a column past the end", function() return Grid.DeleteColumn(L, 50) end, nil, 12400, counts, "11 12 1 1" },
  { "delete the last column", function() return Grid.DeleteColumn(L, 11) end, nil, 0, counts, "11 11 1 1" },
  -- Cell texts: "On Cell Changed" runs before the call returns, with the texts escaped.
  { "set a text", function() return Grid.SetCellText(L, 1, 1, 'say "hi"\\') end, nil, 0, change,
    '5 1,1,,say "hi"\\' },
  { "get a text", function() return Grid.GetCellText(L, 1, 1) end, 'say "hi"\\', 0 },
  { "replace it", function() return Grid.SetCellText(L, 1, 1, "[x]box") end, nil, 0, change,
    '6 1,1,say "hi"\\,box' },
  { "capital X kept", function() return Grid.SetCellText(L, 2, 1, "[X]box") end, nil, 0,
    function() return Grid.GetCellText(L, 2, 1) end, "[X]box" },
  { "blank box dropped", function() return Grid.SetCellText(L, 2, 2, "[ ]y") end, nil, 0,
    function() return Grid.GetCellText(L, 2, 2) end, "y" },
  { "a number", function() return Grid.SetCellText(L, 3, 1, 42) end, nil, 0,
    function() return Grid.GetCellText(L, 3, 1) end, "42" },
  { "no such cell", function() return Grid.SetCellText(L, 50, 1, "x") end, nil, 12400, change, "9 3,1,,42" },
  { "the script sets another cell", function() return Grid.SetCellText(L, 1, 2, "nest") end, nil, 0,
    function() return change() .. " " .. Grid.GetCellText(L, 1, 2) end, "10 1,2,,nest inner" },
  { "text outside the grid", function() return Grid.GetCellText(L, 50, 1) end, "", 0 },
  { "out of view, redrawn", function() return Grid.SetCellText(L, 10, 10, "far") end, nil, 12400,
    function() return Grid.GetCellText(L, 10, 10) end, "far" },
  { "out of view, not redrawn", function() return Grid.SetCellText(L, 10, 9, "far", false) end, nil, 0 },
  { "valid", function() return Grid.IsCellValid(L, 10, 10) end, true, 0 },
  { "not valid", function() return Grid.IsCellValid(L, 11, 0) end, false, 0 },
  { "fixed", function() return Grid.IsCellFixed(L, 0, 5) end, true, 0 },
  { "fixed outside", function() return Grid.IsCellFixed(L, 99, 0) end, true, 0 },
  { "not fixed", function() return Grid.IsCellFixed(L, 5, 5) end, false, 0 },
  { "state of a header", function() return state(Grid.GetCellState(L, 0, 3)) end, "00001100", 0 },
  { "state of a changed cell", function() return state(Grid.GetCellState(L, 1, 1)) end, "00000001", 0 },
  { "state outside", function() return Grid.GetCellState(L, 99, 1) end, nil, 12402 },
  { "clear the marks", function() return Grid.SetModified(L, false) end, nil, 0,
    function() return tostring(Grid.GetModified(L)) .. " " .. tostring(Grid.GetModified(L, 1, 1)) end, "false false" },
  { "mark a cell", function() return Grid.SetModified(L, true, 2, 3) end, nil, 0,
    function() return tostring(Grid.GetModified(L, 2, 3)) .. " " .. tostring(Grid.GetModified(L)) end, "true true" },
  { "clear all again", function() return Grid.SetModified(L, false, "x") end, nil, 0,
    function() return tostring(Grid.GetModified(L, 2, 3)) .. " " .. tostring(Grid.GetModified(L)) end, "false false" },
  -- Sizes and repainting.
  { "height of no row", function() return Grid.GetRowHeight(L, 99) end, -1, 0 },
  { "width of no column", function() return Grid.GetColumnWidth(L, 99) end, -1, 0 },
  { "set a height", function() return Grid.SetRowHeight(L, 1, 30) end, nil, 0,
    function() return Grid.GetRowHeight(L, 1) end, 30 },
  { "negative height", function() return Grid.SetRowHeight(L, 1, -1) end, nil, 12400,
    function() return Grid.GetRowHeight(L, 1) end, 30 },
  { "height of no row refused", function() return Grid.SetRowHeight(L, 99, 5) end, nil, 12400 },
  { "set a width", function() return Grid.SetColumnWidth(L, 1, 80, false) end, nil, 0,
    function() return Grid.GetColumnWidth(L, 1) end, 80 },
  { "negative width", function() return Grid.SetColumnWidth(L, 1, -2) end, nil, 12400 },
  { "auto-size a row", function() return Grid.AutoSizeRow(L, 1) end, nil, 0,
    function() return Grid.GetRowHeight(L, 1) ~= 30 end, true },
  { "auto-size no row", function() return Grid.AutoSizeRow(L, 99) end, nil, 12400 },
  { "auto-size the rows", function() return Grid.AutoSizeRows(L) end, nil, 0 },
  { "auto-size a column, style 7", function() return Grid.AutoSizeColumn(L, 1, 7) end, nil, 0,
    function() return Grid.GetColumnWidth(L, 1) ~= 80 end, true },
  { "auto-size no column", function() return Grid.AutoSizeColumn(L, 99) end, nil, 12400 },
  { "hide a column", function() return Grid.SetColumnWidth(L, 3, 0) end, nil, 0 },
  { "auto-size a hidden column", function() return Grid.AutoSizeColumn(L, 3) end, nil, 12400,
    function() return Grid.GetColumnWidth(L, 3) end, 0 },
  { "auto-size the columns", function() return Grid.AutoSizeColumns(L, 2) end, nil, 0 },
  { "auto-size", function() return Grid.AutoSize(L) end, nil, 0 },
  { "expand the columns", function() return Grid.ExpandColumnsToFit(L) end, nil, 0 },
  { "expand the rows", function() return Grid.ExpandRowsToFit(L, false, false) end, nil, 0 },
  { "expand the last column", function() return Grid.ExpandLastColumn(L) end, nil, 0 },
  { "expand to fit", function() return Grid.ExpandToFit(L, true, true) end, nil, 0 },
  { "refresh", function() return Grid.Refresh(L) end, nil, 0 },
  { "redraw a cell", function() return Grid.RedrawCell(L, 0, 0) end, nil, 0 },
  { "redraw no cell", function() return Grid.RedrawCell(L, 99, 0) end, nil, 12400 },
  { "drawing off", function() return Grid.SetRedraw(L, false) end, nil, 0 },
  { "redraw while off", function() return Grid.RedrawCell(L, 0, 0) end, nil, 12400 },
  { "redraw a row while off", function() return Grid.RedrawRow(L, 0) end, nil, 12400 },
  { "redraw a column while off", function() return Grid.RedrawColumn(L, 0) end, nil, 12400 },
  { "drawing on", function() return Grid.SetRedraw(L, true, true) end, nil, 0 },
  { "redraw again", function() return Grid.RedrawCell(L, 0, 0) end, nil, 0 },
  -- Colours, fonts and grid lines.
  { "grid line colour", function() return Grid.SetGridColors(L, { GridLines = 255, Nope = 1, [1] = 2 }) end, nil, 0,
    function() return Grid.GetGridColors(L).GridLines .. " " .. Grid.GetProperties(L).GridLineColor end, "255 255" },
  { "background kept", function() return Grid.GetGridColors(L).GridBackground end, BACKGROUND, 0 },
  { "colours need a table", function() return Grid.SetGridColors(L, 5) end, nil, 0 },
  { "colours unsigned", function() return Grid.SetGridColors(L, { Text = -1 }) end, nil, 0,
    function() return Grid.GetGridColors(L).Text end, 4294967295 },
  { "no own colours", function() return colors(Grid.GetCellColors(L, 2, 2)) end, "4278190080 4278190080", 0 },
  { "own colours", function() return Grid.SetCellColors(L, 2, 2, { Background = 255, Text = 65280 }) end, nil, 0,
    function() return colors(Grid.GetCellColors(L, 2, 2)) end, "255 65280" },
  { "default colours back", function() return Grid.SetCellColors(L, 2, 2, { Background = 4278190080 }, false) end,
    nil, 0, function() return colors(Grid.GetCellColors(L, 2, 2)) end, "4278190080 65280" },
  { "colours of no cell", function() return Grid.SetCellColors(L, 99, 2, {}) end, nil, 12402 },
  { "get colours of no cell", function() return Grid.GetCellColors(L, 99, 2) end, nil, 12402 },
  { "cell font", function() return Grid.SetCellFont(L, 2, 2, { Height = 12, Weight = 700, FaceName = "Arial" }) end,
    nil, 0 },
  { "empty font table", function() return Grid.SetCellFont(L, 2, 2, {}) end, nil, 0 },
  { "font removed", function() return Grid.SetCellFont(L, 2, 2) end, nil, 0 },
  { "font of no cell", function() return Grid.SetCellFont(L, 99, 2) end, nil, 12400 },
  { "make a colour", function() return Grid.MakeColorRGB(300, -5, 128) end, 8388863, 0 },
  { "grid lines 5", function() return Grid.SetGridLines(L, 5) end, nil, 0, function() return Grid.GetGridLines(L) end, 3 },
  { "grid lines 1", function() return Grid.SetGridLines(L, 1) end, nil, 0, function() return Grid.GetGridLines(L) end, 1 },
  -- Selection and focus: "On Selection Changed" runs with the last cell after raising.
  { "select a range", function() return Grid.SetSelectedRange(L, 2, 2, 3, 3) end, nil, 0, selection, "4 1 3,3" },
  { "is selected", function() return Grid.IsCellSelected(L, 2, 3) end, true, 0 },
  { "is not selected", function() return Grid.IsCellSelected(L, 1, 1) end, false, 0 },
  { "next selected in reading order", function() return cell(Grid.GetNextItem(L, 0, 0, 0x02, 0xE00)) end, "2,2", 0 },
  { "next selected below", function() return cell(Grid.GetNextItem(L, 2, 3, 0x02, 0x200)) end, "3,3", 0 },
  { "no state asked", function() return Grid.GetNextItem(L, 0, 0, 0, 0x200) end, nil, 0 },
  { "a range raised to the fixed counts", function() return Grid.SetSelectedRange(L, 0, 0, 1, 1) end, nil, 0,
    selection, "1 2 1,1" },
  { "a reversed range", function() return Grid.SetSelectedRange(L, 3, 1, 2, 1) end, nil, 0, selection, "0 3 2,1" },
  -- Switching selection off and on keeps the selection and the focus cell.
  { "a range to keep", function() return Grid.SetSelectedRange(L, 2, 2, 2, 3) end, nil, 0, selection, "2 4 2,3" },
  { "a focus cell to keep", function() return Grid.SetFocusCell(L, 3, 3) end, nil, 0,
    function() return cell(Grid.GetFocusCell(L)) end, "3,3" },
  { "selection off", function() return Grid.SetSelectable(L, false) end, nil, 0,
    function() return Grid.GetSelectable(L) end, false },
  { "no cell reads as selected while off", function() return Grid.IsCellSelected(L, 2, 2) end, false, 0,
    function() return Grid.GetSelectedCount(L) .. " " .. cell(Grid.GetFocusCell(L)) end, "2 3,3" },
  { "no range while off", function() return Grid.SetSelectedRange(L, 1, 1, 2, 2) end, nil, 0, selection, "2 4 2,3" },
  { "select all while off", function() return Grid.SelectAll(L) end, nil, 0,
    function() return Grid.GetSelectedCount(L) .. " " .. SELS end, "2 5" },
  { "selection on", function() return Grid.SetSelectable(L, true) end, nil, 0,
    function() return Grid.GetSelectedCount(L) .. " " .. cell(Grid.GetFocusCell(L)) .. " " ..
      tostring(Grid.IsCellSelected(L, 2, 2)) end, "2 3,3 true" },
  { "select all", function() return Grid.SelectAll(L) end, nil, 0,
    function() return Grid.GetSelectedCount(L) .. " " .. SELS end, "100 6" },
  { "focus raised", function() return Grid.SetFocusCell(L, 0, 0) end, nil, 0,
    function() return cell(Grid.GetFocusCell(L)) end, "1,1" },
  { "focus state", function() return state(Grid.GetCellState(L, 1, 1)):sub(1, 1) end, "1", 0 },
  { "no focus", function() return Grid.SetFocusCell(L, -1, -1) end, nil, 0,
    function() return cell(Grid.GetFocusCell(L)) end, "-1,-1" },
  { "ensure visible", function() return Grid.EnsureVisible(L, -5, 1000) end, nil, 0,
    function() return Grid.IsCellVisible(L, 0, 10) end, true },
  { "back to the start", function() return Grid.EnsureVisible(L, 1, 1) end, nil, 0,
    function() return Grid.IsCellVisible(L, 1, 1) end, true },
  -- List mode.
  { "list mode", function() return Grid.SetListMode(L, true) end, nil, 0,
    function() return Grid.GetSortColumn(L) .. " " .. Grid.GetSelectedCount(L) .. " " .. cell(Grid.GetFocusCell(L)) ..
      " " .. tostring(Grid.GetFixedRowSelection(L)) end, "-1 0 -1,-1 false" },
  { "single rows in list mode", function() return Grid.SetSingleRowSelection(L, true) end, nil, 0,
    function() return Grid.GetSingleRowSelection(L) end, true },
  { "list mode off", function() return Grid.SetListMode(L, false) end, nil, 0,
    function() return Grid.GetSingleRowSelection(L) end, false },
  -- Sorting the small grid: b, A, a under one fixed row.
  { "small grid", function() Grid.SetColumnCount(S, 2); return Grid.SetRowCount(S, 4) end, nil, 0,
    function() fill(S, { { "h", "H" }, { "1", "b" }, { "2", "A" }, { "3", "a" } }); return counts(S) end, "4 2 1 1" },
  { "sort ascending", function() return Grid.SortTextItems(S, 1, true) end, nil, 0,
    function() return column(S, 1) .. " " .. column(S, 0) .. " " .. Grid.GetSortColumn(S) end, "H,A,a,b h,2,3,1 1" },
  { "sort descending", function() return Grid.SortTextItems(S, 1, false, false) end, nil, 0,
    function() return column(S, 1) .. " " .. tostring(Grid.GetSortAscending(S)) end, "H,b,a,A false" },
  { "a changed text drops the sort column", function() return Grid.SetCellText(S, 1, 1, "c") end, nil, 0,
    function() return Grid.GetSortColumn(S) end, -1 },
  { "sort no column", function() return Grid.SortTextItems(S, 2, true) end, nil, 12400 },
  { "sort one row", function() Grid.SetRowCount(S, 2); return Grid.SortTextItems(S, 1, true) end, nil, 12400,
    function() return Grid.GetSortColumn(S) end, 1 },
  -- The clipboard.
  { "editable", function() return Grid.IsCellEditable(L, 1, 1) end, true, 0 },
  { "copy", function() Grid.SetSelectedRange(L, 1, 1, 1, 2); return Grid.EditCopy(L) end, nil, 0 },
  { "paste", function() Grid.SetSelectedRange(L, 4, 1, 4, 1); return Grid.EditPaste(L) end, nil, 0,
    function() return Grid.GetCellText(L, 4, 1) .. " " .. Grid.GetCellText(L, 4, 2) end, "box inner" },
  { "cut", function() Grid.SetSelectedRange(L, 4, 1, 4, 1); return Grid.EditCut(L) end, nil, 0,
    function() return Grid.GetCellText(L, 4, 1) .. "|" .. Grid.GetCellText(L, 4, 2) end, "|inner" },
  { "not editable", function() return Grid.SetEditable(L, false) end, nil, 0,
    function() return tostring(Grid.IsCellEditable(L, 1, 1)) .. " " .. tostring(Grid.GetEditable(L)) end,
    "false false" },
  { "no paste while not editable", function() return Grid.EditPaste(L) end, nil, 0,
    function() return Grid.GetCellText(L, 4, 1) end, "" },
  { "editable again", function() return Grid.SetEditable(L, true) end, nil, 0 },
  -- Saving and loading: 2 rows of 3 cells, the delimiter's first character.
  { "small 2 x 3", function()
      Grid.SetFixedRowCount(S, 0); Grid.SetFixedColumnCount(S, 0); Grid.SetRowCount(S, 2); Grid.SetColumnCount(S, 3)
      fill(S, { { "a", "b", "c" }, { "d", "e", "f" } })
      return counts(S) end, "2 3 0 0", 0 },
  { "save", function() return Grid.SaveToFile(S, "saved.txt", ";") end, true, 0,
    function() return readFile(saved) end, "a;b;c\r\nd;e;f\r\n" },
  { "save with two colons", function() return Grid.SaveToFile(S, "saved.txt", "::") end, true, 0,
    function() return readFile(saved) end, "a:b:c\r\nd:e:f\r\n" },
  { "save without delimiter", function() os.remove(saved); return Grid.SaveToFile(S, "saved.txt", "") end, false,
    12404, function() return readFile(saved) end, "missing" },
  { "save into no folder", function() return Grid.SaveToFile(S, "no\\such\\folder\\x.txt") end, false, 12400 },
  { "load", function()
      Grid.SetFixedRowCount(S, 1); Grid.SaveToFile(S, "saved.txt", ";"); SMALLCHANGES = 0
      return Grid.LoadFromFile(S, "saved.txt", ";", false) end, true, 0,
    function() return counts(S) .. " " .. column(S, 2) .. " " .. SMALLCHANGES end, "2 3 0 0 c,f 6" },
  { "load a missing file", function() return Grid.LoadFromFile(S, "missing.txt") end, false, 12400,
    function() return counts(S) end, "2 3 0 0" },
  { "load without delimiter", function() return Grid.LoadFromFile(S, "saved.txt", "") end, false, 12404 },
  -- The property table.
  { "properties", function()
      local p = Grid.GetProperties(L)
      return p.Rows .. " " .. p.Columns .. " " .. p.FixedRows .. " " .. p.FixedColumns .. " " .. p.GridLines .. " " ..
        tostring(p.Editable) .. " " .. tostring(p.CellDragAndDrop) .. " " .. p.ObjectName .. " " .. p.X .. " " ..
        p.Width .. " " .. tostring(p.WindowHandle > 0) .. " " .. type(p.FontName) .. " " .. p.TitleTipTextColor
    end, "11 11 1 1 1 true false Lib 10 400 true string " .. INFOTEXT, 0 },
  { "grid lines by property", function() return Grid.SetProperties(L, { GridLines = 2 }) end, nil, 0,
    function() return Grid.GetProperties(L).GridLines end, 2 },
  { "negative width skipped", function() return Grid.SetProperties(L, { Width = -5, Editable = 1 }) end, nil, 0,
    function() return Grid.GetProperties(L).Width .. " " .. tostring(Grid.GetEditable(L)) end, "400 true" },
  { "moved", function() return Grid.SetProperties(L, { X = 12, Y = Grid.GetProperties(L).Y }) end, nil, 0,
    function() return Grid.GetPos(L).X end, 12 },
  { "switches by property", function() return Grid.SetProperties(L, { ResizableRows = false, Rows = 11 }) end, nil,
    0, function() return tostring(Grid.GetRowResize(L)) .. " " .. Grid.GetRowCount(L) end, "false 11" },
  { "font replaces the control", function()
      Grid.SetCellText("Font", 1, 1, "script text"); Grid.SetRowCount("Font", 5)
      return Grid.SetProperties("Font", { FontSize = 12 }) end, nil, 0,
    function() return Grid.GetProperties("Font").WindowHandle .. " " .. Grid.GetRowCount("Font") end, "0 0" },
  { "the font's counts", function() return Grid.GetProperties("Font").Rows end, 5, 0 },
  { "a grid's event replaces its own control", function() return Grid.SetCellText("Self", 1, 1, "x", false) end,
    nil, 0, function() return Grid.GetProperties("Self").WindowHandle .. " " .. Grid.GetRowCount("Self") end, "0 0" },
  -- The common functions.
  { "position", function() Grid.SetPos(L, 10, 10); local p = Grid.GetPos(L); return p.X .. " " .. p.Y end, "10 10", 0 },
  { "size", function() Grid.SetSize(L, 400, 181); local s = Grid.GetSize(L); return s.Width .. " " .. s.Height end,
    "400 181", 0 },
  { "hide", function() return Grid.SetVisible(L, false) end, nil, 0, function() return Grid.IsVisible(L) end, false },
  { "nil shows", function() return Grid.SetVisible(L, nil) end, nil, 0, function() return Grid.IsVisible(L) end, true },
  { "disable", function() return Grid.SetEnabled(L, false) end, nil, 0, function() return Grid.IsEnabled(L) end, false },
  { "enable", function() return Grid.SetEnabled(L) end, nil, 0, function() return Grid.IsEnabled(L) end, true },
  -- Emptied; a page change and back builds the grid again from the stored counts.
  { "delete the non-fixed rows", function() return Grid.DeleteNonFixedRows(L) end, nil, 0, counts, "1 11 1 1" },
  { "delete everything", function() return Grid.DeleteAllItems(L) end, nil, 0,
    function() return counts() .. " " .. tostring(Grid.GetModified(L)) end, "0 0 0 0 true" },
}
for _, case in ipairs(cases) do
  local ok, result = pcall(case[2])
  if not ok then
    check(case[1] .. " (error)", result, nil)
  else
    check(case[1], result, case[3])
    check(case[1] .. " (status)", Application.GetLastError(), case[4])
    if case[5] then check(case[1] .. " (state)", case[5](), case[6]) end
  end
end

-- The switches: each pair sets and reads back both values.
for _, name in ipairs({ "Editable", "Selectable", "DragAndDrop", "RowResize", "ColumnResize", "SingleColumnSelection",
    "FixedRowSelection", "FixedColumnSelection", "HeaderSort", "SortAscending", "ToolTipsEnabled", "TrackFocusCell",
    "FrameFocusCell", "TabEnabled", "ColumnHiding", "RowHiding", "UnhideColumn", "UnhideRow", "ListMode" }) do
  for _, value in ipairs({ false, true }) do
    Grid["Set" .. name](S, value)
    check(name .. " set " .. tostring(value) .. " (status)", Application.GetLastError(), 0)
    check(name .. " " .. tostring(value), Grid["Get" .. name](S), value)
  end
end
Grid.SetTabEnabled(S, false)
Grid.SetTabEnabled(S)
check("tab by default", Grid.GetTabEnabled(S), true)

-- Missing objects: 1100 and the failure values; the header sort getter fails false, the others true.
local missing = {
  { "GetRowCount", function() return Grid.GetRowCount("Nope") end, 0 },
  { "SetRowCount", function() return Grid.SetRowCount("Nope", 1) end, nil },
  { "InsertRow", function() return Grid.InsertRow("Nope", -1) end, -1 },
  { "GetCellText", function() return Grid.GetCellText("Nope", 1, 1) end, "" },
  { "IsCellValid", function() return Grid.IsCellValid("Nope", 0, 0) end, true },
  { "GetCellState", function() return Grid.GetCellState("Nope", 0, 0) end, nil },
  { "GetModified", function() return Grid.GetModified("Nope") end, true },
  { "GetRowHeight", function() return Grid.GetRowHeight("Nope", 0) end, 0 },
  { "GetHeaderSort", function() return Grid.GetHeaderSort("Nope") end, false },
  { "GetListMode", function() return Grid.GetListMode("Nope") end, true },
  { "GetEditable", function() return Grid.GetEditable("Nope") end, true },
  { "GetGridLines", function() return Grid.GetGridLines("Nope") end, 0 },
  { "GetGridColors", function() return Grid.GetGridColors("Nope") end, nil },
  { "GetFocusCell", function() return Grid.GetFocusCell("Nope") end, nil },
  { "GetSortColumn", function() return Grid.GetSortColumn("Nope") end, 0 },
  { "SaveToFile", function() return Grid.SaveToFile("Nope", "x.txt") end, false },
  { "LoadFromFile", function() return Grid.LoadFromFile("Nope", "x.txt") end, false },
  { "Print", function() return Grid.Print("Nope") end, nil },
  { "GetProperties", function() return Grid.GetProperties("Nope") end, nil },
  { "SetProperties", function() return Grid.SetProperties("Nope", {}) end, nil },
  { "a hotspot is no grid", function() return Grid.GetRowCount("ToOther") end, 0 },
}
for _, case in ipairs(missing) do
  check(case[1], case[2](), case[3])
  check(case[1] .. " (status)", Application.GetLastError(), 1100)
end

-- Arguments.
raises("SetCellText needs 4", function() Grid.SetCellText(L, 1, 1) end, "4 arguments required.")
raises("a table is no text", function() Grid.SetCellText(L, 1, 1, {}) end, "must be of type string")
raises("SortTextItems needs a boolean", function() Grid.SortTextItems(L, 1, 1) end, "must be of type boolean")
raises("a switch needs a boolean", function() Grid.SetHeaderSort(L, 1) end, "must be of type boolean")
raises("nil enabled", function() Grid.SetEnabled(L, nil) end, "must be of type boolean")
raises("SetSelectedRange needs 5", function() Grid.SetSelectedRange(L, 1, 1, 1) end, "5 arguments required.")
raises("properties need a table", function() Grid.SetProperties(L, "x") end, "must be of type table")

local file = assert(io.open(_SourceFolder .. "\\result.txt", "wb"))
file:write(#fails == 0 and "grids: all good" or table.concat(fails, "\n"))
file:close()
]==]

local globals = [==[
CHANGES = 0
LASTCHANGE = ""
SMALLCHANGES = 0
SELS = 0
LASTSEL = ""
function Log(text)
  local file = assert(io.open(_SourceFolder .. "\\events.txt", "ab"))
  file:write(text .. "\n")
  file:close()
end
]==]

-- Before the control exists: the control functions report 12403, the count setters store.
local preload = [==[
if PRELOAD then return end
local t = {}
local function add(value) t[#t + 1] = tostring(value) .. "/" .. Application.GetLastError() end
add(Grid.GetRowCount("Lib"))
add(Grid.SetRowCount("Lib", -3))
add(Grid.GetProperties("Lib").Rows)
add(Grid.SetRowCount("Lib", 1e9))
add(Grid.GetProperties("Lib").Rows)
add(Grid.SetRowCount("Lib", 12))
add(Grid.GetProperties("Lib").Rows .. " " .. Grid.GetProperties("Lib").WindowHandle)
add(Grid.LoadFromFile("Lib", "x.txt"))
PRELOAD = table.concat(t, " ")
]==]

local shown = [==[
if SHOWN then
  Log("back " .. Grid.GetRowCount("Lib") .. " " .. Grid.GetColumnCount("Lib") .. " " .. Grid.GetFixedRowCount("Lib") ..
    " " .. Grid.GetCellText("Font", 1, 1) .. "|" .. Grid.GetRowCount("Font") .. " " ..
    tostring(Grid.GetProperties("Font").WindowHandle > 0) .. " " .. tostring(Grid.GetProperties("Self").WindowHandle > 0))
  Application.Exit(3)
  return
end
SHOWN = true
BACKGROUND = Grid.GetGridColors("Lib").GridBackground
INFOTEXT = Grid.GetProperties("Lib").TitleTipTextColor
]==]

return {
  header = { folder = "E2E" },
  project = { Title = "Grids", Globals = { Script = globals } },
  pages = {
    { PageName = "Grids", ObjectList = {
        { kind = "Grid", ObjectName = "Lib", Rect = { 10, 10, 410, 191 },
          events = {
            ["On Cell Changed"] = [==[
CHANGES = CHANGES + 1
LASTCHANGE = e_Row .. "," .. e_Column .. "," .. e_OldText .. "," .. e_NewText
if e_NewText == "nest" then Grid.SetCellText(this, 1, 2, "inner") end
]==],
            ["On Selection Changed"] = 'SELS = SELS + 1; LASTSEL = e_Row .. "," .. e_Column',
          } },
        { kind = "Grid", ObjectName = "Small", Rect = { 420, 10, 620, 120 }, Rows = 3, Columns = 3,
          events = { ["On Cell Changed"] = "SMALLCHANGES = SMALLCHANGES + 1" } },
        { kind = "Grid", ObjectName = "Font", Rect = { 420, 130, 620, 190 }, Rows = 3, Columns = 3 },
        { kind = "Grid", ObjectName = "Self", Rect = { 420, 200, 620, 260 }, Rows = 3, Columns = 3,
          events = { ["On Cell Changed"] = 'Grid.SetProperties(this, { FontSize = 14 })' } },
        { kind = "Hotspot", ObjectName = "ToOther", Rect = { 10, 200, 60, 230 },
          events = { ["On Click"] = 'Page.Jump("Other")' } },
      },
      events = { ["On Preload"] = preload, ["On Show"] = shown .. checks } },
    { PageName = "Other", events = { ["On Show"] = 'Page.Jump("Grids")' } },
  },
}
