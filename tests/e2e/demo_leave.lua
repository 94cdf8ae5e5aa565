-- The demo's skinned "Gallery" button on the welcome page, with the pointer moved onto it and then
-- straight off the player's window (as the X server moves it): the button is highlighted and goes
-- back to its normal look when the pointer leaves, which runs its "On Leave"; that writes the log
-- and ends play.
local here = debug.getinfo(1, "S").source:match("^@(.*[/\\])") or "./"
local demo = dofile(here .. "../../tools/demo/demo.lua")

local log = [==[
function LeaveLog(text)
  local file = assert(io.open(_SourceFolder .. "\\leave.txt", "ab"))
  file:write(text, "\n")
  file:close()
end
]==]
demo.header.startup = demo.header.startup .. log

for _, page in ipairs(demo.pages) do
  if page.PageName == "Welcome" then
    for _, object in ipairs(page.ObjectList) do
      if object.ObjectName == "NextButton" then
        object.events["On Enter"] = 'LeaveLog("enter")'
        object.events["On Leave"] = 'LeaveLog("leave"); Application.Exit(3)'
      end
    end
  end
end
return demo
