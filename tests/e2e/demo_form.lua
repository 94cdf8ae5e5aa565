-- The demo's form page filled in the way a person would: the demo project as scripts/play plays
-- it, with one addition to the form page's timer (once the summary shows and the bar stands at
-- 100, it writes both and ends play) so that the test can read what the page shows.
local here = debug.getinfo(1, "S").source:match("^@(.*[/\\])") or "./"

local report = [==[
if string.find(Paragraph.GetText("Summary"), "^Name") and Progress.GetCurrentPos("Filled") == 100 then
  local file = assert(io.open(_SourceFolder .. "\\summary.txt", "wb"))
  file:write((Paragraph.GetText("Summary"):gsub("\r\n", "\n")), "\n", Progress.GetCurrentPos("Filled"), "\n")
  file:close()
  Application.Exit(3)
end
]==]
return dofile(here .. "demo_with.lua")("Form", "On Timer", report)
