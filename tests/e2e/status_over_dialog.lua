-- The status dialog of a job started in a project dialog belongs to that dialog and stays above it
-- when the dialog is clicked; its "Stop" button then stops the job. The dialog's timer runs the job
-- until it is stopped or 15 seconds have gone, writes which, and ends play.
local job = [==[
StatusDlg.SetTitle("Job")
StatusDlg.ShowCancelButton(true, "Stop")
StatusDlg.Show()
Ticks = 0
DialogEx.StartTimer(100)
]==]

local timer = [==[
Ticks = Ticks + 1
local cancelled = StatusDlg.IsCancelled()
if cancelled or Ticks > 150 then
  DialogEx.StopTimer()
  StatusDlg.Hide()
  local file = assert(io.open(_SourceFolder .. "\\job.txt", "wb"))
  file:write(cancelled and "stopped" or "ran to its end", "\n")
  file:close()
  Application.Exit(3)
end
]==]

return {
  header = { folder = "E2E" },
  project = { Title = "Status over a dialog" },
  pages = { { PageName = "Main", events = { ["On Show"] = 'DialogEx.Show("Jobs")' } } },
  dialogs = { {
    PageName = "Jobs", DialogTitle = "Jobs", Width = 560, Height = 400,
    events = { ["On Show"] = job, ["On Timer"] = timer },
  } },
}
