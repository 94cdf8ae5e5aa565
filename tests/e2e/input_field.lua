-- The Input object and library on a shown page. "On Show" runs tables of script cases (texts and
-- masks with their return modes, the property table's value rules and rebuilds, the common
-- functions, undo, statuses of missing fields, argument errors) and writes what differed to
-- result.txt. The runner then types: a key and Delete into a field with a hostile name, whose
-- events see the name as "this"; the ten digits of a telephone number, a letter and Enter into a masked field,
-- whose "On Key" and "On Char" log their codes and modifiers; Tab, whose "On Key" writes the
-- field's text and ends play.
local hostile = 'Field "x"\r\nhacked = true --'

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

-- The stored settings and the window.
local props = Input.GetProperties("Plain")
status("GetProperties", 0)
local expected = { Text = "hello", InputStyle = 0, Border = 2, Placeholder = " ", MaskReturnMode = 0,
  BackgroundColor = 0xFFFFFF, FontColor = 0, Alignment = 0, Multiline = false, VScrollbar = true,
  HScrollbar = false, ReadOnly = false, ReadOrder = 0, ReadOrderBoolean = false, ObjectName = "Plain",
  X = 10, Y = 90, Width = 200, Height = 23, Enabled = true, Visible = true, TooltipText = "" }
for key, value in pairs(expected) do check("default " .. key, props[key], value) end
check("window", props.WindowHandle > 0, true)
check("no Cursor key", props.Cursor, nil)

-- Masks: each case sets properties of the masked field M, then its text, and reads the stored
-- text back (return mode 0 keeps the input positions, 1 the whole text with literals).
local phone = "(###) ###-####"
local maskCases = {
  { "literals", { MaskText = phone, Placeholder = "_", MaskReturnMode = 1 }, "5551234567", "(555) 123-4567" },
  { "input only", { MaskReturnMode = 0 }, "5551234567", "5551234567" },
  { "literals given", {}, "(555) 123-4567", "5551234567" },
  { "short text", { MaskReturnMode = 1 }, "555", "(555) ___-____" },
  { "refused letter", { MaskText = "###" }, "5a55", "555" },
  { "long placeholder", { MaskText = "##", Placeholder = "ab" }, "", "  " },
  { "upper", { MaskText = ">>" }, "ab", "AB" },
  { "lower", { MaskText = "<<" }, "AB", "ab" },
  { "escaped", { MaskText = "\\##", Placeholder = "_" }, "7", "#7" },
  { "no mask", { MaskText = "" }, "free (text)", "free (text)" },
}
for _, case in ipairs(maskCases) do
  Input.SetProperties("M", case[2])
  Input.SetText("M", case[3])
  status(case[1], 0)
  check(case[1], Input.GetText("M"), case[4])
end
Input.SetProperties("M", { MaskText = phone, Placeholder = "_", MaskReturnMode = 0, Text = "" })
check("mask by property", Input.GetText("M"), "__________")

-- Texts, password, undo and the Delete key (which also runs "On Key" 46 after this script).
Input.SetText("Secret", "s3cret")
check("password text", Input.GetText("Secret"), "s3cret")
Input.SetText("Plain", "hello")
check("set text", Input.GetText("Plain"), "hello")
Input.Delete("Plain")
status("Delete", 0)
check("deleted at the caret", Input.GetText("Plain"), "ello")
check("can undo", Input.CanUndo("Plain"), true)
Input.Undo("Plain")
check("undone", Input.GetText("Plain"), "hello")
Input.Delete("Locked")
check("read-only keeps its text", Input.GetText("Locked"), "fixed")
Input.ScrollToLine("Multi", 2)
status("ScrollToLine", 0)
Input.ScrollLines("Multi", nil)
status("ScrollLines nil", 0)

-- The common functions.
Input.SetPos("Secret", 20.9, 250)
local pos = Input.GetPos("Secret")
check("pos", pos.X .. "," .. pos.Y, "20,250")
Input.SetSize("Secret", 150, 30)
local size = Input.GetSize("Secret")
check("size", size.Width .. "x" .. size.Height, "150x30")
Input.SetVisible("Secret", false)
check("hidden", Input.IsVisible("Secret"), false)
Input.SetVisible("Secret")
check("shown", Input.IsVisible("Secret"), true)
raises("nil visible", function() Input.SetVisible("Secret", nil) end, "must be of type boolean")
Input.SetEnabled("Secret", false)
check("disabled", Input.IsEnabled("Secret"), false)
Input.SetEnabled("Secret", true)

-- Property tables: value rules, and which keys build the window again.
local handle = Input.GetProperties("Plain").WindowHandle
Input.SetProperties("Plain", { InputStyle = 3, Border = 5, MaskReturnMode = 2, Alignment = "2", FontName = "",
  Multiline = 1, FontColor = -1, BackgroundColor = 0x123456, TooltipText = 7, WindowHandle = 5, Bogus = 1 })
