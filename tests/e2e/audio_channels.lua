-- Sound over the real audio output (ALSA's null device under the test). The global script makes
-- small WAV files beside the program, one that is no sound, and an MPEG file with an ID3 tag. The page's "On Show" checks the
-- Audio library's statuses on channel 2, then plays a 300 ms tone there; its "Finish" arrives as
-- "On Audio". The background music plays t1.wav, skips the missing track and plays t2.wav, each
-- ending in a "Finish" on channel 5, and then stops. The runner clicks the hotspot, whose click
-- sound loads on channel 0 at the project's effects volume. When all three are seen the player
-- exits.
local globals = [==[
local function Write(name, bytes)
  local file = assert(io.open(_SourceFolder .. "\\" .. name, "wb"))
  file:write(bytes)
  file:close()
end

local function U32(n) return string.char(n % 256, math.floor(n / 256) % 256, math.floor(n / 65536) % 256, math.floor(n / 16777216) % 256) end
local function U16(n) return string.char(n % 256, math.floor(n / 256) % 256) end

-- 16-bit mono PCM at 8000 Hz of ms milliseconds.
local function Wave(ms)
  local data = string.rep(string.char(0, 16, 0, 240), ms * 4)
  return "RIFF" .. U32(36 + #data) .. "WAVEfmt " .. U32(16) .. U16(1) .. U16(1) .. U32(8000) .. U32(16000) ..
    U16(2) .. U16(16) .. "data" .. U32(#data) .. data
end

Write("tone.wav", Wave(300))
Write("t1.wav", Wave(200))
Write("t2.wav", Wave(250))
Write("click.wav", Wave(100))
Write("damaged.wav", "RIFF....WAVEnothing here")
-- MPEG-1 layer III frames at 128 kbit/s and 44.1 kHz after an ID3v2 tag with a title.
Write("frames.mp3", "ID3" .. string.char(3, 0, 0, 0, 0, 0, 18) .. "TIT2" .. string.char(0, 0, 0, 8, 0, 0, 0) ..
  "A title" .. string.rep(string.char(255, 251, 144, 0) .. string.rep(string.char(0), 413), 40))

function Log(file, text)
  local f = assert(io.open(_SourceFolder .. "\\" .. file, "ab"))
  f:write(text .. "\n")
  f:close()
end

-- "name value status" for a call's first result and the status it left.
function Check(file, name, value)
  Log(file, name .. " " .. tostring(value) .. " " .. Application.GetLastError())
end

g_seen = { tone = false, music = 0, click = false }
function Done()
  if g_seen.tone and g_seen.music == 2 and g_seen.click then
    Application.Exit(0)
  end
end
]==]

local onShow = [==[
Audio.Load(2, "missing.wav"); Check("channel.txt", "missing", "-")
Audio.Load(2, "damaged.wav"); Check("channel.txt", "damaged", "-")
Check("channel.txt", "name", string.match(Audio.GetFilename(2), "[^\\]*$"))
Audio.Load(9, "tone.wav"); Check("channel.txt", "channel9", "-")
Audio.Load(-3, "tone.wav"); Check("channel.txt", "all", "-")
Audio.Load(2, "tone.wav", false); Check("channel.txt", "load", "-")
Check("channel.txt", "pos", Audio.GetCurrentPos(2))
Check("channel.txt", "length", Audio.GetLength(2))
Audio.Seek(2, 2, 10); Check("channel.txt", "seek-forward", Audio.GetCurrentPos(2))
Audio.Seek(2, 0); Check("channel.txt", "seek-start", Audio.GetCurrentPos(2))
Audio.Seek(-3, 0); Check("channel.txt", "seek-all", "-")
Audio.Seek(3, 0); Check("channel.txt", "seek-empty", "-")
Audio.Seek(2, 9); Check("channel.txt", "seek-mode", "-")
Audio.SetVolume(2, 300); Check("channel.txt", "volume", Audio.GetVolume(2))
Audio.ToggleMute(2); Check("channel.txt", "muted", Audio.GetVolume(2))
Audio.ToggleMute(2); Check("channel.txt", "unmuted", Audio.GetVolume(2))
local tags = Audio.GetOggTags(2); Check("channel.txt", "tags", tags and tags.TITLE)
Check("channel.txt", "tags-empty", Audio.GetOggTags(3))
Check("channel.txt", "looping", Audio.IsLooping(2))
Audio.Load(3, "frames.mp3", false, true); Check("channel.txt", "mpeg", Audio.GetLength(3))
Check("channel.txt", "mpeg-tags", Audio.GetOggTags(3))
Check("channel.txt", "mpeg-looping", Audio.IsLooping(3))
Audio.Pause(4); Check("channel.txt", "pause-empty", "-")
Audio.Stop(3); Check("channel.txt", "stop-loaded", "-")
Audio.Play(2); Check("channel.txt", "play", "-")
]==]

local onAudio = [==[
if e_Channel == 2 then
  Log("channel.txt", "audio " .. e_State)
  if e_State == "Finish" then g_seen.tone = true end
elseif e_Channel == 5 then
  Log("music.txt", "audio " .. e_State .. " " .. string.match(Audio.GetFilename(5), "[^\\]*$"))
  if e_State == "Finish" then g_seen.music = g_seen.music + 1 end
end
Done()
]==]

local onClick = [==[
Check("click.txt", "click", string.match(Audio.GetFilename(0), "[^\\]*$"))
Check("click.txt", "effects", Audio.GetVolume(0))
g_seen.click = true
Done()
]==]

return {
  header = { folder = "E2E" },
  project = {
    Title = "Audio channels",
    Globals = { Script = globals },
    BackgroundMusic = { Tracks = { "t1.wav", "missing.wav", "t2.wav" }, Loop = 0, EffectsVolume = 99 },
  },
  pages = {
    { PageName = "One", events = { ["On Show"] = onShow, ["On Audio"] = onAudio }, ObjectList = {
        { kind = "Hotspot", ObjectName = "Spot", Rect = {20, 20, 80, 80}, ClickSound = 2, ClickSoundFile = "click.wav",
          events = { ["On Click"] = onClick } },
      } },
  },
}
