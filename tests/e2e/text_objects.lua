-- A label and a paragraph in play: the label takes its size from its text at the first paint and
-- clicks; the paragraph's long text gets a vertical scroll bar whose down arrow scrolls a line
-- without clicking the paragraph, while its text part clicks. Every click appends a line to
-- text.txt of the program's folder.
local globals = [==[
function Log(text)
  local file = assert(io.open(_SourceFolder .. "\\text.txt", "ab"))
  file:write(text, "\n")
  file:close()
end
]==]

local function logged(name)
  return { ["On Click"] = 'Log("click ' .. name .. '")' }
end

local probe = [==[
local size = Label.GetSize("Title")
local range = Paragraph.GetScrollRange("Story")
Log(string.format("probe pos %d, lines %s, label sized %s", Paragraph.GetScrollPos("Story"),
                  tostring(range.Max > 10), tostring(size.Width > 20 and size.Width < 200 and size.Height > 15)))
]==]

return {
  header = { folder = "E2E" },
  project = { Globals = { Script = globals } },
  pages = { {
    PageName = "Text",
    ObjectList = {
      { kind = "Label", ObjectName = "Title", Rect = { 10, 10, 11, 11 }, Text = "Hello",
        events = logged("Title") },
      { kind = "Paragraph", ObjectName = "Story", Rect = { 20, 100, 320, 200 }, ScrollStyle = 0,
        Text = string.rep("A line of words that wraps in the box. ", 40), events = logged("Story") },
      { kind = "Hotspot", ObjectName = "Probe", Rect = { 400, 10, 500, 60 },
        events = { ["On Click"] = probe } },
    },
  } },
}
