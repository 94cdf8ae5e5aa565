-- The object libraries and the Page library's object functions from a page's "On Show": the
-- common functions, property tables with their value rules, toggle states, label sizing, image
-- files and opacity, paragraph scroll state, z-order, scripts and deletion; the Application
-- library's page and keyword functions. The script writes what differed and ends the player.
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
local function write(name, text)
  local file = assert(io.open(_SourceFolder .. "\\" .. name, "wb"))
  file:write(text)
  file:close()
end

-- The common functions: lookup by name and kind, truncation, failure values.
local pos = Button.GetPos("Go")
status("Button.GetPos", 0)
check("Go X", pos and pos.X, 10)
check("Go Y", pos and pos.Y, 20)
check("missing GetPos", Button.GetPos("Nope"), nil)
status("missing GetPos", 1100)
check("label through Button", Button.GetPos("Title"), nil)
status("label through Button", 1100)
check("missing IsVisible", Button.IsVisible("Nope"), false)
check("missing GetText", Button.GetText("Nope"), "")
Label.SetPos("Title", 10.9, -3.2)
local labelPos = Label.GetPos("Title")
check("truncated X", labelPos.X, 10)
check("truncated Y", labelPos.Y, -3)
Button.SetSize("Go", 120, 40)
local size = Button.GetSize("Go")
check("size", size.Width .. "x" .. size.Height, "120x40")
Button.SetVisible("Go", false)
check("hidden", Button.IsVisible("Go"), false)
Button.SetVisible("Go")
check("shown by default", Button.IsVisible("Go"), true)
raises("nil visible", function() Button.SetVisible("Go", nil) end, "must be of type boolean")
Button.SetEnabled("Go", false)
check("disabled", Button.IsEnabled("Go"), false)
Button.SetEnabled("Go")
Button.SetText("Go", "Next")
check("caption", Button.GetText("Go"), "Next")

-- Toggle state and the button's property table.
Button.SetState("Go", 1)
check("push button keeps state", Button.GetState("Go"), 0)
check("missing GetState", Button.GetState("Nope"), -1)
Button.SetProperties("Go", { Style = 1, ToggleState = 1, Alignment = 3, Width = "130", Enabled = 1 })
local props = Button.GetProperties("Go")
check("Style", props.Style, 1)
check("ToggleState", props.ToggleState, 1)
check("Alignment kept", props.Alignment, 1)
check("Width from text", props.Width, 130)
check("Enabled kept", props.Enabled, true)
Button.SetState("Go")
check("toggle up", Button.GetState("Go"), 0)
Button.SetState("Go", 2)
check("any state stored", Button.GetState("Go"), 2)
Button.SetProperties("Go", { Width = -5, ClickSound = 1, ClickSoundFile = "a.wav" })
props = Button.GetProperties("Go")
check("negative width skipped", props.Width, 130)
check("file dropped", props.ClickSoundFile, "")
Button.SetProperties("Go", { ClickSoundFile = "b.wav", ClickSound = 2, ColorNormal = -1 })
props = Button.GetProperties("Go")
check("file kept", props.ClickSoundFile, "b.wav")
check("colour unsigned", props.ColorNormal, 4294967295)
raises("table argument", function() Button.SetProperties("Go", "text") end, "must be of type table")

-- Hotspots repaint nothing and have no visibility.
check("no Hotspot.IsVisible", Hotspot.IsVisible, nil)
Hotspot.SetPos("Spot", 5, 6)
Hotspot.SetProperties("Spot", { Visible = false, Width = 50 })
local spot = Hotspot.GetProperties("Spot")
check("spot Visible key", spot.Visible, nil)
check("spot X", spot.X, 5)
check("spot Width", spot.Width, 50)
Hotspot.SetEnabled("Spot", false)
check("spot disabled", Hotspot.IsEnabled("Spot"), false)

-- Labels follow their text.
Label.SetText("Title", "")
local labelSize = Label.GetSize("Title")
check("empty label", labelSize.Width .. "x" .. labelSize.Height, "5x5")
Label.SetText("Title", "Hello there")
check("label text", Label.GetText("Title"), "Hello there")
labelSize = Label.GetSize("Title")
Label.SetProperties("Title", { Orientation = 45 })
check("orientation 45 skipped", Label.GetProperties("Title").Orientation, 0)
Label.SetProperties("Title", { Orientation = 90 })
local turned = Label.GetSize("Title")
check("turned size", turned.Width .. "x" .. turned.Height, labelSize.Height .. "x" .. labelSize.Width)

