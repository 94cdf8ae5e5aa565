-- The CheckBox and RadioButton libraries on a shown page, as tables of script cases (checked
-- states and groups, captions, property tables with their value rules and rebuilds, statuses of
-- missing objects), then clicks through the runner: the check box toggles and runs "On Click",
-- "On Right-Click", "On Enter" and "On Leave"; a click on a radio button checks it alone in its
-- group, also when it is checked already; a check box with a hostile name sees it as "this".
local hostile = 'Box "x"\r\nhacked = true --'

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
local function radios() -- the checked states of A, B, C
  return tostring(RadioButton.GetChecked("A")) .. tostring(RadioButton.GetChecked("B")) ..
    tostring(RadioButton.GetChecked("C"))
end

-- Check box states, each case a call and the state it leaves.
local boxCases = {
  { "start", function() end, false },
  { "set by default", function() CheckBox.SetChecked("Agree") end, true },
  { "cleared", function() CheckBox.SetChecked("Agree", false) end, false },
  { "set", function() CheckBox.SetChecked("Agree", true) end, true },
}
for _, case in ipairs(boxCases) do
  case[2]()
  status(case[1], 0)
  check(case[1], CheckBox.GetChecked("Agree"), case[3])
end
raises("nil state", function() CheckBox.SetChecked("Agree", nil) end, "must be of type boolean")

-- Radio groups: of two buttons stored as checked, the one made first (C: the page's pass goes
-- from the top of its order down) checks itself and clears the other's stored check; a check
-- leaves one button checked in its group.
local radioCases = {
  { "stored", function() end, "falsefalsetrue" },
  { "check B", function() RadioButton.SetChecked("B") end, "falsetruefalse" },
  { "clear B", function() RadioButton.SetChecked("B", false) end, "falsefalsefalse" },
  { "check C", function() RadioButton.SetChecked("C", true) end, "falsefalsetrue" },
  { "by property", function() RadioButton.SetProperties("A", { Checked = true }) end, "truefalsefalse" },
}
for _, case in ipairs(radioCases) do
  case[2]()
  status(case[1], 0)
  check(case[1], radios(), case[3])
end
RadioButton.SetChecked("D")
RadioButton.SetChecked("E")
check("empty group", tostring(RadioButton.GetChecked("D")) .. tostring(RadioButton.GetChecked("E")), "falsetrue")
check("other group kept", RadioButton.GetChecked("A"), true)

-- Missing objects, and objects of the other kind: 1100 with the failure values.
local missing = {
  { "CheckBox.GetChecked", function() return CheckBox.GetChecked("Nope") end, false },
  { "CheckBox.SetChecked", function() return CheckBox.SetChecked("Nope") end, nil },
  { "CheckBox.GetChecked of a radio", function() return CheckBox.GetChecked("A") end, false },
  { "CheckBox.GetText", function() return CheckBox.GetText("Nope") end, "" },
  { "CheckBox.GetProperties", function() return CheckBox.GetProperties("Nope") end, nil },
  { "RadioButton.GetChecked", function() return RadioButton.GetChecked("Nope") end, false },
  { "RadioButton.SetChecked", function() return RadioButton.SetChecked("Agree") end, nil },
  { "RadioButton.SetText", function() return RadioButton.SetText("Nope", "x") end, nil },
}
for _, case in ipairs(missing) do
  check(case[1], case[2](), case[3])
  status(case[1], 1100)
end
check("missing radio changes nothing", radios(), "truefalsefalse")

-- Captions and visibility.
CheckBox.SetText("Agree", "I agree")
check("box caption", CheckBox.GetText("Agree"), "I agree")
RadioButton.SetText("B", "Bee")
check("radio caption", RadioButton.GetText("B"), "Bee")
CheckBox.SetVisible("Agree", false)
CheckBox.SetVisible("Agree", nil)
check("nil shows a check box", CheckBox.IsVisible("Agree"), true)
raises("nil visible radio", function() RadioButton.SetVisible("A", nil) end, "must be of type boolean")

-- Property tables.
local props = CheckBox.GetProperties("Agree")
check("box Checked", props.Checked, true)
check("box window", props.WindowHandle > 0, true)
check("box ColorDisabled", props.ColorDisabled, 0xC0C0C0)
check("box FontSize", props.FontSize, 10)
CheckBox.SetProperties("Agree", { TextAlignment = 3, ButtonAlignment = 2, ColorNormal = -1, ReadOrder = 5,
  HighlightSound = 2, HighlightSoundFile = "a.wav", ClickSoundFile = "b.wav", Checked = 1 })
