-- A page with a video that starts by itself is shown before its clip is opened: "On Show" runs
-- before the clip's "On Play". A script that asks the player for the clip before then (its length
-- here, on the second page) gets it opened at once.
local here = debug.getinfo(1, "S").source:match("^@(.*[/\\])") or "./"
local videoState = dofile(here .. "video_state.lua")

local globals = [==[
function Log(text)
  local file = assert(io.open(_SourceFolder .. "\\order.txt", "ab"))
  file:write(text .. "\n")
  file:close()
end
]==]

local function video(autoStart, onPlay)
  return { kind = "Video", ObjectName = "V", Rect = { 10, 10, 330, 270 }, VideoFile = "clip.avi",
           AutoStart = autoStart, events = { ["On Play"] = onPlay } }
end

return {
  header = { folder = "E2E" },
  project = { Title = "Video after show", Globals = { Script = globals .. videoState } },
  pages = {
    { PageName = "First", ObjectList = { video(1, 'Log("first play"); Page.Jump("Second")') },
      events = { ["On Show"] = 'Log("first show")' } },
    { PageName = "Second", ObjectList = { video(0, 'Log("second play")') },
      events = { ["On Show"] = 'Log(string.format("second show, length %.1f, state %d", Video.GetLength("V"), '
        .. 'Video.GetState("V"))); Video.Play("V"); Log("state " .. StateReaching("V", 2)); Application.Exit(3)' } },
  },
}
