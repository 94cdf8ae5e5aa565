-- Anchoring on resize: the runner grows the client area of a resizable 400 x 300 window to
-- 500 x 380. A button anchored on the right grows with it, a label anchored on all four sides
-- moves with the bottom-right corner (keeping the size its text gave it), an unanchored button
-- stays; the page's "On Size" runs with the new size. The key pressed after the resize writes
-- the objects' places and jumps to a second page, whose anchored label has followed the new size
-- before the page shows; its "On Show" ends play.
local globals = [==[
function Log(text)
  local file = assert(io.open(_SourceFolder .. "\\resize.txt", "ab"))
  file:write(text .. ",")
  file:close()
end
function Place(library, name)
  local pos, size = library.GetPos(name), library.GetSize(name)
  return string.format("%s %d %d %dx%d", name, pos.X, pos.Y, size.Width, size.Height)
end
]==]

local key = [==[
local corner, size = Label.GetPos("Corner"), Label.GetSize("Corner")
Log(Place(Button, "Stretch"))
Log(string.format("Corner %d %d same size %s", corner.X, corner.Y,
                  tostring(size.Width == shownSize.Width and size.Height == shownSize.Height)))
Log(Place(Button, "Still"))
Page.Jump("Later")
]==]

return {
  header = { folder = "E2E" },
  project = {
    Title = "Anchors", Resizable = 1, WindowWidth = 400, WindowHeight = 300, MinWidth = 100, MinHeight = 100,
    Globals = { Script = globals },
  },
  pages = { {
    PageName = "Anchored",
    ObjectList = {
      { kind = "Button", ObjectName = "Stretch", Rect = { 10, 10, 110, 40 }, Text = "Stretch", ResizeFlags = 4 },
      { kind = "Label", ObjectName = "Corner", Rect = { 300, 250, 380, 280 }, Text = "Corner", ResizeFlags = 15 },
      { kind = "Button", ObjectName = "Still", Rect = { 10, 100, 110, 130 }, Text = "Still" },
    },
    events = {
      ["On Show"] = 'shownSize = Label.GetSize("Corner")',
      ["On Size"] = 'Log("size " .. this .. " " .. e_PageWidth .. "x" .. e_PageHeight)',
      ["On Key"] = key,
    },
  }, {
    PageName = "Later",
    ObjectList = {
      { kind = "Label", ObjectName = "Late", Rect = { 300, 250, 380, 280 }, Text = "Late", ResizeFlags = 15 },
    },
    events = { ["On Show"] = 'local pos = Label.GetPos("Late"); Log("Late " .. pos.X .. " " .. pos.Y); Application.Exit(3)' },
  } },
}
