-- The Application library's menu functions: a window without a menu, a menu bar made from a table
-- and read back, its removal with the page area keeping its height, and a pop-up menu dismissed
-- with Escape (the runner's key) answering 0.
local show = [==[
out = {}
function note(text) out[#out + 1] = text end
note("none " .. tostring(Application.GetMenu()) .. " " .. Application.GetLastError())
local before = Page.GetSize()
Application.SetMenu({
  { Text = "File", SubMenu = {
      { Text = "Open", ID = 101 },
      { Text = "---" },
      { Text = "Quit", ID = 102, Enabled = false, Checked = true } } },
  { Text = "Help", ID = 200 },
})
note("with menu kept " .. tostring(Page.GetSize().Height == before.Height))
local menu = Application.GetMenu()
local file = menu[1].SubMenu
note(menu[1].Text .. " " .. menu[1].ID .. " " .. file[1].Text .. "=" .. file[1].ID .. " " .. file[2].Text ..
     " " .. file[3].Text .. " " .. tostring(file[3].Enabled) .. " " .. tostring(file[3].Checked) ..
     " " .. menu[2].Text .. "=" .. menu[2].ID .. " " .. menu[2].IconID)
Application.SetMenu({})
note("removed " .. tostring(Application.GetMenu()) .. " kept " .. tostring(Page.GetSize().Height == before.Height))
Page.StartTimer(100, 3)
]==]

local timer = [==[
Page.StopTimer(3)
note("popup " .. Application.ShowPopupMenu(10, 10, { { Text = "Only", ID = 7 } }))
local f = assert(io.open(_SourceFolder .. "\\menu.txt", "wb"))
f:write(table.concat(out, " / "))
f:close()
Application.Exit(0)
]==]

return {
  header = { folder = "E2E" },
  project = { Title = "Menus" },
  pages = { { PageName = "Menus", events = { ["On Show"] = show, ["On Timer"] = timer } } },
}
