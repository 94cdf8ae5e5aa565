-- A Web object on a project dialog: its browser is made on the dialog's canvas, its events reach
-- the dialog's object (the dialog in the location), and the Web library finds it by name on the
-- open dialog, not the page's Web object of the same name.
local globals = [==[
function Log(text)
  local file = assert(io.open(_SourceFolder .. "\\dialog.txt", "ab"))
  file:write(text, "\n")
  file:close()
end
function Tail(url) return (url or "nil"):match("[^\\/]*$") end
]==]

local onNavigate = 'Log("navigate " .. this .. " @ " .. Debug.GetEventContext() .. " " .. Tail(e_URL))'

local dialogTimer = [==[
DialogEx.StopTimer(1)
Log("dialog url " .. Tail(Web.GetURL("Browser")) .. " " .. Application.GetLastError())
Log("dialog object " .. Web.GetProperties("Browser").X .. " " .. tostring(Web.GetProperties("Browser").WindowHandle ~= 0))
DialogEx.Close(7)
]==]

return {
  header = { folder = "E2E" },
  project = { Title = "Web in a dialog", Globals = { Script = globals } },
  pages = { {
    PageName = "Main",
    events = { ["On Show"] = [==[
local result = DialogEx.Show("Browse")
Log("closed " .. tostring(result))
Application.Exit(3)
]==] },
    ObjectList = {
      { kind = "Web", ObjectName = "Browser", Rect = { 300, 10, 500, 110 }, URL = "about:blank", Visible = 0,
        events = { ["On Navigate"] = onNavigate } },
    },
  } },
  dialogs = { {
    PageName = "Browse", DialogTitle = "Browse", Width = 320, Height = 240,
    events = { ["On Show"] = "DialogEx.StartTimer(600, 1)", ["On Timer"] = dialogTimer },
    ObjectList = {
      { kind = "Web", ObjectName = "Browser", Rect = { 12, 10, 300, 200 }, URL = "web_page.html",
        events = { ["On Navigate"] = onNavigate } },
    },
  } },
}
