-- The page view routes the mouse: the topmost of two overlapping hotspots takes the click, a
-- release over another object clicks nothing, hovering enters and leaves, and the page's
-- "On Mouse Button" runs for each press and release (the right release without "this"); the
-- wheel scrolls the paragraph under the mouse by a line and runs "On Mouse Wheel".
-- Every event appends a line to input.txt of the program's folder.
local globals = [==[
function Log(text)
  local file = assert(io.open(_SourceFolder .. "\\input.txt", "ab"))
  file:write(text, "\n")
  file:close()
end
]==]

local function hotspot(name, rect)
  return { kind = "Hotspot", ObjectName = name, Rect = rect,
           events = { ["On Click"] = 'Log("click ' .. name .. '")',
                      ["On Enter"] = 'Log("enter ' .. name .. '")',
                      ["On Leave"] = 'Log("leave ' .. name .. '")' } }
end

return {
  header = { folder = "E2E" },
  project = { Globals = { Script = globals } },
  pages = { {
    PageName = "Input \"quoted\"",
    ObjectList = { hotspot("Under", { 10, 10, 110, 110 }), hotspot("Over", { 60, 60, 160, 160 }),
                   hotspot("Other", { 200, 10, 300, 110 }),
                   { kind = "Paragraph", ObjectName = "Text", Rect = { 320, 10, 520, 110 },
                     ScrollVertical = 1, ScrollStyle = 0 } },
    events = {
      ["On Mouse Button"] = 'Log(string.format("button %d %d %d %s", e_Type, e_X, e_Y, tostring(this)))',
      ["On Mouse Wheel"] = 'Log(string.format("wheel %d %d %d %s %s pos %d", e_Delta, e_X, e_Y, '
                           .. 'tostring(e_Flags.ctrl), this, Paragraph.GetScrollPos("Text", true)))',
    },
  } },
}
