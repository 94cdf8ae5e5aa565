-- A slide show over pictures the project draws itself: it plays through a folder of two BMPs on
-- its own (AutoStart, no loop), each change arriving as "On Slide Changed" with a 1-based e_Index
-- and the path as data, then "On Finished". Its end runs the SlideShow library as a table of
-- cases with their statuses. A timer then shows a slide whose path carries a quote and a
-- backslash, which must reach the script as data, writes the log and ends play.
local globals = [==[
local function U32(n) return string.char(n % 256, math.floor(n / 256) % 256, math.floor(n / 65536) % 256, math.floor(n / 16777216) % 256) end
local function U16(n) return string.char(n % 256, math.floor(n / 256) % 256) end
local function WriteBmp(path, w, h, r, g, b)
  local row = string.rep(string.char(b, g, r), w) .. string.rep("\0", (4 - (w * 3) % 4) % 4)
  local data = string.rep(row, h)
  local file = assert(io.open(path, "wb"))
  file:write("BM" .. U32(54 + #data) .. U32(0) .. U32(54) .. U32(40) .. U32(w) .. U32(h) .. U16(1) .. U16(24) ..
    U32(0) .. U32(#data) .. U32(2835) .. U32(2835) .. U32(0) .. U32(0) .. data)
  file:close()
end
Folder.Create(_SourceFolder .. "\\Slides")
Folder.Create(_SourceFolder .. "\\Slides\\Deep")
WriteBmp(_SourceFolder .. "\\Slides\\a.bmp", 40, 30, 200, 0, 0)
WriteBmp(_SourceFolder .. "\\Slides\\b.bmp", 30, 40, 0, 200, 0)
WriteBmp(_SourceFolder .. "\\Slides\\c.bmp", 64, 16, 0, 0, 200)
WriteBmp(_SourceFolder .. "\\Slides\\Deep\\d.bmp", 16, 16, 90, 90, 90)
Lines = {}
Logging = true
Hostile = 'x"); Note("injected") --\\'
function Note(text) Lines[#Lines + 1] = text end
function Name(path) return (path or ""):match("[^\\]*$") end
]==]

local onSlideChanged = [==[
if e_FilePath == Hostile then Note("hostile arrived as data " .. e_Index) end
if Logging then
  Note("changed " .. e_Index .. " " .. Name(e_FilePath) .. " " .. tostring(e_FilePath:find("\\Slides\\", 1, true) ~= nil))
end
]==]

local onFinished = [==[
Note("finished")
if Done then return end
Done = true
Logging = false
local S = "Show"
local function E() return Application.GetLastError() end
local function Count() return SlideShow.GetSlideCount(S) end
local cases = {
  { "count", function() return Count() end },
  { "count missing", function() return SlideShow.GetSlideCount("Nope") end },
  { "current", function() return SlideShow.GetCurrentSlide(S) end },
  { "path 2", function() return Name(SlideShow.GetImagePath(S, 2)) end },
  { "add at 0 appends", function() return SlideShow.AddSlide(S, "Slides\\c.bmp", 0) end },
  { "add far appends", function() local n = SlideShow.AddSlide(S, "Slides\\a.bmp", 100); return n .. "/" .. Count(), E() end },
  { "add below", function() return SlideShow.AddSlide(S, "x.bmp", -2) end },
  { "add missing", function() return SlideShow.AddSlide("Nope", "x.bmp") end },
  { "add insert", function() return SlideShow.AddSlide(S, "Slides\\b.bmp", 1) end },
  { "added resolved", function() return tostring(SlideShow.GetImagePath(S, 1):find(_SourceFolder, 1, true) == 1) end },
  { "path 0", function() return "[" .. SlideShow.GetImagePath(S, 0) .. "]" end },
  { "path far", function() return "[" .. SlideShow.GetImagePath(S, 99) .. "]" end },
  { "path missing", function() return "[" .. SlideShow.GetImagePath("Nope", 1) .. "]" end },
  { "delete 0", function() SlideShow.DeleteSlide(S, 0); return Count(), E() end },
  { "delete text", function() SlideShow.DeleteSlide(S, "all"); local e = E(); return Count(), e end },
  { "delete far", function() SlideShow.DeleteSlide(S, 99); local e = E(); return Count(), e end },
  { "delete missing", function() SlideShow.DeleteSlide("Nope", 1); local e = E(); return Count(), e end },
  { "delete 1", function() SlideShow.DeleteSlide(S, 1); local e = E(); return Count() .. " " .. Name(SlideShow.GetImagePath(S, 1)), e end },
  { "goto 3", function() local b = SlideShow.GoToSlide(S, 3); return tostring(b) .. " " .. SlideShow.GetCurrentSlide(S), E() end },
  { "goto 0", function() return tostring(SlideShow.GoToSlide(S, 0)) end },
  { "goto far", function() return tostring(SlideShow.GoToSlide(S, 9)) end },
  { "goto missing", function() return tostring(SlideShow.GoToSlide("Nope", 1)) end },
  { "navigate first", function() SlideShow.Navigate(S, 0); local e = E(); return SlideShow.GetCurrentSlide(S), e end },
  { "navigate 9 is next", function() SlideShow.Navigate(S, 9); return SlideShow.GetCurrentSlide(S) end },
  { "navigate last", function() SlideShow.Navigate(S, 1); return SlideShow.GetCurrentSlide(S) end },
  { "navigate previous", function() SlideShow.Navigate(S, 3); return SlideShow.GetCurrentSlide(S) end },
  { "navigate random", function() SlideShow.Navigate(S, 4); local n = SlideShow.GetCurrentSlide(S); return tostring(n >= 1 and n <= 4) end },
  { "navigate missing", function() SlideShow.Navigate("Nope", 0); return "-" end },
  { "current missing", function() return SlideShow.GetCurrentSlide("Nope") end },
  { "properties", function()
      local t = SlideShow.GetProperties(S)
      return table.concat({ t.Interval, tostring(t.Loop), t.ResizeMode, #t.ImageFiles, Name(t.ImageFiles[2]),
                            tostring(t.AutoStart), t.BackgroundStyle, t.BorderStyle, t.ObjectName, t.X, t.Width }, " "), E()
    end },
  { "properties missing", function() return tostring(SlideShow.GetProperties("Nope")) end },
  { "set properties", function()
      SlideShow.SetProperties(S, { Interval = 500, ResizeMode = 9, BorderStyle = 5, ClickSoundFile = "x.wav", Y = "30" })
      local e = E()
      local t = SlideShow.GetProperties(S)
      return table.concat({ t.Interval, t.ResizeMode, t.BorderStyle, "[" .. t.ClickSoundFile .. "]", t.Y }, " "), e
    end },
  { "sound file with its kind", function()
      SlideShow.SetProperties(S, { ClickSoundFile = "x.wav", ClickSound = 2 })
      local t = SlideShow.GetProperties(S)
      return t.ClickSound .. " " .. t.ClickSoundFile, E()
    end },
  { "image files up to a gap", function()
      SlideShow.SetProperties(S, { ImageFiles = { "Slides\\c.bmp", nil, "Slides\\a.bmp" } })
      local e = E()
      return Count() .. " " .. SlideShow.GetImagePath(S, 1), e
    end },
  { "set properties missing", function() SlideShow.SetProperties("Nope", {}); return "-" end },
  { "set properties not a table", function() return tostring(pcall(SlideShow.SetProperties, S, 5)) end },
  { "delete all", function() SlideShow.DeleteSlide(S, -1); local e = E(); return Count() .. " " .. tostring(SlideShow.GetProperties(S).ImageFiles), e end },
  { "fill", function() SlideShow.FillFromFolder(S, "Slides"); local e = E(); return Count(), e end },
  { "fill deep cleared", function()
      SlideShow.FillFromFolder(S, "Slides", true, true)
      local e = E()
      local names = {}
      for i = 1, Count() do names[i] = Name(SlideShow.GetImagePath(S, i)) end
      return table.concat(names, ","), e
    end },
  { "fill missing folder", function() SlideShow.FillFromFolder(S, "NoSuchFolder"); local e = E(); return Count(), e end },
  { "fill missing object", function() SlideShow.FillFromFolder("Nope", "Slides"); return "-" end },
  { "pos", function() SlideShow.SetPos(S, 12, 24); local p = SlideShow.GetPos(S); return p.X .. "," .. p.Y, E() end },
  { "size", function() SlideShow.SetSize(S, 80, 60); local s = SlideShow.GetSize(S); return s.Width .. "," .. s.Height, E() end },
  { "hide", function() SlideShow.SetVisible(S, false); return tostring(SlideShow.IsVisible(S)) end },
  { "show with nil", function() SlideShow.SetVisible(S, nil); return tostring(SlideShow.IsVisible(S)) end },
  { "disable", function() SlideShow.SetEnabled(S, false); return tostring(SlideShow.IsEnabled(S)) end },
  { "enable", function() SlideShow.SetEnabled(S, true); return tostring(SlideShow.IsEnabled(S)) end },
  { "play", function() SlideShow.GoToSlide(S, 2); SlideShow.Play(S); local e = E(); return SlideShow.GetCurrentSlide(S), e end },
  { "pause", function() SlideShow.Pause(S); return "-" end },
  { "play missing", function() SlideShow.Play("Nope"); return "-" end },
  { "pause missing", function() SlideShow.Pause("Nope"); return "-" end },
}
for _, case in ipairs(cases) do
  local value, status = case[2]()
  if status == nil then status = E() end
  Note(case[1] .. " " .. tostring(value) .. " " .. tostring(status))
end
Page.StartTimer(200)
]==]

local onTimer = [==[
Step = (Step or 0) + 1
if Step == 1 then
  Logging = true
  SlideShow.DeleteSlide("Show", -1)
  SlideShow.AddSlide("Show", Hostile)
  SlideShow.GoToSlide("Show", 1)
  return
end
Page.StopTimer()
local file = assert(io.open(_SourceFolder .. "\\slides.txt", "wb"))
file:write(table.concat(Lines, "\n"), "\n")
file:close()
Application.Exit(3)
]==]

return {
  header = { folder = "E2E" },
  project = { Title = "Slide show", Globals = { Script = globals } },
  pages = { {
    PageName = "Main",
    events = { ["On Timer"] = onTimer },
    ObjectList = { {
      kind = "SlideShow", ObjectName = "Show", Rect = { 10, 10, 210, 160 },
      ImageFiles = { "Slides\\a.bmp", "Slides\\b.bmp" }, Interval = 300, Loop = 0, AutoStart = 1,
      events = {
        ["On Slide Changed"] = onSlideChanged,
        ["On Play"] = 'if Logging then Note("play") end',
        ["On Pause"] = 'if Logging then Note("pause") end',
        ["On Finished"] = onFinished,
      },
    } },
  } },
}
