-- The demo project as scripts/play plays it, with a script added at the end of one event of one
-- page: the demo cases' own checks, which write what the page shows and end play.
local here = debug.getinfo(1, "S").source:match("^@(.*[/\\])") or "./"
return function(pageName, eventName, script)
  local demo = dofile(here .. "../../tools/demo/demo.lua")
  for _, page in ipairs(demo.pages) do
    if page.PageName == pageName then
      page.events[eventName] = (page.events[eventName] or "") .. script
    end
  end
  return demo
end
