-- The StatusDlg library and the status dialog. "On Show" runs the functions as a table of script
-- cases (values read back, statuses, argument errors) and reads what the dialog's controls show
-- through the TestAction plug-in: texts set while the dialog is hidden appear once it shows. It
-- writes what differed to cases.txt and starts a timer, whose "On Timer" copies six files with the
-- dialog showing. At the third file's report the project shows the dialog's "Stop" button and
-- waits; the runner presses it, which stops the copy there (two files copied, status 1027, no
-- later file tried). With the dialog showing again, two copies run while the project's lookups
-- raise (a guard on the globals, a StatusDlg whose reads raise) and must end whole, with nothing
-- left behind. It writes cancel.txt and ends play.
local common = [==[
local fails = {}
local function check(label, actual, expected)
  if actual ~= expected then
    fails[#fails + 1] = label .. ": got " .. tostring(actual) .. ", expected " .. tostring(expected)
  end
end
local function status(label, code) check(label .. " (status)", Application.GetLastError(), code) end
local function write(name)
  local file = assert(io.open(_SourceFolder .. "\\" .. name, "wb"))
  file:write(#fails == 0 and "all good" or table.concat(fails, "\n"))
  file:close()
end
-- What the shown dialog's control shows: the dialog's caption, the control's text, whether it shows.
local function item(id) return TestAction.DialogItem(id) end
local ICON, METER, STATUS, MESSAGE, CANCEL = 1019, 1020, 1021, 1022, 1023
]==]

local cases = common .. [==[
local function raises(label, fn, text)
  local ok, err = pcall(fn)
  check(label, not ok and tostring(err):find(text, 1, true) ~= nil, true)
end

-- Each case: a call, the value it returns, the status it leaves.
local cases = {
  { "auto-size without a dialog", function() return StatusDlg.GetAutoSize() end, true, 0 },
  { "meter without a dialog", function() return StatusDlg.GetMeterPos() end, -1, 1407 },
  { "cancelled without a dialog", function() return StatusDlg.IsCancelled() end, false, 1407 },
  { "title while hidden", function() return StatusDlg.SetTitle("Hidden title") end, nil, 0 },
  { "auto-size of a new dialog", function() return StatusDlg.GetAutoSize() end, false, 0 },
  { "message while hidden", function() return StatusDlg.SetMessage("Line one\r\nLine two") end, nil, 0 },
  { "status while hidden", function() return StatusDlg.SetStatusText("Working") end, nil, 0 },
  { "still hidden", function() return item(STATUS) end, nil, 0 },
  { "meter of a new dialog", function() return StatusDlg.GetMeterPos() end, 0, 0 },
  { "show cancelled", function() return StatusDlg.Show(0, true) end, nil, 0 },
  { "cancelled by Show", function() return StatusDlg.IsCancelled() end, true, 0 },
  { "show again", function() return StatusDlg.Show() end, nil, 0 },
  { "Show resets cancelled", function() return StatusDlg.IsCancelled() end, false, 0 },
  { "caption set while hidden", function() return (item(STATUS)) end, "Hidden title", 0 },
  { "status set while hidden", function() return select(2, item(STATUS)) end, "Working", 0 },
  { "message set while hidden", function() return select(2, item(MESSAGE)) end, "Line one\r\nLine two", 0 },
  { "same title again", function() StatusDlg.SetTitle("Hidden title"); return (item(STATUS)) end, "Hidden title", 0 },
  { "title while shown", function() StatusDlg.SetTitle("Shown"); return (item(STATUS)) end, "Shown", 0 },
  { "status while shown", function() StatusDlg.SetStatusText("Step 2"); return select(2, item(STATUS)) end, "Step 2", 0 },
  { "no icon", function() return select(3, item(ICON)) end, false, 0 },
  { "icon 10 is the stop icon", function() StatusDlg.Show(10); return select(3, item(ICON)) end, true, 0 },
  { "icon 100 is none", function() StatusDlg.Show(100); return select(3, item(ICON)) end, false, 0 },
  { "icon 48", function() StatusDlg.Show(48); return select(3, item(ICON)) end, true, 0 },
  { "cancel button hidden at first", function() return select(3, item(CANCEL)) end, false, 0 },
  { "range", function() return StatusDlg.SetMeterRange(10, 200) end, nil, 0 },
  { "position truncated", function() StatusDlg.SetMeterPos(150.7); return StatusDlg.GetMeterPos() end, 150, 0 },
  { "back to the low end", function() StatusDlg.SetMeterPos(10); return StatusDlg.GetMeterPos() end, 10, 0 },
  { "set cancelled", function() StatusDlg.SetCancelled(true); return StatusDlg.IsCancelled() end, true, 0 },
  { "clear cancelled", function() StatusDlg.SetCancelled(false); return StatusDlg.IsCancelled() end, false, 0 },
  { "auto-size on", function() StatusDlg.SetAutoSize(true); return StatusDlg.GetAutoSize() end, true, 0 },
  { "multi-line message laid out", function() return StatusDlg.SetMessage("a\r\nb\r\nc\r\nd") end, nil, 0 },
  { "cancel button", function() StatusDlg.ShowCancelButton(true, "Stop now"); return select(2, item(CANCEL)) end,
    "Stop now", 0 },
  { "cancel button shows", function() return select(3, item(CANCEL)) end, true, 0 },
  { "cancel button hidden", function() StatusDlg.ShowCancelButton(false); return select(3, item(CANCEL)) end,
    false, 0 },
  { "default caption", function() StatusDlg.ShowCancelButton(); return select(2, item(CANCEL)) end, "Cancel", 0 },
  { "meter hidden", function() StatusDlg.ShowProgressMeter(false); return select(3, item(METER)) end, false, 0 },
  { "meter shown", function() StatusDlg.ShowProgressMeter(); return select(3, item(METER)) end, true, 0 },
  { "hide", function() return StatusDlg.Hide() end, nil, 0 },
  { "gone", function() return item(STATUS) end, nil, 0 },
  { "meter after Hide", function() return StatusDlg.GetMeterPos() end, -1, 1407 },
  { "cancelled after Hide", function() return StatusDlg.IsCancelled() end, false, 1407 },
  { "auto-size after Hide", function() return StatusDlg.GetAutoSize() end, true, 0 },
  { "hide without a dialog", function() return StatusDlg.Hide() end, nil, 0 },
  -- A new dialog keeps nothing of the last one but shows what was set before it showed.
  { "new dialog, hidden status", function() return StatusDlg.SetStatusText("Again") end, nil, 0 },
  { "new dialog shown", function() StatusDlg.Show(); return select(2, item(STATUS)) end, "Again", 0 },
  { "new dialog's title", function() return (item(STATUS)) end, "", 0 },
  { "new dialog's range", function() StatusDlg.SetMeterPos(100); return StatusDlg.GetMeterPos() end, 100, 0 },
  { "new dialog's meter hidden while hidden", function()
      StatusDlg.Hide(); StatusDlg.ShowProgressMeter(false); StatusDlg.Show()
      return select(3, item(METER)) end, false, 0 },
}
for _, case in ipairs(cases) do
  local value = case[2]()
  check(case[1], value, case[3])
  status(case[1], case[4])
end
StatusDlg.Hide()

raises("title missing", function() StatusDlg.SetTitle() end, "1 arguments required.")
raises("range needs two", function() StatusDlg.SetMeterRange(1) end, "2 arguments required.")
raises("cancelled not boolean", function() StatusDlg.SetCancelled("yes") end, "must be of type boolean")
raises("nil given to Show", function() StatusDlg.Show(0, nil) end, "must be of type boolean")
raises("table caption", function() StatusDlg.ShowCancelButton(true, {}) end, "must be of type string")
raises("auto-size not boolean", function() StatusDlg.SetAutoSize(1) end, "must be of type boolean")
StatusDlg.Hide()
write("cases.txt")
Page.StartTimer(50)
]==]

local cancel = common .. [==[
Page.StopTimer()
local source = _SourceFolder .. "\\src"
local target = _SourceFolder .. "\\dst"
Folder.Create(source)
Folder.Create(target)
_tblNotificationMessages.MSG_COPYING = "Copying files"
_tblNotificationMessages.MSG_TO_CAP = "To"
_tblNotificationMessages.MSG_FROM_CAP = "From"
for i = 1, 6 do TextFile.WriteFromString(source .. "\\file" .. i .. ".txt", string.rep("x", 100), false) end

StatusDlg.Show()
-- At the third file's report the project shows "Stop" and waits (up to 10 s) for the user's press.
local isCancelled = StatusDlg.IsCancelled
local asked = 0
StatusDlg.IsCancelled = function()
  asked = asked + 1
  if asked == 3 then
    StatusDlg.ShowCancelButton(true, "Stop")
    for _ = 1, 100 do
      if isCancelled() then break end
      Application.Sleep(100)
    end
  end
  return isCancelled()
end
File.Copy(source .. "\\*.txt", target .. "\\")
status("copy stopped", 1027)
StatusDlg.IsCancelled = isCancelled
check("reports", asked, 3)
check("cancelled", StatusDlg.IsCancelled(), true)
local copied = 0
for i = 1, 6 do
  local file = io.open(target .. "\\file" .. i .. ".txt", "rb")
  if file then copied = copied + 1; file:close() end
end
check("files copied", copied, 2)
check("title from the copy", (item(STATUS)), "Copying files")
check("status text from the copy", select(2, item(STATUS)):sub(1, 4), "To: ")
check("message from the copy", select(2, item(MESSAGE)):sub(1, 6), "From: ")
check("meter from the copy", StatusDlg.GetMeterPos() > 0 and StatusDlg.GetMeterPos() < 100, true)
StatusDlg.Hide()

-- A project's lookups that raise never escape a copy nor leave anything of it behind while the
-- dialog shows: a guard on the globals that raises for an undeclared name (the captions' table
-- gone), and StatusDlg replaced by a table whose every read raises. The copy runs to its end,
-- leaves no temporary file, and its source can be deleted at once.
StatusDlg.Show()
local library, captions = StatusDlg, _tblNotificationMessages
local function undeclared(_, key) error("undeclared " .. tostring(key), 2) end
for i, guard in ipairs({
  {"a guard on the globals", function()
    _tblNotificationMessages = nil
    setmetatable(_G, {__index = undeclared})
  end},
  {"a StatusDlg whose reads raise", function() StatusDlg = setmetatable({}, {__index = undeclared}) end},
}) do
  local name = "guarded" .. i .. ".bin"
  local from, to = source .. "\\" .. name, _SourceFolder .. "\\guarded" .. i
  TextFile.WriteFromString(from, string.rep("g", 20000), false)
  Folder.Create(to)
  guard[2]()
  local ok, err = pcall(File.Copy, from, to .. "\\")
  setmetatable(_G, nil)
  StatusDlg, _tblNotificationMessages = library, captions
  check(guard[1] .. ": raises nothing", ok or err, true)
  status(guard[1], 0)
  check(guard[1] .. ": copied", TextFile.ReadToString(to .. "\\" .. name), string.rep("g", 20000))
  check(guard[1] .. ": no temporary file", File.Find(to, "~kv*.tmp"), nil)
  File.Delete(from)
  status(guard[1] .. ": the source deleted at once", 0)
end
StatusDlg.Hide()
write("cancel.txt")
Application.Exit(3)
]==]

return {
  header = { folder = "E2E" },
  project = { Title = "Status dialog", ActionPlugins = { "TestAction.dll" } },
  pages = {
    { PageName = "Status", events = { ["On Show"] = cases, ["On Timer"] = cancel } },
  },
}
