-- The xButton library on a shown page, as tables of script cases (captions, images, toggle states,
-- property tables with their value rules, the common functions, statuses of missing objects and
-- argument errors), then clicks through the runner: a push button and a toggle button run "On
-- Click" (the toggle's state changed first), the pointer runs "On Enter", and a markup hyperlink
-- whose text is split across runs and holds a quote, "]]" and a line break reaches "On Hyperlink"
-- joined, as data, in e_Hyperlink.
local hostileLink = 'He said "hi"]]\n--<b>os.exit(9)</b>'
local linkMarkup = '<Hyperlink>He said &quot;hi&quot;]]&#10;--<Bold>os.exit(9)</Bold></Hyperlink> now'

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

-- Captions.
check("caption", xButton.GetText("Push"), "Push me")
xButton.SetText("Push", "Pushed")
status("SetText", 0)
check("new caption", xButton.GetText("Push"), "Pushed")

-- Images: a missing file keeps the old image, an existing one is stored with its full path, an
-- empty path removes it.
local image = io.open(_SourceFolder .. "\\picture.bmp", "wb")
image:write("not really a picture")
image:close()
xButton.SetImage("Push", "picture.bmp")
status("SetImage", 0)
check("image full path", xButton.GetImage("Push"), _SourceFolder .. "\\picture.bmp")
xButton.SetImage("Push", "absent.ico")
status("SetImage missing", 1000)
check("image kept", xButton.GetImage("Push"), _SourceFolder .. "\\picture.bmp")
xButton.SetImage("Push", "")
status("SetImage empty", 0)
check("image removed", xButton.GetImage("Push"), "")

-- Toggle states, each case a call and the state it leaves.
local stateCases = {
  { "toggle stored", "Toggle", function() end, 0 },
  { "toggle down", "Toggle", function() xButton.SetState("Toggle", 1) end, 1 },
  { "toggle up by default", "Toggle", function() xButton.SetState("Toggle") end, 0 },
  { "toggle nil is 0", "Toggle", function() xButton.SetState("Toggle", 1) xButton.SetState("Toggle", nil) end, 0 },
  { "push stores 1", "Push", function() xButton.SetState("Push", 1) end, 1 },
  { "push back to 0", "Push", function() xButton.SetState("Push", 0) end, 0 },
}
for _, case in ipairs(stateCases) do
  case[3]()
  status(case[1], 0)
  check(case[1], xButton.GetState(case[2]), case[4])
end

-- Property tables.
local props = xButton.GetProperties("Push")
status("GetProperties", 0)
check("ObjectName", props.ObjectName, "Push")
check("WindowHandle", props.WindowHandle > 0, true)
check("Theme", props.Theme, 4)
check("FontName", props.FontName, "Microsoft Sans Serif")
check("FontWeight", props.FontWeight, 700)
check("Style", props.Style, 0)
check("EnableMarkup", props.EnableMarkup, false)
check("X", props.X, 10)
check("Width", props.Width, 150)
local valueCases = {
  { { TextAlignment = 9 }, "TextAlignment", 2 },
  { { TextAlignment = 4 }, "TextAlignment", 4 },
  { { ImageAlignment = -1 }, "ImageAlignment", 2 },
  { { ImageTextRelation = 5 }, "ImageTextRelation", 1 },
  { { ImageTextRelation = "4" }, "ImageTextRelation", 4 },
  { { Theme = 7 }, "Theme", 0 },
  { { Theme = 2 }, "Theme", 2 },
  { { Style = 2 }, "Style", 0 },
  { { TextColor = -1 }, "TextColor", 4294967295 },
  { { EnableMarkup = 1 }, "EnableMarkup", false },
  { { FontSize = 12 }, "FontName", "Microsoft Sans Serif" },
  { { FontSize = 12 }, "FontWeight", 700 },
  { { FontName = "" }, "FontName", "" },
  { { ClickSoundFile = "c.wav" }, "ClickSoundFile", "" },
  { { ClickSound = 2, ClickSoundFile = "c.wav" }, "ClickSoundFile", "c.wav" },
  { { HighlightSound = 3 }, "HighlightSound", 0 },
  { { Cursor = 3, TooltipText = "tip" }, "TooltipText", "tip" },
  { { X = 12, Y = 10 }, "X", 12 },
  { { Width = 160 }, "Width", 160 },
  { { ResizeRight = true }, "ResizeRight", true },
  { { Text = 42 }, "Text", "42" },
}
for _, case in ipairs(valueCases) do
  xButton.SetProperties("Push", case[1])
  status("SetProperties " .. case[2], 0)
  check("property " .. case[2], xButton.GetProperties("Push")[case[2]], case[3])
