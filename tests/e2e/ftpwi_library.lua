-- The FTPWI library in the player against the local FTP server (the runner runs under
-- tests/servers/with_test_servers.sh, which names the server in KIVORA_FTP_URL). "On Show"
-- downloads the nested file with the status dialog showing (no callback: the dialog shows the
-- transfer, read back through the TestAction plug-in), asks sizes and reads the last FTP error the
-- document keeps after each call (cleared too by a call that fails on its arguments); it writes what differed to cases.txt and starts a timer. "On
-- Timer" downloads again over an older file with the dialog showing; at the first report the
-- project shows the dialog's "Stop" button and waits, the runner presses it, and the download ends
-- with 1027, the older file whole, a file of the name "<target>.kvtmp" untouched and no temporary
-- file left. It writes cancel.txt and ends play.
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
local function read(path)
  local file = io.open(path, "rb")
  if not file then return nil end
  local bytes = file:read("*a")
  file:close()
  return bytes
end
local function lastError() return FTPWI.GetErrorInfo().Number end
local function item(id) return TestAction.DialogItem(id) end
local STATUS, MESSAGE, CANCEL = 1021, 1022, 1023
local port = tonumber(os.getenv("KIVORA_FTP_URL"):match(":(%d+)/"))
local known = "ftp://127.0.0.1/pub/nested/deeper/known.bin"
local target = _SourceFolder .. "\\Downloads\\known.bin"
]==]

local cases = common .. [==[
_tblNotificationMessages.MSG_DOWNLOADING = "Downloading"
_tblNotificationMessages.MSG_SAVING = "Saving"
_tblNotificationMessages.MSG_FROM = "from"

StatusDlg.Show()
FTPWI.Download(known, target, nil, nil, 0, 20, port)
status("download", 0)
local bytes = read(target) or ""
check("downloaded size", #bytes, 100000)
local same = #bytes == 100000
for i = 1, #bytes, 997 do same = same and bytes:byte(i) == (i - 1) % 251 end
check("downloaded bytes", same, true)
check("error after a download", lastError(), 0)
check("dialog title", (item(STATUS)), "Downloading")
check("dialog status text", select(2, item(STATUS)):sub(1, 30), "Saving known.bin from 127.0.0.")
StatusDlg.Hide()

FTPWI.Download(known, target, "kivora", "wrong", 0, 20, port)
status("refused login", 2501)
check("refused login's error", lastError(), 12015)
pcall(FTPWI.Download, known)
check("error cleared before an argument error", lastError(), 0)
check("file kept after a refused login", read(target) == bytes, true)
check("size", FTPWI.GetFileSize(known, "kivora", "secret", nil, 20, port), 100000)
status("size", 0)
check("error after a size", lastError(), 0)
check("message of no error", FTPWI.GetErrorInfo().Message ~= "", true)
check("missing size", FTPWI.GetFileSize("ftp://127.0.0.1/pub/none.bin", nil, nil, nil, 20, port), -1)
status("missing size", 0)
FTPWI.Download("ftp://127.0.0.1/pub/none.bin", target, nil, nil, 0, 20, port)
status("missing file", 2509)
check("file kept after a missing file", read(target) == bytes, true)
write("cases.txt")
Page.StartTimer(50)
]==]

local cancel = common .. [==[
Page.StopTimer()
local older = "an older file\r\n"
local function put(path, bytes)
  local file = assert(io.open(path, "wb"))
  file:write(bytes)
  file:close()
end
put(target, older)
put(target .. ".kvtmp", "someone else's")

StatusDlg.Show()
-- At the first report the project shows "Stop" and waits (up to 10 s) for the user's press.
local isCancelled = StatusDlg.IsCancelled
local asked = 0
StatusDlg.IsCancelled = function()
  asked = asked + 1
  if asked == 1 then
    StatusDlg.ShowCancelButton(true, "Stop")
    for _ = 1, 100 do
      if isCancelled() then break end
      Application.Sleep(100)
    end
  end
  return isCancelled()
end
FTPWI.Download(known, target, nil, nil, 0, 20, port)
status("download stopped", 1027)
StatusDlg.IsCancelled = isCancelled
check("the dialog was asked", asked >= 1, true)
check("older file whole", read(target), older)
check("no temporary file", File.Find(_SourceFolder .. "\\Downloads", "~kv*.tmp", false, false), nil)
check("other file kept", read(target .. ".kvtmp"), "someone else's")
check("error after the stop", lastError(), 12017)
StatusDlg.Hide()
write("cancel.txt")
Application.Exit(3)
]==]

return {
  header = { folder = "E2E" },
  project = { Title = "FTPWI", ActionPlugins = { "TestAction.dll" } },
  pages = {
    { PageName = "FTP", events = { ["On Show"] = cases, ["On Timer"] = cancel } },
  },
}
