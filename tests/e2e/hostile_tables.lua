-- Tables given to the object libraries whose metatables run script code on every read of a field
-- they lack. The libraries read a script's tables raw, so that code never runs: not while a
-- control is held (a read that replaced the grid's control or released the rich text's window
-- there would leave the library working on a freed control), and not with a raise that would skip
-- the library's cleanup. "On Show" runs one table of cases, each with the table's own fields and
-- what its __index does (raise, or call the library again on the same object), and checks that
-- the call did its work on the control that exists, reported 0, and that no __index ran. The
-- grid's re-entry comes last: were its read not raw, it would end the player.
local checks = [==[
local fails = {}
local function check(label, actual, expected)
  if actual ~= expected then
    fails[#fails + 1] = label .. ": got " .. tostring(actual) .. ", expected " .. tostring(expected)
  end
end
local R, G = "Rich", "Table"
local function plain() return (RichText.GetText(R, false):gsub("\r\n$", "")) end
local function richWindow() return RichText.GetProperties(R).WindowHandle end
local function gridWindow() return Grid.GetProperties(G).WindowHandle end
local richHandle, gridHandle = richWindow(), gridWindow()
check("rich text window", richHandle > 0, true)
check("grid window", gridHandle > 0, true)

-- The reads of fields a table lacks: each key goes to READS, then __index raises or re-enters.
READS = {}
local function hostile(fields, reenter)
  return setmetatable(fields, { __index = function(_, key)
    READS[#READS + 1] = key
    if reenter then reenter(key) else error("read " .. key) end
  end })
end
local function dropWindow() RichText.SetProperties(R, { Transparent = true }) end
local function newGridControl() Grid.SetProperties(G, { FontSize = 14 }) end
local function cellColours()
  local t = Grid.GetCellColors(G, 1, 1)
  return t.Background .. " " .. t.Text
end

-- Each case: a label, the call given the table, the table's own fields, what __index does (nil:
-- it raises), the status the call reports, and a probe of what the call left with its expected
-- value.
local cases = {
  { "check box properties", function(t) CheckBox.SetProperties("Box", t) end, { Text = "Yes", Checked = true }, nil,
    0, function() return CheckBox.GetText("Box") .. " " .. tostring(CheckBox.GetChecked("Box")) end, "Yes true" },
  { "grid properties", function(t) Grid.SetProperties(G, t) end, { GridLines = 2 }, nil, 0,
    function() return Grid.GetGridLines(G) end, 2 },
  { "grid cell colours", function(t) Grid.SetCellColors(G, 1, 1, t) end, { Text = 255 }, nil, 0,
    function() return Grid.GetCellColors(G, 1, 1).Text end, 255 },
  { "grid cell font", function(t) Grid.SetCellFont(G, 1, 1, t) end, { Weight = 700 }, nil, 0, gridWindow,
    gridHandle },
  { "grid print margins", function(t) Grid.Print("Nope", false, true, t) end, {}, nil, 1100 },
  { "created grid", function(t) Page.CreateObject(17, "Made", t) end, { Rows = 4, Columns = 2 }, nil, 0,
    function() local p = Grid.GetProperties("Made") return p.Rows .. " " .. p.Columns end, "4 2" },
  { "selection format", function(t) RichText.SetSelection(R, 1, 5) RichText.SetSelectionFormat(R, t) end,
    { Italic = true }, nil, 0, function() return RichText.GetSelectionFormat(R).Italic end, true },
  { "paragraph format", function(t) RichText.SetParagraphFormat(R, t) end, { Alignment = 2 }, nil, 0,
    function() return RichText.GetParagraphFormat(R).Alignment end, 2 },
  { "rich text properties", function(t) RichText.SetProperties(R, t) end, { Text = "plain words" }, nil, 0, plain,
    "plain words" },
  -- Re-entry: the text given is kept and the window stays.
  { "rich text properties, window dropped by a read", function(t) RichText.SetProperties(R, t) end,
    { Text = "given" }, dropWindow, 0, function() return plain() .. " " .. tostring(richWindow() == richHandle) end,
    "given true" },
  { "selection format, window dropped by a read",
    function(t) RichText.SetSelection(R, 1, 3) RichText.SetSelectionFormat(R, t) end, { Bold = true }, dropWindow, 0,
    function() return tostring(RichText.GetSelectionFormat(R).Bold) .. " " .. tostring(richWindow() == richHandle) end,
    "true true" },
  { "cell colours, control replaced by a read", function(t) Grid.SetCellColors(G, 1, 1, t) end, { Text = 65280 },
    newGridControl, 0, function() return cellColours() .. " " .. tostring(gridWindow() == gridHandle) end,
    "4278190080 65280 true" },
}
for _, case in ipairs(cases) do
  READS = {}
  local ok, err = pcall(case[2], hostile(case[3], case[4]))
  check(case[1] .. " (error)", ok and "none" or tostring(err), "none")
  check(case[1] .. " (fields read through __index)", table.concat(READS, ","), "")
  check(case[1] .. " (status)", Application.GetLastError(), case[5])
  if case[6] then
    local probed, got = pcall(case[6])
    check(case[1], probed and got or ("probe failed: " .. tostring(got)), case[7])
  end
end

local file = assert(io.open(_SourceFolder .. "\\result.txt", "wb"))
file:write(#fails == 0 and "tables: all good" or table.concat(fails, "\n"))
file:close()
Application.Exit(3)
]==]

return {
  header = { folder = "E2E" },
  project = { Title = "Hostile tables" },
  pages = {
    { PageName = "Main", ObjectList = {
        { kind = "CheckBox", ObjectName = "Box", Rect = { 10, 10, 200, 30 }, Text = "Box" },
        { kind = "Grid", ObjectName = "Table", Rect = { 10, 40, 310, 160 }, Rows = 3, Columns = 3 },
        { kind = "RichText", ObjectName = "Rich", Rect = { 10, 170, 410, 260 }, Transparent = 0 },
      },
      events = { ["On Show"] = checks } },
  },
}
