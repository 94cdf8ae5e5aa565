-- Paragraphs with texts of several MiB: one paragraph of words that wraps into tens of thousands of
-- lines and one line that never wraps. Their layout takes time linear in the text, so the page is
-- painted and "On Show" runs at once; it checks the scroll ranges of both, scrolls to the end, sets
-- another long text by script and writes what it found to long.txt before play ends.
local show = [==[
local found = {}
local function check(ok, what)
  if not ok then found[#found + 1] = what end
end
local range = Paragraph.GetScrollRange("Words")
check(range.Max > 20000, "wrapped lines " .. range.Max)
Paragraph.SetScrollPos("Words", 1e9)
local pos = Paragraph.GetScrollPos("Words")
check(pos > 20000 and pos < range.Max, "last page at " .. pos .. " of " .. range.Max)
local wide = Paragraph.GetScrollRange("Line", false)
check(wide.Max > 100000, "columns " .. wide.Max)
Paragraph.SetScrollPos("Line", 1e9, false)
check(Paragraph.GetScrollPos("Line", false) > 100000, "last column " .. Paragraph.GetScrollPos("Line", false))
Paragraph.SetText("Words", string.rep("Other words, set by the script. ", 100000))
range = Paragraph.GetScrollRange("Words")
check(range.Max > 20000, "lines of the new text " .. range.Max)
check(Paragraph.GetScrollPos("Words") <= range.Max, "position kept in the new range")
local file = assert(io.open(_SourceFolder .. "\\long.txt", "wb"))
file:write(#found == 0 and "long texts: all good" or table.concat(found, "; "))
file:close()
Application.Exit(0)
]==]

return {
  header = { folder = "E2E" },
  pages = { {
    PageName = "Long",
    events = { ["On Show"] = show },
    ObjectList = {
      { kind = "Paragraph", ObjectName = "Words", Rect = { 10, 10, 610, 300 }, ScrollStyle = 0,
        Text = string.rep("Words that wrap in the box, line after line of them. ", 80000) },
      { kind = "Paragraph", ObjectName = "Line", Rect = { 10, 320, 610, 420 }, ScrollStyle = 0,
        ScrollHorizontal = 0, Text = string.rep("One line that never wraps. ", 80000) },
    },
  } },
}
