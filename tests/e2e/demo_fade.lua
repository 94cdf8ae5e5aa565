-- The demo as scripts/play plays it, with its fade in the plug-ins folder: the Pages menu's
-- Gallery command leaves the first page through the fade, and the gallery's "On Show" then ends
-- play with exit code 3.
local here = debug.getinfo(1, "S").source:match("^@(.*[/\\])") or "./"
local demo = dofile(here .. "../../tools/demo/demo.lua")

for _, page in ipairs(demo.pages) do
  if page.PageName == "Gallery" then
    page.events = page.events or {}
    page.events["On Show"] = (page.events["On Show"] or "") .. "\r\nApplication.Exit(3)"
  end
end
return demo
