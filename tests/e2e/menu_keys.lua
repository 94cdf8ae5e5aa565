-- Alt and F10 open the project's menu bar, and do nothing while a script has deactivated it (the
-- player's argument "inactive" makes the page's "On Show" do so). The runner presses Alt or F10,
-- then Down and Enter: on an open menu bar Down opens "File" and Enter chooses its first item, whose
-- command reaches "On Menu"; on a closed one the keys do nothing. keys.txt holds the road from
-- "show" to "end" (the close), so that nothing else can have happened in between. The page has no
-- "On Key": the player gives every key to a page's "On Key" and then none opens the menu bar.
local globals = [==[
function Log(text)
  local file = assert(io.open(_SourceFolder .. "\\keys.txt", "ab"))
  file:write(text .. ",")
  file:close()
end
function QueryAllowProjectClose()
  Log("end")
  return true
end
]==]

local show = [==[
local active = _CommandLineArgs[1] ~= "inactive"
Application.SetMenuBarActive(active)
Log("show " .. (active and "active" or "inactive"))
]==]

return {
  header = { folder = "E2E" },
  project = {
    Title = "Menu keys",
    Globals = { Script = globals },
    MenuManager = {
      ShowMenuBar = 1,
      Items = { {
        Text = "&File", ID = 100,
        SubItems = { { Text = "&Write", ID = 101 }, { Text = "&Quit", ID = 102 } },
      } },
    },
    events = { ["On Menu"] = 'Log("menu " .. e_ID)' },
  },
  pages = {
    { PageName = "Keys", events = { ["On Show"] = show } },
  },
}
