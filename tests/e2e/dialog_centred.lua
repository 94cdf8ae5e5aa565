-- Project dialogs shown without a position open centred on the window they belong to: the first
-- on the main window, the one it opens on the first; a dialog given a position opens there. Each
-- dialog's "On Show" writes where its middle lies from its parent's middle, and closes.
local globals = [==[
function Log(text)
  local file = assert(io.open(_SourceFolder .. "\\centred.txt", "ab"))
  file:write(text .. "\n")
  file:close()
end
-- The offset of the window's middle from the other window's middle, each axis within a pixel of
-- 0 written as 0 (an odd difference of sizes halves unevenly).
function Offset(window, around)
  local function middle(handle)
    local pos, size = Window.GetPos(handle), Window.GetSize(handle)
    return pos.X + size.Width / 2, pos.Y + size.Height / 2
  end
  local x, y = middle(window)
  local ax, ay = middle(around)
  local function round(value)
    return math.abs(value) <= 1 and 0 or value
  end
  return round(x - ax) .. "," .. round(y - ay)
end
]==]

local function dialog(name, show)
  return { PageName = name, DialogTitle = name, Width = 240, Height = 120, events = { ["On Show"] = show } }
end

return {
  header = { folder = "E2E" },
  project = { Title = "Dialogs centred", WindowWidth = 640, WindowHeight = 480, Globals = { Script = globals } },
  pages = { {
    PageName = "Main",
    events = {
      ["On Show"] = 'DialogEx.Show("Outer"); DialogEx.Show("Placed", true, 30, 40); Application.Exit(6)',
    },
  } },
  dialogs = {
    dialog("Outer", 'OuterHandle = DialogEx.GetWndHandle(); '
      .. 'Log("outer " .. Offset(OuterHandle, Application.GetWndHandle())); '
      .. 'DialogEx.Show("Inner"); DialogEx.Close(0)'),
    dialog("Inner", 'Log("inner " .. Offset(DialogEx.GetWndHandle(), OuterHandle)); DialogEx.Close(0)'),
    dialog("Placed", 'local pos = Window.GetPos(DialogEx.GetWndHandle()); '
      .. 'local main = Window.GetPos(Application.GetWndHandle()); '
      .. 'Log("placed " .. (pos.X > main.X + 30 and pos.Y > main.Y + 40 and pos.X < main.X + 60 and pos.Y < main.Y + 120 and "at its point" or "elsewhere")); DialogEx.Close(0)'),
  },
}
