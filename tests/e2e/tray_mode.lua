-- Tray mode: the window has a tray icon whose tip and icon scripts change; the window goes into
-- the tray and comes back.
local globals = [==[
function Log(text)
  local file = assert(io.open(_SourceFolder .. "\\tray.txt", "ab"))
  file:write(text .. ",")
  file:close()
end
]==]

local show = [==[
Log("tip " .. tostring(Application.SetSysTrayTooltip(string.rep("t", 200), false)) .. " " .. Application.GetLastError())
Log("icon " .. tostring(Application.SetSysTrayIcon("")) .. " " .. Application.GetLastError())
Log("missing " .. tostring(Application.SetSysTrayIcon("absent.ico")) .. " " .. Application.GetLastError())
Application.Minimize()
Application.Restore()
Log("restored " .. Application.GetLastError())
Application.Exit(6)
]==]

return {
  header = { folder = "E2E" },
  project = { Title = "Tray", TaskbarMode = 1, Globals = { Script = globals } },
  pages = { { PageName = "Home", events = { ["On Show"] = show } } },
}
