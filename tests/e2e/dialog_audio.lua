-- "On Audio" reaches the innermost open dialog: a dialog's "On Show" plays a short tone on
-- channel 2, its "Play" and "Finish" run the dialog's "On Audio" (this is the dialog), and the
-- "Finish" closes the dialog; the page then writes what it saw and ends play.
local globals = [==[
local function U32(n) return string.char(n % 256, math.floor(n / 256) % 256, math.floor(n / 65536) % 256, math.floor(n / 16777216) % 256) end
local function U16(n) return string.char(n % 256, math.floor(n / 256) % 256) end
local data = string.rep(string.char(0, 16, 0, 240), 200 * 4)
local file = assert(io.open(_SourceFolder .. "\\tone.wav", "wb"))
file:write("RIFF" .. U32(36 + #data) .. "WAVEfmt " .. U32(16) .. U16(1) .. U16(1) .. U32(8000) .. U32(16000) ..
  U16(2) .. U16(16) .. "data" .. U32(#data) .. data)
file:close()
Seen = {}
]==]

local dialogAudio = [==[
Seen[#Seen + 1] = this .. " " .. e_Channel .. " " .. e_State
if e_State == "Finish" then DialogEx.Close(5) end
]==]

local pageShow = [==[
local result = DialogEx.Show("Listener")
local file = assert(io.open(_SourceFolder .. "\\audio.txt", "wb"))
file:write(table.concat(Seen, "\n"), "\nresult ", tostring(result), "\n")
file:close()
Application.Exit(3)
]==]

return {
  header = { folder = "E2E" },
  project = { Title = "Dialog audio", Globals = { Script = globals } },
  pages = { { PageName = "Main", events = {
    ["On Show"] = pageShow,
    ["On Audio"] = 'Seen[#Seen + 1] = "page " .. e_Channel .. " " .. e_State',
  } } },
  dialogs = { {
    PageName = "Listener", DialogTitle = "Listener", Width = 200, Height = 100,
    events = {
      ["On Show"] = 'Audio.Load(2, _SourceFolder .. "\\\\tone.wav", false); Audio.Play(2)',
      ["On Audio"] = dialogAudio,
    },
  } },
}
