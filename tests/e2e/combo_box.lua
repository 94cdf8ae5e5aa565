-- The ComboBox object and library on a shown page. "On Preload" tries the library before the
-- controls exist, and turns sorting off there, which keeps the items' order; "On Show" runs it as tables of script cases (results, statuses, index rules,
-- data strings, replaced texts, wildcard search, selection with its "On Select", sorted adding,
-- the selection field's text, the common functions and the property table) and writes what
-- differed to result.txt. The runner then works the combos with the mouse and keyboard: a click
-- drops a list down ("On Focus"), arrow keys and a click on a row of the dropped list select
-- ("On Select" with e_Selection, after the combo took the row), keys run "On Key"; keys typed
-- into an editable combo run "On Key" once the edit part took them, Tab included, which never
-- reaches the text. A page change and back keeps the rows and the selections; a combo with a
-- hostile name sees it as "this" and ends play.
local hostile = 'Combo "x"\r\nhacked = true --'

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
check("preload", PRELOAD, "-1 0 -1 ")
check("unsorting before the control keeps the order", Texts("Edit"), "Two,One")

local L = "Lib"
local function selection() return ComboBox.GetSelected(L) .. " " .. SELECTS .. " " .. LASTSEL end

-- Each case: a single call, its result, its status, then optionally a probe of the state it left
-- and the probe's expected value.
local cases = {
  { "count of an empty combo", function() return ComboBox.GetCount(L) end, 0, 0 },
  { "nothing selected", function() return ComboBox.GetSelected(L) end, -1, 0 },
  { "last text of an empty combo", function() return ComboBox.GetItemText(L, -1) end, "", 77005 },
  { "delete the last of none", function() return ComboBox.DeleteItem(L, -1) end, nil, 77003 },
  { "replace the last of none", function() return ComboBox.SetItemText(L, -1, "x") end, nil, 77004, Texts, "" },
  { "insert 2 into an empty combo", function() return ComboBox.InsertItem(L, 2, "x") end, -1, 77004, Texts, "" },
  { "insert at the count appends", function() return ComboBox.InsertItem(L, 1, "b", "bee") end, 1, 0 },
  { "add appends", function() return ComboBox.AddItem(L, "D") end, 2, 0 },
  { "insert 0 at the head", function() return ComboBox.InsertItem(L, 0, "c", "sea") end, 1, 0, Texts, "c,b,D" },
  { "insert count + 1 appends", function() return ComboBox.InsertItem(L, 4, "e") end, 4, 0, Texts, "c,b,D,e" },
  { "insert count + 2", function() return ComboBox.InsertItem(L, 6, "z") end, -1, 77004, Texts, "c,b,D,e" },
  { "text 0 is the first", function() return ComboBox.GetItemText(L, 0) end, "c", 0 },
  { "text 1 is the first", function() return ComboBox.GetItemText(L, 1) end, "c", 0 },
  { "index truncated", function() return ComboBox.GetItemText(L, 2.9) end, "b", 0 },
  { "text -1 is the last", function() return ComboBox.GetItemText(L, -1) end, "e", 0 },
  { "text past the end", function() return ComboBox.GetItemText(L, 5) end, "", 77004 },
  { "text -2", function() return ComboBox.GetItemText(L, -2) end, "", 77004 },
  { "data", function() return ComboBox.GetItemData(L, 2) end, "bee", 0 },
  { "no data", function() return ComboBox.GetItemData(L, 3) end, "", 0 },
  { "data past the end", function() return ComboBox.GetItemData(L, 9) end, "", 77004 },
  { "empty data", function() return ComboBox.SetItemData(L, 3, "") end, nil, 0,
    function() return ComboBox.GetItemData(L, 3) end, "" },
  { "data past the end refused", function() return ComboBox.SetItemData(L, 5, "x") end, nil, 77004 },
  { "replace a text", function() return ComboBox.SetItemText(L, 2, "a") end, nil, 0,
    function() return Texts() .. " " .. ComboBox.GetItemData(L, 2) end, "c,a,D,e bee" },
  { "replace past the end", function() return ComboBox.SetItemText(L, 7, "q") end, nil, 77004, Texts, "c,a,D,e" },
  -- Rows now: c (sea), a (bee), D (an empty data string), e (no data string).
  { "find text, case ignored", function() return ComboBox.FindItem(L, -1, 0, "A*") end, 2, 0 },
  { "find from start 0", function() return ComboBox.FindItem(L, 0, 0, "*") end, 1, 0 },
  { "find from start 1", function() return ComboBox.FindItem(L, 1, 0, "*") end, 2, 0 },
  { "find after the last", function() return ComboBox.FindItem(L, 4, 0, "*") end, -1, 0 },
  { "find far past the end", function() return ComboBox.FindItem(L, 99, 0, "*") end, -1, 0 },
  { "find data", function() return ComboBox.FindItem(L, -1, 1, "s?a") end, 1, 0 },
  { "an empty data string matches", function() return ComboBox.FindItem(L, 2, 1, "*") end, 3, 0 },
  { "no data string never matches", function() return ComboBox.FindItem(L, 3, 1, "*") end, -1, 0 },
  { "find text else data", function() return ComboBox.FindItem(L, -1, 2, "b?e") end, 2, 0 },
  { "find a set", function() return ComboBox.FindItem(L, -1, 0, "[C-D]") end, 1, 0 },
  { "find in mode 5", function() return ComboBox.FindItem(L, -1, 5, "*") end, -1, 0 },
  -- Selection: "On Select" runs before the call returns.
  { "select 2", function() return ComboBox.SetSelected(L, 2) end, nil, 0,
    function() return selection() .. " " .. ComboBox.GetText(L) end, "2 1 2 a" },
  { "select -1 clears, no event", function() return ComboBox.SetSelected(L, -1) end, nil, 77008, selection, "-1 1 2" },
  { "select past the end", function() return ComboBox.SetSelected(L, 9) end, nil, 77008, selection, "-1 1 2" },
  { "select 0 is the first", function() return ComboBox.SetSelected(L, 0) end, nil, 0, selection, "1 2 1" },
  { "replacing keeps the selection", function() return ComboBox.SetItemText(L, 1, "C") end, nil, 0,
    function() return selection() .. " " .. ComboBox.GetText(L) .. " " .. ComboBox.GetItemData(L, 1) end,
    "1 2 1 C sea" },
  { "delete the first", function() return ComboBox.DeleteItem(L, 1) end, nil, 0, Texts, "a,D,e" },
  { "delete the last", function() return ComboBox.DeleteItem(L, -1) end, nil, 0, Texts, "a,D" },
  { "delete past the end", function() return ComboBox.DeleteItem(L, 3) end, nil, 77004, Texts, "a,D" },
  { "updates off", function() return ComboBox.SetUpdate(L, false) end, nil, 0 },
  { "updates on", function() return ComboBox.SetUpdate(L) end, nil, 0 },
  { "reset", function() return ComboBox.ResetContent(L) end, nil, 0, function() return ComboBox.GetCount(L) end, 0 },
  -- Sorting: the control sorts its rows without regard to case; inserted rows stay where they go.
  { "add b", function() return ComboBox.AddItem(L, "b") end, 1, 0 },
  { "add C", function() return ComboBox.AddItem(L, "C", "see") end, 2, 0 },
  { "add a", function() return ComboBox.AddItem(L, "a") end, 3, 0 },
  { "select C", function() return ComboBox.SetSelected(L, 2) end, nil, 0 },
  { "sort", function() return ComboBox.SetProperties(L, { Sort = true }) end, nil, 0,
    function() return Texts() .. " " .. ComboBox.GetSelected(L) .. " " .. ComboBox.GetItemData(L, 3) end, "a,b,C 3 see" },
  { "sorted add", function() return ComboBox.AddItem(L, "Ab") end, 2, 0, Texts, "a,Ab,b,C" },
  { "insert is not sorted", function() return ComboBox.InsertItem(L, 1, "zz") end, 1, 0, Texts, "zz,a,Ab,b,C" },
  -- The selection field's text of an editable combo.
  { "set the field's text", function() return ComboBox.SetText("Edit", "typed") end, "typed", 0,
    function() return ComboBox.GetText("Edit") end, "typed" },
  { "editable shows no row", function() return ComboBox.GetSelected("Edit") end, -1, 0 },
  { "a list shows its first row", function() return ComboBox.GetSelected("Fruits") end, 1, 0 },
  -- The common functions.
  { "position", function() ComboBox.SetPos(L, 12.9, 104); return Pos(ComboBox.GetPos(L)) end, "12 104", 0 },
  { "width only", function() ComboBox.SetSize(L, 140, 500); return Size(ComboBox.GetSize(L)) end, "140 20", 0 },
  { "hide", function() return ComboBox.SetVisible(L, false) end, nil, 0,
    function() return ComboBox.IsVisible(L) end, false },
  { "show", function() return ComboBox.SetVisible(L) end, nil, 0, function() return ComboBox.IsVisible(L) end, true },
  { "disable", function() return ComboBox.SetEnabled(L, false) end, nil, 0,
    function() return ComboBox.IsEnabled(L) end, false },
  { "enable", function() return ComboBox.SetEnabled(L, true) end, nil, 0,
    function() return ComboBox.IsEnabled(L) end, true },
}
for _, case in ipairs(cases) do
  local result = case[2]()
  check(case[1], result, case[3])
  check(case[1] .. " (status)", Application.GetLastError(), case[4])
  if case[5] then check(case[1] .. " (state)", case[5](), case[6]) end
