-- Menu commands from the project's menu bar: the project's and then the page's "On Menu" get the
-- command ID and the chosen item (text, ID, check mark, enabled state, icon); a command that no
-- item carries gets its ID only. Each "On Menu" appends to menu.txt. The page area below the menu
-- bar keeps the page's size (size.txt).
local globals = [==[
function Log(text)
  local file = assert(io.open(_SourceFolder .. "\\menu.txt", "ab"))
  file:write(text .. "\n")
  file:close()
end
function Describe(where, id, info)
  if info == nil then return where .. " " .. id .. " nil" end
  return string.format("%s %d [%s] %d %s %s %d", where, id, info.Text, info.ID, tostring(info.Checked),
                       tostring(info.Enabled), info.IconID)
end
]==]

return {
  header = { folder = "E2E" },
  project = {
    Title = "Menu command",
    WindowWidth = 400,
    WindowHeight = 300,
    Globals = { Script = globals },
    MenuManager = {
      ShowMenuBar = 1,
      Items = { {
        Text = "File", ID = 100,
        SubItems = { { Text = 'Say "hi"', ID = 101, Checked = 1, IconID = 3 }, { Text = "Quit", ID = 102 } },
      } },
    },
    events = { ["On Menu"] = 'Log(Describe("project", e_ID, e_ItemInfo))' },
  },
  pages = { {
    PageName = "Menu \"page\"",
    events = {
      ["On Menu"] = 'Log(Describe(this, e_ID, e_ItemInfo))',
      ["On Show"] = 'local size = Page.GetSize(); local f = assert(io.open(_SourceFolder .. "\\\\size.txt", "wb")); '
        .. 'f:write(size.Width .. "x" .. size.Height); f:close()',
    },
  } },
}
