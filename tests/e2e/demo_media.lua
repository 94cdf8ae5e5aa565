-- The demo's media page used the way a person would: the Pages menu opens it and a click on the
-- markup button plays the clip through the system's media graph. The test adds one step to the
-- clip's end: it writes what the page's labels say and ends play.
local here = debug.getinfo(1, "S").source:match("^@(.*[/\\])") or "./"
local demo = dofile(here .. "../../tools/demo/demo.lua")

local report = [==[
local file = assert(io.open(_SourceFolder .. "\\media.txt", "wb"))
file:write(Label.GetText("ClipState"), "\n", Video.GetFilename("Clip"):match("[^\\]+$"), "\n",
  Label.GetText("BrowserState") ~= "" and "browser navigated" or "browser silent", "\n")
file:close()
Application.Exit(3)
]==]

for _, page in ipairs(demo.pages) do
  if page.PageName == "Media" then
    for _, object in ipairs(page.ObjectList) do
      if object.ObjectName == "Clip" then
        object.events["On Finish"] = object.events["On Finish"] .. "\n" .. report
      end
    end
  end
end
return demo