end

-- Missing objects, and an object of another kind: 1100 and the failure values.
local missing = {
  { "AddItem", function() return ComboBox.AddItem("Nope", "x") end, -1 },
  { "InsertItem", function() return ComboBox.InsertItem("Nope", -1, "x") end, -1 },
  { "DeleteItem", function() return ComboBox.DeleteItem("Nope", 1) end, nil },
  { "ResetContent", function() return ComboBox.ResetContent("Nope") end, nil },
  { "GetCount", function() return ComboBox.GetCount("Nope") end, -1 },
  { "GetCount of a hotspot", function() return ComboBox.GetCount("ToOther") end, -1 },
  { "GetItemText", function() return ComboBox.GetItemText("Nope", 1) end, "" },
  { "GetItemData", function() return ComboBox.GetItemData("Nope", 1) end, "" },
  { "SetItemText", function() return ComboBox.SetItemText("Nope", 1, "x") end, nil },
  { "SetItemData", function() return ComboBox.SetItemData("Nope", 1, "x") end, nil },
  { "GetSelected", function() return ComboBox.GetSelected("Nope") end, -1 },
  { "SetSelected", function() return ComboBox.SetSelected("Nope", 1) end, nil },
  { "GetText", function() return ComboBox.GetText("Nope") end, "" },
  { "SetText", function() return ComboBox.SetText("Nope", "kept") end, "kept" },
  { "FindItem", function() return ComboBox.FindItem("Nope", -1, 0, "*") end, -1 },
  { "SetUpdate", function() return ComboBox.SetUpdate("Nope", true) end, nil },
  { "GetProperties", function() return ComboBox.GetProperties("Nope") end, nil },
  { "SetProperties", function() return ComboBox.SetProperties("Nope", {}) end, nil },
  { "SetSize", function() return ComboBox.SetSize("Nope", 10) end, nil },
  { "GetPos", function() return ComboBox.GetPos("Nope") end, nil },
}
for _, case in ipairs(missing) do
  check(case[1], case[2](), case[3])
  check(case[1] .. " (status)", Application.GetLastError(), 1100)
