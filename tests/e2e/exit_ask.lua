-- A "Quit" hot spot on the page calls Application.Exit(5); the close scripts ask the user in a
-- project dialog without a frame ("Ask", shown at 200,40 of the view), whose hot spot "Yes" answers
-- 1 and closes it. The first command-line argument picks who asks:
--   query     QueryAllowProjectClose shows the dialog and allows the close when the answer is 1;
--   shutdown  the project's "On Shutdown" shows it;
--   again     as query, but the first click on "Yes" calls Application.Exit(6) from inside the
--             question: that request only waits for the answer, which the second click gives;
--   refuse    QueryAllowProjectClose refuses the first close and starts the page's timer, which
--             goes to page "Two": play goes on as if Application.Exit had not been called, so
--             "Two" and a dialog it shows run "On Show", and its Application.Exit(6) asks again.
-- asked.txt of the program's folder notes what ran, in order.
local globals = [==[
Mode = _CommandLineArgs[1] or "query"
Asked = 0
function Log(text)
  local file = assert(io.open(_SourceFolder .. "\\asked.txt", "ab"))
  file:write(text .. "\n")
  file:close()
end
function Ask()
  local answer = DialogEx.Show("Ask", true, 200, 40)
  Log("answer " .. tostring(answer))
  return answer
end
function QueryAllowProjectClose()
  Asked = Asked + 1
  Log("query " .. Asked)
  if Mode == "query" or Mode == "again" then return Ask() == 1 end
  if Mode == "refuse" and Asked == 1 then
    Page.StartTimer(300)
    return false
  end
  return true
end
]==]

local yes = [==[
Log("yes")
if Mode == "again" and not AskedAgain then
  AskedAgain = true
  Application.Exit(6)
end
DialogEx.Close(1)
]==]

local function note(text) return 'Log("' .. text .. '")' end

return {
  header = { folder = "E2E" },
  project = {
    Title = "Exit asked", WindowWidth = 480, WindowHeight = 320, Globals = { Script = globals },
    events = { ["On Shutdown"] = 'if Mode == "shutdown" then Ask() end; Log("shutdown")' },
  },
  pages = {
    {
      PageName = "One",
      ObjectList = { {
        kind = "Hotspot", ObjectName = "Quit", Rect = { 20, 20, 140, 80 },
        events = { ["On Click"] = "Application.Exit(5)" },
      } },
      events = {
        ["On Show"] = note("shown One"),
        ["On Timer"] = 'Page.StopTimer(); Page.Jump("Two")',
        ["On Close"] = note("closed One"),
      },
    },
    {
      PageName = "Two",
      events = {
        ["On Show"] = 'Log("shown Two"); DialogEx.Show("Note"); Application.Exit(6)',
        ["On Close"] = note("closed Two"),
      },
    },
  },
  dialogs = {
    {
      PageName = "Ask", DialogTitle = "Ask", DialogStyle = 2, Width = 240, Height = 100,
      ObjectList = { {
        kind = "Hotspot", ObjectName = "Yes", Rect = { 10, 10, 110, 60 }, events = { ["On Click"] = yes },
      } },
      events = { ["On Close"] = note("dialog closed") },
    },
    {
      PageName = "Note", DialogTitle = "Note", Width = 200, Height = 100,
      events = { ["On Show"] = 'Log("shown Note"); DialogEx.Close(0)' },
    },
  },
}
