-- A dialog preview plays the dialog named by the start page over the main window, without the
-- project's "On Startup"; when the dialog closes the player closes.
local globals = [==[
function Log(text)
  local file = assert(io.open(_SourceFolder .. "\\preview.txt", "ab"))
  file:write(text, ",")
  file:close()
end
]==]

return {
  header = { folder = "E2E", run_mode = 3 },
  project = { StartPage = "About", Globals = { Script = globals }, events = { ["On Startup"] = 'startupRan = true' } },
  pages = { { PageName = "Page1", events = { ["On Show"] = 'Log("page")' } } },
  dialogs = { {
    PageName = "About", DialogTitle = "About",
    events = {
      ["On Show"] = 'Log("show " .. this .. " " .. Application.GetCurrentDialog() .. " " .. tostring(startupRan)); DialogEx.Close(0)',
      ["On Close"] = 'Log("close " .. this)',
    },
  } },
}
