-- The Window library on the windows of a small window program that the project starts (placed
-- beside the player as window_target.exe): its first window "<title>" with a second top-level
-- window "<title> second", an owned one "<title> owned" and a hidden one "<title> hidden"; with
-- "stubborn" its first window refuses to close. Every function runs as a table of cases with its
-- statuses; the log is written and play ends.
local show = [==[
local Target = _SourceFolder .. "\\window_target.exe"
local lines = {}
local function Note(text) lines[#lines + 1] = text end
local function E() return Application.GetLastError() end
local function Key(h) return tostring(h) end
-- The handle of the window with the title (visible only unless told), as number and key.
local function Find(title, visibleOnly)
  for key, value in pairs(Window.EnumerateTitles(visibleOnly) or {}) do
    if value == title then return tonumber(key), key end
  end
  return nil
end
local function WaitFor(condition)
  for _ = 1, 100 do
    local result = condition()
    if result then return result end
    Application.Sleep(100)
  end
end
local function Start(title, option)
  File.Run(Target, title .. (option and " " .. option or ""))
  return WaitFor(function() return Find(title) end)
end
local function Gone(h) return function() Window.GetPos(h); return E() == 2000 end end
local function U32(n) return string.char(n % 256, math.floor(n / 256) % 256, math.floor(n / 65536) % 256, math.floor(n / 16777216) % 256) end
local function U16(n) return string.char(n % 256, math.floor(n / 256) % 256) end
-- A 16 x 16 24-bit BMP; pixel(x) gives the colour of column x as r, g, b.
local function WriteBmp(name, pixel)
  local row = ""
  for x = 0, 15 do local r, g, b = pixel(x); row = row .. string.char(b, g, r) end
  local data = string.rep(row, 16)
  local file = assert(io.open(_SourceFolder .. "\\" .. name, "wb"))
  file:write("BM" .. U32(54 + #data) .. U32(0) .. U32(54) .. U32(40) .. U32(16) .. U32(16) .. U16(1) .. U16(24) ..
    U32(0) .. U32(#data) .. U32(2835) .. U32(2835) .. U32(0) .. U32(0) .. data)
  file:close()
end
local function Write(name, bytes)
  local file = assert(io.open(_SourceFolder .. "\\" .. name, "wb"))
  file:write(bytes)
  file:close()
end
local function Error(call, ...)
  local ok, message = pcall(call, ...)
  return ok and "no error" or (tostring(message):match("[^:]*$"):gsub("^ ", ""))
end
local function Pos(h) local p = Window.GetPos(h); return p and (p.X .. "," .. p.Y) or "nil" end
local function Size(h) local s = Window.GetSize(h); return s and (s.Width .. "x" .. s.Height) or "nil" end

WriteBmp("mask.bmp", function(x) if x < 8 then return 0, 0, 0 end return 255, 255, 255 end)
WriteBmp("black.bmp", function() return 0, 0, 0 end)
Write("broken.bmp", "BM this is no picture")

local A = Start("KvWinA")
local B = Start("KvWinB", "stubborn")
if not A or not B then
  Note("window program did not start")
  A, B = A or 0, B or 0
end
-- A handle that was a window: the first window of a program closed at once.
local Stale = Start("KvWinC") or 0
Window.Close(Stale)
if not WaitFor(Gone(Stale)) then Note("stale window did not close") end

local cases = {
  { "title keys are strings", function()
      local t = Window.EnumerateTitles()
      local key = next(t)
      return type(key) .. " " .. tostring(t[Key(A)]), E()
    end },
  { "visible only skips hidden and owned", function()
      local t = Window.EnumerateTitles(true)
      return tostring(Find("KvWinA hidden", true)) .. " " .. tostring(Find("KvWinA owned", true)) .. " " ..
        tostring(t[Key(Find("KvWinA second"))]), E()
    end },
  { "nil means visible only", function() return tostring(Find("KvWinA hidden", nil)), E() end },
  { "all lists hidden and owned", function()
      return tostring(Find("KvWinA hidden", false) ~= nil) .. " " .. tostring(Find("KvWinA owned", false) ~= nil), E()
    end },
  { "titles of a wrong type", function() return Error(Window.EnumerateTitles, "yes") end },
  { "process of the window", function()
      local t = Window.EnumerateProcesses()
      return tostring((t[Key(A)] or ""):lower() == Target:lower()) .. " " .. tostring(t[Key(B)] == t[Key(A)]), E()
    end },
  { "process of the player", function()
      local path = Window.EnumerateProcesses(false)[Key(Application.GetWndHandle())] or ""
      return tostring(path:lower():find(_SourceFolder:lower() .. "\\", 1, true) == 1 and path:lower():sub(-4) == ".exe"), E()
    end },
  { "set pos", function() Window.SetPos(A, 150, 160); local e = E(); return Pos(A) .. " " .. Size(A), e end },
  { "set size keeps the corner", function() Window.SetSize(A, 320, 240); local e = E(); return Pos(A) .. " " .. Size(A), e end },
  { "set pos keeps the size", function() Window.SetPos(A, 90, 80.7); local e = E(); return Pos(A) .. " " .. Size(A), e end },
  { "get pos", function() return Pos(A), E() end },
  { "get pos without arguments", function() return tostring(Window.GetPos()), E() end },
  { "get pos stale", function() return tostring(Window.GetPos(Stale)), E() end },
  { "get size stale", function() return tostring(Window.GetSize(Stale)), E() end },
  { "get size without arguments", function() return Error(Window.GetSize) end },
  { "set pos stale", function() Window.SetPos(Stale, 1, 1); return "-", E() end },
  { "set size stale", function() Window.SetSize(Stale, 1, 1); return "-", E() end },
  { "set size two arguments", function() return Error(Window.SetSize, A, 1) end },
  { "hide", function() Window.Hide(A); local e = E(); return tostring(Find("KvWinA")) .. " " .. tostring(Find("KvWinA", false) == A), e end },
  { "hide hidden", function() Window.Hide(A); local e = E(); return tostring(Find("KvWinA")), e end },
  { "minimize hidden", function() Window.Minimize(A); local e = E(); return tostring(Find("KvWinA") == A), e end },
  { "minimize again", function() Window.Minimize(A); return "-", E() end },
  { "maximize", function()
      Window.Maximize(A)
      local e = E()
      local s = Window.GetSize(A)
      return tostring(s.Width > 320 and s.Height > 240), e
    end },
  { "restore", function() Window.Restore(A); local e = E(); return Pos(A) .. " " .. Size(A), e end },
  { "hide then restore", function() Window.Hide(A); Window.Restore(A); local e = E(); return tostring(Find("KvWinA") == A), e end },
  { "hide then show", function() Window.Hide(A); Window.Show(A); local e = E(); return tostring(Find("KvWinA") == A), e end },
  { "show shown", function() Window.Show(A); return "-", E() end },
  { "hide stale", function() Window.Hide(Stale); return "-", E() end },
  { "maximize stale", function() Window.Maximize(Stale); return "-", E() end },
  { "minimize stale", function() Window.Minimize(Stale); return "-", E() end },
  { "restore stale", function() Window.Restore(Stale); return "-", E() end },
  { "show stale", function() Window.Show(Stale); return "-", E() end },
  { "show without arguments", function() return Error(Window.Show) end },
  { "set text", function()
      Window.SetText(A, "KvWinA \"renamed\"")
      local e = E()
      return tostring(Find("KvWinA \"renamed\"") == A) .. " " .. tostring(Find("KvWinA")), e
    end },
  { "set text number", function() Window.SetText(A, 12); local e = E(); return tostring(Find("12") == A), e end },
  { "set text back", function() Window.SetText(A, "KvWinA"); local e = E(); return tostring(Find("KvWinA") == A), e end },
  { "set text stale", function() Window.SetText(Stale, "x"); return "-", E() end },
  { "set text one argument", function() return Error(Window.SetText, A) end },
  { "order topmost", function() Window.SetOrder(A, -1); return Pos(A), E() end },
  { "order not topmost", function() Window.SetOrder(A, -2); return Pos(A), E() end },
  { "order bottom", function() Window.SetOrder(A, 1); return Size(A), E() end },
  { "order top", function() Window.SetOrder(A, 0); return "-", E() end },
  { "order behind another", function() Window.SetOrder(A, B); return "-", E() end },
  { "order stale", function() Window.SetOrder(Stale, 0); return "-", E() end },
  { "order one argument", function() return Error(Window.SetOrder, A) end },
  { "mask", function() Window.SetMask(A, "mask.bmp"); return "-", E() end },
  { "mask removed", function() Window.SetMask(A, ""); return "-", E() end },
  { "mask unstretched with a key colour", function() Window.SetMask(A, "mask.bmp", false, 0xFFFFFF); return "-", E() end },
  { "mask removed again", function() Window.SetMask(A, ""); return "-", E() end },
  { "mask missing", function() Window.SetMask(A, "missing.bmp"); return "-", E() end },
  { "mask unreadable", function() Window.SetMask(A, "broken.bmp"); return "-", E() end },
  { "mask without a region", function() Window.SetMask(A, "black.bmp"); return "-", E() end },
  { "mask stale", function() Window.SetMask(Stale, "mask.bmp"); return "-", E() end },
  { "mask stretch nil", function() return Error(Window.SetMask, A, "mask.bmp", nil) end },
  { "mask one argument", function() return Error(Window.SetMask, A) end },
  { "close mode 2", function() Window.Close(A, 2); local e = E(); Application.Sleep(300); return Pos(A), e end },
  { "close refused", function() Window.Close(B); local e = E(); Application.Sleep(300); return tostring(Find("KvWinB") == B), e end },
  { "close mode 0", function()
      Window.Close(A, 0)
      local e = E()
      return tostring(WaitFor(Gone(A))) .. " " .. tostring(WaitFor(function() return not Find("KvWinA second") end)), e
    end },
  { "close mode 1", function()
      Window.Close(B, 1)
      local e = E()
      return tostring(WaitFor(Gone(B))) .. " " .. tostring(WaitFor(function() return not Find("KvWinB second") end)), e
    end },
  { "processes ended", function()
      local left = 0
      for _, path in pairs(Window.EnumerateProcesses(false) or {}) do
        if path:lower() == Target:lower() then left = left + 1 end
      end
      return left, E()
    end },
  { "close stale", function() Window.Close(A); return "-", E() end },
  { "close without arguments", function() return Error(Window.Close) end },
}
for _, case in ipairs(cases) do
  local ok, value, status = pcall(case[2])
  if not ok then value, status = "raised " .. tostring(value), "-" end
  Note(case[1] .. " " .. tostring(value) .. " " .. tostring(status))
end
Write("window.txt", table.concat(lines, "\n") .. "\n")
Application.Exit(3)
]==]

return {
  header = { folder = "E2E" },
  project = { Title = "Window library" },
  pages = { { PageName = "Home", events = { ["On Show"] = show } } },
}
