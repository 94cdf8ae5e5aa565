-- Tool tips as the X server moves the pointer: over a hot spot and an input field of the page, then
-- back over the hot spot, the tip shows each object's text in turn; a click opens a project dialog
-- without a frame at a known place, where the same holds for its hot spot and input field. A page
-- timer, then the dialog's, notes each tip text that shows (the tool-tip control's window text
-- while the window is visible); once the dialog's "Close" closed it, the page writes the notes and
-- ends play.
local globals = [==[
Tips = {}
local function user32(fn, arguments) return DLL.CallFunction("user32.dll", fn, arguments) end
-- The text of the tool tip that shows, or nil.
local function ShownTip()
  local titles = Window.EnumerateTitles(false) or {}
  local tip = "0"
  repeat
    tip = user32("FindWindowExA", "0," .. tip .. ",\"tooltips_class32\",0")
    if tip ~= "0" and tip ~= "" and user32("IsWindowVisible", tip) ~= "0" and titles[tip] then
      return titles[tip]
    end
  until tip == "0" or tip == ""
end
function NoteTip()
  local text = ShownTip()
  if text and text ~= Tips[#Tips] then Tips[#Tips + 1] = text end
end
function Finish()
  local file = assert(io.open(_SourceFolder .. "\\tips.txt", "wb"))
  file:write(table.concat(Tips, "\n"), "\n")
  file:close()
  Application.Exit(3)
end
]==]

-- The page's or the dialog's objects and events: a hot spot and an input field with tips (texts
-- "<where> spot tip" and "<where> field tip"), a hot spot without one that runs `click`, and the
-- library's timer that notes the tips.
local function stage(where, library, rects, button, click)
  return {
    PageName = "Tips",
    ObjectList = {
      { kind = "Hotspot", ObjectName = "Spot", Rect = rects[1], TooltipText = where .. " spot tip" },
      { kind = "Input", ObjectName = "Field", Rect = rects[2], TooltipText = where .. " field tip" },
      { kind = "Hotspot", ObjectName = button, Rect = rects[3], events = { ["On Click"] = click } },
    },
    events = { ["On Show"] = library .. ".StartTimer(100)", ["On Timer"] = "NoteTip()" },
  }
end

local dialog = stage("dialog", "DialogEx", { { 10, 10, 110, 60 }, { 10, 80, 150, 104 }, { 170, 120, 230, 150 } },
  "Close", "DialogEx.Close(0)")
dialog.DialogTitle, dialog.DialogStyle, dialog.Width, dialog.Height = "Tips", 2, 240, 160

return {
  header = { folder = "E2E" },
  project = { Title = "Tool tips", WindowWidth = 480, WindowHeight = 320, Globals = { Script = globals } },
  pages = { stage("page", "Page", { { 20, 20, 140, 80 }, { 20, 120, 180, 144 }, { 20, 250, 140, 300 } },
    "Open", 'Page.StopTimer(); DialogEx.Show("Tips", true, 200, 40); Finish()') },
  dialogs = { dialog },
}
