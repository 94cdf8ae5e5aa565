-- Outside tray mode the tray functions refuse with their status.
local show = [==[
local file = assert(io.open(_SourceFolder .. "\\tray.txt", "wb"))
file:write("tip " .. tostring(Application.SetSysTrayTooltip("x")) .. " " .. Application.GetLastError() .. ",")
file:write("icon " .. tostring(Application.SetSysTrayIcon("")) .. " " .. Application.GetLastError() .. ",")
file:close()
Application.Exit(2)
]==]

return {
  header = { folder = "E2E" },
  project = { Title = "No tray", TaskbarMode = 2 },
  pages = { { PageName = "Home", events = { ["On Show"] = show } } },
}