end

-- Arguments.
raises("FindItem needs 4", function() ComboBox.FindItem(L, -1, 0) end, "4 arguments required.")
raises("SetSize needs 2", function() ComboBox.SetSize(L) end, "2 arguments required.")
raises("nil data", function() ComboBox.AddItem(L, "x", nil) end, "must be of type string")
raises("nil update", function() ComboBox.SetUpdate(L, nil) end, "must be of type boolean")
raises("nil visible", function() ComboBox.SetVisible(L, nil) end, "must be of type boolean")
raises("table argument", function() ComboBox.SetProperties(L, "x") end, "must be of type table")

-- The property table.
local props = ComboBox.GetProperties(L)
check("ComboStyle", props.ComboStyle, 0)
check("Sort", props.Sort, true)
check("LinesToDisplay", props.LinesToDisplay, 4)
check("BackgroundColor", props.BackgroundColor, 16777215)
check("TextColor", props.TextColor, 0)
check("FontName is text", type(props.FontName), "string")
check("ObjectName", props.ObjectName, L)
check("X", props.X, 12)
check("Width", props.Width, 140)
check("window", props.WindowHandle > 0, true)
check("no Cursor key", props.Cursor, nil)
check("no Text key", props.Text, nil)
local window = props.WindowHandle
ComboBox.SetSelected(L, 4)
ComboBox.SetProperties(L, { ComboStyle = 2, LinesToDisplay = 8, BackgroundColor = -1, Enabled = 1,
  TooltipText = "tip", Width = -5, Height = 99, ReadOrder = "0" })
