-- Page timers: a timer the page starts fires its "On Timer" with its id until the page stops it;
-- the default id is 10, and id 1 is a page timer like any other.
local globals = [==[
ticks = 0
function Log(text)
  local file = assert(io.open(_SourceFolder .. "\\timer.txt", "ab"))
  file:write(text .. ",")
  file:close()
end
]==]

local timer = [==[
ticks = ticks + 1
Log(this .. " " .. e_ID)
if ticks == 3 then
  Page.StopTimer(1)
  Page.StartTimer(30)
elseif ticks == 4 then
  Page.StopTimer()
  Application.Exit(ticks)
end
]==]

return {
  header = { folder = "E2E" },
  project = { Title = "Timers", Globals = { Script = globals } },
  pages = {
    { PageName = "Clock", events = { ["On Show"] = "Page.StartTimer(30, 1)", ["On Timer"] = timer } },
  },
}
