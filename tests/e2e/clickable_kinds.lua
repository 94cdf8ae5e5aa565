-- Buttons, images and hotspots under the mouse. The global script makes a button skin (a zip of a
-- manifest and a 20 x 20 TGA whose left half is clear) and a picture (left half white, right half
-- red) beside the program. On the page: a toggle button drawn from that skin at 40 x 40, an image
-- whose white is see-through, and a hotspot. The runner clicks the clear and the opaque half of
-- each; every "On Click" appends to clicks.txt, the toggle button with its state.
local globals = [==[
local function Write(name, bytes)
  local file = assert(io.open(_SourceFolder .. "\\" .. name, "wb"))
  file:write(bytes)
  file:close()
end

-- An uncompressed top-down 32-bit TGA of w x h; colour(x, y) gives r, g, b, a.
local function Tga(w, h, colour)
  local parts = { string.char(0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, w, 0, h, 0, 32, 0x28) }
  for y = 0, h - 1 do
    for x = 0, w - 1 do
      local r, g, b, a = colour(x, y)
      parts[#parts + 1] = string.char(b, g, r, a)
    end
  end
  return table.concat(parts)
end

local function State(name) return "<" .. name .. "><Image>face.tga</Image></" .. name .. ">" end
Write("_manifest.xml", "<Ko_Button><Up>" .. State("Normal") .. State("Highlight") .. State("Disabled") ..
  "</Up><Down>" .. State("Normal") .. State("Highlight") .. State("Disabled") .. "</Down></Ko_Button>")
Write("face.tga", Tga(20, 20, function(x) return 0, 0, 200, x < 10 and 0 or 255 end))
Zip.Add(_SourceFolder .. "\\toggle.btn", { _SourceFolder .. "\\_manifest.xml", _SourceFolder .. "\\face.tga" })
Write("picture.tga", Tga(20, 20, function(x)
  if x < 10 then return 255, 255, 255, 255 end
  return 255, 0, 0, 255
end))

function Log(text)
  local file = assert(io.open(_SourceFolder .. "\\clicks.txt", "ab"))
  file:write(text .. ",")
  file:close()
end
]==]

return {
  header = { folder = "E2E" },
  project = { Title = "Clickable kinds", Globals = { Script = globals } },
  pages = {
    { PageName = "One", ObjectList = {
        { kind = "Button", ObjectName = "Toggle", Rect = {10, 10, 50, 50}, ButtonFile = "toggle.btn", Style = 1,
          events = { ["On Click"] = 'Log("click " .. this .. " " .. Button.GetState(this))' } },
        { kind = "Image", ObjectName = "Picture", Rect = {100, 10, 140, 50}, ImageFile = "picture.tga",
          UseTransColor = 1, TransparentColor = 0xFFFFFF, Tolerance = 0,
          events = { ["On Click"] = 'Log("click " .. this)' } },
        { kind = "Hotspot", ObjectName = "Spot", Rect = {200, 10, 240, 50},
          events = { ["On Click"] = 'Log("click " .. this)', ["On Right-Click"] = 'Log("right " .. this)' } },
      } },
  },
}
