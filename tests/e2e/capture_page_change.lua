-- A press on a paragraph's scroll-bar arrow holds the mouse for the paragraph; the press also
-- jumps to another page. The page change ends that hold, so the release reaches the new page.
-- Each event appends a line to capture.txt of the program's folder.
local globals = [==[
function Log(text)
  local file = assert(io.open(_SourceFolder .. "\\capture.txt", "ab"))
  file:write(text, "\n")
  file:close()
end
]==]

return {
  header = { folder = "E2E" },
  project = { Globals = { Script = globals } },
  pages = {
    { PageName = "Scroll",
      ObjectList = { { kind = "Paragraph", ObjectName = "Text", Rect = { 10, 10, 210, 110 },
                       ScrollVertical = 1, ScrollStyle = 0 } },
      events = { ["On Mouse Button"] = 'Log("button " .. e_Type .. " on Scroll"); Page.Jump("After")' } },
    { PageName = "After",
      events = { ["On Show"] = 'Log("show After")',
                 ["On Mouse Button"] = 'Log("button " .. e_Type .. " on After")' } },
  },
}
