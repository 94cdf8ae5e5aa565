-- The Dialog library's splashes from a page: a picture that the user skips with a key before its
-- 30 seconds are over, a picture with 0 seconds and no skip (it ends after its first second), a
-- video played through the system's media graph to its end, and a video file that is missing.
local globals = [==[
local function le(n, bytes)
  local s = {}
  for i = 1, bytes do s[i] = string.char(n % 256); n = math.floor(n / 256) end
  return table.concat(s)
end
local row = string.rep("\0\0\255", 40)
local pixels = string.rep(row, 30)
local bmp = "BM" .. le(54 + #pixels, 4) .. le(0, 4) .. le(54, 4) .. le(40, 4) .. le(40, 4) .. le(30, 4) ..
  le(1, 2) .. le(24, 2) .. le(0, 4) .. le(#pixels, 4) .. le(2835, 4) .. le(2835, 4) .. le(0, 4) .. le(0, 4) .. pixels
local file = assert(io.open(_SourceFolder .. "\\splash.bmp", "wb"))
file:write(bmp)
file:close()
]==]

local onShow = [==[
local out = {}
local function note(text) out[#out + 1] = text end
local function status() return Application.GetLastError() end
local started = os.time()
Dialog.SplashImage("splash.bmp", 30, true)
note("image skipped " .. status() .. " " .. tostring(os.time() - started < 20))
started = os.clock()
Dialog.SplashImage("splash.bmp", 0)
note("image one second " .. status() .. " " .. tostring(os.clock() - started >= 0.9))
Dialog.SplashVideo("clip.avi")
note("video to its end " .. status())
Dialog.SplashVideo("missing.avi", 1, true)
note("video missing " .. status())
local file = assert(io.open(_SourceFolder .. "\\splash.txt", "wb"))
file:write(table.concat(out, "\n"), "\n")
file:close()
Application.Exit(3)
]==]

return {
  header = { folder = "E2E" },
  project = { Title = "Splashes", Globals = { Script = globals } },
  pages = { { PageName = "Main", events = { ["On Show"] = onShow } } },
}
