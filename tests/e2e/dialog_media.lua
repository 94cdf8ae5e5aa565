-- A Flash, a PDF and a QuickTime object on a project dialog, over a page that has a Flash object of
-- the same name. The global script writes the movie, the document and the QuickTime movie file,
-- whose lines make its test control fire its events after the load. The dialog's "On Timer" checks
-- that the dialog's objects run their own events with their locals and the dialog in the location:
-- the Flash movie's FSCommand and FlashCall (hostile texts with quotes, brackets and line breaks
-- arrive as data), the QuickTime movie's rate, error, mouse and end events (its mouse position in
-- the dialog's coordinates), and the PDF control made on the dialog and reached by the PDF library.
-- Then the movie sends "close", whose script closes the dialog from inside the control's event; the
-- dialog's "On Close" makes the movie send another command and a call, which find no object now;
-- a command the movie sends later finds none either. The page writes what differed to media.txt
-- and ends play with 3.
local globals = [==[
local function U16(n) return string.char(n % 256, math.floor(n / 256) % 256) end
local function U32(n) return U16(n % 65536) .. U16(math.floor(n / 65536)) end
local function Write(name, text)
  local file = assert(io.open(_SourceFolder .. "\\" .. name, "wb"))
  file:write(text)
  file:close()
end
-- A movie: the uncompressed signature, version 10, its length, an empty frame rectangle, 12
-- frames a second, 20 frames and the end tag.
local body = "\0" .. U16(12 * 256) .. U16(20) .. string.rep("\0", 12)
Write("clip.swf", "FWS" .. string.char(10) .. U32(8 + #body) .. body)
Write("doc.pdf", "%PDF-1.4\n%%EOF\n")
-- The QuickTime test control's events: name, delay after the one before (ms), values.
Write("clip.mov", "rate 100 1.5\nerror 50 7 2\ndown 50 1 5 10 -2\nend 50\n")
-- A log a former play left behind goes before any control is made.
os.remove(os.getenv("KIVORA_TEST_CONTROL_LOG") or "")

Events = {}
function Note(text) Events[#Events + 1] = text end
fails = {}
function Check(label, actual, expected)
  if actual ~= expected then
    fails[#fails + 1] = label .. ": got " .. tostring(actual) .. ", expected " .. tostring(expected)
  end
end
function TakeLog(kind)
  local lines = {}
  local path = os.getenv("KIVORA_TEST_CONTROL_LOG")
  local file = path and io.open(path, "rb")
  if file then
    for line in file:lines() do
      line = line:gsub("\r$", "")
      if line:sub(1, #kind + 1) == kind .. " " then lines[#lines + 1] = line:sub(#kind + 2) end
    end
    file:close()
    os.remove(path)
  end
  return table.concat(lines, "|")
end
HostileCommand = 'say "hi" ]] [[ \\ ]=]\n"); os.exit(1) --'
HostileArgs = '"; os.exit(1) --\r\n]]'
HostileRequest = '<invoke name="ask">"]]\n"; os.exit(1) --</invoke>'
]==]

local onFSCommand = [==[
local where = Debug.GetEventContext()
if e_FSCommand == HostileCommand and e_FSArgs == HostileArgs then
  Note("hostile command as data for " .. this .. " @ " .. where)
elseif e_FSCommand == "close" then
  -- A command the movie sends later, then the dialog closes from inside this event.
  Flash.SetFlashVariable(this, "$fscommand-later", "late|x")
  Note("closing " .. Application.GetLastError())
  DialogEx.Close(5)
  Note("not reached")
else
  Note("fs " .. this .. " [" .. e_FSCommand .. "] [" .. e_FSArgs .. "] @ " .. where)
end
]==]

local onFlashCall = [==[
Note("call " .. this .. " " .. tostring(e_FlashCall == HostileRequest) .. " @ " .. Debug.GetEventContext())
Flash.SetReturnValue(this, "got " .. #e_FlashCall)
]==]

local function seen(text)
  return 'Note(' .. text .. ' .. " @ " .. Debug.GetEventContext())'
end

local quickTimeEvents = {
  ["On Rate Change"] = seen('"rate " .. this .. " " .. e_Rate'),
  ["On Error"] = seen('"error " .. this .. " " .. e_ErrorCode .. " " .. e_ErrorOrigin'),
  ["On Mouse Button Down"] = seen('"down " .. this .. " " .. e_Button .. " " .. tostring(e_Modifiers.ctrl) .. " " ..'
    .. ' tostring(e_Modifiers.alt) .. " " .. tostring(e_Modifiers.shift) .. " " .. e_XObject .. " " .. e_YObject ..'
    .. ' " " .. e_X .. " " .. e_Y'),
  -- Posted to the dialog: it runs from the message loop, where the movie answers again.
  ["On Movie End"] = seen('"end " .. this .. " " .. QuickTime.GetLength(this) .. " " .. Application.GetLastError()'),
}

local dialogTimer = [==[
DialogEx.StopTimer(1)
local function E() return Application.GetLastError() end
local function V(variable) return Flash.GetFlashVariable("Movie", variable) end
local function Last() return Events[#Events] end

-- The QuickTime movie's events, in the order its file gives them, ran on the dialog's object.
local D = " @ Media -> Clip -> "
Check("quicktime events", table.concat(Events, "|"), "rate Clip 1.5" .. D .. "On Rate Change"
  .. "|error Clip 7 2" .. D .. "On Error|down Clip 1 false true true 10 -2 30 198" .. D .. "On Mouse Button Down"
  .. "|end Clip 10 0" .. D .. "On Movie End")

-- The movie's notices reach the dialog's Flash object, not the page's of the same name.
local cases = {
  { "fscommand", function() Flash.SetFlashVariable("Movie", "$fscommand", "go|on"); return Last() end,
    "fs Movie [go] [on] @ Media -> Movie -> On FSCommand 0" },
  { "hostile fscommand", function()
      Flash.SetFlashVariable("Movie", "$fscommand", HostileCommand .. "|" .. HostileArgs)
      return Last()
    end, "hostile command as data for Movie @ Media -> Movie -> On FSCommand 0" },
  { "flash call", function()
      Flash.SetFlashVariable("Movie", "$flashcall", HostileRequest)
      return Last() .. " " .. V("$return")
    end, "call Movie true @ Media -> Movie -> On FlashCall got " .. #HostileRequest .. " 0" },
  -- The PDF reader control was made on the dialog with its file, and the PDF library reaches it.
  { "pdf made", function()
      local made = TakeLog("PDF"):match("^[^|]*")
      return made .. " " .. tostring(PDF.GetProperties("Doc").WindowHandle > 0)
    end, "LoadFile('" .. _SourceFolder .. "\\doc.pdf') true 0" },
  { "pdf call", function() PDF.GoToPage("Doc", 2); local e = E(); return TakeLog("PDF"), e end, "setCurrentPage(2) 0" },
}
for _, case in ipairs(cases) do
  local results = { case[2]() }
  if #results < 2 then results[2] = E() end
  Check(case[1], tostring(results[1]) .. " " .. tostring(results[2]), case[3])
end

-- The movie asks to close the dialog; the close runs inside its event.
Events = {}
Flash.SetFlashVariable("Movie", "$fscommand", "close|")
Note("timer goes on")
]==]

local dialogClose = [==[
-- The dialog is closing: its objects' events find no object any more.
Flash.SetFlashVariable("Movie", "$fscommand", "in close|x")
Note("command in close " .. Application.GetLastError())
Flash.SetFlashVariable("Movie", "$flashcall", "in close")
Note("call in close " .. Application.GetLastError() .. " " .. Flash.GetFlashVariable("Movie", "$return"))
]==]

local pageShow = [==[
local result = DialogEx.Show("Media")
Note("closed " .. tostring(result))
-- The command the movie sends later has time to arrive.
Page.StartTimer(500)
]==]

local pageTimer = [==[
Page.StopTimer()
Check("close sequence", table.concat(Events, "|"), "closing 0|command in close 0|call in close 0 got "
  .. #HostileRequest .. "|timer goes on|closed 5")
local file = assert(io.open(_SourceFolder .. "\\media.txt", "wb"))
file:write(#fails == 0 and "media dialog: all good" or table.concat(fails, "\n"))
file:close()
Application.Exit(3)
]==]

local function movie(rect)
  return { kind = "Flash", ObjectName = "Movie", Rect = rect, FlashFile = "clip.swf",
           events = { ["On FSCommand"] = onFSCommand, ["On FlashCall"] = onFlashCall } }
end

local pageMovie = movie({ 500, 300, 600, 400 })
pageMovie.events = { ["On FSCommand"] = 'Note("page fs " .. e_FSCommand)', ["On FlashCall"] = 'Note("page call")' }

return {
  header = { folder = "E2E" },
  project = { Title = "Media in a dialog", Globals = { Script = globals } },
  pages = { {
    PageName = "Main",
    events = { ["On Show"] = pageShow, ["On Timer"] = pageTimer },
    ObjectList = { pageMovie },
  } },
  dialogs = { {
    PageName = "Media", DialogTitle = "Media", Width = 640, Height = 440,
    events = { ["On Show"] = "DialogEx.StartTimer(2000, 1)", ["On Timer"] = dialogTimer, ["On Close"] = dialogClose },
    ObjectList = {
      movie({ 10, 10, 210, 160 }),
      { kind = "PDF", ObjectName = "Doc", Rect = { 220, 10, 420, 160 }, File = "doc.pdf" },
      { kind = "QuickTime", ObjectName = "Clip", Rect = { 20, 200, 300, 400 }, MovieFile = "clip.mov",
        events = quickTimeEvents },
    },
  } },
}
