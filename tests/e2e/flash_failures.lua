-- Flash objects when the player control fails, played twice with the test control's failure switch
-- (the environment variable KIVORA_TEST_CONTROL_FAIL): once its creation fails, as when no player
-- is installed; once it refuses its ReadyState, Quality2 and Play calls. Nothing ends play: the
-- objects show their placeholder, the functions that need a control do nothing and report 0
-- without one, and a refused call reports 1115 with the function's empty result. Writes what
-- differed to failures.txt and ends play with 3.
local globals = [==[
local function U16(n) return string.char(n % 256, math.floor(n / 256) % 256) end
function WriteMovie(path, frames)
  local body = "\0" .. U16(12 * 256) .. U16(frames) .. string.rep("\0", 12)
  local file = assert(io.open(path, "wb"))
  file:write("FWS" .. string.char(10) .. U16(8 + #body) .. U16(0) .. body)
  file:close()
end
Folder.Create(_SourceFolder .. "\\Movies")
WriteMovie(_SourceFolder .. "\\Movies\\clip.swf", 20)
]==]

local checks = [==[
Page.StopTimer()
local fails = {}
local function check(label, actual, expected)
  if actual ~= expected then
    fails[#fails + 1] = label .. ": got " .. tostring(actual) .. ", expected " .. tostring(expected)
  end
end
local function E() return Application.GetLastError() end
local M = "Movie"
local switch = os.getenv("KIVORA_TEST_CONTROL_FAIL") or ""
local cases
if switch:find("create", 1, true) then
  cases = {
    { "state", function() return Flash.GetState(M) end, "-1 0" },
    { "filename", function() return "[" .. Flash.GetFilename(M) .. "]" end, "[] 0" },
    { "play", function() Flash.Play(M); return "-" end, "- 0" },
    { "seek of an unknown type", function() Flash.Seek(M, 7); return "-" end, "- 0" },
    { "variable", function() return "[" .. Flash.GetFlashVariable(M, "$playing") .. "]" end, "[] 0" },
    { "call", function() return "[" .. Flash.CallFunction(M, "f") .. "]" end, "[] 0" },
    { "properties", function()
        local t = Flash.GetProperties(M)
        return tostring(t.FlashFile) .. " " .. t.WindowHandle
      end, "nil 0 0" },
    { "load", function() Flash.Load(M, "Movies\\clip.swf", true); local e = E(); return Flash.GetState(M), e end, "-1 0" },
    { "set properties", function() Flash.SetProperties(M, { Quality = 1, Menu = 0 }); local e = E(); local t = Flash.GetProperties(M); return t.Quality .. " " .. t.Menu, e end, "0 0 0" },
  }
else
  cases = {
    { "control made", function() return tostring(Flash.GetProperties(M).WindowHandle > 0) end, "true 0" },
    { "settings after the refused ones", function() return Flash.GetFlashVariable(M, "$prop:121") end, "4 0" },
    { "state refused", function() return Flash.GetState(M) end, "-1 1115" },
    { "play refused", function() Flash.Play(M); return Flash.GetFlashVariable(M, "$playing") end, "0 0" },
    { "play status", function() Flash.Play(M); return "-" end, "- 1115" },
    { "stop", function() Flash.Stop(M); return "-" end, "- 0" },
    { "quality refused, menu taken", function()
        Flash.SetProperties(M, { Quality = 1, Menu = 0 })
        local e = E()
        local t = Flash.GetProperties(M)
        return t.Quality .. " " .. t.Menu .. " " .. Flash.GetFlashVariable(M, "$prop:135"), e
      end, "0 0 0 1115" },
    { "load with play refused", function() Flash.Load(M, "Movies\\clip.swf", true); return "-" end, "- 1115" },
  }
end
for _, case in ipairs(cases) do
  local value, status = case[2]()
  if status == nil then status = E() end
  check(case[1], tostring(value) .. " " .. tostring(status), case[3])
end
local file = assert(io.open(_SourceFolder .. "\\failures.txt", "wb"))
file:write(#fails == 0 and "failures: all good" or table.concat(fails, "\n"))
file:close()
Application.Exit(3)
]==]

return {
  header = { folder = "E2E" },
  project = { Title = "Flash failures", Globals = { Script = globals } },
  pages = { {
    PageName = "Main",
    events = { ["On Show"] = "Page.StartTimer(150)", ["On Timer"] = checks },
    ObjectList = { {
      kind = "Flash", ObjectName = "Movie", Rect = { 10, 10, 210, 160 }, FlashFile = "Movies\\clip.swf",
      Alignment = 1, Quality = 0,
    } },
  } },
}
