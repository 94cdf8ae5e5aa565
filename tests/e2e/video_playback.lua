-- A page with a video that the build made (clip.avi, 2 seconds with sound) played through the
-- system's media graph to its end: "On Play" and then "On Finish" arrive. The end runs the Video
-- library as a table of cases with their statuses: length, positions, seeking, volume, pause and
-- stop with their events, full screen, properties, loading a missing file and a page with a missing file that
-- shows the placeholder. The second end after a reload checks the common functions and the
-- property table, writes the log and ends play.
local here = debug.getinfo(1, "S").source:match("^@(.*[/\\])") or "./"
local commonFunctions = dofile(here .. "hosted_control_functions.lua")
local videoState = dofile(here .. "video_state.lua")

local globals = [==[
Lines = {}
function Note(text) Lines[#Lines + 1] = text end
function Name(path) return (path or ""):match("[^\\]*$") end
function Secs(n) return string.format("%.1f", n) end
function Finish()
  local file = assert(io.open(_SourceFolder .. "\\video.txt", "wb"))
  file:write(table.concat(Lines, "\n"), "\n")
  file:close()
  Application.Exit(3)
end
]==]

-- After the second end: the common functions with the player window, then Video.SetProperties as
-- a table of calls with the values that Video.GetProperties reads back and the status.
local objectChecks = [==[
function ObjectChecks()
  local common = CheckCommonFunctions(Video, "V", { 10, 10, 320, 270 })
  Note("common functions " .. (#common == 0 and "all good" or table.concat(common, "\n")))
  local V = "V"
  local function E() return Application.GetLastError() end
  local function errorOf(fn, ...)
    local ok, err = pcall(fn, ...)
    return ok and "no error" or (tostring(err):gsub("^.*: ", ""))
  end
  -- The status of Video.SetProperties with the table, then the keys' values read back.
  local function set(name, t, ...)
    Video.SetProperties(name, t)
    local result = { E() }
    local now = Video.GetProperties(name)
    for _, key in ipairs({ ... }) do
      local value = now[key]
      if key == "VideoFile" then value = Name(value) end
      result[#result + 1] = tostring(value)
    end
    return table.concat(result, " ")
  end
  local function user32(fn, arguments) return DLL.CallFunction("user32.dll", fn, arguments) end
  local function window(name)
    local hwnd = Video.GetProperties(name).WindowHandle
    if hwnd == 0 then return "no window" end
    local style = tonumber(user32("GetWindowLongA", hwnd .. ",-16"))
    return user32("IsWindowVisible", tostring(hwnd)) .. " " .. user32("IsWindowEnabled", tostring(hwnd)) .. " border " ..
      math.floor(style / 0x800000) % 2
  end
  local cases = {
    { "keys", function()
        local keys = {}
        for key in pairs(Video.GetProperties(V)) do keys[#keys + 1] = key end
        table.sort(keys)
        return table.concat(keys, " ")
      end, "ApplyCustomMask AutoStart Border CPStyle CPTime ClickSound ClickSoundFile ControlButtons Cursor Enabled " ..
        "FitToObject Height HighlightSound HighlightSoundFile Loop MaskFile ObjectName PanelColor ResizeBottom " ..
        "ResizeLeft ResizeRight ResizeTop ScalingMode SkinFile Slider StageColor TextColor VideoFile Visible " ..
        "Width WindowHandle X Y" },
    -- The look: the player window is made again with it (the border shows in its style).
    { "kind keys", function()
        return set(V, { StageColor = 0x102030, PanelColor = 0x405060, TextColor = 0x708090, ScalingMode = 0, CPStyle = 0,
          CPTime = 2, ControlButtons = false, Slider = false, Border = true, AutoStart = false, Loop = true, Cursor = 3 },
          "StageColor", "PanelColor", "TextColor", "ScalingMode", "CPStyle", "CPTime", "ControlButtons", "Slider",
          "Border", "AutoStart", "Loop", "Cursor") .. " " .. window(V)
      end, "0 " .. 0x102030 .. " " .. 0x405060 .. " " .. 0x708090 .. " 0 0 2 false false true false true 3 1 1 border 1" },
    { "common keys", function()
        return set(V, { X = 20, Y = 15, Width = 300, Height = 250, ResizeRight = true, ResizeBottom = true, Enabled = false,
          Visible = false }, "X", "Y", "Width", "Height", "ResizeRight", "ResizeBottom", "Enabled", "Visible") .. " " ..
          window(V) .. " " .. Video.GetPos(V).X .. " " .. Video.GetSize(V).Height
      end, "0 20 15 300 250 true true false false 0 0 border 1 20 250" },
    { "common keys back", function()
        return set(V, { X = 10, Y = 10, Width = 320, Height = 270, ResizeRight = false, ResizeBottom = false, Enabled = true,
          Visible = true }, "X", "Y", "Width", "Height", "ResizeRight", "ResizeBottom", "Enabled", "Visible") .. " " ..
          window(V)
      end, "0 10 10 320 270 false false true true 1 1 border 1" },
    { "sound files whatever the order", function()
        return set(V, { HighlightSoundFile = "hi.wav", HighlightSound = 2, ClickSoundFile = "click.wav", ClickSound = 1 },
          "HighlightSound", "HighlightSoundFile", "ClickSound", "ClickSoundFile")
      end, "0 2 hi.wav 1 " },
    { "sound file of another kind dropped", function()
        return set(V, { HighlightSound = 1, HighlightSoundFile = "other.wav" }, "HighlightSound", "HighlightSoundFile")
      end, "0 1 hi.wav" },
    { "out of range skipped", function()
        return set(V, { ScalingMode = 2, CPStyle = 5, CPTime = 4, HighlightSound = 3, ClickSound = -1, Width = -5 },
          "ScalingMode", "CPStyle", "CPTime", "HighlightSound", "ClickSound", "Width")
      end, "0 0 0 2 1 1 320" },
    { "wrong types skipped", function()
        return set(V, { Border = 1, Slider = "yes", StageColor = "red", X = "left", Loop = 0, AutoStart = "true" },
          "Border", "Slider", "StageColor", "X", "Loop", "AutoStart")
      end, "0 true false " .. 0x102030 .. " 10 true false" },
    { "numbers as text", function() return set(V, { StageColor = "255", Cursor = "7.9" }, "StageColor", "Cursor") end, "0 255 7" },
    { "time display not a number", function() return set(V, { CPTime = "x" }, "CPTime") end, "0 0" },
    { "skin kept for style 2", function() return set(V, { SkinFile = "Mine", CPStyle = 2 }, "CPStyle", "SkinFile") end,
      "0 2 Mine" },
    { "skin dropped for another style", function() return set(V, { CPStyle = 1, SkinFile = "Other" }, "CPStyle", "SkinFile") end,
      "0 1 Mine" },
    { "mask keys", function()
        return set(V, { MaskFile = "mask.bmp", ApplyCustomMask = true, FitToObject = false }, "MaskFile", "ApplyCustomMask",
          "FitToObject")
      end, "0 mask.bmp true false" },
    { "mask off", function() return set(V, { ApplyCustomMask = false, MaskFile = "" }, "MaskFile", "ApplyCustomMask") end,
      "0  false" },
    { "read-only keys", function()
        local hwnd = Video.GetProperties(V).WindowHandle
        return set(V, { ObjectName = "Renamed", WindowHandle = 5 }, "ObjectName") .. " " ..
          tostring(Video.GetProperties(V).WindowHandle == hwnd)
      end, "0 V true" },
    { "loop skipped without a player", function()
        return set("Gone", { Loop = true, AutoStart = false }, "Loop", "AutoStart", "WindowHandle")
      end, "0 false false 0" },
    { "file stored without a player, which the paint makes", function()
        local result = set("Gone", { VideoFile = "clip.avi" }, "VideoFile")
        return result .. " " .. tostring(Video.GetProperties("Gone").WindowHandle ~= 0) .. " " .. Video.GetState("Gone")
      end, "0 clip.avi true 0" },
    { "missing file", function() return set(V, { VideoFile = "absent.avi" }, "VideoFile") end, "1001 absent.avi" },
    { "file loaded", function() return set(V, { VideoFile = "clip.avi" }, "VideoFile") .. " " .. Video.GetState(V) end,
      "0 clip.avi 0" },
    { "round trip", function()
        local before = Video.GetProperties(V)
        Video.SetProperties(V, before)
        local result = { E() }
        for key, value in pairs(Video.GetProperties(V)) do
          if key ~= "WindowHandle" and value ~= before[key] then result[#result + 1] = key end
        end
        return table.concat(result, " ")
      end, "0" },
    { "file loaded and played", function()
        local result = set(V, { VideoFile = "clip.avi", AutoStart = true }, "AutoStart")
        result = result .. " " .. StateReaching(V, 2)
        Video.Stop(V)
        return result
      end, "0 true 2" },
    { "not a table", function() return errorOf(Video.SetProperties, V, 5) .. " " .. E() end,
      "Argument 2 must be of type table. 0" },
    { "one argument", function() return errorOf(Video.SetProperties, V) .. " " .. E() end, "2 arguments required. 0" },
    { "missing object", function() Video.SetProperties("Nope", { X = 1 }); return tostring(E()) end, "1100" },
  }
  local fails = {}
  for _, case in ipairs(cases) do
    local actual = case[2]()
    if actual ~= case[3] then fails[#fails + 1] = case[1] .. ": got " .. actual .. ", expected " .. case[3] end
  end
  Note("properties " .. (#fails == 0 and "all good" or table.concat(fails, "\n")))
end
]==]

local onFinish = [==[
Finished = (Finished or 0) + 1
Note("finish " .. Finished)
if Finished > 1 then
  Note("reloaded played to its end")
  if Finished == 2 then ObjectChecks() end
  Finish()
  return
end
local V = "V"
local function E() return Application.GetLastError() end
local cases = {
  { "length", function() return Secs(Video.GetLength(V)) end },
  { "state after the end", function() return Video.GetState(V) end },
  { "position after the end", function() return Secs(Video.GetCurrentPos(V)) end },
  { "seek to", function() Video.Seek(V, 4, 1.5); local e = E(); return Secs(Video.GetCurrentPos(V)), e end },
  { "seek back", function() Video.Seek(V, 3, 1); local e = E(); return Secs(Video.GetCurrentPos(V)), e end },
  { "seek forward capped", function() Video.Seek(V, 2, 30); local e = E(); return Secs(Video.GetCurrentPos(V)), e end },
  { "seek start", function() Video.Seek(V, 0); local e = E(); return Secs(Video.GetCurrentPos(V)), e end },
  { "seek unknown", function() Video.Seek(V, 7, 1); return "-" end },
  { "volume 50", function() Video.SetVolume(V, 50); local e = E(); return Video.GetVolume(V), e end },
  { "volume 150", function() Video.SetVolume(V, 150); return Video.GetVolume(V) end },
  { "volume 1", function() Video.SetVolume(V, 1); return Video.GetVolume(V) end },
  { "volume 0", function() Video.SetVolume(V, 0); return Video.GetVolume(V) end },
  { "play", function() Video.Play(V); local e = E(); return StateReaching(V, 2), e end },
  { "pause", function() Video.Pause(V); local e = E(); return StateReaching(V, 1), e end },
  { "stop", function() Video.Stop(V); local e = E(); return Video.GetState(V) .. " " .. Secs(Video.GetCurrentPos(V)), e end },
  -- A stop while the graph is still on its way to running stops it.
  { "play and stop at once", function()
      Video.Play(V)
      Video.Stop(V)
      local e = E()
      return Video.GetState(V) .. " " .. Secs(Video.GetCurrentPos(V)), e
    end },
  { "full screen", function() Video.SetFullScreen(V, true); local e = E(); return tostring(Video.IsFullScreen(V)), e end },
  { "full screen off", function() Video.SetFullScreen(V, false); local e = E(); return tostring(Video.IsFullScreen(V)), e end },
  { "file", function() return Name(Video.GetFilename(V)) end },
  { "properties", function()
      local t = Video.GetProperties(V)
      return table.concat({ Name(t.VideoFile), t.CPTime, tostring(t.Slider), tostring(t.AutoStart), t.ObjectName,
                            t.X, t.Width, tostring(t.WindowHandle ~= 0) }, " "), E()
    end },
  { "properties missing", function() return tostring(Video.GetProperties("Nope")) end },
  { "play missing object", function() Video.Play("Nope"); return "-" end },
  { "length missing object", function() return Video.GetLength("Nope") end },
  { "placeholder play", function() Video.Play("Gone"); return "-" end },
  { "placeholder position", function() return Video.GetCurrentPos("Gone") end },
  { "placeholder volume", function() return Video.GetVolume("Gone") end },
  { "placeholder handle", function() return Video.GetProperties("Gone").WindowHandle end },
  { "load missing file", function() Video.Load(V, "absent.avi"); local e = E(); return Video.GetState(V), e end },
  { "bad flag", function() return tostring((pcall(Video.Load, V, "clip.avi", nil))) end },
  -- The graph reads as running once its start is complete, which takes a while on a loaded machine.
  { "load and play", function() Video.Load(V, "clip.avi", true); local e = E(); return StateReaching(V, 2), e end },
}
for _, case in ipairs(cases) do
  local value, status = case[2]()
  if status == nil then status = E() end
  Note(case[1] .. " " .. tostring(value) .. " " .. tostring(status))
end
]==]

return {
  header = { folder = "E2E" },
  project = { Title = "Video", Globals = { Script = globals .. videoState .. commonFunctions .. objectChecks } },
  pages = { {
    PageName = "Main",
    ObjectList = {
      {
        kind = "Video", ObjectName = "V", Rect = { 10, 10, 330, 280 }, VideoFile = "clip.avi",
        AutoStart = 1, Slider = 1, CPTime = 3, CPStyle = 1,
        events = {
          ["On Play"] = 'Note("play")',
          ["On Pause"] = 'Note("pause")',
          ["On Stop"] = 'Note("stop")',
          ["On Finish"] = onFinish,
        },
      },
      { kind = "Video", ObjectName = "Gone", Rect = { 340, 10, 540, 160 }, VideoFile = "missing.avi" },
    },
  } },
}
