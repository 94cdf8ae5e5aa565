-- The QuickTime object and library with the QuickTime test control. The movie file's lines make
-- the control fire its events after the load (rate, errors, mouse, full screen begin and end,
-- movie end); the event scripts record what they were given, and the object's hostile name must
-- arrive as data. "On Show" checks every library function with its result and status (the common
-- ones with the control window) and starts a timer; "On Timer" checks the events, makes and
-- deletes objects more often than there are control IDs, writes result.txt and ends play. Started
-- with "failing" while the movie refuses its calls (1115), with "nocontrol" while the control
-- cannot be made (placeholders, 7000).
local here = debug.getinfo(1, "S").source:match("^@(.*[/\\])") or "./"
local commonFunctions = dofile(here .. "hosted_control_functions.lua")
local hostile = 'Movie "x"\r\nhacked = true --'

local globals = [==[
seen = {}
function Seen(text) seen[#seen + 1] = text end
function Mode()
  for _, arg in ipairs(_CommandLineArgs or {}) do
    if arg == "failing" or arg == "nocontrol" then return arg end
  end
  return "normal"
end
fails = {}
function Check(label, actual, expected)
  if actual ~= expected then
    fails[#fails + 1] = label .. ": got " .. tostring(actual) .. ", expected " .. tostring(expected)
  end
end
function Status(label, code) Check(label .. " (status)", Application.GetLastError(), code) end
function TakeLog()
  local lines = {}
  local path = os.getenv("KIVORA_TEST_CONTROL_LOG")
  local file = path and io.open(path, "rb")
  if file then
    for line in file:lines() do
      line = line:gsub("\r$", "")
      if line:sub(1, 10) == "QuickTime " then lines[#lines + 1] = line:sub(11) end
    end
    file:close()
    os.remove(path)
  end
  return table.concat(lines, "|")
end
]==]

local checks = [==[
local mode = Mode()
local movie = HOSTILE
local ready = ({ normal = 0, failing = 1115, nocontrol = 7000 })[mode]
TakeLog()

Check("length", QuickTime.GetLength(movie), mode == "normal" and 10 or 0)
Status("length", ready)
local cases = {
  { "Play", function() return QuickTime.Play(movie) end, true, "play(1)" },
  { "Play at a rate", function() return QuickTime.Play(movie, 2) end, true, "play(2)" },
  { "Pause", function() return QuickTime.Pause(movie) end, true, "pause()" },
  { "SetVolume", function() return QuickTime.SetVolume(movie, 0.5) end, true, "volume(0.5)" },
  { "GetVolume", function() return QuickTime.GetVolume(movie) end, 0.5, "" },
  { "SetMute", function() return QuickTime.SetMute(movie, true) end, true, "mute(true)" },
  { "GetMute", function() return QuickTime.GetMute(movie) end, true, "" },
  { "Seek to", function() return QuickTime.Seek(movie, 4, 2.5) end, true, "time(1500)" },
  { "GetCurrentPos", function() return QuickTime.GetCurrentPos(movie) end, 2.5, "" },
  { "Seek past the end", function() return QuickTime.Seek(movie, 2, 100) end, true, "time(6000)" },
  { "Seek back below 0", function() return QuickTime.Seek(movie, 3, 100) end, true, "time(0)" },
}
local failure = { Play = false, ["Play at a rate"] = false, Pause = false, SetVolume = false, GetVolume = 0,
  SetMute = false, GetMute = false, ["Seek to"] = false, GetCurrentPos = 0, ["Seek past the end"] = false,
  ["Seek back below 0"] = false }
for _, case in ipairs(cases) do
  Check(case[1], case[2](), mode == "normal" and case[3] or failure[case[1]])
  Status(case[1], ready)
  Check(case[1] .. " call", TakeLog(), mode == "normal" and case[4] or "")
end
Check("Seek type 9", QuickTime.Seek(movie, 9), false)
Status("Seek type 9", 0)

Check("GetFile", QuickTime.GetFile(movie), _SourceFolder .. "\\movie.mov")
QuickTime.SetFullScreen(movie, true)
Status("SetFullScreen", 0)
Check("SetFullScreen calls", TakeLog(), mode == "nocontrol" and ""
  or "fullScreenFlags(7)|fullScreenSizing(2)|fullScreenOption(0)|sizing(4)|fullScreen(true)")
Check("GetFullScreen", QuickTime.GetFullScreen(movie), true)
QuickTime.SetFullScreen(movie, false, false, 0, 3)
Check("full screen off", QuickTime.GetFullScreen(movie), false)
TakeLog()

-- A file the control cannot open: no movie (7001) without a control (7000).
Check("broken load", QuickTime.LoadFile("Broken", "broken.mov"), false)
Status("broken load", 0)
Check("broken play", QuickTime.Play("Broken"), false)
Status("broken play", mode == "nocontrol" and 7000 or 7001)
Check("missing file play", QuickTime.Play("Missing"), false)
Status("missing file play", 7000)
Check("missing file has no window", QuickTime.GetProperties("Missing").WindowHandle, 0)

-- The property table.
local props = QuickTime.GetProperties(movie)
Check("Autostart key", props.Autostart, false)
Check("AutoStart absent", props.AutoStart, nil)
Check("SizingMode", props.SizingMode, 3)
Check("window", props.WindowHandle > 0, mode ~= "nocontrol")
QuickTime.SetProperties("Broken", { SizingMode = 0, BorderStyle = 7, HighlightSoundFile = "a.wav", HighlightSound = 2 })
props = QuickTime.GetProperties("Broken")
Check("SizingMode 0 stores 1", props.SizingMode, 1)
Check("BorderStyle 7 skipped", props.BorderStyle, 1)
Check("sound file whatever the order", props.HighlightSoundFile, "a.wav")
QuickTime.SetProperties("Broken", { SizingMode = 5 })
Check("SizingMode 5 skipped", QuickTime.GetProperties("Broken").SizingMode, 1)

-- The common functions, with the control window where there is one; an explicit nil shows the
-- object here.
for _, fail in ipairs(CheckCommonFunctions(QuickTime, movie, { 20, 30, 280, 200 }, { nilShows = true })) do
  fails[#fails + 1] = fail
end
-- The object without its movie file has no control: the common functions change the object alone.
for _, fail in ipairs(CheckCommonFunctions(QuickTime, "Missing", { 20, 250, 280, 150 }, { nilShows = true })) do
  fails[#fails + 1] = fail
end

-- Missing objects.
local missing = {
  { "Play", function() return QuickTime.Play("Nope") end, false },
  { "GetLength", function() return QuickTime.GetLength("Nope") end, 0 },
  { "GetFile", function() return QuickTime.GetFile("Nope") end, "" },
  { "GetProperties", function() return QuickTime.GetProperties("Nope") end, nil },
  { "SetFullScreen", function() return QuickTime.SetFullScreen("Nope", true) end, nil },
}
for _, case in ipairs(missing) do
  Check("missing " .. case[1], case[2](), case[3])
  Status("missing " .. case[1], 1100)
end
Page.StartTimer(1500)
]==]

local timer = [==[
Page.StopTimer()
local mode = Mode()
Ticks = (Ticks or 0) + 1
if Ticks == 1 then
  if mode == "normal" then
    Check("events", table.concat(seen, "|"), "rate 1.5|error -32768 3 false|down 1 false true true 10 -2 30 28"
      .. "|up 1 false false false 10 20 30 50|move 0 true false false 3 4 23 34|error 1 1 true|end 0")
    Check("full screen ended", QuickTime.GetFullScreen(HOSTILE), false)
    Check("visible again", QuickTime.IsVisible(HOSTILE), true)
  else
    Check("no events without a control", mode == "failing" or #seen == 0, true)
  end
end
-- Objects made, painted and deleted, a batch at each tick, more in all than the pool has control
-- IDs: each one gets its control, so the deleted ones gave their IDs back.
Made = (Made or 0) + MakeAndDeleteObjects(19, QuickTime,
  { MovieFile = "broken.mov", X = 320, Y = 250, Width = 100, Height = 80 }, 60)
if Ticks < 4 then
  Page.StartTimer(50)
  return
end
Check("controls of objects made and deleted", Made, mode == "nocontrol" and 0 or 240)
local file = assert(io.open(_SourceFolder .. "\\result.txt", "wb"))
file:write(#fails == 0 and ("quicktime " .. mode .. ": all good") or table.concat(fails, "\n"))
file:close()
Application.Exit(0)
]==]

local function mouse(name)
  return string.format([==[
Seen("%s " .. e_Button .. " " .. tostring(e_Modifiers.ctrl) .. " " .. tostring(e_Modifiers.alt) .. " "
  .. tostring(e_Modifiers.shift) .. " " .. e_XObject .. " " .. e_YObject .. " " .. e_X .. " " .. e_Y)
if this ~= HOSTILE or hacked ~= nil then Seen("bad this") end
]==], name)
end

local events = {
  ["On Rate Change"] = 'Seen("rate " .. e_Rate) if this ~= HOSTILE or hacked ~= nil then Seen("bad this") end',
  ["On Error"] = 'Seen("error " .. e_ErrorCode .. " " .. e_ErrorOrigin .. " " .. tostring(QuickTime.GetFullScreen(this)))',
  -- Posted: the movie answers here, which it refuses while its movie-end notice is delivered.
  ["On Movie End"] = 'QuickTime.GetLength(this) Seen("end " .. Application.GetLastError())',
  ["On Mouse Button Down"] = mouse("down"),
  ["On Mouse Button Up"] = mouse("up"),
  ["On Mouse Move"] = mouse("move"),
}

return {
  header = { folder = "E2E" },
  project = { Title = "QuickTime", Globals = { Script = globals .. commonFunctions .. string.format("HOSTILE = %q", hostile) } },
  pages = {
    { PageName = "Movies", ObjectList = {
        { kind = "QuickTime", ObjectName = hostile, Rect = { 20, 30, 300, 230 }, MovieFile = "movie.mov",
          SizingMode = 3, events = events },
        { kind = "QuickTime", ObjectName = "Broken", Rect = { 320, 30, 500, 230 }, MovieFile = "broken.mov" },
        { kind = "QuickTime", ObjectName = "Missing", Rect = { 20, 250, 300, 400 }, MovieFile = "absent.mov" },
      },
      events = { ["On Show"] = checks, ["On Timer"] = timer } },
  },
}
