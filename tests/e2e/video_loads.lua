-- A page whose video V loads clips again and again while the user clicks, as the X server delivers
-- the clicks. The command line picks the case:
--   clicks [two]  each press on the video loads the next clip into V (clipA.avi and clipB.avi in
--                 turn); with "two" a second video W plays beside it, and a press on W loads V too,
--                 so that presses reach W's picture while V loads; a click beside ends play
--   timer         a page timer loads one clip into V and at once the other, every 150 ms, while
--                 presses on the playing W restyle it; a click beside ends play
--   exit          each press keeps the player busy for 0.3 s; the third ends play with
--                 Application.Exit, and the presses still queued behind it run no script
--   flat          a page timer loads a clip 220 times; the player's threads and memory after the
--                 last load are those after the twentieth, within a small margin
-- clicks.txt tells every press's begin and end, the end of play and the page's "On Close";
-- ready.txt tells that each video has begun to play, which the clicks wait for.
local globals = [==[
Mode = _CommandLineArgs[1] or "clicks"
Two = _CommandLineArgs[2] == "two" or Mode == "timer"
Begun, Ended, Loads = 0, 0, 0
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
-- Keeps the player busy without taking a message, so that the presses that come meanwhile queue up.
function Busy(seconds)
  local stop = os.clock() + seconds
  while os.clock() < stop do end
end
-- Loads the next clip into V and plays it; the load's status.
function LoadV()
  Loads = Loads + 1
  Video.Load("V", Loads % 2 == 0 and "clipA.avi" or "clipB.avi", true)
  return Application.GetLastError()
end
]==]

local show = [==[
if Two then Video.Play("W") else Page.DeleteObject("W") end
if Mode == "timer" then Page.StartTimer(150, 7) elseif Mode == "flat" then Page.StartTimer(50, 7) end
]==]

-- Left presses only.
local mouse = [==[
if e_Type ~= 0 then return end
if not Inside(e_X, e_Y, VRect) and not Inside(e_X, e_Y, WRect) then
  Log(Begun == Ended and Begun >= 4 and "beside: every click answered" or
      string.format("beside: %d clicks begun, %d ended", Begun, Ended))
  Application.Exit(3)
  return
end
Begun = Begun + 1
local n = Begun
Log("begin " .. n)
local status = 0
if Mode == "exit" then
  Busy(0.3)
  if n == 3 then
    Log("exit")
    Application.Exit(3)
  end
elseif Mode == "timer" then
  Video.SetProperties("W", { StageColor = n % 2 == 0 and 255 or 65280 })
  status = Application.GetLastError()
else
  status = LoadV()
end
Ended = Ended + 1
Log("end " .. n .. " " .. status)
]==]

local timer = [==[
if Mode ~= "flat" then
  LoadV()
  LoadV()
  return
end
local status = LoadV()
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
  project = { Title = "Video loads", ActionPlugins = { "TestAction.dll" }, Globals = { Script = globals } },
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