Label.SetProperties("Title", { Orientation = 0, Text = "Wide" })
local small = Label.GetProperties("Title")
Label.SetProperties("Title", { Width = small.Width * 3, Height = small.Height * 3 })
local wide = Label.GetProperties("Title")
check("font fitted to a larger box", wide.FontSize > small.FontSize, true)
-- A new size fits the font to it: the text then fills the box along one side and stays within
-- the other, and later paints keep that size.
Label.SetSize("Title", 200, 60)
local fitted = Label.GetSize("Title")
check("SetSize fits the font", fitted.Width <= 202 and fitted.Height <= 62 and
      (fitted.Width >= 190 or fitted.Height >= 55), true)
Page.Redraw()
local repainted = Label.GetSize("Title")
check("fitted size kept", repainted.Width .. "x" .. repainted.Height, fitted.Width .. "x" .. fitted.Height)
Label.SetProperties("Title", { Width = 300, FontWeight = 700 })
check("width ignored with a font key", Label.GetSize("Title").Width ~= 300, true)
Label.SetProperties("Title", { Visible = false })
check("hidden by table", Label.IsVisible("Title"), false)

-- Images: files, opacity and the property table.
check("opacity", Image.GetOpacity("Pic"), 100)
check("opacity clamped high", Image.SetOpacity("Pic", 150), 100)
check("opacity clamped low", Image.SetOpacity("Pic", -5), 0)
check("opacity default", Image.SetOpacity("Pic"), 100)
check("missing opacity", Image.GetOpacity("Nope"), -1)
Image.Load("Pic", "nowhere.png")
status("Image.Load missing file", 1109)
write("fake.png", "not a picture")
Image.Load("Pic", "fake.png")
status("Image.Load broken file", 1108)
check("resolved file name", Image.GetFilename("Pic"), _SourceFolder .. "\\fake.png")
check("file info of nothing", Image.GetFileInfo("nowhere.png"), nil)
status("GetFileInfo missing", 1109)
local info = Image.GetFileInfo("fake.png")
check("file info of a non-picture", info and (info.Width .. "/" .. info.Height .. "/" .. info.BitDepth), "0/0/0")
-- Pictures cut short: a file without its last 5% has its full size and loads (the rows read
-- show); one cut inside its header has no size and does not load.
local function read(name)
  local file = assert(io.open(_SourceFolder .. "\\" .. name, "rb"))
  local bytes = file:read("*a")
  file:close()
  return bytes
end
local function infoText(name)
  local i = Image.GetFileInfo(name)
  return i and (i.Width .. "x" .. i.Height)
