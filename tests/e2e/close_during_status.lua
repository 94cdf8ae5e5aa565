-- A close request while the status dialog shows is ignored (a job reporting to it still runs):
-- the runner closes the main window once it shows, the page's timer then finds the player still
-- playing, hides the dialog and ends play itself.
local show = [==[
StatusDlg.Show()
Page.StartTimer(2500)
]==]

local timer = [==[
Page.StopTimer()
StatusDlg.Hide()
local file = assert(io.open(_SourceFolder .. "\\still.txt", "wb"))
file:write("still playing")
file:close()
Application.Exit(3)
]==]

return {
  header = { folder = "E2E" },
  project = { Title = "Close during status" },
  pages = { { PageName = "Only", events = { ["On Show"] = show, ["On Timer"] = timer } } },
}
