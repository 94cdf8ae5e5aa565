-- The Audio library's remaining rules as a table of cases on a loaded 2-second tone (channel 1)
-- and an empty channel: seek modes, volumes on all channels with clamping, mute and play toggles
-- one channel and all, looping, the statuses of bad and empty channels, the tags of an Ogg Vorbis
-- file with comments (placed beside the program by the test) and optional flags given as nil. The
-- notices the toggles post run "On Audio"; a timer then writes everything and ends play.
local globals = [==[
local function U32(n) return string.char(n % 256, math.floor(n / 256) % 256, math.floor(n / 65536) % 256, math.floor(n / 16777216) % 256) end
local function U16(n) return string.char(n % 256, math.floor(n / 256) % 256) end
local data = string.rep(string.char(0, 16, 0, 240), 2000 * 4)
local file = assert(io.open(_SourceFolder .. "\\long.wav", "wb"))
file:write("RIFF" .. U32(36 + #data) .. "WAVEfmt " .. U32(16) .. U16(1) .. U16(1) .. U32(8000) .. U32(16000) ..
  U16(2) .. U16(16) .. "data" .. U32(#data) .. data)
file:close()
Lines = {}
function Note(text) Lines[#Lines + 1] = text end
-- The outcome of a protected call that should raise an argument error.
function ArgumentError(ok, message)
  return tostring(ok) .. ":" .. (tostring(message):match("Argument %d+ must be of type %a+") or tostring(message))
end
]==]

local onShow = [==[
Audio.Load(1, "long.wav", false)
local cases = {
  { "seek end", function() Audio.Seek(1, 1); return Audio.GetCurrentPos(1) end },
  { "seek absolute", function() Audio.Seek(1, 4, 1.7); return Audio.GetCurrentPos(1) end },
  { "seek back", function() Audio.Seek(1, 3, 5); return Audio.GetCurrentPos(1) end },
  { "volume all", function() Audio.SetVolume(-3, 100); return Audio.GetVolume(1) .. "/" .. Audio.GetVolume(6) end },
  { "volume clamped", function() Audio.SetVolume(1, -5); return Audio.GetVolume(1) end },
  { "volume back", function() Audio.SetVolume(1, 100); return Audio.GetVolume(1) end },
  { "mute all", function() Audio.ToggleMute(-3); return Audio.GetVolume(1) .. "/" .. Audio.GetVolume(6) end },
  { "unmute all", function() Audio.ToggleMute(-3); return Audio.GetVolume(1) .. "/" .. Audio.GetVolume(6) end },
  { "mute bad", function() Audio.ToggleMute(9); return "-" end },
  { "loop on", function() Audio.SetLooping(1); return tostring(Audio.IsLooping(1)) end },
  { "loop off", function() Audio.SetLooping(1, false); return tostring(Audio.IsLooping(1)) end },
  { "loop bad", function() Audio.SetLooping(9); return "-" end },
  { "toggle play", function() Audio.TogglePlay(1); return "-" end },
  { "toggle pause", function() Audio.TogglePlay(1); return "-" end },
  { "toggle bad", function() Audio.TogglePlay(9); return "-" end },
  { "toggle empty", function() Audio.TogglePlay(4); return "-" end },
  { "stop all", function() Audio.Stop(-3); return "-" end },
  { "play bad", function() Audio.Play(9); return "-" end },
  { "pause bad", function() Audio.Pause(9); return "-" end },
  { "length bad", function() return Audio.GetLength(9) end },
  { "length empty", function() return Audio.GetLength(4) end },
  { "name bad", function() return "[" .. Audio.GetFilename(9) .. "]" end },
  { "looping bad", function() return tostring(Audio.IsLooping(9)) end },
  { "pos bad", function() return Audio.GetCurrentPos(9) end },
  { "pos empty", function() return Audio.GetCurrentPos(4) end },
  { "volume bad", function() return Audio.GetVolume(9) end },
  { "tags bad", function() return tostring(Audio.GetOggTags(9)) end },
  { "tags", function()
      Audio.Load(2, "tagged.ogg", false)
      local t = Audio.GetOggTags(2) or {}
      return table.concat({ tostring(t.TITLE), tostring(t.ARTIST), tostring(t.ALBUM), tostring(t.RAWTAGS) }, "|")
    end },
  -- An optional flag given as nil is read, and is no boolean.
  { "load nil", function() return ArgumentError(pcall(Audio.Load, 3, "long.wav", nil)) end },
  { "loop nil", function() return ArgumentError(pcall(Audio.SetLooping, 1, nil)) end },
}
for _, case in ipairs(cases) do
  local value = case[2]()
  Note(case[1] .. " " .. tostring(value) .. " " .. Application.GetLastError())
end
Page.StartTimer(400)
]==]

local onTimer = [==[
Page.StopTimer()
local file = assert(io.open(_SourceFolder .. "\\audio.txt", "wb"))
file:write(table.concat(Lines, "\n"), "\n")
file:close()
Application.Exit(3)
]==]

return {
  header = { folder = "E2E" },
  project = { Title = "Audio library", Globals = { Script = globals } },
  pages = { { PageName = "Main", events = {
    ["On Show"] = onShow,
    ["On Timer"] = onTimer,
    ["On Audio"] = 'Note("audio " .. e_Channel .. " " .. e_State)',
  } } },
}
