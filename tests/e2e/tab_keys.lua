-- Tab and Shift+Tab as the X server delivers them, from the page's background and from control
-- windows of each kind (an input field, a check box, a list box), and in a project dialog: the focus
-- walks the tab order both ways and wraps round. A page timer and a dialog timer write each object
-- that takes the focus; closing the dialog with Escape writes the log and ends play.
local globals = [==[
Focus = {}
function Note(name)
  if name ~= "" and name ~= Focus[#Focus] then Focus[#Focus + 1] = name end
end
function Finish()
  local file = assert(io.open(_SourceFolder .. "\\focus.txt", "wb"))
  file:write(table.concat(Focus, "\n"), "\n")
  file:close()
  Application.Exit(3)
end
]==]

local function input(name, top, tabOrder)
  return { kind = "Input", ObjectName = name, Rect = { 10, top, 200, top + 24 }, TabOrder = tabOrder }
end

return {
  header = { folder = "E2E" },
  project = { Title = "Tab keys", WindowWidth = 480, WindowHeight = 320, Globals = { Script = globals } },
  pages = { {
    PageName = "Keys",
    ObjectList = {
      input("First", 10, 1),
      { kind = "CheckBox", ObjectName = "Check", Text = "Check", Rect = { 10, 50, 200, 72 }, TabOrder = 2 },
      { kind = "ListBox", ObjectName = "List", Rect = { 10, 90, 200, 160 }, TabOrder = 3,
        ItemList = { { ItemText = "one" }, { ItemText = "two" } } },
      input("Last", 180, 5),
      { kind = "Hotspot", ObjectName = "Open", Rect = { 300, 10, 460, 60 },
        events = { ["On Click"] = 'Page.StopTimer(); DialogEx.Show("Fields"); Finish()' } },
    },
    events = {
      ["On Show"] = "Page.StartTimer(50)",
      ["On Timer"] = "Note(Page.GetFocus())",
    },
  } },
  dialogs = { {
    PageName = "Fields", DialogTitle = "Fields", Width = 240, Height = 120,
    ObjectList = { input("D1", 10, 1), input("D2", 50, 2) },
    events = {
      ["On Show"] = 'DialogEx.SetFocus("D1"); DialogEx.StartTimer(50)',
      ["On Timer"] = "Note(DialogEx.GetFocus())",
    },
  } },
}
