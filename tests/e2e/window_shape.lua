-- A shaped window (style 4): the mask, written by the global script before the window is shaped,
-- is black in its left half. The page takes the shape away and sends each of the theme and
-- desktop-composition changes; after each the window has its shape again.
local globals = [==[
local function U32(n) return string.char(n % 256, math.floor(n / 256) % 256, math.floor(n / 65536) % 256, math.floor(n / 16777216) % 256) end
local function U16(n) return string.char(n % 256, math.floor(n / 256) % 256) end
local row = string.rep(string.char(0, 0, 0), 8) .. string.rep(string.char(255, 255, 255), 8)
local data = string.rep(row, 16)
local file = assert(io.open(_SourceFolder .. "\\mask.bmp", "wb"))
file:write("BM" .. U32(54 + #data) .. U32(0) .. U32(54) .. U32(40) .. U32(16) .. U32(16) .. U16(1) .. U16(24) ..
  U32(0) .. U32(#data) .. U32(2835) .. U32(2835) .. U32(0) .. U32(0) .. data)
file:close()
]==]

local show = [==[
local function user32(fn, arguments) return DLL.CallFunction("user32.dll", fn, arguments) end
local h = tostring(Application.GetWndHandle())
local region = DLL.CallFunction("gdi32.dll", "CreateRectRgn", "0,0,1,1")
-- The kind of the window's region: 0 none, 2 a rectangle, 3 more than one.
local function Shape() return user32("GetWindowRgn", h .. "," .. region) end
local lines = { "start " .. Shape() }
for _, case in ipairs({ { "theme", 0x031A }, { "composition", 0x031E }, { "colourisation", 0x0320 } }) do
  Window.SetMask(Application.GetWndHandle(), "")
  local removed = Shape()
  user32("SendMessageA", h .. "," .. case[2] .. ",0,0")
  lines[#lines + 1] = case[1] .. " " .. removed .. " " .. Shape()
end
local file = assert(io.open(_SourceFolder .. "\\shape.txt", "wb"))
file:write(table.concat(lines, "\n") .. "\n")
file:close()
Application.Exit(3)
]==]

return {
  header = { folder = "E2E" },
  project = {
    Title = "Shape", WindowStyle = 4, MaskImageFile = "mask.bmp", StretchMask = 1,
    WindowWidth = 160, WindowHeight = 120, Globals = { Script = globals },
  },
  pages = {
    { PageName = "Shaped", events = { ["On Show"] = show } },
  },
}