props = CheckBox.GetProperties("Agree")
check("TextAlignment 3 skipped", props.TextAlignment, 0)
check("ButtonAlignment 2 skipped", props.ButtonAlignment, 0)
check("colour unsigned", props.ColorNormal, 4294967295)
check("any ReadOrder", props.ReadOrder, 5)
check("highlight file kept", props.HighlightSoundFile, "a.wav")
check("click file dropped", props.ClickSoundFile, "")
check("number for Checked skipped", props.Checked, true)
local before = CheckBox.GetProperties("Agree").WindowHandle
CheckBox.SetProperties("Agree", { FontSize = 10 })
check("font key releases the control", CheckBox.GetProperties("Agree").WindowHandle, 0)
check("state kept without control", CheckBox.GetChecked("Agree"), true)
Page.Redraw()
local after = CheckBox.GetProperties("Agree").WindowHandle
check("control again", after > 0 and after ~= before, true)
check("state in the new control", CheckBox.GetChecked("Agree"), true)

props = RadioButton.GetProperties("B")
check("radio GroupID", props.GroupID, "g")
check("radio Value", props.Value, "b")
check("radio has no WindowHandle", props.WindowHandle, nil)
RadioButton.SetProperties("B", { ButtonAlignment = 2, ReadOrder = 2, TextAlignment = 1, Value = 7 })
props = RadioButton.GetProperties("B")
check("radio ButtonAlignment 2 skipped", props.ButtonAlignment, 0)
check("radio ReadOrder 2 skipped", props.ReadOrder, 0)
check("radio TextAlignment", props.TextAlignment, 1)
check("radio Value from number", props.Value, "7")
RadioButton.SetProperties("B", { FontWeight = 700 })
Page.Redraw()
check("bold radio", RadioButton.GetProperties("B").FontWeight, 700)
raises("table argument", function() RadioButton.SetProperties("B", "x") end, "must be of type table")

-- The clicks start from an unchecked box and A checked.
CheckBox.SetChecked("Agree", false)

local file = assert(io.open(_SourceFolder .. "\\result.txt", "wb"))
file:write(#fails == 0 and "controls: all good" or table.concat(fails, "\n"))
file:close()
]==]

local globals = string.format("HOSTILE = %q\r\n", hostile) .. [==[
function Log(name, text)
  local file = assert(io.open(_SourceFolder .. "\\" .. name, "ab"))
  file:write(text .. "\n")
  file:close()
end
function Radios()
  return " A " .. tostring(RadioButton.GetChecked("A")) .. " C " .. tostring(RadioButton.GetChecked("C"))
end
]==]

local function box(name, rect, extra)
  local object = { kind = "CheckBox", ObjectName = name, Rect = rect, Text = name .. "?",
    events = {
      ["On Click"] = 'Log("clicks.txt", "click " .. this .. " " .. tostring(CheckBox.GetChecked(this)))',
      ["On Right-Click"] = 'Log("clicks.txt", "right " .. this)',
      ["On Enter"] = 'Log("hover.txt", "enter " .. this)',
      ["On Leave"] = 'Log("hover.txt", "leave " .. this)',
    } }
  for key, value in pairs(extra or {}) do object[key] = value end
  return object
end

local function radio(name, group, top, checked)
  return { kind = "RadioButton", ObjectName = name, GroupID = group, Value = string.lower(name), Checked = checked,
    Rect = { 10, top, 210, top + 17 }, Text = name,
    events = { ["On Click"] = 'Log("clicks.txt", "click " .. this .. " " .. tostring(RadioButton.GetChecked(this)) .. Radios())' } }
end

return {
  header = { folder = "E2E" },
  project = { Title = "Check boxes and radio buttons", Globals = { Script = globals } },
  pages = {
    { PageName = "Choices", ObjectList = {
        box("Agree", { 10, 10, 210, 27 }),
        radio("A", "g", 40, 1),
        radio("B", "g", 60, 0),
        radio("C", "g", 80, 1),
        radio("D", "", 140, 0),
        radio("E", "", 160, 0),
        box(hostile, { 10, 110, 210, 127 }, { events = { ["On Click"] = [==[
Log("name.txt", (this == HOSTILE and hacked == nil) and "click ok" or "click bad")
Application.Exit(3)
]==] } }),
      },
      events = { ["On Show"] = checks } },
  },
}