end
for _, name in ipairs({ "cloud.jpg", "cloudprog.jpg", "cloud.png", "cloud.gif" }) do
  local bytes = read(name)
  check(name .. " whole", infoText(name), "48x64")
  write("short_" .. name, bytes:sub(1, #bytes - math.floor(#bytes / 20)))
  check(name .. " cut by 5%", infoText("short_" .. name), "48x64")
  status(name .. " cut by 5%", 0)
  Image.Load("Pic", "short_" .. name)
  status("Image.Load " .. name .. " cut by 5%", 0)
  write("header_" .. name, bytes:sub(1, 20))
  check(name .. " cut in the header", infoText("header_" .. name), "0x0")
  Image.Load("Pic", "header_" .. name)
  status("Image.Load " .. name .. " cut in the header", 1108)
end
Image.SetProperties("Pic", { Tolerance = -3, HitTest = 2, Opacity = 50 })
local pic = Image.GetProperties("Pic")
check("tolerance", pic.Tolerance, 0)
check("hit test kept", pic.HitTest, 0)
check("opacity by table", pic.Opacity, 50)

-- Paragraphs.
check("missing scroll pos", Paragraph.GetScrollPos("Nope"), -1)
status("missing scroll pos", 1100)
check("missing scroll range", Paragraph.GetScrollRange("Nope"), nil)
Paragraph.SetText("Para", "one\r\ntwo")
check("paragraph text", Paragraph.GetText("Para"), "one\r\ntwo")
Paragraph.SetProperties("Para", { BGStyle = 2, ScrollStyle = 0, SkinFile = "Other" })
local para = Paragraph.GetProperties("Para")
check("BGStyle kept", para.BGStyle, 1)
check("skin kept", para.SkinFile, "Windows7")
raises("nil direction", function() Paragraph.GetScrollPos("Para", nil) end, "must be of type boolean")

-- Radio groups read through the page.
Page.SetRadioValue("b", "g")
check("radio value", Page.GetRadioValue("g"), "b")
check("radio name, mode 7 as 0", Page.GetRadioValue("g", 7), "b")
check("radio by name", Page.GetRadioValue("g", 1), "R2")
check("no checked radio", Page.GetRadioValue("other"), nil)
status("no checked radio", 1302)
Page.SetRadioValue("none of them", "g")
check("all unchecked", Page.GetRadioValue("g"), nil)

-- The Page library's object functions.
check("type", Page.GetObjectType("Go"), 0)
check("missing type", Page.GetObjectType("Nope"), -1)
status("missing type", 1100)
check("object count", #Page.EnumerateObjects(), 7)
check("object script", Page.GetObjectScript("Spot", "on click"), "spotClicked = true")
Page.SetObjectScript("Spot", "On Nothing", "x = 1")
status("SetObjectScript unknown event", 1128)
Page.ClickObject("Spot")
check("ClickObject ran On Click", spotClicked, true)
Page.SetObjectZOrder("Go", 1)
check("sent to back", Page.EnumerateObjects()[1], "Go")
Page.SetObjectZOrder("Go", 9)
status("bad z-order", 1130)
Page.DeleteObject("Para")
check("deleted", Page.GetObjectType("Para"), -1)
check("focus rests on the page", Page.GetFocus(), "One")
check("view width", Page.GetSize().Width > 0, true)
Page.SetFocus("Nope")
Page.Redraw()
Page.RedrawObject("Go")
Page.DoAutoTab(true)
status("focus, redraws and tab", 0)

-- The Application library's page functions.
check("current page", Application.GetCurrentPage(), "One")
check("page count", #Application.GetPages(), 2)
check("properties without case", Application.GetPageProperties("ONE") ~= nil, true)
check("script with case only", Application.GetPageScript("ONE", "On Show"), "")
status("script with case only", 1300)
Application.SetPageScript("One", "On Nothing", "")
status("SetPageScript unknown event", 1128)
Application.SetPageProperties("Two", { BackgroundType = 3, Keywords = { "alpha", "beta", "Alpha" } })
local two = Application.GetPageProperties("Two")
check("type kept", two.BackgroundType, 0)
check("keywords", table.concat(two.Keywords, ","), "alpha,beta,Alpha")
local found = Application.SearchKeywords("alp")
check("partial search", found and table.concat(found.Two, ","), "alpha")
check("whole word search", Application.SearchKeywords("alp", false), nil)
local index = Application.MakeKeywordIndex(true)
check("index", index and index.beta and index.beta[1], "Two")

write("result.txt", #fails == 0 and "objects: all good" or table.concat(fails, "\n"))
Application.Exit(0)
]==]

local objects = {
  { kind = "Button", ObjectName = "Go", Rect = { 10, 20, 110, 50 }, Text = "Go" },
  { kind = "Label", ObjectName = "Title", Rect = { 200, 20, 300, 50 }, Text = "Title" },
  { kind = "Hotspot", ObjectName = "Spot", Rect = { 10, 100, 60, 150 },
    events = { ["On Click"] = "spotClicked = true" } },
  { kind = "Image", ObjectName = "Pic", Rect = { 200, 100, 260, 160 } },
  { kind = "Paragraph", ObjectName = "Para", Rect = { 10, 200, 300, 300 } },
  { kind = "RadioButton", ObjectName = "R1", Rect = { 400, 20, 500, 40 }, GroupID = "g", Value = "a",
    Visible = false },
  { kind = "RadioButton", ObjectName = "R2", Rect = { 400, 50, 500, 70 }, GroupID = "g", Value = "b",
    Visible = false },
}

return {
  header = { folder = "E2E" },
  project = { Title = "Object libraries" },
  pages = {
    { PageName = "One", ObjectList = objects, events = { ["On Show"] = checks } },
    { PageName = "Two" },
  },
}
