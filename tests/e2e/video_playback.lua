-- A page with a video that the build made (clip.avi, 2 seconds with sound) played through the
-- system's media graph to its end: "On Play" and then "On Finish" arrive. The end runs the Video
-- library as a table of cases with their statuses: length, positions, seeking, volume, pause and
-- stop with their events, full screen, properties, loading a missing file and a page with a missing file that
-- shows the placeholder. The second end after a reload writes the log and ends play.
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

local onFinish = [==[
Finished = (Finished or 0) + 1
Note("finish " .. Finished)
if Finished > 1 then
  Note("reloaded played to its end")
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
  { "play", function() Video.Play(V); local e = E(); return Video.GetState(V), e end },
  { "pause", function() Video.Pause(V); local e = E(); return Video.GetState(V), e end },
  { "stop", function() Video.Stop(V); local e = E(); return Video.GetState(V) .. " " .. Secs(Video.GetCurrentPos(V)), e end },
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
  { "load and play", function() Video.Load(V, "clip.avi", true); local e = E(); return Video.GetState(V), e end },
}
for _, case in ipairs(cases) do
  local value, status = case[2]()
  if status == nil then status = E() end
  Note(case[1] .. " " .. tostring(value) .. " " .. tostring(status))
end
]==]

return {
  header = { folder = "E2E" },
  project = { Title = "Video", Globals = { Script = globals } },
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