props = Input.GetProperties("Plain")
check("InputStyle 3 skipped", props.InputStyle, 0)
check("Border 5 skipped", props.Border, 2)
check("MaskReturnMode 2 skipped", props.MaskReturnMode, 0)
check("Alignment from text", props.Alignment, 2)
check("empty FontName skipped", props.FontName ~= "", true)
check("number for Multiline skipped", props.Multiline, false)
check("colour unsigned", props.FontColor, 4294967295)
check("background", props.BackgroundColor, 0x123456)
check("tooltip from number", props.TooltipText, "7")
-- The window is released and the redraw builds it again at once.
check("alignment builds the window again", props.WindowHandle > 0 and props.WindowHandle ~= handle, true)
check("text in the new window", Input.GetText("Plain"), "hello")
handle = props.WindowHandle
Input.SetProperties("Plain", { BackgroundColor = 0xFFFFFF, MaskReturnMode = 1, X = 10, Width = 200 })
check("colour keeps the window", Input.GetProperties("Plain").WindowHandle, handle)
Input.SetProperties("Plain", { ReadOrder = true })
check("ReadOrder from boolean", Input.GetProperties("Plain").ReadOrder, 1)
Input.SetProperties("Plain", { ReadOrder = 4 })
props = Input.GetProperties("Plain")
check("any ReadOrder", props.ReadOrder, 4)
check("ReadOrderBoolean", props.ReadOrderBoolean, true)
Input.SetProperties("Plain", { ReadOrder = 0, Alignment = 0, X = 12, Y = 91 })
pos = Input.GetPos("Plain")
check("moved by property", pos.X .. "," .. pos.Y, "12,91")
raises("table argument", function() Input.SetProperties("Plain", "x") end, "must be of type table")
raises("text argument", function() Input.SetText("Plain") end, "2 arguments required")

-- Selections are posted: set here, read after the typing.
Input.SetSelection("Plain", 2, 4)
status("SetSelection", 0)
Input.SetSelection("Multi", 11, 11)

-- Missing fields, and objects of another kind: 1100 with the failure values.
local missing = {
  { "GetText", function() return Input.GetText("Nope") end, "" },
  { "GetText of a label", function() return Input.GetText("Caption") end, "" },
  { "SetText", function() return Input.SetText("Nope", "x") end, nil },
  { "GetProperties", function() return Input.GetProperties("Nope") end, nil },
  { "SetProperties", function() return Input.SetProperties("Nope", { Text = "x" }) end, nil },
  { "GetSelection", function() return Input.GetSelection("Nope") end, nil },
  { "SetSelection", function() return Input.SetSelection("Nope", 1, 1) end, nil },
  { "CanUndo", function() return Input.CanUndo("Nope") end, false },
  { "Copy", function() return Input.Copy("Nope") end, nil },
  { "GetPos", function() return Input.GetPos("Nope") end, nil },
  { "IsEnabled", function() return Input.IsEnabled("Nope") end, false },
}
for _, case in ipairs(missing) do
  check(case[1], case[2](), case[3])
  status(case[1], 1100)
end

local file = assert(io.open(_SourceFolder .. "\\result.txt", "wb"))
file:write(#fails == 0 and "input: all good" or table.concat(fails, "\n"))
file:close()
]==]

-- Tab in the masked field: its text, and the selections set by "On Show".
local tab = [==[
if e_Key == 9 then
  local plain = Input.GetSelection("Plain")
  local multi = Input.GetSelection("Multi")
  Log("text.txt", Input.GetText(this) .. " " .. plain.Start .. "-" .. plain.End .. "/" .. plain.LineNum ..
    " " .. multi.Start .. "-" .. multi.End .. "/" .. multi.LineNum)
  Application.Exit(3)
end
]==]

local globals = string.format("HOSTILE = %q\r\n", hostile) .. [==[
_AutoTabOrder = true
function Log(name, text)
  local file = assert(io.open(_SourceFolder .. "\\" .. name, "ab"))
  file:write(text .. "\n")
  file:close()
end
function Words(m)
  return tostring(m.ctrl) .. " " .. tostring(m.alt) .. " " .. tostring(m.shift)
end
]==]

local function field(name, top, extra)
  local object = { kind = "Input", ObjectName = name, Rect = { 10, top, 210, top + 23 } }
  for key, value in pairs(extra or {}) do object[key] = value end
  return object
end

return {
  header = { folder = "E2E" },
  project = { Title = "Input fields", Globals = { Script = globals } },
  pages = {
    { PageName = "Form", ObjectList = {
        field("Phone", 10, { InputStyle = 2, MaskText = "(###) ###-####", Placeholder = "_", events = {
          ["On Focus"] = 'Log("focus.txt", "focus " .. this)',
          ["On Key"] = 'Log("keys.txt", "key " .. e_Key .. " " .. Words(e_Modifiers))\r\n' .. tab,
          ["On Char"] = 'Log("keys.txt", "char " .. e_Char .. " " .. Words(e_Modifiers))',
        } }),
        field(hostile, 50, { events = {
          ["On Focus"] = 'Log("name.txt", (this == HOSTILE and hacked == nil) and "focus ok" or "focus bad")',
          ["On Key"] = 'Log("name.txt", (this == HOSTILE and hacked == nil) and ("key ok " .. e_Key) or "key bad")',
          ["On Char"] = 'Log("name.txt", (this == HOSTILE and hacked == nil) and ("char ok " .. e_Char) or "char bad")',
        } }),
        field("Plain", 90, { Text = "hello" }),
        field("Locked", 130, { Text = "fixed", ReadOnly = 1, events = {
          ["On Key"] = 'Log("locked.txt", "key " .. e_Key .. " " .. Input.GetText(this))' } }),
        field("M", 170, { InputStyle = 2 }),
        field("Secret", 210, { InputStyle = 1 }),
        { kind = "Input", ObjectName = "Multi", Rect = { 250, 10, 450, 110 }, Multiline = 1,
          Text = "one\r\ntwo\r\nthree" },
        { kind = "Label", ObjectName = "Caption", Rect = { 250, 150, 350, 170 }, Text = "Caption" },
      },
      events = { ["On Show"] = checks } },
  },
}
