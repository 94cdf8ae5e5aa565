-- Clicks, as the X server delivers them, on playing videos whose page answers them in "On Mouse
-- Button" and loads clips: a press on a video's picture reaches the page, and its script changes a
-- video's look or loads a clip into V, each click's script to its end. The command line picks the
-- case:
--   look | load [two]  each press on a video restyles V or loads the next clip into it (clipA.avi
--                      and clipB.avi in turn); with "two" a second video W plays beside it, and a
--                      press on W does the same, so that presses reach W's picture while V loads
--   storm              a page timer loads one clip into V and at once the other every 150 ms while
--                      presses restyle V; play ends once sixteen presses were answered
--   timer              the same page timer's loads while presses on the playing W restyle it
--   exit               each press keeps the player busy for 0.3 s; the third ends play with
--                      Application.Exit, and the presses still queued behind it run no script
--   flat               a page timer loads a clip 220 times; the player's threads and memory after
--                      the last load are those after the twentieth, within a small margin
-- Except in storm, a click beside the videos ends play. clicks.txt tells every press's begin and
-- end, the end of play and the page's "On Close"; ready.txt tells that each video has begun to play,
-- which the clicks wait for.
local globals = [==[
Action = _CommandLineArgs[1] or "look"
Two = _CommandLineArgs[2] == "two" or Action == "timer"
Begun, Ended, Ticks, Loads = 0, 0, 0, 0
FlatLoads, FlatBase = 220, 20
VRect, WRect = { 20, 20, 340, 260 }, { 360, 20, 520, 140 }
function Log(text)
  local file = assert(io.open(_SourceFolder .. "\\clicks.txt", "ab"))
  file:write(text .. "\n")
  file:close()
end
function Ready(name)
  local file = assert(io.open(_SourceFolder .. "\\ready.txt", "ab"))
  file:write(name .. " playing\n")
  file:close()
end
function Inside(x, y, r) return x >= r[1] and x < r[3] and y >= r[2] and y < r[4] end
function Restyle(name)
  Video.SetProperties(name, { StageColor = Begun % 2 == 0 and 255 or 65280, Border = Begun % 2 == 0 })
end
-- Keeps the player busy without taking a message, so that the presses that come meanwhile queue up.
function Busy(seconds)
  local stop = os.clock() + seconds
  while os.clock() < stop do end
end
-- Loads the next clip into V and plays it.
function LoadV()
  Loads = Loads + 1
  Video.Load("V", Loads % 2 == 0 and "clipA.avi" or "clipB.avi", true)
end
]==]

local show = [==[
if Two then Video.Play("W") else Page.DeleteObject("W") end
if Action == "storm" or Action == "timer" then Page.StartTimer(150, 7)
elseif Action == "flat" then Page.StartTimer(50, 7) end
]==]

-- Left presses only; each video's picture lies inside its rectangle.
local mouse = [==[
if e_Type ~= 0 then return end
if not Inside(e_X, e_Y, VRect) and not Inside(e_X, e_Y, WRect) then
  if Action ~= "storm" then
    Log(string.format("beside %d %d: %s", Begun, Ended, Begun == Ended and "every click answered" or "clicks unanswered"))
    Application.Exit(3)
  end
  return
end
Begun = Begun + 1
local n = Begun
if Action ~= "storm" then Log("begin " .. n) end
if Action == "exit" then
  Busy(0.3)
  if n == 3 then
    Log("exit")
    Application.Exit(3)
  end
elseif Action == "load" then LoadV()
else Restyle(Action == "timer" and "W" or "V") end
local status = Application.GetLastError()
Ended = Ended + 1
if Action ~= "storm" then Log("end " .. n .. " " .. status) end
]==]

local timer = [==[
if Action == "storm" then
  Ticks = Ticks + 1
  if Ended >= 16 or Ticks >= 300 then
    Page.StopTimer(7)
    Log(Ended >= 16 and Begun == Ended and "storm: every click answered" or
        string.format("storm: %d clicks begun, %d ended", Begun, Ended))
    Application.Exit(3)
  end
end
if Action ~= "flat" then
  LoadV()
  LoadV()
  return
end
LoadV()
local status = Application.GetLastError()
if status ~= 0 then
  Page.StopTimer(7)
  Log("load " .. Loads .. " failed: " .. status)
  Application.Exit(3)
elseif Loads == FlatBase then
  BaseThreads, BaseMegabytes = TestAction.ProcessUse()
elseif Loads == FlatLoads then
  Page.StopTimer(7)
  local threads, megabytes = TestAction.ProcessUse()
  local flat = threads - BaseThreads <= 4 and megabytes - BaseMegabytes <= 12
  Log(string.format("%s: after load %d %d threads and %.1f MB, after load %d %d threads and %.1f MB",
    flat and "loads: nothing left behind" or "loads: left behind", FlatBase, BaseThreads, BaseMegabytes,
    Loads, threads, megabytes))
  Application.Exit(3)
end
]==]

local function video(name, rect, autoStart)
  return { kind = "Video", ObjectName = name, Rect = rect, VideoFile = "clip.avi", AutoStart = autoStart, Loop = 1,
           events = { ["On Play"] = 'Ready(this)' } }
end

return {
  header = { folder = "E2E" },
  project = { Title = "Video click", ActionPlugins = { "TestAction.dll" }, Globals = { Script = globals } },
  pages = { {
    PageName = "Only",
    ObjectList = { video("V", { 20, 20, 340, 260 }, 1), video("W", { 360, 20, 520, 140 }, 0) },
    events = {
      ["On Show"] = show,
      ["On Mouse Button"] = mouse,
      ["On Timer"] = timer,
      ["On Close"] = 'Log("close " .. Begun .. " " .. Ended)',
    },
  } },
}
