-- Page changes from scripts: Page.Jump with its history and refusals, the navigation globals,
-- back and forward through the history, a page timer's "On Timer", and the end of the calling
-- script after a jump. Each page's "On Show" notes the road; the timer writes it and ends play.
local common = [==[
road = road or {}
function note(text) road[#road + 1] = text end
]==]

local showOne = common .. [==[
visitsOne = (visitsOne or 0) + 1
local visits = visitsOne
note("One:" .. visits .. " cur=" .. _PageCurrent)
if visits == 1 then
  Page.Jump("Nowhere")
  note("unknown " .. Application.GetLastError())
  Page.Navigate(3)
  note("before first " .. Application.GetLastError())
  Page.Jump("Two")
  note("not reached")
elseif visits == 2 then
  _NoExitScriptOnPageJump = true
  Page.Navigate(5)
  note("went on")
  _NoExitScriptOnPageJump = nil
end
]==]

local showTwo = common .. [==[
visitsTwo = (visitsTwo or 0) + 1
note("Two:" .. visitsTwo .. " cur=" .. _PageCurrent)
if visitsTwo == 1 then
  Page.Navigate(4)
else
  Page.StartTimer(0, 7)
  Page.StartTimer(50, 7)
  Page.Jump("Two")
  note("not reached")
end
]==]

local timerTwo = [==[
Page.StopTimer(7)
note("timer " .. e_ID)
local file = assert(io.open(_SourceFolder .. "\\road.txt", "wb"))
file:write(table.concat(road, " / "))
file:close()
Application.Exit(0)
]==]

return {
  header = { folder = "E2E" },
  project = { Title = "Page history" },
  pages = {
    { PageName = "One", events = { ["On Show"] = showOne } },
    { PageName = "Two", events = { ["On Show"] = showTwo, ["On Timer"] = timerTwo } },
  },
}
