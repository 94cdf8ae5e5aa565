-- Web objects hosting the system's web browser control, on a page shown under Wine. The first
-- object opens a file placed beside the player, then a page of a small web server on the loopback
-- interface (its address is the first command-line argument). Their events arrive as far as the
-- control raises them; the Web library runs as a table of cases with their statuses; a change of
-- ShowBorder recreates the browser at the address it showed; an invisible object has no browser
-- until it is shown, and then the common functions work on its browser window; a project file
-- name becomes its full path, any other address goes to the browser as it is; and an address
-- holding a quote, "]]" and a line break arrives in "On Navigate" as data. The lines written are compared by the runner with what this machine's control does.
local here = debug.getinfo(1, "S").source:match("^@(.*[/\\])") or "./"
local commonFunctions = dofile(here .. "hosted_control_functions.lua")

local globals = [==[
Lines = {}
Server = _CommandLineArgs[1] or "http://127.0.0.1:1/"
Hostile = Server .. 'x"]] Note("injected") --[[' .. "\n" .. 'y'
function Note(text) Lines[#Lines + 1] = text end
-- Addresses without the parts that differ from run to run.
function Show(url)
  url = url or "nil"
  if url == Hostile then return "HOSTILE" end
  local function cut(text, prefix, name)
    if text:sub(1, #prefix):lower() == prefix:lower() then return name .. text:sub(#prefix + 1) end
    return text
  end
  url = cut(url, Server, "SERVER/")
  url = cut(url, _SourceFolder .. "\\", "SOURCE\\")
  url = cut(url, "file://" .. _SourceFolder .. "\\", "file://SOURCE\\")
  return url
end
]==]

local onNavigate = [==[
Note("navigate " .. this .. " " .. Show(e_URL))
if e_URL == Hostile then Note("hostile arrived as data") end
]==]

local onLoaded = 'Note("loaded " .. this .. " " .. Show(e_URL))'

local cases = [==[
local B = "Browser"
local function E() return Application.GetLastError() end
local function errorOf(fn, ...)
  local ok, err = pcall(fn, ...)
  return ok and "no error" or tostring(err):gsub("^.*: ", "")
end
local function props(name)
  local t = Web.GetProperties(name)
  if not t then return "nil" end
  return table.concat({ Show(t.URL), tostring(t.ShowBorder), tostring(t.ShowScrollbars), t.ObjectName,
    tostring(t.Enabled), tostring(t.Visible), t.X, t.Y, t.Width, t.Height, tostring(t.ResizeLeft),
    tostring(t.WindowHandle ~= 0), tostring(t.Cursor), tostring(t.TooltipText) }, " ")
end
local cases = {
  { "back without history", function() Web.Back(B); return "-" end },
  { "forward without history", function() Web.Forward(B); return "-" end },
  { "refresh", function() Web.Refresh(B); return "-" end },
  { "stop", function() Web.Stop(B); return "-" end },
  { "print", function() Web.Print(B); return "-" end },
  { "print asking", function() Web.Print(B, false); return "-" end },
  { "print nil", function() return errorOf(Web.Print, B, nil) end },
  { "load html", function() return tostring(Web.LoadHTML(B, "<p>text</p>")) end },
  { "load html no browser", function() return tostring(Web.LoadHTML("Hidden", "<p>text</p>")) end },
  { "load html one argument", function() return errorOf(Web.LoadHTML, B) end },
  { "silent at first", function() return tostring(Web.IsSilent(B)) end },
  { "set silent", function() Web.SetSilent(B); local e = E(); return tostring(Web.IsSilent(B)), e end },
  { "set silent false", function() Web.SetSilent(B, false); local e = E(); return tostring(Web.IsSilent(B)), e end },
  { "silent without browser", function() Web.SetSilent("Hidden", true); return tostring(Web.IsSilent("Hidden")) end },
  { "get url", function() return Show(Web.GetURL(B)) end },
  { "get url no browser", function() return "[" .. Web.GetURL("Hidden") .. "]" end },
  { "refresh no browser", function() Web.Refresh("Hidden"); return "-" end },
  { "properties", function() return props(B) end },
  { "properties no browser", function() return props("Hidden") end },
  { "load url one argument", function() return errorOf(Web.LoadURL, B) end },
  { "load url disabled", function()
      Web.SetEnabled(B, false)
      Web.LoadURL(B, "elsewhere.html")
      local e = E()
      Web.SetEnabled(B, true)
      return Show(Web.GetURL(B)), e
    end },
  { "pos", function() Web.SetPos(B, 20, 30); local p = Web.GetPos(B); return p.X .. "," .. p.Y, E() end },
  { "size", function() Web.SetSize(B, 300, 200); local s = Web.GetSize(B); return s.Width .. "," .. s.Height, E() end },
}
for _, name in ipairs({ "LoadURL", "Back", "Forward", "Refresh", "Stop", "Print", "GetURL", "SetSilent", "IsSilent",
    "GetProperties" }) do
  cases[#cases + 1] = { name .. " missing", function()
    local value
    if name == "LoadURL" then value = Web.LoadURL("Nope", "x") else value = Web[name]("Nope") end
    return tostring(value)
  end }
end
cases[#cases + 1] = { "LoadHTML missing", function() return tostring(Web.LoadHTML("Nope", "x")) end }
cases[#cases + 1] = { "SetProperties missing", function() Web.SetProperties("Nope", {}); return "-" end }
for _, case in ipairs(cases) do
  local value, status = case[2]()
  if status == nil then status = E() end
  Note(case[1] .. " " .. tostring(value) .. " " .. tostring(status))
end
]==]

-- One step per tick; the timer is stopped while a step runs, so that no step runs inside another
-- when a browser call lets messages through.
local onTimer = [==[
Page.StopTimer()
Step = (Step or 0) + 1
if Step == 1 then
  Note("hidden handle " .. Web.GetProperties("Hidden").WindowHandle)
  Note("first url " .. Show(Web.GetURL("Browser")) .. " " .. Application.GetLastError())
  Note("load server page")
  Web.LoadURL("Browser", Server .. "web_page.html")
  Note("load status " .. Application.GetLastError())
elseif Step == 2 then
  Note("server url " .. Show(Web.GetURL("Browser")))
  Note("cases")
  RunCases()
  Handle = Web.GetProperties("Browser").WindowHandle
  Note("border off")
  Web.SetProperties("Browser", { ShowBorder = false, Visible = true })
  Note("border status " .. Application.GetLastError())
  Web.SetVisible("Hidden", true)
elseif Step == 3 then
  local t = Web.GetProperties("Browser")
  Note("recreated " .. tostring(t.WindowHandle ~= 0 and t.WindowHandle ~= Handle) .. " " .. tostring(t.ShowBorder))
  Note("recreated url " .. Show(t.URL))
  Note("hidden shown has browser " .. tostring(Web.GetProperties("Hidden").WindowHandle ~= 0))
  local common = CheckCommonFunctions(Web, "Hidden", { 420, 10, 200, 200 })
  Note("common functions " .. (#common == 0 and "all good" or table.concat(common, "\n")))
  -- The browser tells these navigations once the script has ended.
  Web.LoadURL("Browser", "web_page.html")
  Note("file status " .. Application.GetLastError())
  Web.LoadURL("Browser", "no_such_page.html")
  Note("no file status " .. Application.GetLastError())
  Note("hostile")
  Web.LoadURL("Browser", Hostile)
  Note("hostile status " .. Application.GetLastError())
else
  local file = assert(io.open(_SourceFolder .. "\\web.txt", "wb"))
  file:write(table.concat(Lines, "\n"), "\n")
  file:close()
  Application.Exit(3)
  return
end
Page.StartTimer(700)
]==]

return {
  header = { folder = "E2E" },
  project = { Title = "Web", Globals = { Script = globals .. commonFunctions .. "\nfunction RunCases()\n" .. cases .. "\nend\n" } },
  pages = { {
    PageName = "Main",
    events = { ["On Show"] = 'Note("show")\nPage.StartTimer(700)', ["On Timer"] = onTimer },
    ObjectList = {
      { kind = "Web", ObjectName = "Browser", Rect = { 10, 10, 410, 310 }, URL = "web_page.html",
        events = { ["On Navigate"] = onNavigate, ["On Loaded"] = onLoaded } },
      { kind = "Web", ObjectName = "Hidden", Rect = { 420, 10, 620, 210 }, URL = "about:blank", Visible = 0,
        events = { ["On Navigate"] = onNavigate, ["On Loaded"] = onLoaded } },
    },
  } },
}