props = ComboBox.GetProperties(L)
check("ComboStyle 2 skipped", props.ComboStyle, 0)
check("lines", props.LinesToDisplay, 8)
check("colour unsigned", props.BackgroundColor, 4294967295)
check("number for Enabled skipped", props.Enabled, true)
check("tooltip", props.TooltipText, "tip")
check("negative width skipped", props.Width, 140)
check("no Height key", props.Height, 20)
check("control made again", props.WindowHandle > 0 and props.WindowHandle ~= window, true)
-- The new control sorts the rows as it takes them; the current row goes with its text.
check("rows kept by the new control", Texts(), "a,Ab,b,C,zz")
check("selection kept by the new control", ComboBox.GetSelected(L) .. " " .. ComboBox.GetText(L), "3 b")
ComboBox.SetProperties(L, { LinesToDisplay = -1, Sort = false })
check("negative lines skipped", ComboBox.GetProperties(L).LinesToDisplay, 8)
check("unsorting keeps the order", Texts(), "a,Ab,b,C,zz")

local file = assert(io.open(_SourceFolder .. "\\result.txt", "wb"))
file:write(#fails == 0 and "combos: all good" or table.concat(fails, "\n"))
file:close()
]==]

local globals = string.format("HOSTILE = %q\r\n", hostile) .. [==[
SELECTS = 0
LASTSEL = 0
PHASE = ""
function Log(text)
  local file = assert(io.open(_SourceFolder .. "\\events.txt", "ab"))
  file:write(PHASE .. text .. "\n")
  file:close()
end
function Texts(name)
  local t = {}
  for i = 1, ComboBox.GetCount(name or "Lib") do t[#t + 1] = ComboBox.GetItemText(name or "Lib", i) end
  return table.concat(t, ",")
end
function Pos(t) return t.X .. " " .. t.Y end
function Size(t) return t.Width .. " " .. t.Height end
]==]

local function items(...)
  local list = {}
  for i, text in ipairs({ ... }) do list[i] = { ItemText = text, ItemData = text:lower() } end
  return list
end

local preload = [==[
if not PRELOAD then
  PRELOAD = ComboBox.AddItem("Lib", "early") .. " " .. Application.GetLastError() .. " " ..
    ComboBox.GetCount("Lib") .. " " .. Texts()
  ComboBox.SetProperties("Edit", { Sort = false })
end
]==]

local shown = [==[
if SHOWN then
  PHASE = "back "
  Log("kept " .. Texts() .. " " .. ComboBox.GetSelected("Lib") .. " " .. ComboBox.GetSelected("Fruits") .. " " ..
    ComboBox.GetItemData("Fruits", -1))
  return
end
SHOWN = true
]==]

local keyLog = 'Log("key " .. this .. " " .. e_Key .. " " .. tostring(e_Modifiers.ctrl) .. " " .. ' ..
  'tostring(e_Modifiers.alt) .. " " .. tostring(e_Modifiers.shift) .. " [" .. ComboBox.GetText(this) .. "]")'

return {
  header = { folder = "E2E" },
  project = { Title = "Combo boxes", Globals = { Script = globals } },
  pages = {
    { PageName = "Combos", ObjectList = {
        { kind = "ComboBox", ObjectName = "Fruits", Rect = { 10, 10, 160, 30 }, ReadOrder = 0,
          ItemList = items("Apple", "Banana", "Cherry", "Date"),
          events = {
            ["On Focus"] = 'Log("focus " .. this)',
            ["On Select"] = 'Log("select " .. e_Selection .. " " .. ComboBox.GetText(this))',
            ["On Key"] = keyLog,
          } },
        { kind = "ComboBox", ObjectName = "Edit", Rect = { 200, 10, 350, 30 }, ComboStyle = 1, ReadOrder = 0,
          ItemList = items("Two", "One"),
          events = { ["On Key"] = keyLog, ["On Focus"] = 'Log("focus " .. this)' } },
        { kind = "ComboBox", ObjectName = "Lib", Rect = { 10, 100, 160, 120 }, ReadOrder = 0,
          events = { ["On Select"] = "SELECTS = SELECTS + 1; LASTSEL = e_Selection" } },
        { kind = "ComboBox", ObjectName = hostile, Rect = { 200, 100, 350, 120 }, ReadOrder = 0,
          ItemList = items("Only", "Other"),
          events = { ["On Select"] = [==[
local good = this == HOSTILE and hacked == nil and e_Selection == 2
local out = assert(io.open(_SourceFolder .. "\\name.txt", "wb"))
out:write(good and "select ok" or "select bad")
out:close()
Application.Exit(3)
]==] } },
        { kind = "Hotspot", ObjectName = "ToOther", Rect = { 10, 200, 60, 230 },
          events = { ["On Click"] = 'Page.Jump("Other")' } },
      },
      events = { ["On Preload"] = preload, ["On Show"] = shown .. checks } },
    { PageName = "Other", events = { ["On Show"] = 'Page.Jump("Combos")' } },
  },
}
