-- The demo's pretend job on the scripts page, cancelled from the status dialog's Cancel button:
-- the page says the job was cancelled. The page's timer writes what the job's label shows once it
-- says anything, and ends play.
local here = debug.getinfo(1, "S").source:match("^@(.*[/\\])") or "./"

local report = [==[
if Label.GetText("JobState") ~= "" then
  local file = assert(io.open(_SourceFolder .. "\\job.txt", "wb"))
  file:write(Label.GetText("JobState"), "\n")
  file:close()
  Application.Exit(3)
end
]==]
return dofile(here .. "demo_with.lua")("Scripts", "On Timer", report)
