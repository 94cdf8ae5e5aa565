-- A project with an object of every kind on its page and in a dialog: the player reads them all and
-- shows the page. Its "On Show" checks, for every kind, that the object is there in its place in
-- the list with its kind's number and the script of one of its events (the last default one, or one
-- added where the kind has none), and reads the kinds that have a library (and the radio button
-- through its group) back through those functions. It writes what differed and ends the player.
local kinds = {
  -- kind, number, event, own fields
  { "Button", 0, "On Leave", { Text = "Push me" } },
  { "Label", 1, "On Leave", { Text = "A label" } },
  { "Paragraph", 2, "On Leave", { Text = "A paragraph" } },
  { "Image", 3, "On Leave", { Opacity = 55 } },
  { "Flash", 4, "On FlashCall" },
  { "Video", 5, "On Finish" },
  { "Web", 6, "On Loaded" },
  { "Input", 7, "On Char" },
  { "Hotspot", 8, "On Leave" },
  { "ListBox", 9, "On Check" },
  { "ComboBox", 10, "On Focus" },
  { "Progress", 11, "On Click" },
  { "Tree", 12, "On Check" },
  { "RadioButton", 13, "On Leave", { GroupID = "kinds", Value = "radio value", Checked = 1 } },
  { "RichText", 14, "On Selection Changed" },
  { "CheckBox", 15, "On Leave" },
  { "SlideShow", 16, "On Slide Changed" },
  { "Grid", 17, "On Selection Changed" },
  { "PDF", 18, "On Checked" },
  { "QuickTime", 19, "On Error" },
  { "xButton", 20, "On Hyperlink" },
  { "Plugin", 40, "On Checked" },
}

-- Each object in a cell of its own: six columns of 130 by 130 pixels.
local function rect(i)
  local x, y = ((i - 1) % 6) * 130 + 5, math.floor((i - 1) / 6) * 130 + 5
  return { x, y, x + 120, y + 60 }
end

local objects = {}
for i, kind in ipairs(kinds) do
  local object = { kind = kind[1], ObjectName = kind[1] .. "1", Rect = rect(i),
                   events = { [kind[3]] = "return '" .. kind[1] .. "'" } }
  for field, value in pairs(kind[4] or {}) do object[field] = value end
  objects[i] = object
end

-- The expected list, written into the check script as Lua source.
local expected = {}
for i, kind in ipairs(kinds) do
  local r = rect(i)
  expected[i] = string.format("{ %q, %d, %q, %d, %d, %d, %d }", kind[1] .. "1", kind[2], kind[3],
                              r[1], r[2], r[3] - r[1], r[4] - r[2])
end

local checks = [==[
local fails = {}
local function check(label, actual, expected)
  if actual ~= expected then
    fails[#fails + 1] = label .. ": got " .. tostring(actual) .. ", expected " .. tostring(expected)
  end
end
local expected = { ]==] .. table.concat(expected, ",\n  ") .. [==[ }

local names = Page.EnumerateObjects()
check("object count", names and #names, #expected)
for i, object in ipairs(expected) do
  local name, kind, event = object[1], object[2], object[3]
  check("object " .. i, names and names[i], name)
  check(name .. " kind", Page.GetObjectType(name), kind)
  check(name .. " " .. event, Page.GetObjectScript(name, event), "return '" .. name:sub(1, -2) .. "'")
end

-- The kinds with a library of their own.
local function place(library, name, object)
  local pos, size = library.GetPos(name), library.GetSize(name)
  check(name .. " position", pos and (pos.X .. "," .. pos.Y), object[4] .. "," .. object[5])
  check(name .. " size", size and (size.Width .. "x" .. size.Height), object[6] .. "x" .. object[7])
end
place(Button, "Button1", expected[1])
place(Paragraph, "Paragraph1", expected[3])
place(Image, "Image1", expected[4])
place(Hotspot, "Hotspot1", expected[9])
place(ComboBox, "ComboBox1", expected[11])
check("button text", Button.GetText("Button1"), "Push me")
check("label text", Label.GetText("Label1"), "A label")
check("paragraph text", Paragraph.GetText("Paragraph1"), "A paragraph")
check("image opacity", Image.GetOpacity("Image1"), 55)
check("radio value", Page.GetRadioValue("kinds"), "radio value")
check("pages", table.concat(Application.GetPages(), ","), "Kinds,Empty")

local file = assert(io.open(_SourceFolder .. "\\kinds.txt", "wb"))
file:write(#fails == 0 and "kinds: all good" or table.concat(fails, "\n"))
file:close()
Application.Exit(0)
]==]

return {
  header = { folder = "E2E" },
  project = { Title = "Every kind" },
  pages = { { PageName = "Kinds", ObjectList = objects, events = { ["On Show"] = checks } },
            { PageName = "Empty" } },
  dialogs = { { PageName = "Dialog", ObjectList = objects } },
}
