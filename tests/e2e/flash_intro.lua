-- The project's intro as a Flash movie in the test Flash control: the global script writes the
-- movie, which sends "Quit" by itself 1.5 seconds after it starts; skipping is off and there is no
-- time limit, so only the movie's command ends the intro; then the first page shows.
local globals = [==[
local function U16(n) return string.char(n % 256, math.floor(n / 256) % 256) end
local function U32(n) return U16(n % 65536) .. U16(math.floor(n / 65536)) end
local body = "\104\0\31\64\0\5\220\0" .. U16(12 * 256) .. U16(24) .. "\0\0" .. "\n$fscommand-later@1500=Quit|\n"
local file = assert(io.open(_SourceFolder .. "\\intro.swf", "wb"))
file:write("FWS" .. string.char(10) .. U32(8 + #body) .. body)
file:close()
]==]

local onStartup = [==[
Started = os.clock()
]==]

local onShow = [==[
local file = assert(io.open(_SourceFolder .. "\\intro.txt", "wb"))
file:write("intro played " .. tostring(os.clock() - Started >= 1.4), "\n")
file:close()
Application.Exit(3)
]==]

return {
  header = { folder = "E2E" },
  project = {
    Title = "Flash intro",
    Globals = { Script = globals },
    events = { ["On Startup"] = onStartup },
    IntroVideo = { Enabled = 1, MediaFile = "intro.swf", MediaKind = 1, SkipOnClick = 0, SizeMode = 1, Scale = 1,
                   BackgroundColor = 0 },
  },
  pages = { { PageName = "Main", events = { ["On Show"] = onShow } } },
}
