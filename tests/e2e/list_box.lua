-- The ListBox object and library on a shown page. "On Show" runs the library as tables of script
-- cases (results, statuses, index rules, sorted insert, wildcard search, single and multiple
-- selection with their "On Select", check states with "On Check", item data, list types, held-back
-- updates, the common functions and the property table) and writes what differed to result.txt.
-- The runner then works two shown lists with the mouse and keyboard: a click and the arrow keys
-- select ("On Select" reads the new state), a double-click, "On Key" with its code (Tab runs none),
-- a click on a row's check box and the space bar check ("On Check"); a page change and back keeps
-- the selection and the checks, and the arrow key goes on from the kept row; a list with a hostile
-- name sees it as "this" and ends play.
local hostile = 'List "x"\r\nhacked = true --'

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
local L = "Lib"
local function texts()
  local t = {}
  for i = 1, ListBox.GetCount(L) do t[#t + 1] = ListBox.GetItemText(L, i) end
  return table.concat(t, ",")
end
local function checksOf()
  local t = {}
  for i = 1, ListBox.GetCount(L) do t[#t + 1] = ListBox.GetItemCheck(L, i) end
  return table.concat(t, ",")
end
local function selection() return List(ListBox.GetSelected(L)) .. " " .. SELECTS end

-- Each case: a single call, its result, its status, then optionally a probe of the state it left
-- and the probe's expected value.
local cases = {
  { "count of an empty list", function() return ListBox.GetCount(L) end, 0, 0 },
  { "last text of an empty list", function() return ListBox.GetItemText(L, -1) end, "", 0 },
  { "last check of an empty list", function() return ListBox.GetItemCheck(L, -1) end, 0, 0 },
  { "insert 1 into an empty list", function() return ListBox.InsertItem(L, 1, "x") end, -1, 1701, texts, "" },
  { "insert -1 appends", function() return ListBox.InsertItem(L, -1, "D", "d") end, 1, 0 },
  { "add appends", function() return ListBox.AddItem(L, "b", "bee", 1) end, 2, 0 },
  { "insert at the head", function() return ListBox.InsertItem(L, 1, "c", "sea", 2) end, 1, 0, texts, "c,D,b" },
  { "insert past the end", function() return ListBox.InsertItem(L, 4, "z") end, -1, 1701, texts, "c,D,b" },
  { "text 0", function() return ListBox.GetItemText(L, 0) end, "", 1702 },
  { "text past the end", function() return ListBox.GetItemText(L, 4) end, "", 1702 },
  { "text -1 is the last", function() return ListBox.GetItemText(L, -1) end, "b", 0 },
  { "index truncated", function() return ListBox.GetItemText(L, 1.9) end, "c", 0 },
  { "data", function() return ListBox.GetItemData(L, 3) end, "bee", 0 },
  { "data bad index", function() return ListBox.GetItemData(L, -2) end, "", 1702 },
  { "check state 2", function() return ListBox.GetItemCheck(L, 1) end, 2, 0 },
  { "check bad index", function() return ListBox.GetItemCheck(L, 9) end, -1, 1702 },
  { "selected bad index", function() return ListBox.IsItemSelected(L, 0) end, false, 1702 },
  { "check state 3 refused", function() return ListBox.SetItemCheck(L, 1, 3) end, nil, 1704, checksOf, "2,0,1" },
  { "check index -3 refused", function() return ListBox.SetItemCheck(L, -3, 1) end, nil, 1702, checksOf, "2,0,1" },
  { "uncheck every item", function() return ListBox.SetItemCheck(L, -2, 0) end, nil, 0, checksOf, "0,0,0" },
  { "check the last item", function() return ListBox.SetItemCheck(L, -1, 1) end, nil, 0, checksOf, "0,0,1" },
  { "no check event on a plain list", function() return CHECKS end, 0, 0 },
  { "set text", function() return ListBox.SetItemText(L, 2, "a") end, nil, 0, texts, "c,a,b" },
  { "set text index 0", function() return ListBox.SetItemText(L, 0, "q") end, nil, 1702, texts, "c,a,b" },
  { "set last data", function() return ListBox.SetItemData(L, -1, "B!") end, nil, 0,
    function() return ListBox.GetItemData(L, 3) end, "B!" },
  -- Items now: c (sea), a (d), b (B!).
  { "find text, case ignored", function() return ListBox.FindItem(L, -1, 0, "A*") end, 2, 0 },
  { "find data", function() return ListBox.FindItem(L, -1, 1, "s?a") end, 1, 0 },
  { "find text else data", function() return ListBox.FindItem(L, -1, 2, "b!") end, 3, 0 },
  { "find a set of capitals", function() return ListBox.FindItem(L, -1, 0, "[A-B]") end, 2, 0 },
  { "find after a start", function() return ListBox.FindItem(L, 2, 0, "*") end, 3, 0 },
  { "find after the last", function() return ListBox.FindItem(L, 3, 0, "*") end, -1, 0 },
  { "find start 0", function() return ListBox.FindItem(L, 0, 0, "*") end, -1, 1702 },
  { "find in mode 5", function() return ListBox.FindItem(L, -1, 5, "*") end, -1, 0 },
  -- Single selection on the shown control: "On Select" runs before the call returns.
  { "nothing selected", function() return ListBox.GetSelected(L) end, nil, 0 },
  { "select 2", function() return ListBox.SelectItem(L, 2) end, nil, 0, selection, "2 1" },
  { "select 3 alone", function() return ListBox.SelectItem(L, 3) end, nil, 0, selection, "3 2" },
  { "select every item, single", function() return ListBox.SelectItem(L, -1) end, nil, 0, selection, "3 3" },
  { "selected count", function() return ListBox.GetSelectedCount(L) end, 1, 0 },
  { "is selected", function() return ListBox.IsItemSelected(L, 3) end, true, 0 },
  { "deselect every item, no event", function() return ListBox.DeselectItem(L, -1) end, nil, 0, selection, "nil 3" },
  { "select past the end", function() return ListBox.SelectItem(L, 4) end, nil, 1702, selection, "nil 3" },
  { "multiple selection on", function() return ListBox.SetProperties(L, { MultipleSelection = true }) end, nil, 0,
    function() return ListBox.GetProperties(L).MultipleSelection end, true },
  { "multi: select 1", function() return ListBox.SelectItem(L, 1) end, nil, 0, selection, "1 4" },
  { "multi: select 3", function() return ListBox.SelectItem(L, 3) end, nil, 0, selection, "1,3 5" },
  { "multi: select every item", function() return ListBox.SelectItem(L, -1) end, nil, 0, selection, "1,2,3 6" },
  { "multi: deselect 2", function() return ListBox.DeselectItem(L, 2) end, nil, 0, selection, "1,3 6" },
  { "checked", function() return List(ListBox.GetChecked(L)) end, "3", 0 },
  { "checked, state 7 is 1", function() return List(ListBox.GetChecked(L, 7)) end, "3", 0 },
  { "unchecked count", function() return ListBox.GetCheckedCount(L, 0) end, 2, 0 },
  { "none indeterminate", function() return ListBox.GetChecked(L, 2) end, nil, 0 },
  { "delete bad index", function() return ListBox.DeleteItem(L, 0) end, nil, 1702, texts, "c,a,b" },
  { "delete 1", function() return ListBox.DeleteItem(L, 1) end, nil, 0, texts, "a,b" },
  { "delete every item", function() return ListBox.DeleteItem(L, -1) end, nil, 0, texts, "" },
  -- Sorting: the property sorts without regard to case; sorted adds compare with case.
  { "add b checked", function() return ListBox.AddItem(L, "b", "", 1) end, 1, 0 },
  { "add A", function() return ListBox.AddItem(L, "A") end, 2, 0 },
  { "add a", function() return ListBox.AddItem(L, "a") end, 3, 0 },
  { "select b", function() return ListBox.SelectItem(L, 1) end, nil, 0, selection, "1 7" },
  { "sort", function() return ListBox.SetProperties(L, { Sort = true }) end, nil, 0, texts, "A,a,b" },
  { "the selection travels with its item", function() return List(ListBox.GetSelected(L)) end, "3", 0 },
  { "checks travel with their items", function() return List(ListBox.GetChecked(L)) end, "3", 0 },
  { "sorted add", function() return ListBox.AddItem(L, "B") end, 2, 0, texts, "A,B,a,b" },
  { "sorted insert ignores its index", function() return ListBox.InsertItem(L, 1, "C") end, 3, 0,
    texts, "A,B,C,a,b" },
  -- Held-back updates: no rebuild and no event until updates are on again.
  { "updates off", function() return ListBox.SetUpdate(L, false) end, nil, 0 },
  { "select while held back", function() return ListBox.SelectItem(L, 2) end, nil, 0, selection, "2,5 7" },
  { "updates on", function() return ListBox.SetUpdate(L) end, nil, 0, selection, "2,5 7" },
  -- List types.
  { "type 2 refused", function() return ListBox.SetType(L, 2) end, nil, 1703 },
  { "type", function() return ListBox.GetType(L) end, 0, 0 },
  { "check list", function() return ListBox.SetType(L, 1) end, nil, 0,
    function() return ListBox.GetType(L) .. " " .. tostring(ListBox.GetProperties(L).WindowHandle > 0) end, "1 true" },
  { "checks kept by the switch", function() return List(ListBox.GetChecked(L)) end, "5", 0 },
  { "selection kept by the switch", function() return List(ListBox.GetSelected(L)) end, "2,5", 0 },
  { "check on a check list", function() return ListBox.SetItemCheck(L, 1, 2) end, nil, 0,
    function() return checksOf() .. " " .. CHECKS end, "2,0,0,0,1 1" },
  { "uncheck every row", function() return ListBox.SetItemCheck(L, -2, 0) end, nil, 0,
    function() return checksOf() .. " " .. CHECKS end, "0,0,0,0,0 2" },
  { "back to a plain list", function() return ListBox.SetType(L, 0) end, nil, 0 },
  -- The common functions.
  { "position", function() ListBox.SetPos(L, 12.9, 104); return Pos(ListBox.GetPos(L)) end, "12 104", 0 },
  { "size", function() ListBox.SetSize(L, 150, 60); return Size(ListBox.GetSize(L)) end, "150 60", 0 },
  { "hide", function() return ListBox.SetVisible(L, false) end, nil, 0,
    function() return ListBox.IsVisible(L) end, false },
  { "show", function() return ListBox.SetVisible(L) end, nil, 0, function() return ListBox.IsVisible(L) end, true },
  { "disable", function() return ListBox.SetEnabled(L, false) end, nil, 0,
    function() return ListBox.IsEnabled(L) end, false },
  { "enable", function() return ListBox.SetEnabled(L, true) end, nil, 0,
    function() return ListBox.IsEnabled(L) end, true },
}
for _, case in ipairs(cases) do
  local result = case[2]()
  check(case[1], result, case[3])
  check(case[1] .. " (status)", Application.GetLastError(), case[4])
  if case[5] then check(case[1] .. " (state)", case[5](), case[6]) end
end

-- Missing objects, and an object of another kind: 1100 and the failure values.
local missing = {
  { "AddItem", function() return ListBox.AddItem("Nope", "x") end, -1 },
  { "InsertItem", function() return ListBox.InsertItem("Nope", -1, "x") end, -1 },
  { "DeleteItem", function() return ListBox.DeleteItem("Nope", 1) end, nil },
  { "GetCount", function() return ListBox.GetCount("Nope") end, -1 },
  { "GetCount of a hotspot", function() return ListBox.GetCount("ToOther") end, -1 },
  { "GetItemText", function() return ListBox.GetItemText("Nope", 1) end, "" },
  { "GetItemData", function() return ListBox.GetItemData("Nope", 1) end, "" },
  { "GetItemCheck", function() return ListBox.GetItemCheck("Nope", 1) end, -1 },
  { "IsItemSelected", function() return ListBox.IsItemSelected("Nope", 1) end, false },
  { "GetSelected", function() return ListBox.GetSelected("Nope") end, nil },
  { "GetSelectedCount", function() return ListBox.GetSelectedCount("Nope") end, -1 },
  { "GetChecked", function() return ListBox.GetChecked("Nope") end, nil },
  { "GetCheckedCount", function() return ListBox.GetCheckedCount("Nope") end, -1 },
  { "FindItem", function() return ListBox.FindItem("Nope", -1, 0, "*") end, -1 },
  { "GetType", function() return ListBox.GetType("Nope") end, -1 },
  { "SetType", function() return ListBox.SetType("Nope", 1) end, nil },
  { "GetProperties", function() return ListBox.GetProperties("Nope") end, nil },
  { "SetProperties", function() return ListBox.SetProperties("Nope", {}) end, nil },
}
for _, case in ipairs(missing) do
  check(case[1], case[2](), case[3])
  check(case[1] .. " (status)", Application.GetLastError(), 1100)
end

-- Arguments.
raises("FindItem needs 4", function() ListBox.FindItem(L, -1, 0) end, "4 arguments required.")
raises("nil data", function() ListBox.AddItem(L, "x", nil) end, "must be of type string")
raises("nil update", function() ListBox.SetUpdate(L, nil) end, "must be of type boolean")
raises("nil visible", function() ListBox.SetVisible(L, nil) end, "must be of type boolean")
raises("table argument", function() ListBox.SetProperties(L, "x") end, "must be of type table")
check("nil check state reads 0", ListBox.AddItem(L, "x", "", nil), 6)
check("nil check state (value)", ListBox.GetItemCheck(L, 6), 0)

-- The property table.
local props = ListBox.GetProperties(L)
check("Border", props.Border, 2)
check("FontName is text", type(props.FontName), "string")
check("ObjectName", props.ObjectName, L)
check("Sort", props.Sort, true)
check("window", props.WindowHandle > 0, true)
check("no Cursor key", props.Cursor, nil)
check("X", props.X, 12)
ListBox.SetProperties(L, { Border = 3, BackgroundColor = -1, Enabled = 1, TooltipText = "tip", Width = -5,
  ListBoxType = 5, ReadOrder = "1", Height = "70" })
props = ListBox.GetProperties(L)
check("Border 3 skipped", props.Border, 2)
check("colour unsigned", props.BackgroundColor, 4294967295)
check("number for Enabled skipped", props.Enabled, true)
check("tooltip", props.TooltipText, "tip")
check("negative width skipped", props.Width, 150)
check("height from text", props.Height, 70)
check("any list type stored", props.ListBoxType, 5)
check("read order from text", props.ReadOrder, 1)
check("control made again", props.WindowHandle > 0 and props.WindowHandle ~= WINDOW, true)
ListBox.SetProperties(L, { ListBoxType = 0, Visible = false })
check("hidden by property", ListBox.IsVisible(L), false)

local file = assert(io.open(_SourceFolder .. "\\result.txt", "wb"))
file:write(#fails == 0 and "lists: all good" or table.concat(fails, "\n"))
file:close()
]==]

local globals = string.format("HOSTILE = %q\r\n", hostile) .. [==[
SELECTS = 0
CHECKS = 0
PHASE = ""
function Log(text)
  local file = assert(io.open(_SourceFolder .. "\\events.txt", "ab"))
  file:write(PHASE .. text .. "\n")
  file:close()
end
function List(t) return t and table.concat(t, ",") or "nil" end
function Pos(t) return t.X .. " " .. t.Y end
function Size(t) return t.Width .. " " .. t.Height end
]==]

local function items(...)
  local list = {}
  for i, text in ipairs({ ... }) do
    list[i] = { ItemText = text, ItemData = "", Checked = text == "Cook" and 1 or 0 }
  end
  return list
end

local shown = [==[
if SHOWN then
  PHASE = "back "
  Log("kept " .. List(ListBox.GetSelected("Fruits")) .. " " .. List(ListBox.GetChecked("Tasks")))
  Page.SetFocus("Fruits")
  return
end
SHOWN = true
WINDOW = ListBox.GetProperties("Lib").WindowHandle
]==]

return {
  header = { folder = "E2E" },
  project = { Title = "List boxes", Globals = { Script = globals } },
  pages = {
    { PageName = "Lists", ObjectList = {
        { kind = "ListBox", ObjectName = "Fruits", Rect = { 10, 10, 210, 90 },
          ItemList = items("Apple", "Banana", "Cherry", "Date", "Elder"),
          events = {
            ["On Focus"] = 'Log("focus " .. this)',
            ["On Select"] = 'Log("select " .. List(ListBox.GetSelected(this)))',
            ["On Double-Click"] = 'Log("double " .. List(ListBox.GetSelected(this)))',
            ["On Key"] = 'Log("key " .. e_Key .. " " .. tostring(e_Modifiers.ctrl) .. " " .. ' ..
              'tostring(e_Modifiers.alt) .. " " .. tostring(e_Modifiers.shift))',
          } },
        { kind = "ListBox", ObjectName = "Tasks", Rect = { 220, 10, 420, 90 }, ListBoxType = 1,
          ItemList = items("Wash", "Cook", "Shop"),
          events = {
            ["On Focus"] = 'Log("focus " .. this)',
            ["On Check"] = 'Log("check " .. List(ListBox.GetChecked(this)))',
          } },
        { kind = "ListBox", ObjectName = "Lib", Rect = { 10, 100, 210, 180 },
          events = { ["On Select"] = "SELECTS = SELECTS + 1", ["On Check"] = "CHECKS = CHECKS + 1" } },
        { kind = "ListBox", ObjectName = hostile, Rect = { 220, 100, 420, 180 }, ItemList = items("Only"),
          events = { ["On Select"] = [==[
local file = assert(io.open(_SourceFolder .. "\\events.txt", "rb"))
local text = file:read("*a")
file:close()
local good = this == HOSTILE and hacked == nil and not text:find("key 9 ", 1, true)
local out = assert(io.open(_SourceFolder .. "\\name.txt", "wb"))
out:write(good and "select ok" or "select bad")
out:close()
Application.Exit(3)
]==] } },
        { kind = "Hotspot", ObjectName = "ToOther", Rect = { 10, 200, 60, 230 },
          events = { ["On Click"] = 'Page.Jump("Other")' } },
      },
      events = { ["On Show"] = shown .. checks } },
    { PageName = "Other", events = { ["On Show"] = 'Page.Jump("Lists")' } },
  },
}