end
check("moved by X", xButton.GetPos("Push").X, 12)
xButton.SetProperties("Push", { X = 10, Text = "Push me", Width = 150, Theme = 4 })
xButton.SetProperties("Toggle", { ToggleState = 1 })
check("toggle state by table", xButton.GetState("Toggle"), 1)
xButton.SetProperties("Toggle", { ToggleState = 0 })
raises("table argument", function() xButton.SetProperties("Push", "x") end, "must be of type table")

-- The common functions.
xButton.SetPos("Spare", 200, 10)
check("SetPos", xButton.GetPos("Spare").X, 200)
xButton.SetSize("Spare", 90, 30)
check("SetSize", xButton.GetSize("Spare").Height, 30)
xButton.SetVisible("Spare", false)
check("hidden", xButton.IsVisible("Spare"), false)
xButton.SetVisible("Spare", true)
xButton.SetEnabled("Spare", false)
check("disabled", xButton.IsEnabled("Spare"), false)
xButton.SetEnabled("Spare", true)
raises("nil visible", function() xButton.SetVisible("Spare", nil) end, "must be of type boolean")
raises("nil enabled", function() xButton.SetEnabled("Spare", nil) end, "must be of type boolean")
raises("SetState count", function() xButton.SetState() end, "1 arguments required.")
raises("SetText count", function() xButton.SetText("Push") end, "2 arguments required.")
raises("SetPos count", function() xButton.SetPos("Push", 1) end, "3 arguments required.")

-- Missing objects, and objects of another kind: 1100 with the failure values.
local missing = {
  { "GetText", function() return xButton.GetText("Nope") end, "" },
  { "SetText", function() return xButton.SetText("Nope", "x") end, nil },
  { "GetImage", function() return xButton.GetImage("Nope") end, "" },
  { "SetImage", function() return xButton.SetImage("Nope", "") end, nil },
  { "GetState", function() return xButton.GetState("Nope") end, -1 },
  { "SetState", function() return xButton.SetState("Nope", 1) end, nil },
  { "GetProperties", function() return xButton.GetProperties("Nope") end, nil },
  { "SetProperties", function() return xButton.SetProperties("Nope", {}) end, nil },
  { "GetState of a label", function() return xButton.GetState("Caption") end, -1 },
  { "IsVisible", function() return xButton.IsVisible("Nope") end, false },
}
for _, case in ipairs(missing) do
  check(case[1], case[2](), case[3])
  status(case[1], 1100)
end

local file = assert(io.open(_SourceFolder .. "\\result.txt", "wb"))
file:write(#fails == 0 and "xbutton: all good" or table.concat(fails, "\n"))
file:close()
]==]

local globals = string.format("EXPECTED_LINK = %q\r\n", (hostileLink:gsub("<b>", ""):gsub("</b>", ""))) .. [==[
function Log(name, text)
  local file = assert(io.open(_SourceFolder .. "\\" .. name, "ab"))
  file:write(text .. "\n")
  file:close()
end
]==]

local function button(name, rect, extra)
  local object = { kind = "xButton", ObjectName = name, Rect = rect, Text = name, Theme = 4,
    events = {
      ["On Click"] = 'Log("clicks.txt", "click " .. this .. " " .. xButton.GetState(this))',
      ["On Enter"] = 'Log("hover.txt", "enter " .. this)',
    } }
  for key, value in pairs(extra or {}) do object[key] = value end
  return object
end

return {
  header = { folder = "E2E" },
  project = { Title = "xButtons", Globals = { Script = globals } },
  pages = {
    { PageName = "Buttons", ObjectList = {
        button("Push", { 10, 10, 160, 40 }, { Text = "Push me" }),
        button("Toggle", { 10, 50, 160, 80 }, { Style = 1 }),
        button("Spare", { 200, 50, 300, 80 }),
        button("Link", { 10, 100, 310, 150 }, { Text = linkMarkup, EnableMarkup = true, TextAlignment = 3,
          events = { ["On Hyperlink"] = [==[
Log("link.txt", (e_Hyperlink == EXPECTED_LINK and hacked == nil) and "link ok" or ("link bad: " .. tostring(e_Hyperlink)))
Application.Exit(3)
]==] } }),
        { kind = "Label", ObjectName = "Caption", Rect = { 10, 170, 110, 190 }, Text = "label" },
      },
      events = { ["On Show"] = checks } },
  },
}
