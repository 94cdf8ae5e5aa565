-- The RichText object and library on a shown page. "On Show" runs the library as tables of script
-- cases (texts in and out as RTF and plain text, lines, searches, selections, character and
-- paragraph formats read back, files, undo, the property table with its rebuilds, the stored
-- content without a window, statuses of missing objects, argument errors) and writes what differed
-- to result.txt; it then loads the project's RTF file (link.rtf) into "Linked" and makes its first
-- paragraph a link. The runner clicks the link, whose hostile text must reach "On Link" as data;
-- types into an editable rich text ("On Key" for a letter, Delete, Tab, which is inserted, and
-- Escape, which hands the focus back), whose selections set by "On Show" ran "On Selection Changed"
-- before SetSelection returned;
-- clicks a rich text with a hostile name, whose "On Key" for F2 leaves the page; coming back, the
-- typed text is still there. The clicked rich texts are opaque: the runner's clicks pass through
-- transparent windows.
local hostile = 'Rich "x"\r\nhacked = true --'
local link = 'Go "there" ]] os.exit(9) --[[ \\ end'

local checks = [==[
if SHOWN then
  -- Back from the other page: the typed text survived in the object's stored RTF.
  Log("back.txt", "back " .. RichText.GetText("Editor", false):gsub("\r\n$", ""):gsub("\t", "<tab>"))
  Application.Exit(3)
  return
end
SHOWN = true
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
local D = "Doc"
-- The plain text without the line break the control may end it with.
local function plain(name) return (RichText.GetText(name or D, false):gsub("\r\n$", "")) end
local function range(t) return t and (t.Start .. "-" .. t.End) or "nil" end

-- The defaults of a new object, and its window.
local props = RichText.GetProperties(D)
status("GetProperties", 0)
local defaults = { VScrollbar = true, HScrollbar = false, Transparent = true, BackgroundColor = 0xFFFFFF,
  Border = 2, ReadOrder = 0, ReadOnly = true, AutoDetectURL = false, ShowContextMenu = true, ObjectName = D,
  X = 10, Y = 10, Width = 400, Height = 150, Enabled = true, Visible = true, TooltipText = "" }
for key, value in pairs(defaults) do check("default " .. key, props[key], value) end
check("window", props.WindowHandle > 0, true)
check("no Cursor key", props.Cursor, nil)
check("placeholder shown", plain():sub(1, 17), "Lorem ipsum dolor")
check("placeholder as RTF", props.RawRTF:sub(1, 5), "{\\rtf")

-- Texts in and out: each case sets a text (as RTF or plain) and reads the plain text back.
local texts = {
  { "plain", "abc abc abc", false, "abc abc abc" },
  { "RTF", "{\\rtf1\\ansi \\b bold\\b0  plain}", true, "bold plain" },
  { "RTF by default", "{\\rtf1\\ansi x}", nil, "x" },
  { "plain shows RTF literally", "{\\rtf1 not {rtf}\\par}", false, "{\\rtf1 not {rtf}\\par}" },
}
for _, case in ipairs(texts) do
  RichText.SetText(D, case[2], case[3])
  status(case[1], 0)
  check(case[1], plain(), case[4])
end
check("stored as RTF", RichText.GetText(D):sub(1, 5), "{\\rtf")

-- Searches in "abc abc abc": start and end count from 1; an end below the start, or a start of
-- -1, searches backwards.
RichText.SetText(D, "abc abc abc", false)
check("length", RichText.GetTextLength(D), 11)
local finds = {
  { "first", { "abc" }, "1-4" },
  { "from 2", { "abc", 2 }, "5-8" },
  { "0 and 1 are the first", { "abc", 1 }, "1-4" },
  { "backwards from 10", { "abc", 10, 1 }, "5-8" },
  { "backwards from the end", { "abc", -1 }, "9-12" },
  { "not found", { "zzz" }, "nil" },
  { "case", { "ABC", 0, -1, true }, "nil" },
  { "any case", { "ABC", 0, -1, false }, "1-4" },
  { "whole word", { "bc", 0, -1, false, true }, "nil" },
}
for _, case in ipairs(finds) do
  check("find " .. case[1], range(RichText.FindText(D, unpack(case[2]))), case[3])
  status("find " .. case[1], 0)
end

-- Selections.
RichText.SetSelection(D, 5, 8)
check("selection", range(RichText.GetSelection(D)), "5-8")
check("find keeps the selection", (RichText.FindText(D, "abc") and range(RichText.GetSelection(D))), "5-8")
RichText.SetSelection(D, 1, -1)
check("select all starts at 1", RichText.GetSelection(D).Start, 1)
check("select all ends after the text", RichText.GetSelection(D).End >= 12, true)
RichText.SetSelection(D, -1, 0)
local none = RichText.GetSelection(D)
check("no selection", none.Start == none.End, true)

-- Lines: a one-character line and an empty one read back whole; 0 and past the end are outside.
RichText.SetText(D, "one\r\nx\r\n\r\nlast", false)
local lines = { { 1, "one", 0 }, { 2, "x", 0 }, { 3, "", 0 }, { -1, "last", 0 }, { 4, "last", 0 },
  { 0, "", 4300 }, { 5, "", 4300 }, { -2, "", 4300 } }
for _, case in ipairs(lines) do
  check("line " .. case[1], RichText.GetLine(D, case[1]), case[2])
  status("line " .. case[1], case[3])
end
RichText.ScrollLines(D, 2)
status("ScrollLines", 0)
RichText.ScrollToLine(D, -1)
status("ScrollToLine", 0)

-- Character formats: each case selects a range of "bold plain", applies a table and reads the
-- selection's format back.
RichText.SetText(D, "{\\rtf1\\ansi \\b bold\\b0  plain}")
RichText.SetSelection(D, 1, 5)
check("bold read", RichText.GetSelectionFormat(D).Bold, true)
RichText.SetSelection(D, 1, -1)
check("mixed bold left out", RichText.GetSelectionFormat(D).Bold, nil)
check("mixed bold reported", type(RichText.GetSelectionFormat(D, false).Bold), "boolean")
local long = string.rep("F", 40)
local formats = {
  { "weight", { Weight = 700 }, "Weight", 700 },
  { "back colour", { BackColor = 0x00FF00 }, "BackColor", 0x00FF00 },
  { "text colour unsigned", { TextColor = 0xFF0000 }, "TextColor", 0xFF0000 },
  { "height", { Height = 400 }, "Height", 400 },
  { "long face name cut", { FaceName = long }, "FaceName", string.rep("F", 31) },
  { "face name", { FaceName = "Arial" }, "FaceName", "Arial" },
  { "italic", { Italic = true }, "Italic", true },
  { "italic off", { Italic = false }, "Italic", false },
  { "subscript", { SubScript = true, SuperScript = false }, "SubScript", true },
  { "not superscript", { SubScript = true, SuperScript = false }, "SuperScript", false },
  { "wrong types skipped", { Bold = 1, Height = "x", Italic = "yes" }, "Italic", false },
  { "number text", { Height = "300" }, "Height", 300 },
}
for _, case in ipairs(formats) do
  RichText.SetSelection(D, 6, 11)
  RichText.SetSelectionFormat(D, case[2])
  status(case[1], 0)
  check(case[1], RichText.GetSelectionFormat(D)[case[3]], case[4])
end
RichText.SetSelection(D, 1, 3)
RichText.SetSelectionFormat(D, { Underline = true }, true)
RichText.SetSelection(D, 1, 5)
check("whole words", RichText.GetSelectionFormat(D).Underline, true)
check("formats kept in the stored RTF", RichText.GetProperties(D).RawRTF:find("\\ul", 1, true) ~= nil, true)

-- Paragraph formats.
local tabs40 = {}
for i = 1, 40 do tabs40[i] = i * 100 end
local paragraphs = {
  { "right aligned", { Alignment = 2 }, function(f) return f.Alignment end, 2 },
  { "bullets", { Bulleted = true }, function(f) return f.Bulleted end, true },
  { "no bullets", { Bulleted = false }, function(f) return f.Bulleted end, false },
  { "indent", { StartIndent = 720 }, function(f) return f.StartIndent end, 720 },
  { "space before", { SpaceBefore = 120 }, function(f) return f.SpaceBefore end, 120 },
  { "32 of 40 tabs", { Tabs = tabs40 }, function(f) return #f.Tabs end, 32 },
  { "tabs up to a text", { Tabs = { 720, "x", 1440 } }, function(f) return #f.Tabs .. ":" .. f.Tabs[1] end, "1:720" },
  { "no tabs", { Tabs = {} }, function(f) return #f.Tabs end, 0 },
}
for _, case in ipairs(paragraphs) do
  RichText.SetParagraphFormat(D, case[2])
  status(case[1], 0)
  check(case[1], case[3](RichText.GetParagraphFormat(D)), case[4])
end

-- Files: saved and loaded again; a text file is read as text; a missing file, a folder.
RichText.SetText(D, "{\\rtf1\\ansi saved {\\i text}}")
RichText.SaveToFile(D, _SourceFolder .. "\\saved.rtf")
status("SaveToFile", 0)
RichText.SetText(D, "other", false)
RichText.LoadFromFile(D, "saved.rtf")
status("LoadFromFile", 0)
check("loaded", plain(), "saved text")
check("loaded into the stored text", RichText.GetText(D):find("saved", 1, true) ~= nil, true)
local file = assert(io.open(_SourceFolder .. "\\plain.txt", "wb"))
file:write("just text")
file:close()
RichText.LoadFromFile(D, "plain.txt")
check("text file", plain(), "just text")
RichText.LoadFromFile(D, "absent.rtf")
status("missing file", 1000)
check("missing file keeps the text", plain(), "just text")
RichText.LoadFromFile(D, _SourceFolder)
status("folder read", 4302)
RichText.SaveToFile(D, _SourceFolder)
status("folder written", 4303)
RichText.SaveToFile(D, _SourceFolder .. "\\no such folder\\x.rtf")
status("file not created", 4303)
RichText.SaveToFile(D, "NUL")
status("device written", 4303)

-- Editing: Delete runs "On Key" 46 after this script; undo. Each selection that moves runs
-- "On Selection Changed" before SetSelection returns.
local E = "Editor"
RichText.SetText(E, "xyz", false)
RichText.EmptyUndoBuffer(E)
check("nothing to undo", RichText.CanUndo(E), false)
RichText.SetSelection(E, 1, 1)
RichText.Delete(E)
status("Delete", 0)
check("deleted", plain(E), "yz")
check("can undo", RichText.CanUndo(E), true)
RichText.Undo(E)
check("undone", plain(E), "xyz")
LAST_SELECTION = nil
RichText.SetSelection(E, 1, 2)
check("selection event during SetSelection", LAST_SELECTION, "1 2")
RichText.Copy(E)
check("can paste", RichText.CanPaste(E), true)
RichText.SetSelection(E, 4, 4)
RichText.Paste(E)
check("pasted", plain(E), "xyzx")
RichText.SetSelection(E, 1, 2)
RichText.Cut(E)
check("cut", plain(E), "yzx")
RichText.SetText(E, "", false)

-- The property table: value rules and the window rebuilds.
local handle = RichText.GetProperties(D).WindowHandle
RichText.SetText(D, "kept", false)
RichText.SetProperties(D, { Border = 3, ReadOrder = 5, ShowContextMenu = false, ObjectName = "x", WindowHandle = 1 })
props = RichText.GetProperties(D)
check("Border 3 skipped", props.Border, 2)
check("ReadOrder stored", props.ReadOrder, 5)
check("no rebuild", props.WindowHandle, handle)
check("ShowContextMenu stored", props.ShowContextMenu, false)
RichText.SetProperties(D, { Border = 1, BackgroundColor = 0x123456 })
props = RichText.GetProperties(D)
check("border rebuilds", props.WindowHandle > 0 and props.WindowHandle ~= handle, true)
check("content kept across the rebuild", plain(), "kept")
check("background", props.BackgroundColor, 0x123456)
RichText.SetProperties(D, { RawRTF = "{\\rtf1\\ansi raw}", Text = "ignored" })
check("RawRTF wins", plain(), "raw")
RichText.SetProperties(D, { Text = "{\\rtf1 literal}" })
check("Text is plain", plain(), "{\\rtf1 literal}")
RichText.SetProperties(D, { Border = 2 })
check("plain text kept across the rebuild", plain(), "{\\rtf1 literal}")
RichText.SetProperties(D, { X = 12, Y = 10, Width = 390, Height = -5, ReadOnly = false, TooltipText = 7 })
props = RichText.GetProperties(D)
check("moved", props.X .. "," .. props.Y .. " " .. props.Width .. "x" .. props.Height, "12,10 390x150")
check("read-only off", props.ReadOnly, false)
check("tooltip", props.TooltipText, "7")
RichText.SetProperties(D, { ReadOnly = true, X = 10, Width = 400, AutoDetectURL = true })
RichText.SetText(D, "see http://example.com/ now", false)
RichText.SetSelection(D, 6, 12)
check("an address becomes a link", RichText.GetSelectionFormat(D).Link, true)
RichText.SetProperties(D, { AutoDetectURL = false })

-- Without a window (redraw off, a rebuild releases it): the stored fields only.
RichText.SetText(D, "{\\rtf1\\ansi x}")
Application.SetRedraw(false)
RichText.SetProperties(D, { Border = 1 })
check("no window", RichText.GetProperties(D).WindowHandle, 0)
check("plain text without a window", RichText.GetText(D, false), "")
status("plain text without a window", 1100)
check("stored RTF without a window", RichText.GetText(D):sub(1, 5), "{\\rtf")
status("stored RTF without a window", 0)
check("length without a window", RichText.GetTextLength(D), -1)
status("length without a window", 1100)
RichText.SetText(D, "{\\rtf1 shown literally}", false)
status("SetText without a window", 0)
Application.SetRedraw(true)
check("window again", RichText.GetProperties(D).WindowHandle > 0, true)
check("plain text kept plain", plain(), "{\\rtf1 shown literally}")

-- The common functions.
RichText.SetPos(D, 20.9, 12)
local pos = RichText.GetPos(D)
check("pos", pos.X .. "," .. pos.Y, "20,12")
RichText.SetSize(D, 380, 140)
local size = RichText.GetSize(D)
check("size", size.Width .. "x" .. size.Height, "380x140")
RichText.SetVisible(D, false)
check("hidden", RichText.IsVisible(D), false)
RichText.SetVisible(D, nil)
check("nil shows", RichText.IsVisible(D), true)
RichText.SetEnabled(D, false)
check("disabled", RichText.IsEnabled(D), false)
RichText.SetEnabled(D)
check("enabled", RichText.IsEnabled(D), true)

-- Argument errors.
raises("nil enabled", function() RichText.SetEnabled(D, nil) end, "must be of type boolean")
raises("rtf flag", function() RichText.GetText(D, 1) end, "must be of type boolean")
raises("format table", function() RichText.SetSelectionFormat(D, "x") end, "must be of type table")
raises("consistent flag", function() RichText.GetParagraphFormat(D, "x") end, "must be of type boolean")
raises("text argument", function() RichText.SetText(D) end, "2 arguments required")

-- Missing objects, and objects of another kind: 1100 with the failure values.
local missing = {
  { "GetText", function() return RichText.GetText("Nope") end, "" },
  { "GetText of a label", function() return RichText.GetText("Caption") end, "" },
  { "SetText", function() return RichText.SetText("Nope", "x") end, nil },
  { "GetTextLength", function() return RichText.GetTextLength("Nope") end, -1 },
  { "GetLine", function() return RichText.GetLine("Nope", 1) end, "" },
  { "FindText", function() return RichText.FindText("Nope", "x") end, nil },
  { "GetSelection", function() return RichText.GetSelection("Nope") end, nil },
  { "SetSelection", function() return RichText.SetSelection("Nope", 1, 1) end, nil },
  { "CanPaste", function() return RichText.CanPaste("Nope") end, false },
  { "CanUndo", function() return RichText.CanUndo("Nope") end, false },
  { "Undo", function() return RichText.Undo("Nope") end, nil },
  { "LoadFromFile", function() return RichText.LoadFromFile("Nope", "saved.rtf") end, nil },
  { "SaveToFile", function() return RichText.SaveToFile("Nope", "x.rtf") end, nil },
  { "GetSelectionFormat", function() return RichText.GetSelectionFormat("Nope") end, nil },
  { "SetSelectionFormat", function() return RichText.SetSelectionFormat("Nope", {}) end, nil },
  { "GetParagraphFormat", function() return RichText.GetParagraphFormat("Nope") end, nil },
  { "SetParagraphFormat", function() return RichText.SetParagraphFormat("Nope", {}) end, nil },
  { "GetProperties", function() return RichText.GetProperties("Nope") end, nil },
  { "SetProperties", function() return RichText.SetProperties("Nope", {}) end, nil },
  { "GetPos", function() return RichText.GetPos("Nope") end, nil },
  { "IsVisible", function() return RichText.IsVisible("Nope") end, false },
}
for _, case in ipairs(missing) do
  check(case[1], case[2](), case[3])
  status(case[1], 1100)
end

-- The project's RTF file with its link, for the runner's click.
RichText.LoadFromFile("Linked", "link.rtf")
status("link file", 0)
local at = RichText.FindText("Linked", LINK)
check("link text loaded", at and at.Start, 1)
-- The file's first paragraph becomes a link.
RichText.SetSelection("Linked", at and at.Start or 1, at and at.End or 1)
RichText.SetSelectionFormat("Linked", { Link = true })
check("link marked", RichText.GetSelectionFormat("Linked").Link, true)
RichText.SetSelection("Linked", -1, 0)

local out = assert(io.open(_SourceFolder .. "\\result.txt", "wb"))
out:write(#fails == 0 and "rich text: all good" or table.concat(fails, "\n"))
out:close()
]==]

local globals = string.format("HOSTILE = %q\r\nLINK = %q\r\n", hostile, link) .. [==[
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

local function rich(name, rect, extra)
  local object = { kind = "RichText", ObjectName = name, Rect = rect }
  for key, value in pairs(extra or {}) do object[key] = value end
  return object
end

return {
  header = { folder = "E2E" },
  project = { Title = "Rich text", Globals = { Script = globals } },
  pages = {
    { PageName = "Main", ObjectList = {
        rich("Doc", { 10, 10, 410, 160 }),
        rich("Linked", { 10, 170, 410, 260 }, { Transparent = 0, events = {
          ["On Link"] = 'Log("link.txt", (e_Link == LINK and this == "Linked" and hacked == nil) and ' ..
            '("link ok " .. e_Min .. " " .. e_Max) or ("link bad " .. tostring(e_Link)))',
        } }),
        rich("Editor", { 420, 10, 620, 110 }, { Transparent = 0, ReadOnly = 0, RawRTF = "", events = {
          ["On Key"] = 'Log("keys.txt", "key " .. e_Key .. " " .. Words(e_Modifiers))',
          ["On Selection Changed"] = 'Log("selection.txt", "selection " .. e_Min .. " " .. e_Max .. " " .. this)\r\n' ..
            'LAST_SELECTION = e_Min .. " " .. e_Max',
        } }),
        rich(hostile, { 420, 170, 620, 260 }, { Transparent = 0, events = {
          ["On Focus"] = 'Log("name.txt", (this == HOSTILE and hacked == nil) and "focus ok" or "focus bad")',
          ["On Key"] = 'Log("name.txt", (this == HOSTILE and hacked == nil) and ("key ok " .. e_Key) or "key bad")\r\n' ..
            'if e_Key == 113 then Page.Jump("Other") end',
        } }),
        { kind = "Label", ObjectName = "Caption", Rect = { 10, 270, 110, 290 }, Text = "Caption" },
      },
      events = { ["On Show"] = checks } },
    { PageName = "Other", ObjectList = {}, events = { ["On Show"] = 'Page.Jump("Main")' } },
  },
}
