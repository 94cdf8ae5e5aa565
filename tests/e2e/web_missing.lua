-- A Web object on a machine without the web browser control (the test disables it): the object
-- paints its placeholder and tries again at every paint, the page plays on, and the Web library
-- reports what it does without a browser window.
local onTimer = [==[
Page.StopTimer()
local lines = {}
local function E() return Application.GetLastError() end
local function note(label, value) lines[#lines + 1] = label .. " " .. tostring(value) .. " " .. E() end
for _ = 1, 250 do Page.RedrawObject("Browser") end
local t = Web.GetProperties("Browser")
note("handle", t.WindowHandle)
note("url key", t.URL)
note("load html", Web.LoadHTML("Browser", "<p>x</p>"))
note("get url", "[" .. Web.GetURL("Browser") .. "]")
Web.Refresh("Browser")
note("refresh", "-")
Web.LoadURL("Browser", "elsewhere.html")
note("load url", "-")
note("navigated", tostring(Navigated))
local file = assert(io.open(_SourceFolder .. "\\missing.txt", "wb"))
file:write(table.concat(lines, "\n"), "\n")
file:close()
Application.Exit(3)
]==]

return {
  header = { folder = "E2E" },
  project = { Title = "Web without a browser" },
  pages = { {
    PageName = "Main",
    events = { ["On Show"] = "Page.StartTimer(300)", ["On Timer"] = onTimer },
    ObjectList = {
      { kind = "Web", ObjectName = "Browser", Rect = { 10, 10, 410, 310 }, URL = "about:blank",
        events = { ["On Navigate"] = "Navigated = true" } },
    },
  } },
}
