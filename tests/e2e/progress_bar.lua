-- The Progress library on a shown page, as tables of script cases: the window's position, range
-- (16-bit bounds) and step, the text, the property table's value rules and the rebuild it causes,
-- the statuses of missing bars, and bars with equal bounds painted by themselves. "On Show" writes
-- what differed to result.txt; the runner then clicks the bar with the hostile name, whose
-- "On Click" writes its "this" and ends play.
local hostile = 'Bar "x"\r\nhacked = true --'

local checks = [==[
local fails = {}
local function check(label, actual, expected)
  if actual ~= expected then
    fails[#fails + 1] = label .. ": got " .. tostring(actual) .. ", expected " .. tostring(expected)
  end
end
local function status(label, code) check(label .. " (status)", Application.GetLastError(), code) end
local function raises(label, fn, text)
  local ok, err = pcall(fn)
  check(label, not ok and tostring(err):find(text, 1, true) ~= nil, true)
end

-- The window's position, range and step, each case a call and the position or range it leaves.
local cases = {
  { "start", function() end, 0 },
  { "set", function() Progress.SetCurrentPos("Bar", 40.9) end, 40 },
  { "step", function() Progress.StepIt("Bar") end, 50 },
  { "new step", function() Progress.SetStep("Bar", 5); Progress.StepIt("Bar") end, 55 },
  { "full", function() Progress.SetCurrentPos("Bar", 100) end, 100 },
}
for _, case in ipairs(cases) do
  case[2]()
  status(case[1], 0)
  check(case[1], Progress.GetCurrentPos("Bar"), case[3])
end
local range = Progress.GetRange("Bar")
check("range", range and (range.Begin .. ".." .. range["End"]), "0..100")
Progress.SetRange("Bar", 0, 70000)
range = Progress.GetRange("Bar")
check("16-bit range", range and range["End"], 4464)
check("object range kept", Progress.GetProperties("Bar").MaxRange, 100)

-- A bar never takes the focus from a script: the page keeps it.
Page.SetFocus("Bar")
check("focus stays with the page", Page.GetFocus(), "Bars")

-- Text: stored in the object, shown by the window.
Progress.SetText("Bar", "Loading")
check("text", Progress.GetText("Bar"), "Loading")
status("text", 0)

-- Missing bars and other kinds: 1100 with the failure values.
local missing = {
  { "GetCurrentPos", function() return Progress.GetCurrentPos("Nope") end, -1 },
  { "GetRange", function() return Progress.GetRange("Nope") end, nil },
  { "GetText", function() return Progress.GetText("Nope") end, "" },
  { "GetProperties", function() return Progress.GetProperties("Nope") end, nil },
  { "SetCurrentPos", function() return Progress.SetCurrentPos("Nope", 1) end, nil },
  { "SetText", function() return Progress.SetText("Nope", "x") end, nil },
  { "button name", function() return Progress.GetCurrentPos("Go") end, -1 },
  { "IsVisible", function() return Progress.IsVisible("Nope") end, false },
}
for _, case in ipairs(missing) do
  check("missing " .. case[1], case[2](), case[3])
  status("missing " .. case[1], 1100)
end

-- The property table.
local props = Progress.GetProperties("Bar")
check("UseCustomColors number", props.UseCustomColors, 0)
check("XPStyle", props.XPStyle, false)
check("Step", props.Step, 10)
check("BarColor", props.BarColor, 0x2BD228)
check("window handle", props.WindowHandle > 0, true)
check("Y", props.Y, 10)
Progress.SetProperties("Bar", { Style = 2, Orientation = -1, UseCustomColors = 1, XPStyle = "yes" })
props = Progress.GetProperties("Bar")
check("Style 2 skipped", props.Style, 0)
check("Orientation skipped", props.Orientation, 0)
check("number for a boolean key skipped", props.UseCustomColors, 0)
check("string for a boolean key skipped", props.XPStyle, false)
Progress.SetProperties("Bar", { UseCustomColors = true, BarColor = -1, Step = "5", Text = 12 })
props = Progress.GetProperties("Bar")
check("UseCustomColors set", props.UseCustomColors, 1)
check("colour unsigned", props.BarColor, 4294967295)
check("Step from text", props.Step, 5)
check("Text from number", props.Text, "12")
-- The changed bar is built again by the repaint that ends the call: position 0, the object's
-- range and step.
check("rebuilt position", Progress.GetCurrentPos("Bar"), 0)
range = Progress.GetRange("Bar")
check("rebuilt range", range and range["End"], 100)
Progress.StepIt("Bar")
check("rebuilt step", Progress.GetCurrentPos("Bar"), 5)
raises("table argument", function() Progress.SetProperties("Bar", "x") end, "must be of type table")
raises("nil visible", function() Progress.SetVisible("Bar", nil) end, "must be of type boolean")

-- Bars with equal bounds paint themselves, flat, shaded, in blocks and upright.
for _, name in ipairs({ "Equal", "EqualShaded", "EqualUpright" }) do
  Progress.SetCurrentPos(name, 5)
  check(name, Progress.GetCurrentPos(name), 5)
end
Progress.SetRange("Bar", 3, 3)
Progress.SetCurrentPos("Bar", 3)
Page.Redraw()
check("equal bounds set by script", Progress.GetCurrentPos("Bar"), 3)

-- A hidden bar has its window, hidden; the common functions.
check("hidden has window", Progress.GetProperties("Hidden").WindowHandle > 0, true)
check("hidden", Progress.IsVisible("Hidden"), false)
Progress.SetPos("Bar", 30, 40)
local pos = Progress.GetPos("Bar")
check("SetPos", pos.X .. "," .. pos.Y, "30,40")

local file = assert(io.open(_SourceFolder .. "\\result.txt", "wb"))
file:write(#fails == 0 and "progress: all good" or table.concat(fails, "\n"))
file:close()
]==]

local click = [==[
local file = assert(io.open(_SourceFolder .. "\\click.txt", "wb"))
file:write((this == HOSTILE and hacked == nil) and "click ok" or "click bad")
file:close()
Application.Exit(3)
]==]

return {
  header = { folder = "E2E" },
  project = { Title = "Progress bars", Globals = { Script = string.format("HOSTILE = %q", hostile) } },
  pages = {
    { PageName = "Bars", ObjectList = {
        { kind = "Button", ObjectName = "Go", Rect = { 300, 200, 350, 230 } },
        { kind = "Progress", ObjectName = "Bar", Rect = { 10, 10, 210, 25 } },
        { kind = "Progress", ObjectName = "Equal", Rect = { 10, 40, 210, 55 }, MinRange = 5, MaxRange = 5,
          UseCustomColors = true, Text = "equal" },
        { kind = "Progress", ObjectName = "EqualShaded", Rect = { 10, 60, 210, 75 }, MinRange = 5, MaxRange = 5,
          UseCustomColors = true, XPStyle = 1, Style = 1 },
        { kind = "Progress", ObjectName = "EqualUpright", Rect = { 220, 10, 240, 110 }, MinRange = 5, MaxRange = 5,
          UseCustomColors = true, Orientation = 1, Text = "up" },
        { kind = "Progress", ObjectName = "Hidden", Rect = { 10, 120, 210, 135 }, Visible = 0 },
        { kind = "Progress", ObjectName = hostile, Rect = { 10, 150, 210, 170 }, UseCustomColors = true,
          events = { ["On Click"] = click } },
      },
      events = { ["On Show"] = checks } },
  },
}
