-- Keys inside a Web object's browser, on the page and in a project dialog, played with the
-- browser's stand-in registered in place of the system's browser (tests/activex/
-- web_test_control.cpp), which logs each key it is offered to the control log. The page gives its
-- browser the focus and the runner presses Tab, Delete and Ctrl+C there; a click on "Open" marks
-- the log and opens the dialog, whose browser takes the focus, and the same keys follow; "Done"
-- closes the dialog and play ends.
local globals = [==[
function Log(name, text)
  local file = assert(io.open(name, "ab"))
  file:write(text, "\n")
  file:close()
end
function Ready(text) Log(_SourceFolder .. "\\ready.txt", text) end
CONTROL_LOG = os.getenv("KIVORA_TEST_CONTROL_LOG") or ""
os.remove(CONTROL_LOG)
]==]

-- Once the browser's window exists (after the first paint), it takes the focus.
local focusLater = [==[
%s.StopTimer(1)
%s.SetFocus("Browser")
Ready("%s ready")
]==]

-- The log is marked between the page's keys and the dialog's; after the dialog it is copied
-- beside the project, with plain line ends, for the runner's check.
local openDialog = [==[
Log(CONTROL_LOG, "Script dialog")
DialogEx.Show("Keys")
local file = io.open(CONTROL_LOG, "rb")
local text = file ~= nil and file:read("*a"):gsub("\r\n", "\n") or "no control log"
if file ~= nil then file:close() end
Log(_SourceFolder .. "\\keys.txt", text)
Application.Exit(3)
]==]

return {
  header = { folder = "E2E" },
  project = { Title = "Browser keys", Globals = { Script = globals } },
  pages = { {
    PageName = "Main",
    events = { ["On Show"] = "Page.StartTimer(300, 1)", ["On Timer"] = string.format(focusLater, "Page", "Page", "page") },
    ObjectList = {
      { kind = "Web", ObjectName = "Browser", Rect = { 10, 10, 310, 210 }, URL = "about:blank" },
      { kind = "Button", ObjectName = "Open", Rect = { 10, 230, 110, 260 }, Text = "Open", events = {
        ["On Click"] = openDialog } },
    },
  } },
  dialogs = { {
    PageName = "Keys", DialogTitle = "Keys", Width = 340, Height = 300,
    events = { ["On Show"] = "DialogEx.StartTimer(300, 1)",
      ["On Timer"] = string.format(focusLater, "DialogEx", "DialogEx", "dialog") },
    ObjectList = {
      { kind = "Web", ObjectName = "Browser", Rect = { 10, 10, 310, 210 }, URL = "about:blank" },
      { kind = "Button", ObjectName = "Done", Rect = { 10, 220, 110, 250 }, Text = "Done",
        events = { ["On Click"] = "DialogEx.Close(1)" } },
    },
  } },
}
