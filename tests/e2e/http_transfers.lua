-- The HTTP library in the real player against the local test servers (the runner is started
-- through with_test_servers.sh, which names them in KIVORA_HTTP_URL and KIVORA_HTTPS_URL). The
-- page's timer downloads a large body while driving the status dialog's functions, cancels a slow
-- download over an old file from the callback, submits a form through the echo, asks a size over
-- 32 bits, meets a certificate for another host and a redirect from HTTPS to HTTP (the last error
-- then cleared by a call that fails on its arguments), opts in to each
-- of the four certificate faults and withdraws again, and last asks for a page that needs a login
-- without credentials: the system's login dialog, which the runner cancels. What it finds goes to
-- http.txt.
local timer = [==[
Page.StopTimer()
local HTTP_URL = os.getenv("KIVORA_HTTP_URL")
local HTTPS_URL = os.getenv("KIVORA_HTTPS_URL")
local out = {}
local function note(text) out[#out + 1] = text end
local function path(name) return _SourceFolder .. "\\" .. name end
local function read(name)
  local file = io.open(path(name), "rb")
  if not file then return nil end
  local bytes = file:read("*a")
  file:close()
  return bytes
end
local function write(name, bytes)
  local file = assert(io.open(path(name), "wb"))
  file:write(bytes)
  file:close()
end
local function info()
  local e = HTTP.GetHTTPErrorInfo()
  return e.Number .. " " .. e.Status
end

local meterTop = 0
local original = StatusDlg.SetMeterPos
StatusDlg.SetMeterPos = function(pos) meterTop = math.max(meterTop, pos) original(pos) end
HTTP.Download(HTTP_URL .. "large", path("large.bin"))
StatusDlg.SetMeterPos = original
note("large " .. Application.GetLastError() .. " " .. #(read("large.bin") or "") .. " meter " .. meterTop)

write("old.bin", "old content")
HTTP.Download(HTTP_URL .. "slow", path("old.bin"), 0, 20, nil, nil, nil,
  function(done) if done > 0 then return false end end)
note("cancel " .. Application.GetLastError() .. " " .. info() .. " " .. read("old.bin"))

local reply = HTTP.Submit(HTTP_URL .. "echo", {name = "x y&z"}, 0)
note("submit " .. Application.GetLastError() .. " " .. reply:gsub("\n", "|"))

note("size " .. HTTP.GetFileSize(HTTP_URL .. "huge") .. " " .. Application.GetLastError())

local wrongHost = os.getenv("KIVORA_HTTPS_WRONG_HOST_URL")
HTTP.DownloadSecure(wrongHost .. "status/200", path("wrong.txt"))
note("wrong host " .. Application.GetLastError() .. " " .. info())
_IgnoreInvalidCertificate = true
HTTP.DownloadSecure(wrongHost .. "status/200", path("wrong.txt"))
note("wrong host opted in " .. Application.GetLastError() .. " " .. tostring(read("wrong.txt")))
HTTP.DownloadSecure(HTTPS_URL .. "to-http", path("to-http.txt"))
note("to http " .. Application.GetLastError() .. " " .. info())
_IgnoreInvalidCertificate = nil
-- The last error is cleared on entry, before the arguments are checked.
pcall(HTTP.Download, HTTP_URL .. "status/200")
note("argument error " .. info())

-- Opted in, a download and a submit read whole answers (the system may keep their connection
-- open); withdrawn, the next download, size query and submit to that server are refused at once.
for _, name in ipairs({"WRONG_HOST", "EXPIRED", "SELF_SIGNED", "UNKNOWN_AUTHORITY"}) do
  local url = os.getenv("KIVORA_HTTPS_" .. name .. "_URL")
  _IgnoreInvalidCertificate = true
  HTTP.DownloadSecure(url .. "status/200", path("opted.txt"))
  local opted = Application.GetLastError()
  HTTP.SubmitSecure(url .. "echo", {a = "1"})
  opted = opted .. " " .. Application.GetLastError()
  _IgnoreInvalidCertificate = nil
  os.remove(path("withdrawn.txt"))
  HTTP.DownloadSecure(url .. "status/200", path("withdrawn.txt"))
  local withdrawn = Application.GetLastError() .. " " .. HTTP.GetHTTPErrorInfo().Number .. " " ..
    tostring(read("withdrawn.txt"))
  withdrawn = withdrawn .. " " .. HTTP.GetFileSizeSecure(url .. "status/200") .. " " .. Application.GetLastError()
  withdrawn = withdrawn .. " [" .. HTTP.SubmitSecure(url .. "echo", {a = "1"}) .. "] " .. Application.GetLastError()
  note(name:lower() .. " opted in " .. opted .. " withdrawn " .. withdrawn)
end

HTTP.Download(HTTP_URL .. "auth", path("auth.txt"))
note("login cancelled " .. Application.GetLastError() .. " " .. info() .. " " .. tostring(read("auth.txt")))
write("http.txt", table.concat(out, "\n") .. "\n")
Application.Exit(3)
]==]

return {
  header = { folder = "E2E" },
  project = { Title = "HTTP transfers" },
  pages = { { PageName = "Only", events = { ["On Show"] = "Page.StartTimer(200)", ["On Timer"] = timer } } },
}
