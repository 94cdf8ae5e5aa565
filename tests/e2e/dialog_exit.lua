-- Application.Exit from a project dialog's script ends play: the page's script that opened the
-- dialog is still running, so the close sequence closes the dialog (its "On Close" runs) and the
-- player then exits with the script's code.
local log = [==[
function Log(text)
  local file = assert(io.open(_SourceFolder .. "\\exit.txt", "ab"))
  file:write(text .. "\n")
  file:close()
end
]==]

return {
  header = { folder = "E2E" },
  project = { Title = "Dialog exit", Globals = { Script = log } },
  pages = { { PageName = "Main", events = {
    ["On Show"] = 'Log("shown " .. tostring(DialogEx.Show("Quit"))); Log("after show")',
    ["On Close"] = 'Log("page closed")',
  } } },
  dialogs = { {
    PageName = "Quit", DialogTitle = "Quit", Width = 200, Height = 100,
    events = {
      ["On Show"] = 'Log("dialog shown"); Application.Exit(4)',
      ["On Close"] = 'Log("dialog closed")',
    },
  } },
}
