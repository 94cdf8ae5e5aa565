-- Flash objects playing movies in the test Flash control. The global script writes the movies (a
-- header with a frame count is all the control reads). The page's "On Show" starts a timer whose
-- first step runs the Flash library as a table of cases with their results and statuses: the
-- settings the controls were given, the common functions with the control window, AutoStart off,
-- missing movie files and folders, playing, seeking, movie variables, calls both ways, failing
-- control calls (1115), the property tables,
-- a movie's FSCommand and FlashCall carrying hostile texts, which must reach the scripts as data,
-- and a control replaced and an object deleted from inside their own events. Later steps check the
-- events that arrive from the message loop and the requests that wait for a later control. It
-- writes what differed to flash.txt and ends play with 3.
local here = debug.getinfo(1, "S").source:match("^@(.*[/\\])") or "./"
local commonFunctions = dofile(here .. "hosted_control_functions.lua")

local globals = [==[
local function U16(n) return string.char(n % 256, math.floor(n / 256) % 256) end
local function U32(n) return U16(n % 65536) .. U16(math.floor(n / 65536)) end
-- A movie: the uncompressed signature, version 10, its length, an empty frame rectangle, 12
-- frames a second, the frame count and the end tag.
function WriteMovie(path, frames)
  local body = "\0" .. U16(12 * 256) .. U16(frames) .. string.rep("\0", 12)
  local file = assert(io.open(path, "wb"))
  file:write("FWS" .. string.char(10) .. U32(8 + #body) .. body)
  file:close()
end
Folder.Create(_SourceFolder .. "\\Movies")
WriteMovie(_SourceFolder .. "\\Movies\\clip.swf", 20)
WriteMovie(_SourceFolder .. "\\Movies\\other.swf", 5)
os.remove(_SourceFolder .. "\\Movies\\later.swf")
os.remove(_SourceFolder .. "\\Movies\\stopped.swf")
Events = {}
function Note(text) Events[#Events + 1] = text end
HostileCommand = 'say "hi" ]] \\ ]=]\n'
HostileArgs = '"; os.exit(1) --'
HostileRequest = '<invoke name="ask">"]]\n"; os.exit(1) --</invoke>'
]==]

local onFSCommand = [==[
if e_FSCommand == HostileCommand and e_FSArgs == HostileArgs then
  Note("hostile command as data for " .. this)
elseif e_FSCommand == "reload" then
  Flash.Load(this, "Movies\\other.swf", true, true)
  Note("reloaded " .. Application.GetLastError())
elseif e_FSCommand == "delete" then
  Page.DeleteObject(this)
  Note("deleted " .. Application.GetLastError())
else
  Note("fs " .. this .. " [" .. e_FSCommand .. "] [" .. e_FSArgs .. "]")
end
]==]

local onFlashCall = [==[
Note("call " .. tostring(e_FlashCall == HostileRequest))
Flash.SetReturnValue(this, "got " .. #e_FlashCall)
]==]

local checks = [==[
local fails = {}
local function check(label, actual, expected)
  if actual ~= expected then
    fails[#fails + 1] = label .. ": got " .. tostring(actual) .. ", expected " .. tostring(expected)
  end
end
local function E() return Application.GetLastError() end
local function V(name, variable) return Flash.GetFlashVariable(name, variable) end
local function Ends(text, tail) return text:sub(-#tail) == tail end
local function P(path) return _SourceFolder .. "\\" .. path end
local M = "Movie"

Step = (Step or 0) + 1
if Step == 1 then
  -- The settings each control was given when the page was shown.
  check("movie settings", table.concat({ V(M, "$prop:141"), V(M, "$prop:120"), V(M, "$prop:121"), V(M, "$prop:123"),
    V(M, "$prop:135"), V(M, "$prop:138"), V(M, "$prop:106"), V(M, "$playing") }, " "), "low 2 4 16711680 0 -1 0 1")
  check("movie path", V(M, "$prop:102"), P("Movies\\clip.swf"))
  check("still: centred, own quality, stopped", V("Still", "$prop:121") .. " " .. V("Still", "$prop:141") .. " " ..
    V("Still", "$playing") .. " " .. V("Still", "$prop:123"), "0 high 0 -1")
  check("still calls", V("Still", "$calls"), "Stop")

  local cases = {
    { "state", function() return Flash.GetState(M) end, "4 0" },
    { "state missing object", function() return Flash.GetState("Nope") end, "-1 1100" },
    { "state without control", function() return Flash.GetState("Missing") end, "-1 0" },
    { "state of a folder", function() return Flash.GetState("Folder") end, "-1 0" },
    { "filename", function() return tostring(Flash.GetFilename(M) == P("Movies\\clip.swf")) end, "true 0" },
    { "filename without control", function() return "[" .. Flash.GetFilename("Missing") .. "]" end, "[] 0" },
    { "filename missing object", function() return "[" .. Flash.GetFilename("Nope") .. "]" end, "[] 1100" },
    { "stop", function() Flash.Stop(M); local e = E(); return V(M, "$playing"), e end, "0 0" },
    { "play", function() Flash.Play(M); local e = E(); return V(M, "$playing"), e end, "1 0" },
    { "play without control", function() Flash.Play("Missing"); return "-" end, "- 0" },
    { "stop missing object", function() Flash.Stop("Nope"); return "-" end, "- 1100" },
    { "frames", function() return V(M, "$prop:124") end, "20 0" },
    { "seek to 7", function() Flash.Seek(M, 4, 7); local e = E(); return V(M, "$frame"), e end, "7 0" },
    { "seek on 3", function() Flash.Seek(M, 2, 3); local e = E(); return V(M, "$frame"), e end, "10 0" },
    { "seek past the last", function() Flash.Seek(M, 2, 11); local e = E(); return V(M, "$frame"), e end, "10 0" },
    { "seek to the last", function() Flash.Seek(M, 2, 10); local e = E(); return V(M, "$frame"), e end, "20 0" },
    { "seek before the first", function() Flash.Seek(M, 3, 21); local e = E(); return V(M, "$frame"), e end, "20 0" },
    { "seek back 5", function() Flash.Seek(M, 3, 5.9); local e = E(); return V(M, "$frame"), e end, "15 0" },
    { "rewind", function() Flash.Seek(M, 0); local e = E(); return V(M, "$frame"), e end, "0 0" },
    { "seek last", function() Flash.Seek(M, 1); local e = E(); return V(M, "$frame"), e end, "20 0" },
    { "seek type 5", function() Flash.Seek(M, 5, 1); local e = E(); return V(M, "$frame"), e end, "20 1104" },
    { "seek without control", function() Flash.Seek("Missing", 5); return "-" end, "- 0" },
    { "seek missing object", function() Flash.Seek("Nope", 0); return "-" end, "- 1100" },
    { "set variable", function() Flash.SetFlashVariable(M, "score", 'a "b"\n'); local e = E(); return V(M, "score") == 'a "b"\n', e end, "true 0" },
    { "variable without control", function() return "[" .. V("Missing", "score") .. "]" end, "[] 0" },
    { "variable missing object", function() return "[" .. V("Nope", "score") .. "]" end, "[] 1100" },
    { "set variable missing object", function() Flash.SetFlashVariable("Nope", "a", "b"); return "-" end, "- 1100" },
    { "call function", function() return Flash.CallFunction(M, '<invoke name="f"/>') end, '<answer><invoke name="f"/></answer> 0' },
    { "call without control", function() return "[" .. Flash.CallFunction("Missing", "x") .. "]" end, "[] 0" },
    { "return value", function() Flash.SetReturnValue(M, "42"); local e = E(); return V(M, "$return"), e end, "42 0" },
    { "three arguments needed", function() return tostring(pcall(Flash.SetFlashVariable, M, "a")) end, "false 0" },
    { "nil play flag", function()
        local ok, err = pcall(Flash.Load, M, "Movies\\clip.swf", nil)
        return tostring(ok) .. " " .. tostring(tostring(err):find("Argument 3 must be of type boolean.", 1, true) ~= nil)
      end, "false true 0" },
    -- The control refuses calls from now on: each function reports 1115 with its empty result.
    { "switch failures on", function() Flash.SetFlashVariable(M, "$fail", "Play;Stop;GetVariable;CallFunction;SetReturnValue;CurrentFrame;Rewind"); return "-" end, "- 0" },
    { "failing play", function() Flash.Play(M); return "-" end, "- 1115" },
    { "failing stop", function() Flash.Stop(M); return "-" end, "- 1115" },
    { "failing variable", function() return "[" .. V(M, "score") .. "]" end, "[] 1115" },
    { "failing call", function() return "[" .. Flash.CallFunction(M, "f") .. "]" end, "[] 1115" },
    { "failing return value", function() Flash.SetReturnValue(M, "x"); return "-" end, "- 1115" },
    { "failing seek", function() Flash.Seek(M, 4, 3); return "-" end, "- 1115" },
    { "failing seek of an unknown type", function() Flash.Seek(M, 9); return "-" end, "- 1115" },
    { "switch failures off", function() Flash.SetFlashVariable(M, "$fail", ""); return V(M, "$playing") end, "1 0" },
    -- The movie's notices: their texts reach the scripts as data.
    { "fscommand", function() Flash.SetFlashVariable(M, "$fscommand", "go|on"); return Events[#Events] end, "fs Movie [go] [on] 0" },
    { "hostile fscommand", function()
        Flash.SetFlashVariable(M, "$fscommand", HostileCommand .. "|" .. HostileArgs)
        return Events[#Events]
      end, "hostile command as data for Movie 0" },
    { "flash call", function()
        Flash.SetFlashVariable(M, "$flashcall", HostileRequest)
        return Events[#Events] .. " " .. V(M, "$return")
      end, "call true got " .. #HostileRequest .. " 0" },
    -- A control replaced from inside its own event; an object deleted from inside its own event.
    { "replaced in its event", function()
        Flash.SetFlashVariable("Replaced", "$fscommand", "reload|")
        return Events[#Events] .. " " .. tostring(Ends(Flash.GetFilename("Replaced"), "\\Movies\\other.swf")) .. " " ..
          V("Replaced", "$playing") .. " " .. V("Replaced", "$prop:106") .. " " .. V("Replaced", "$prop:124")
      end, "reloaded 0 true 1 -1 5 0" },
    { "deleted in its event", function()
        Flash.SetFlashVariable("Doomed", "$fscommand", "delete|")
        return Events[#Events] .. " " .. Flash.GetState("Doomed")
      end, "deleted 0 -1 1100" },
    { "no event after deletion", function()
        Flash.SetFlashVariable("Doomed2", "$fscommand-later", "late|")
        Page.DeleteObject("Doomed2")
        return "-"
      end, "- 0" },
    -- The property tables.
    { "properties", function()
        local t = Flash.GetProperties(M)
        return table.concat({ tostring(Ends(t.FlashFile, "clip.swf")), t.Alignment, t.Menu, t.Quality, t.ScalingMode,
          tostring(t.OverrideBackground), t.BGOverrideColor, tostring(t.DeviceFont), tostring(t.AutoStart), tostring(t.Loop),
          t.ObjectName, tostring(t.Enabled), tostring(t.Visible), t.X, t.Y, t.Width, t.Height, tostring(t.WindowHandle > 0),
          tostring(t.Cursor) }, " ")
      end, "true 1 0 0 2 true 255 true true false Movie true true 10 10 200 150 true nil 0" },
    { "properties without control", function()
        local t = Flash.GetProperties("Missing")
        return tostring(t.FlashFile) .. " " .. t.WindowHandle .. " " .. t.Quality
      end, "nil 0 3 0" },
    { "properties missing object", function() return tostring(Flash.GetProperties("Nope")) end, "nil 1100" },
    { "quality without control", function()
        Flash.SetProperties("Missing", { Quality = 1, ScalingMode = 1, Alignment = 6 })
        local t = Flash.GetProperties("Missing")
        return t.Quality .. " " .. t.ScalingMode .. " " .. t.Alignment
      end, "3 0 6 0" },
    { "set properties", function()
        Flash.SetProperties(M, { Quality = 1, Menu = 0, Alignment = 8, ScalingMode = 7, DeviceFont = false, Loop = true, Width = 180 })
        local e = E()
        local t = Flash.GetProperties(M)
        return table.concat({ V(M, "$prop:141"), V(M, "$prop:135"), V(M, "$prop:121"), V(M, "$prop:120"), V(M, "$prop:138"),
          V(M, "$prop:106"), t.Quality, t.ScalingMode, t.Width }, " "), e
      end, "high 0 10 2 0 -1 1 2 180 0" },
    { "colour round trip", function()
        Flash.SetProperties(M, { BGOverrideColor = 0x123456 })
        Flash.SetProperties(M, Flash.GetProperties(M))
        return Flash.GetProperties(M).BGOverrideColor .. " " .. V(M, "$prop:123")
      end, 0x123456 .. " " .. 0x563412 .. " 0" },
    { "background off", function()
        Flash.SetProperties(M, { OverrideBackground = false })
        return V(M, "$prop:123")
      end, "-1 0" },
    { "new movie by property", function()
        Flash.SetProperties(M, { FlashFile = "Movies\\other.swf" })
        local e = E()
        return tostring(Ends(Flash.GetFilename(M), "\\Movies\\other.swf")) .. " " .. V(M, "$prop:124") .. " " .. V(M, "$playing"), e
      end, "true 5 1 0" },
    { "set properties not a table", function() return tostring(pcall(Flash.SetProperties, M, 5)) end, "false 0" },
    { "set properties missing object", function() Flash.SetProperties("Nope", {}); return "-" end, "- 1100" },
    { "pos", function() Flash.SetPos(M, 20, 30); local p = Flash.GetPos(M); return p.X .. "," .. p.Y, E() end, "20,30 0" },
    { "hide", function() Flash.SetVisible(M, false); return tostring(Flash.IsVisible(M)) end, "false 0" },
    { "show", function() Flash.SetVisible(M, true); return tostring(Flash.IsVisible(M)) end, "true 0" },
    -- A new movie for an object without a control: the paint makes one that starts by AutoStart.
    { "load where there was no control", function()
        Flash.Load("Missing", "Movies\\clip.swf")
        local e = E()
        return Flash.GetState("Missing") .. " " .. V("Missing", "$playing"), e
      end, "4 1 0" },
    -- An event the movie sends from the message loop, after this script.
    { "later fscommand", function() Flash.SetFlashVariable("Missing", "$fscommand-later", "later|x"); return "-" end, "- 0" },
    -- A play request waits for a later control: the movie is not there yet.
    { "play request", function()
        Flash.Load("Still", "Movies\\later.swf", true)
        local e = E()
        return Flash.GetState("Still"), e
      end, "-1 0" },
    { "stop request", function()
        Flash.Load("Replaced", "Movies\\stopped.swf", false, true)
        local e = E()
        return Flash.GetState("Replaced"), e
      end, "-1 0" },
  }
  -- The common functions on a control that the cases leave alone until they load it again.
  for _, fail in ipairs(CheckCommonFunctions(Flash, "Still", { 220, 10, 200, 150 })) do
    fails[#fails + 1] = fail
  end
  for _, case in ipairs(cases) do
    local value, status = case[2]()
    if status == nil then status = E() end
    check(case[1], tostring(value) .. " " .. tostring(status), case[3])
  end
  Failures = fails
  return
end

if Step == 2 then
  -- The movies arrive; the next paint makes the waiting controls.
  WriteMovie(_SourceFolder .. "\\Movies\\later.swf", 3)
  WriteMovie(_SourceFolder .. "\\Movies\\stopped.swf", 3)
  Page.RedrawObject("Still")
  Page.RedrawObject("Replaced")
  return
end

Page.StopTimer()
fails = Failures
check("play request honoured with AutoStart off", V("Still", "$playing") .. " " .. V("Still", "$calls"), "1 Play")
check("stop request honoured with AutoStart on", V("Replaced", "$playing"), "0")
check("later fscommand", table.concat(Events, "|"):find("fs Missing [later] [x]", 1, true) ~= nil, true)
check("nothing after deletion", table.concat(Events, "|"):find("Doomed2", 1, true), nil)
local file = assert(io.open(_SourceFolder .. "\\flash.txt", "wb"))
file:write(#fails == 0 and "flash: all good" or table.concat(fails, "\n"))
file:close()
Application.Exit(3)
]==]

local function movie(name, rect, fields)
  local object = { kind = "Flash", ObjectName = name, Rect = rect, FlashFile = "Movies\\clip.swf",
                   events = { ["On FSCommand"] = onFSCommand, ["On FlashCall"] = onFlashCall } }
  for field, value in pairs(fields or {}) do object[field] = value end
  return object
end

return {
  header = { folder = "E2E" },
  project = { Title = "Flash", Globals = { Script = globals .. commonFunctions } },
  pages = { {
    PageName = "Main",
    events = { ["On Show"] = "Page.StartTimer(150)", ["On Timer"] = checks },
    ObjectList = {
      movie("Movie", { 10, 10, 210, 160 }, { AutoStart = 1, Loop = 0, Menu = 0, DeviceFont = 1, OverrideBackground = 1,
                                             BGOverrideColor = 0x0000FF, Alignment = 1, Quality = 0, ScalingMode = 2 }),
      movie("Still", { 220, 10, 420, 160 }, { AutoStart = 0, Alignment = 9, Quality = 4 }),
      movie("Missing", { 10, 170, 210, 320 }, { FlashFile = "Movies\\none.swf" }),
      movie("Folder", { 220, 170, 420, 320 }, { FlashFile = "Movies" }),
      movie("Replaced", { 430, 10, 630, 160 }),
      movie("Doomed", { 430, 170, 530, 270 }),
      movie("Doomed2", { 540, 170, 640, 270 }),
    },
  } },
}
