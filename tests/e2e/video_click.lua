-- Clicks, as the X server delivers them, on a playing video whose page answers them in "On Mouse
-- Button": the press on the video's picture (a window of the media graph's own thread) reaches the
-- page, and its script changes the video's look or loads a clip into it, each click's script to
-- its end. The command line picks the case:
--   look | load [two]  each click on the video restyles it or loads the clip again (with "two" a
--                      second video plays beside it); a click beside the video ends play
--   storm              a page timer loads one clip and at once another every 150 ms while clicks
--                      restyle the video; play ends once sixteen clicks were answered
-- clicks.txt tells every click's begin and end in order, and the end of play; ready.txt tells that
-- each video has begun to play, which the clicks wait for.
local globals = [==[
Action = _CommandLineArgs[1] or "look"
Two = _CommandLineArgs[2] == "two"
Begun, Ended, Ticks = 0, 0, 0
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
function Restyle()
  Video.SetProperties("V", { StageColor = Begun % 2 == 0 and 255 or 65280, Border = Begun % 2 == 0 })
end
]==]

local show = [==[
if Two then Video.Play("W") else Page.DeleteObject("W") end
if Action == "storm" then Page.StartTimer(150, 7) end
]==]

-- Left presses only; the video's own picture lies inside its rectangle.
local mouse = [==[
if e_Type ~= 0 then return end
if e_X > 340 or e_Y > 260 then
  if Action ~= "storm" then Log("beside " .. Begun .. " " .. Ended); Application.Exit(3) end
  return
end
Begun = Begun + 1
local n = Begun
if Action ~= "storm" then Log("begin " .. n) end
if Action == "load" then Video.Load("V", "clip.avi", true) else Restyle() end
local status = Application.GetLastError()
Ended = Ended + 1
if Action ~= "storm" then Log("end " .. n .. " " .. status) end
]==]

local timer = [==[
Ticks = Ticks + 1
if Ended >= 16 or Ticks >= 300 then
  Page.StopTimer(7)
  Log(Ended >= 16 and Begun == Ended and "storm: every click answered" or
      string.format("storm: %d clicks begun, %d ended", Begun, Ended))
  Application.Exit(3)
end
Video.Load("V", "clipA.avi", true)
Video.Load("V", "clipB.avi", true)
]==]

local function video(name, rect, autoStart)
  return { kind = "Video", ObjectName = name, Rect = rect, VideoFile = "clip.avi", AutoStart = autoStart, Loop = 1,
           events = { ["On Play"] = 'Ready(this)' } }
end

return {
  header = { folder = "E2E" },
  project = { Title = "Video click", Globals = { Script = globals } },
  pages = { {
    PageName = "Only",
    ObjectList = { video("V", { 20, 20, 340, 260 }, 1), video("W", { 400, 20, 480, 80 }, 0) },
    events = { ["On Show"] = show, ["On Mouse Button"] = mouse, ["On Timer"] = timer },
  } },
}
