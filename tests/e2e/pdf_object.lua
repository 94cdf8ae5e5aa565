-- The PDF object and library with the PDF test control: the control made at the first paint with
-- the stored settings, every library function with its result, status and the calls that reached
-- the control (read back from the control's log), the common functions with the control window, a
-- hidden object without a control (8000) until it is shown, objects made and deleted more often
-- than there are control IDs, and missing objects (1100). Started with the argument "failing"
-- while the control refuses its calls (every library call then reports 1115); with "nocontrol"
-- while the control cannot be made (placeholder, 8000). "On Show" checks and starts a timer that
-- makes and deletes the objects, writes what differed to result.txt and ends play.
local here = debug.getinfo(1, "S").source:match("^@(.*[/\\])") or "./"
local commonFunctions = dofile(here .. "hosted_control_functions.lua")

local checks = [==[
local mode = "normal"
for _, arg in ipairs(_CommandLineArgs or {}) do
  if arg == "failing" or arg == "nocontrol" then mode = arg end
end
local fails = {}
local function check(label, actual, expected)
  if actual ~= expected then
    fails[#fails + 1] = label .. ": got " .. tostring(actual) .. ", expected " .. tostring(expected)
  end
end
local function status(label, code) check(label .. " (status)", Application.GetLastError(), code) end

local logPath = os.getenv("KIVORA_TEST_CONTROL_LOG")
local function takeLog()
  local lines = {}
  local file = logPath and io.open(logPath, "rb")
  if file then
    for line in file:lines() do
      line = line:gsub("\r$", "")
      if line:sub(1, 4) == "PDF " then lines[#lines + 1] = line:sub(5) end
    end
    file:close()
    os.remove(logPath)
  end
  return table.concat(lines, "|")
end

local pdf = _SourceFolder .. "\\doc.pdf"
local made = takeLog()
if mode == "normal" then
  -- The paint made the control and handed it the settings in order (the hidden object none).
  check("creation", made, "LoadFile('" .. pdf .. "')|setShowScrollbars(false)|setShowToolbar(true)"
    .. "|setLayoutMode('OneColumn')|setPageMode('bookmarks')|setViewScroll('FitV',12)")
  check("window handle", PDF.GetProperties("Doc").WindowHandle > 0, true)
elseif mode == "nocontrol" then
  check("no window", PDF.GetProperties("Doc").WindowHandle, 0)
end

-- Every action: the control's status and the call it received.
local expected = ({ normal = 0, failing = 1115, nocontrol = 8000 })[mode]
local cases = {
  { "GoToPage", function() PDF.GoToPage("Doc", 3.9) end, "setCurrentPage(3)" },
  { "Navigate first", function() PDF.Navigate("Doc", 0) end, "gotoFirstPage()" },
  { "Navigate last", function() PDF.Navigate("Doc", 1) end, "gotoLastPage()" },
  { "Navigate next", function() PDF.Navigate("Doc", 2) end, "gotoNextPage()" },
  { "Navigate previous", function() PDF.Navigate("Doc", 3) end, "gotoPreviousPage()" },
  { "Navigate forward", function() PDF.Navigate("Doc", 4) end, "goForwardStack()" },
  { "Navigate back", function() PDF.Navigate("Doc", 5) end, "goBackwardStack()" },
  { "SetZoomScroll", function() PDF.SetZoomScroll("Doc", 150.7, 10, 20.2) end, "setZoomScroll(150,10,20)" },
  { "SetNamedDest", function() PDF.SetNamedDest("Doc", 'Chapter "1"') end, "setNamedDest('Chapter \"1\"')" },
  { "Print all", function() PDF.Print("Doc", 5, -1, true) end, "printAllFit(true)" },
  { "Print pages", function() PDF.Print("Doc", 2, 4, false) end, "printPagesFit(2,4,false)" },
  { "PrintWithDialog", function() PDF.PrintWithDialog("Doc") end, "printWithDialog()" },
}
for _, case in ipairs(cases) do
  case[2]()
  status(case[1], expected)
  check(case[1] .. " call", takeLog(), mode == "normal" and case[3] or "")
end
-- An unknown direction calls nothing: 0 with a control, 8000 without.
PDF.Navigate("Doc", 6)
status("Navigate 6", mode == "nocontrol" and 8000 or 0)
check("Navigate 6 calls nothing", takeLog(), "")

-- Loading: a missing file changes nothing (1000); the same file again does not reload (0); another
-- file reaches the control.
PDF.LoadFile("Doc", "absent.pdf")
status("LoadFile missing", 1000)
check("file kept", PDF.GetFile("Doc"), pdf)
-- The project stored the file as given; the library stores it resolved, which differs once.
PDF.LoadFile("Doc", "doc.pdf")
status("LoadFile resolved", expected)
check("LoadFile resolved calls", takeLog(), mode == "normal" and ("LoadFile('" .. pdf .. "')") or "")
PDF.LoadFile("Doc", "doc.pdf")
status("LoadFile same", 0)
check("same file not reloaded", takeLog(), "")
PDF.LoadFile("Doc", "nosrc.pdf")
status("LoadFile other", expected)
check("LoadFile other calls", takeLog(), mode == "normal" and ("LoadFile('" .. _SourceFolder .. "\\nosrc.pdf')|src('"
  .. _SourceFolder .. "\\nosrc.pdf')") or "")
check("file stored", PDF.GetFile("Doc"), _SourceFolder .. "\\nosrc.pdf")

-- The property table: its keys, a view applied once, the first failure kept.
local props = PDF.GetProperties("Doc")
check("ShowScrollbars", props.ShowScrollbars, false)
check("Layout", props.Layout, "OneColumn")
check("Page", props.Page, "bookmarks")
check("View", props.View, "FitV")
check("ViewOffset", props.ViewOffset, 12)
check("X", props.X, 10)
check("no Cursor key", props.Cursor, nil)
PDF.SetProperties("Doc", { View = "ActualSize", ViewOffset = 40, Layout = "OneColumn" })
status("SetProperties view", expected)
check("actual size zooms", takeLog(), mode == "normal" and "setZoom(100)" or "")
PDF.SetProperties("Doc", { ShowToolbar = false, Layout = "TwoColumnLeft", X = 12 })
status("SetProperties first failure kept", expected)
check("SetProperties calls", takeLog(), mode == "normal" and "setShowToolbar(false)|setLayoutMode('TwoColumnLeft')" or "")
check("moved", PDF.GetPos("Doc").X, 12)

-- The hidden object was never made: its actions report 8000, its values are stored.
PDF.GoToPage("Hidden", 1)
status("hidden GoToPage", 8000)
PDF.SetProperties("Hidden", { Layout = "TwoColumnRight" })
status("hidden SetProperties", 8000)
check("hidden layout stored", PDF.GetProperties("Hidden").Layout, "TwoColumnRight")
check("hidden never made", takeLog(), "")

-- The common functions, with the control window where there is one (a pixel inside the frame).
for _, fail in ipairs(CheckCommonFunctions(PDF, "Doc", { 12, 10, 400, 300 }, { inset = 1, other = "Go" })) do
  fails[#fails + 1] = fail
end
-- The hidden object is made once it is shown.
check("hidden not visible", PDF.IsVisible("Hidden"), false)
PDF.SetVisible("Hidden", true)
status("hidden shown", 0)
check("hidden made when shown", PDF.GetProperties("Hidden").WindowHandle > 0, mode ~= "nocontrol")
takeLog()

-- Missing objects and other kinds.
local missing = {
  { "GetFile", function() return PDF.GetFile("Nope") end, "" },
  { "GetProperties", function() return PDF.GetProperties("Nope") end, nil },
  { "GoToPage", function() return PDF.GoToPage("Nope", 1) end, nil },
  { "LoadFile", function() return PDF.LoadFile("Nope", "doc.pdf") end, nil },
  { "Print", function() return PDF.Print("Nope", 1, 2, true) end, nil },
  { "SetProperties", function() return PDF.SetProperties("Nope", {}) end, nil },
  { "button name", function() return PDF.GetFile("Go") end, "" },
}
for _, case in ipairs(missing) do
  check("missing " .. case[1], case[2](), case[3])
  status("missing " .. case[1], 1100)
end
local ok, err = pcall(PDF.Print, "Doc", 1, 2, "yes")
check("shrink must be boolean", not ok and tostring(err):find("must be of type boolean", 1, true) ~= nil, true)

Mode, Fails = mode, fails
Page.StartTimer(50)
]==]

-- Objects made, painted and deleted, a batch at each tick, more in all than the pool has control
-- IDs: each one gets its control, so the deleted ones gave their IDs back. Then the result.
local timer = [==[
Page.StopTimer()
Batches = (Batches or 0) + 1
Made = (Made or 0) + MakeAndDeleteObjects(18, PDF, { File = "doc.pdf", X = 450, Y = 250, Width = 100, Height = 80 }, 60)
if Batches < 4 then
  Page.StartTimer(50)
  return
end
local expected = Mode == "nocontrol" and 0 or 240
if Made ~= expected then
  Fails[#Fails + 1] = "controls of objects made and deleted: got " .. Made .. ", expected " .. expected
end
local file = assert(io.open(_SourceFolder .. "\\result.txt", "wb"))
file:write(#Fails == 0 and ("pdf " .. Mode .. ": all good") or table.concat(Fails, "\n"))
file:close()
Application.Exit(0)
]==]

return {
  header = { folder = "E2E" },
  -- A log a former play left behind goes before any control is made.
  project = { Title = "PDF", Globals = { Script = 'os.remove(os.getenv("KIVORA_TEST_CONTROL_LOG") or "")\n' .. commonFunctions } },
  pages = {
    { PageName = "Docs", ObjectList = {
        { kind = "Button", ObjectName = "Go", Rect = { 500, 400, 550, 430 } },
        { kind = "PDF", ObjectName = "Doc", Rect = { 10, 10, 410, 310 }, File = "doc.pdf",
          ShowScrollbars = false, Layout = "OneColumn", Page = "bookmarks", View = "FitV", ViewOffset = 12 },
        { kind = "PDF", ObjectName = "Hidden", Rect = { 420, 10, 620, 210 }, File = "doc.pdf", Visible = 0 },
      },
      events = { ["On Show"] = checks, ["On Timer"] = timer } },
  },
}
