-- The Dialog library's Flash splash in the test Flash control. The global script writes the
-- movies: one that sends "QUIT" (in capitals, with arguments) by itself 1.5 s (times the time
-- factor) after it starts, one that never quits, and a file that is no movie. The page's "On Show"
-- plays them as a table of cases and writes each case's status and whether it ended in time to
-- flash_splash.txt, then ends play with 3. The times leave room for a loaded machine: a splash that
-- ends at once because the control failed must not pass for one that waited. The same project runs
-- with the control registered, not made, refusing Play and not registered at all; each run names
-- its expected lines. With the control failing, a splash without a time limit must end at once, as
-- nothing else could end it.
local globals = [==[
local function U16(n) return string.char(n % 256, math.floor(n / 256) % 256) end
local function U32(n) return U16(n % 65536) .. U16(math.floor(n / 65536)) end
-- A movie of 200 x 150 pixels: the uncompressed signature, version 10, its length, the frame
-- rectangle (13-bit values 0, 4000, 0, 3000 twips), 12 frames a second, 24 frames and the end tag;
-- then the test control's line for a command the movie sends by itself.
local function WriteMovie(path, trailer)
  local body = "\104\0\31\64\0\5\220\0" .. U16(12 * 256) .. U16(24) .. "\0\0" .. trailer
  local file = assert(io.open(path, "wb"))
  file:write("FWS" .. string.char(10) .. U32(8 + #body) .. body)
  file:close()
end
-- The quitting movie's time, and the least time its case waits, grow with the build's time factor,
-- so that a control failing at once stays apart from it on a slow (emulated) machine too.
Scale = tonumber(os.getenv("KIVORA_TIME_SCALE")) or 1
WriteMovie(_SourceFolder .. "\\quit.swf", "\n$fscommand-later@" .. 1500 * Scale .. "=QUIT|not used \"]]\n")
WriteMovie(_SourceFolder .. "\\still.swf", "")
local file = assert(io.open(_SourceFolder .. "\\text.swf", "wb"))
file:write("This is not a movie.\n")
file:close()
]==]

local onShow = [==[
local out = {}
local function run(label, file, seconds, skippable, least, most)
  local started = os.clock()
  Dialog.SplashFlash(file, seconds, skippable)
  local status = Application.GetLastError()
  local elapsed = os.clock() - started
  out[#out + 1] = label .. " " .. status .. " " .. tostring(elapsed >= least and elapsed < most)
end
run("quits", "quit.swf", 30 * Scale, false, 1.2 * Scale, 20 * Scale)
run("time-out", "still.swf", 2, false, 1.8, 20)
run("not a movie", "text.swf", 1, false, 0, 20)
run("missing", "missing.swf", 1, false, 0, 20)
if os.getenv("KIVORA_TEST_CONTROL_FAIL") then
  run("no limit", "still.swf", 0, false, 0, 20)
end
local file = assert(io.open(_SourceFolder .. "\\flash_splash.txt", "wb"))
file:write(table.concat(out, "\n"), "\n")
file:close()
Application.Exit(3)
]==]

return {
  header = { folder = "E2E" },
  project = { Title = "Flash splash", Globals = { Script = globals } },
  pages = { { PageName = "Main", events = { ["On Show"] = onShow } } },
}
