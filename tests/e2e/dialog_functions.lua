-- The DialogEx and Application dialog functions as tables of script cases: with no dialog open
-- (from the page's "On Show"), then inside dialog Outer and inside Inner over it. A script timer
-- of Outer opens Inner; Inner changes Outer's size by name, which reaches Outer's window (its
-- "On Size" runs), not Inner's. Every mismatch is written to functions.txt; none gives "functions: all good".
local globals = [==[
problems = {}
function Check(name, got, want)
  if tostring(got) ~= tostring(want) then
    problems[#problems + 1] = name .. ": got " .. tostring(got) .. ", want " .. tostring(want)
  end
end
-- Each case: a name, a function returning the values to compare, the wanted values and status.
function RunCases(cases)
  for _, case in ipairs(cases) do
    local got = { case[2]() }
    local status = Application.GetLastError()
    for i, want in ipairs(case[3]) do Check(case[1] .. " #" .. i, got[i], want) end
    Check(case[1] .. " status", status, case[4])
  end
end
function Joined(t) return t and table.concat(t, ",") or "nil" end
function Finish(code)
  local file = assert(io.open(_SourceFolder .. "\\functions.txt", "wb"))
  for _, line in ipairs(problems) do file:write(line, "\n") end
  if #problems == 0 then file:write("functions: all good\n") end
  file:close()
  Application.Exit(code)
end
]==]

local pageShow = [==[
RunCases({
  { "Close", function() return DialogEx.Close() end, { false }, 5001 },
  { "Close 3", function() return DialogEx.Close(3) end, { false }, 5001 },
  { "GetSize", function() return DialogEx.GetSize() end, { nil }, 5001 },
  { "GetWndHandle", function() return DialogEx.GetWndHandle() end, { -1 }, 0 },
  { "Redraw", function() return DialogEx.Redraw() end, {}, 0 },
  { "SetRedraw", function() return DialogEx.SetRedraw(false) end, {}, 5001 },
  { "StartTimer", function() return DialogEx.StartTimer() end, {}, 5001 },
  { "StopTimer", function() return DialogEx.StopTimer() end, {}, 5001 },
  { "EnumerateObjects", function() return DialogEx.EnumerateObjects() end, { nil }, 5001 },
  { "GetObjectType", function() return DialogEx.GetObjectType("A") end, { -1 }, 5001 },
  { "GetFocus", function() return DialogEx.GetFocus() end, { "" }, 5001 },
  { "ClickObject", function() return DialogEx.ClickObject("A") end, {}, 5001 },
  { "GetRadioValue", function() return DialogEx.GetRadioValue() end, { nil }, 5001 },
  { "Show case", function() return DialogEx.Show("outer") end, { -1 }, 5000 },
  { "GetCurrentDialog", function() return Application.GetCurrentDialog() end, { "" }, 5001 },
  { "GetDialogs", function() return Joined(Application.GetDialogs()) end, { "Outer,Inner" }, 0 },
  { "GetDialogScript", function() return Application.GetDialogScript("Inner", "on close") end, { "Log()" }, 0 },
  { "GetDialogScript event", function() return Application.GetDialogScript("Inner", "On Nothing") end, { "" }, 1128 },
  { "GetDialogScript name", function() return Application.GetDialogScript("inner", "On Close") end, { "" }, 5000 },
  { "SetDialogScript", function() return Application.SetDialogScript("Inner", "On Close", "closed = true") end, {}, 0 },
  { "SetDialogScript event", function() return Application.SetDialogScript("Inner", "On Nothing", "") end, {}, 1128 },
  { "SetDialogProperties closed", function()
      Application.SetDialogProperties("Inner", { Width = 100, Height = 150, [1] = "x", [2.5] = true })
      return Application.GetDialogProperties("Inner").Width end, { 100 }, 0 },
  { "SetDialogProperties name", function() return Application.SetDialogProperties("Nobody", {}) end, {}, 5000 },
  { "GetDialogProperties name", function() return Application.GetDialogProperties("Nobody") end, { nil }, 5000 },
  { "GetDialogProperties style", function() return Application.GetDialogProperties("Outer").DialogStyle end, { 0 }, 0 },
})
Application.SetDialogProperties("Inner", { Width = 200 })
local result = DialogEx.Show("Outer", false, 10, 20)
Check("Show result", result, 5)
Check("Show status", Application.GetLastError(), 0)
Check("inner closed", closed, true)
Finish(3)
]==]

local outerShow = [==[
RunCases({
  { "GetCurrentDialog", function() return Application.GetCurrentDialog() end, { "Outer" }, 0 },
  { "GetSize", function() local s = DialogEx.GetSize() return s.Width, s.Height end, { 300, 200 }, 0 },
  { "EnumerateObjects", function() return Joined(DialogEx.EnumerateObjects()) end, { "A,B" }, 0 },
  { "GetObjectType", function() return DialogEx.GetObjectType("A") end, { 8 }, 0 },
  { "GetObjectType missing", function() return DialogEx.GetObjectType("Zed") end, { -1 }, 1100 },
  { "GetObjectScript", function() return DialogEx.GetObjectScript("A", "on click") end, { "clicks = (clicks or 0) + 1" }, 0 },
  { "GetObjectScript event", function() return DialogEx.GetObjectScript("A", "On Nothing") end, { "" }, 1128 },
  { "SetObjectScript missing", function() return DialogEx.SetObjectScript("Zed", "On Click", "") end, {}, 1100 },
  { "ClickObject", function() DialogEx.ClickObject("A") return clicks end, { 1 }, 0 },
  { "SetObjectZOrder", function() DialogEx.SetObjectZOrder("A", 0) return Joined(DialogEx.EnumerateObjects()) end, { "B,A" }, 0 },
  { "SetObjectZOrder type", function() return DialogEx.SetObjectZOrder("A", 9) end, {}, 1130 },
  { "GetRadioValue", function() return DialogEx.GetRadioValue() end, { nil }, 5002 },
  { "SetRadioValue", function() return DialogEx.SetRadioValue("x", nil, nil) end, {}, 0 },
  { "GetFocus", function() return DialogEx.GetFocus() end, { "Outer" }, 0 },
  { "SetRedraw off", function() return DialogEx.SetRedraw(false) end, {}, 0 },
  { "SetRedraw on", function() return DialogEx.SetRedraw() end, {}, 0 },
  { "GetWndHandle", function() return DialogEx.GetWndHandle() > 0 end, { true }, 0 },
  { "Show again", function() return DialogEx.Show("Outer") end, { -1 }, 5004 },
  { "StopTimer never started", function() return DialogEx.StopTimer(99) end, {}, 0 },
  { "StartTimer", function() return DialogEx.StartTimer(50, 2) end, {}, 0 },
})
]==]

local outerTimer = [==[
DialogEx.StopTimer(e_ID)
Check("timer id", e_ID, 2)
local result = DialogEx.Show("Inner")
Check("inner result", result, 4)
Check("outer size after", sized, "350x200")
DialogEx.Close(5)
]==]

local innerShow = [==[
RunCases({
  { "inner GetCurrentDialog", function() return Application.GetCurrentDialog() end, { "Inner" }, 0 },
  { "inner GetSize", function() local s = DialogEx.GetSize() return s.Width, s.Height end, { 200, 150 }, 0 },
  { "inner EnumerateObjects", function() return DialogEx.EnumerateObjects() end, { nil }, 0 },
  { "SetDialogProperties open", function() return Application.SetDialogProperties("Outer", { Width = 350, MinWidth = 10, MinHeight = 10 }) end, {}, 0 },
  { "inner GetSize after", function() local s = DialogEx.GetSize() return s.Width, s.Height end, { 200, 150 }, 0 },
  { "SetDialogProperties table", function() return pcall(Application.SetDialogProperties, "Outer", 5) end, { false }, 0 },
})
DialogEx.Close(4)
]==]

return {
  header = { folder = "E2E" },
  project = { Title = "Dialog functions", Globals = { Script = globals } },
  pages = { { PageName = "Page", events = { ["On Show"] = pageShow } } },
  dialogs = {
    {
      PageName = "Outer", DialogTitle = "Outer", Width = 300, Height = 200,
      events = { ["On Show"] = outerShow, ["On Timer"] = outerTimer,
                 ["On Size"] = 'sized = e_DialogWidth .. "x" .. e_DialogHeight' },
      ObjectList = {
        { kind = "Hotspot", ObjectName = "A", Rect = { 10, 10, 60, 60 }, events = { ["On Click"] = "clicks = (clicks or 0) + 1" } },
        { kind = "Hotspot", ObjectName = "B", Rect = { 70, 10, 120, 60 } },
      },
    },
    { PageName = "Inner", DialogTitle = "Inner", Width = 200, Height = 150, events = { ["On Show"] = innerShow, ["On Close"] = "Log()" } },
  },
}
