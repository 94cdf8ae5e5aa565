-- The demo's map of its pages on the welcome page, chosen with the mouse: the demo project as
-- scripts/play plays it, with one addition to the reading page's "On Show" (it writes the page
-- shown and ends play) so that the test can tell where the tree's node jumped to.
local here = debug.getinfo(1, "S").source:match("^@(.*[/\\])") or "./"
local demo = dofile(here .. "../../tools/demo/demo.lua")

local report = [==[
local file = assert(io.open(_SourceFolder .. "\\shown.txt", "wb"))
file:write("shown Reading\n")
file:close()
Application.Exit(3)
]==]

for _, page in ipairs(demo.pages) do
  if page.PageName == "Reading" then
    page.events = page.events or {}
    page.events["On Show"] = (page.events["On Show"] or "") .. "\n" .. report
  end
end
return demo
