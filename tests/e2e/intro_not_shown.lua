-- An intro that scripts switched off: the global script writes the intro's picture and sets
-- _ShowIntroVideo to false, so the first page shows at once. (The picture splash, with skipping
-- off and no time limit, would wait for a key that never comes.)
local globals = [==[
local function le(n, bytes)
  local s = {}
  for i = 1, bytes do s[i] = string.char(n % 256); n = math.floor(n / 256) end
  return table.concat(s)
end
local pixels = string.rep(string.rep("\0\255\0", 8), 8)
local bmp = "BM" .. le(54 + #pixels, 4) .. le(0, 4) .. le(54, 4) .. le(40, 4) .. le(8, 4) .. le(8, 4) ..
  le(1, 2) .. le(24, 2) .. le(0, 4) .. le(#pixels, 4) .. le(2835, 4) .. le(2835, 4) .. le(0, 4) .. le(0, 4) .. pixels
local file = assert(io.open(_SourceFolder .. "\\intro.bmp", "wb"))
file:write(bmp)
file:close()
_ShowIntroVideo = false
]==]

local onShow = [==[
local file = assert(io.open(_SourceFolder .. "\\intro.txt", "wb"))
file:write("first page\n")
file:close()
Application.Exit(3)
]==]

return {
  header = { folder = "E2E" },
  project = {
    Title = "No intro",
    Globals = { Script = globals },
    IntroVideo = { Enabled = 1, MediaFile = "intro.bmp", MediaKind = 2, SkipOnClick = 0, SizeMode = 1 },
  },
  pages = { { PageName = "Main", events = { ["On Show"] = onShow } } },
}
