-- The project's intro as a picture, with skipping off: the project's intro has no time limit, so
-- only the user's click or key press ends it (nothing else would), after which the first page
-- shows. The global script writes the picture; "On Startup" notes the time. The argument chooses
-- the case:
--   (none)    the runner clicks or presses a key after a wait; the page shows after that wait;
--   missing   the picture is not there: the first page shows at once, no input needed;
--   timed     "On Startup" switches the project's intro off and shows the picture as a script's
--             splash of 1 second without skipping: it ends by itself once more whole seconds than
--             the limit have passed, and the first page shows after it.
-- "On Show" writes what it found to intro.txt and ends play with 3.
local globals = [==[
Mode = "skipped"
for _, arg in ipairs(_CommandLineArgs or {}) do
  if arg == "missing" or arg == "timed" then Mode = arg end
end
local path = _SourceFolder .. "\\intro.bmp"
os.remove(path)
if Mode ~= "missing" then
  local function le(n, bytes)
    local s = {}
    for i = 1, bytes do s[i] = string.char(n % 256); n = math.floor(n / 256) end
    return table.concat(s)
  end
  local pixels = string.rep(string.rep("\255\0\0", 40), 30)
  local bmp = "BM" .. le(54 + #pixels, 4) .. le(0, 4) .. le(54, 4) .. le(40, 4) .. le(40, 4) .. le(30, 4) ..
    le(1, 2) .. le(24, 2) .. le(0, 4) .. le(#pixels, 4) .. le(2835, 4) .. le(2835, 4) .. le(0, 4) .. le(0, 4) .. pixels
  local file = assert(io.open(path, "wb"))
  file:write(bmp)
  file:close()
end
]==]

local onStartup = [==[
Started = os.clock()
if Mode == "timed" then
  _ShowIntroVideo = false
  Dialog.SplashImage("intro.bmp", 1)
  SplashStatus = Application.GetLastError()
end
]==]

-- The runner's input comes 1.5 seconds after the intro shows; the timed splash lasts 2 seconds.
local onShow = [==[
local elapsed = os.clock() - Started
local text
if Mode == "skipped" then
  text = "page after the skip " .. tostring(elapsed >= 1.5)
elseif Mode == "missing" then
  text = "page at once " .. tostring(elapsed < 10)
else
  text = "page after the time limit " .. SplashStatus .. " " .. tostring(elapsed >= 1.9) .. " " .. tostring(elapsed < 20)
end
local file = assert(io.open(_SourceFolder .. "\\intro.txt", "wb"))
file:write(text, "\n")
file:close()
Application.Exit(3)
]==]

return {
  header = { folder = "E2E" },
  project = {
    Title = "Picture intro",
    Globals = { Script = globals },
    events = { ["On Startup"] = onStartup },
    IntroVideo = { Enabled = 1, MediaFile = "intro.bmp", MediaKind = 2, SkipOnClick = 0, SizeMode = 1,
                   BackgroundColor = 0 },
  },
  pages = { { PageName = "Main", events = { ["On Show"] = onShow } } },
}
