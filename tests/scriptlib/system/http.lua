-- The HTTP library against the local test servers (tests/servers): status answers and their
-- codes, downloads to a file and to memory with their progress and cancels, form values through
-- the echo, size queries, logins, proxies, the certificate faults with, without and after the
-- opt-in, and the refused redirect from HTTPS to HTTP.

local PLAIN = os.getenv("KIVORA_HTTP_URL")
local HTTPS = os.getenv("KIVORA_HTTPS_URL")
local WRONG_HOST = os.getenv("KIVORA_HTTPS_WRONG_HOST_URL")
local EXPIRED = os.getenv("KIVORA_HTTPS_EXPIRED_URL")
local SELF_SIGNED = os.getenv("KIVORA_HTTPS_SELF_SIGNED_URL")
local UNKNOWN_AUTHORITY = os.getenv("KIVORA_HTTPS_UNKNOWN_AUTHORITY_URL")
assert(PLAIN and HTTPS and WRONG_HOST and EXPIRED and SELF_SIGNED and UNKNOWN_AUTHORITY,
       "run through with_test_servers.sh")

local function path(name) return TEST_DIR .. "\\" .. name end
local function exists(p)
    local f = io.open(p, "rb")
    if f then f:close() end
    return f ~= nil
end
local function remove(p) os.remove(p) end

-- The servers' known bytes: byte i is i modulo 251.
local function pattern(n)
    local row = {}
    for i = 0, 250 do row[#row + 1] = string.char(i) end
    local block = table.concat(row)
    return string.rep(block, math.floor(n / 251)) .. block:sub(1, n % 251)
end

local function errorInfo()
    local info = HTTP.GetHTTPErrorInfo()
    expect_status(0, "GetHTTPErrorInfo")
    return info
end

-- Argument errors come before any transfer.
expect_error(function() HTTP.Download(PLAIN .. "status/200") end, "2 arguments", "Download arg count")
expect_error(function() HTTP.Submit(PLAIN .. "echo") end, "2 arguments", "Submit arg count")
expect_error(function() HTTP.Submit(PLAIN .. "echo", "a=1") end, "table", "Submit values")
expect_error(function() HTTP.Download(PLAIN .. "status/200", path("x"), 0, 20, nil, "user") end, "table",
             "Download authentication data")
expect_error(function() HTTP.GetFileSize(PLAIN .. "large", 0, 20, nil, nil, 5) end, "table", "GetFileSize proxy data")
expect_error(function() HTTP.GetFileSize() end, "1 arguments", "GetFileSize arg count")
expect_error(function() HTTP.TestConnection() end, "1 arguments", "TestConnection arg count")
expect_eq(exists(path("x")), false, "no transfer after an argument error")

-- Every status answer and its code; redirects are followed. A failed download creates nothing; no
-- download leaves a temporary file, nor touches a file that a temporary name might have taken.
local statuses = {
    {200, 0, 200}, {301, 0, 200}, {302, 0, 200}, {400, 2513, 400}, {403, 2514, 403}, {404, 2515, 404},
    {500, 2516, 500}, {502, 2505, 502}, {503, 2517, 503},
}
for _, case in ipairs(statuses) do
    local answer, status, final = case[1], case[2], case[3]
    local dest = path("status" .. answer .. ".txt")
    write_file(dest .. ".kvtmp", "someone else's")
    HTTP.Download(PLAIN .. "status/" .. answer, dest)
    expect_status(status, "Download status " .. answer)
    local info = errorInfo()
    expect_eq(info.Status, final, "HTTP status after " .. answer)
    expect_eq(info.Number, 0, "error number after " .. answer)
    expect_eq(read_file(dest), status == 0 and "status 200" or nil, "destination after " .. answer)
    expect_eq(temporaries_in(TEST_DIR), "", "no temporary file after " .. answer)
    expect_eq(read_file(dest .. ".kvtmp"), "someone else's", "other file kept after " .. answer)
end

-- The port argument replaces the one in the URL; without one the URL's port holds.
local port = tonumber(PLAIN:match(":(%d+)/"))
HTTP.Download("127.0.0.1/status/200", path("port.txt"), 0, 20, port)
expect_status(0, "port argument")
expect_eq(read_file(path("port.txt")), "status 200", "port argument body")

-- A large download: the body whole, byte-count reports from 0 to the total, the status texts.
local reports, texts = {}, {}
HTTP.Download(PLAIN .. "large", path("a\\b\\large.bin"), 0, 20, nil, nil, nil,
    function(done, total, rate, secondsLeft, timeLeft, status)
        if status ~= "" then
            texts[#texts + 1] = status
        else
            reports[#reports + 1] = {done = done, total = total, timeLeft = timeLeft}
        end
    end)
expect_status(0, "large download")
expect_eq(read_file(path("a\\b\\large.bin")) == pattern(4194304), true, "large body whole, folders made")
expect_eq(#reports >= 2, true, "start and end reports")
expect_eq(reports[1].done, 0, "first report at 0")
expect_eq(reports[1].timeLeft, "00:00", "first report's time text")
expect_eq(reports[#reports].done, 4194304, "last report at the total")
expect_eq(reports[#reports].total, 4194304, "the total is the content length")
expect_eq(texts[1], "Initializing...", "the first status text")

-- A body without Content-Length: the total is 0 throughout.
HTTP.Download(PLAIN .. "nolength", path("nolength.bin"))
expect_status(0, "no length download")
expect_eq(read_file(path("nolength.bin")) == pattern(10000), true, "no length body whole")

-- A cancel from the hook keeps the old file whole and leaves no temporary file.
write_file(path("old.bin"), "the old content")
write_file(path("old.bin.kvtmp"), "someone else's")
HTTP.Download(PLAIN .. "slow", path("old.bin"), 0, 20, nil, nil, nil,
    function(done) if done > 0 then return false end end)
expect_status(1027, "cancelled download")
expect_eq(errorInfo().Number, 12017, "cancel error number")
expect_eq(read_file(path("old.bin")), "the old content", "old file kept")
expect_eq(temporaries_in(TEST_DIR), "", "no temporary file after a cancel")
expect_eq(read_file(path("old.bin.kvtmp")), "someone else's", "other file kept after a cancel")

-- Lookups that raise (GUARDS) while the destination's temporary file is open never escape a
-- download nor leave anything of it behind.
_IgnoreInvalidCertificate = false  -- a project under a guard on the globals declares its globals
expect_whole_under_guards("download", path("guarded.bin"), pattern(65536), HTTP.Download, PLAIN .. "slow",
                          path("guarded.bin"))
_IgnoreInvalidCertificate = nil

-- The callback's other ways to stop: an error (silent with "__NOREPORT__"), a non-function on top.
HTTP.Download(PLAIN .. "status/200", path("stop.txt"), 0, 20, nil, nil, nil,
    function() error("__NOREPORT__", 0) end)
expect_status(1028, "callback error")
HTTP.Download(PLAIN .. "status/200", path("stop.txt"), 0, 20, nil, nil, nil, function() end, "extra")
expect_status(1029, "value after the callback")
expect_eq(exists(path("stop.txt")), false, "stopped downloads write nothing")

-- A destination that the download could not replace fails at once, before any of the large body
-- is read (no byte-count report at all): a folder, a read-only file, a folder that cannot be made
-- (below a file). What is there stays as it was, and no temporary file is left.
os.execute('mkdir "' .. path("a folder") .. '"')
write_file(path("read-only.bin"), "read only")
os.execute('attrib +r "' .. path("read-only.bin") .. '"')
write_file(path("a file"), "a file")
local unreplaceable = {
    {path("a folder"), 5}, {path("read-only.bin"), 5}, {path("a file\\below\\large.bin"), 3},
}
for _, case in ipairs(unreplaceable) do
    local dest, number = case[1], case[2]
    local bytes, label = {}, "download to " .. dest
    HTTP.Download(PLAIN .. "large", dest, 0, 20, nil, nil, nil, function(done, total, rate, secondsLeft, timeLeft, status)
        if status == "" then bytes[#bytes + 1] = done end
    end)
    expect_status(2504, label)
    expect_eq(errorInfo().Number, number, label .. ": error number")
    expect_eq(#bytes, 0, label .. ": no body read (" .. table.concat(bytes, " ") .. ")")
    expect_eq(temporaries_in(TEST_DIR), "", label .. ": no temporary file")
end
expect_eq(list_folder(path("a folder")) ~= nil, true, "the folder stays")
expect_eq(read_file(path("read-only.bin")), "read only", "the read-only file stays")
expect_eq(read_file(path("a file")), "a file", "the file in the way stays")
os.execute('attrib -r "' .. path("read-only.bin") .. '"')

-- A successful download replaces an old file.
HTTP.Download(PLAIN .. "status/200", path("old.bin"))
expect_status(0, "download over an old file")
expect_eq(read_file(path("old.bin")), "status 200", "old file replaced")

-- Nothing listens: the send fails with the system's error.
HTTP.Download("http://127.0.0.1:1/", path("refused.txt"), 0, 5)
expect_status(2502, "connection refused")
expect_eq(errorInfo().Number, 12029, "connection refused error number")

-- Addresses that name no HTTP server: another scheme, no host.
for _, case in ipairs({{"ftp://127.0.0.1/x", 12006}, {"http:///x", 12005}, {"http://h:99999/", 12005}}) do
    HTTP.Download(case[1], path("bad-url.txt"))
    expect_status(2501, "address " .. case[1])
    expect_eq(errorInfo().Number, case[2], "error number of " .. case[1])
end

-- Form values round-trip through the echo: awkward bytes, empty texts, numbers, both methods.
-- The echo's method and its "length:name=length:value" lines, read by the lengths, since names
-- and values may hold line feeds.
local function echoed(reply)
    local method, at = reply:match("^(%u+)\n()")
    local lines = {}
    while at and at <= #reply do
        local nameLength, nameAt = reply:match("^(%d+):()", at)
        if not nameLength then break end
        local name = reply:sub(nameAt, nameAt + nameLength - 1)
        local valueLength, valueAt = reply:match("^=(%d+):()", nameAt + nameLength)
        if not valueLength then break end
        local value = reply:sub(valueAt, valueAt + valueLength - 1)
        lines[#name .. ":" .. name .. "=" .. #value .. ":" .. value] = true
        at = valueAt + valueLength + 1
    end
    return method, lines
end
local function pairLine(name, value) return #name .. ":" .. name .. "=" .. #value .. ":" .. value end
local awkward = {["x y"] = "a&b=c;;d", ["k;;"] = "v;;", empty = "", [7] = 3.5, bytes = "\0\233+%\n"}
for _, method in ipairs({0, 1}) do
    local reply = HTTP.Submit(PLAIN .. "echo", awkward, method)
    expect_status(0, "Submit method " .. method)
    local verb, lines = echoed(reply)
    expect_eq(verb, method == 0 and "POST" or "GET", "verb of method " .. method)
    for name, value in pairs(awkward) do
        local line = pairLine(tostring(name), tostring(value))
        expect_eq(lines[line], true, "pair " .. line .. " by method " .. method)
    end
end
local _, queryLines = echoed(HTTP.Submit(PLAIN .. "echo?first=1", {second = "2"}))
expect_eq(queryLines[pairLine("first", "1")] and queryLines[pairLine("second", "2")], true,
          "GET values after an existing query")
-- No values send the empty form: the body "=" of a POST, "?=" after the URL of a GET.
for _, method in ipairs({0, 1}) do
    local verb, lines = echoed(HTTP.Submit(PLAIN .. "echo", {}, method))
    expect_status(0, "empty form by method " .. method)
    expect_eq(verb, method == 0 and "POST" or "GET", "verb of the empty form by method " .. method)
    expect_eq(lines[pairLine("", "")], true, "the empty form's one pair by method " .. method)
end
expect_eq(HTTP.Submit(PLAIN .. "status/404", {a = "1"}), "", "failed submit gives an empty text")
expect_status(2515, "submit to a missing page")

-- A reply read into memory reports to the status dialog without a callback, and can be cancelled
-- there.
local meter, askedCancel = {}, false
StatusDlg = {
    SetMeterPos = function(pos) meter[#meter + 1] = pos end,
    IsCancelled = function() return askedCancel end,
}
local large = HTTP.Submit(PLAIN .. "large", {})
expect_status(0, "large reply in memory")
expect_eq(large == pattern(4194304), true, "large reply whole")
expect_eq(meter[#meter], 100, "the meter reaches 100")
askedCancel = true
expect_eq(HTTP.Submit(PLAIN .. "slow", {}), "", "a cancelled submit gives an empty text")
expect_status(1027, "cancel through the status dialog")
StatusDlg = nil

-- Size queries: with a length, without one, beyond 32 bits, and a missing page.
local sizeTexts = {}
expect_eq(HTTP.GetFileSize(PLAIN .. "large", 0, 20, nil, nil, nil,
    function(text) sizeTexts[#sizeTexts + 1] = text end), 4194304, "size with a length")
expect_status(0, "size with a length")
expect_eq(sizeTexts[1], "Initializing...", "size query status texts")
expect_eq(HTTP.GetFileSize(PLAIN .. "nolength"), -1, "size without a length")
expect_status(0, "size without a length")
expect_eq(HTTP.GetFileSize(PLAIN .. "huge"), 5000000000, "size over 32 bits")
expect_eq(HTTP.GetFileSize(PLAIN .. "status/404"), -1, "size of a missing page")
expect_status(2515, "size of a missing page")

-- Logins: wrong credentials (not sent again unchanged), then the right ones. (The system keeps
-- credentials that a server accepted and offers them again, so the wrong ones come first.)
HTTP.Download(PLAIN .. "auth", path("auth-wrong.txt"), 0, 20, nil, {UserName = "kivora", Password = "wrong"})
expect_status(2505, "wrong password")
expect_eq(errorInfo().Status, 401, "wrong password status")
expect_eq(exists(path("auth-wrong.txt")), false, "wrong password writes nothing")
HTTP.Download(PLAIN .. "auth", path("auth.txt"), 0, 20, nil, {UserName = "kivora", Password = "secret"})
expect_status(0, "login")
expect_eq(read_file(path("auth.txt")), "authorised", "login body")

-- Through a proxy: the plain server answers requests for any host it is asked for as a proxy.
HTTP.Download("http://kivora-proxy-test.invalid/status/200", path("proxy.txt"), 0, 20, nil, nil,
              {PServerAddress = PLAIN:sub(1, -2)})
expect_status(0, "download through the proxy")
expect_eq(read_file(path("proxy.txt")), "status 200", "body through the proxy")

-- HTTPS: the trusted server, the plain function given an https address, and the four certificate
-- faults, refused unless the script opts in with the boolean true.
HTTP.DownloadSecure(HTTPS .. "status/200", path("secure.txt"))
expect_status(0, "secure download")
expect_eq(read_file(path("secure.txt")), "status 200", "secure body")
HTTP.Download(HTTPS .. "status/200", path("https-plain.txt"))
expect_status(0, "https address to the plain function")
expect_eq(HTTP.GetFileSizeSecure(HTTPS .. "large"), 4194304, "secure size")
local _, secureLines = echoed(HTTP.SubmitSecure(HTTPS .. "echo", {a = "1"}, 0))
expect_eq(secureLines[pairLine("a", "1")], true, "secure submit")

-- Every secure function refuses the server with the certificate's error number and writes nothing.
local function expectRefused(url, number, label)
    local dest = path("cert.txt")
    remove(dest)
    HTTP.DownloadSecure(url .. "status/200", dest)
    expect_status(2502, label)
    expect_eq(errorInfo().Number, number, label .. " error number")
    expect_eq(exists(dest), false, label .. " writes nothing")
    expect_eq(HTTP.GetFileSizeSecure(url .. "status/200"), -1, label .. " size")
    expect_status(2502, label .. " size status")
    expect_eq(errorInfo().Number, number, label .. " size error number")
    expect_eq(HTTP.SubmitSecure(url .. "echo", {a = "1"}), "", label .. " submit")
    expect_status(2502, label .. " submit status")
    expect_eq(errorInfo().Number, number, label .. " submit error number")
    expect_eq(HTTP.TestConnection(url .. "status/200"), false, label .. " connection test")
    expect_eq(errorInfo().Number, number, label .. " connection test error number")
end

-- Each opted-in function reads a whole answer, so that the system may keep its connection open.
local function expectAccepted(url, label)
    local dest = path("cert.txt")
    remove(dest)
    HTTP.DownloadSecure(url .. "status/200", dest)
    expect_status(0, label)
    expect_eq(read_file(dest), "status 200", label .. " body")
    expect_eq(HTTP.GetFileSizeSecure(url .. "status/200"), 10, label .. " size")
    expect_status(0, label .. " size status")
    local _, lines = echoed(HTTP.SubmitSecure(url .. "echo", {a = "1"}))
    expect_status(0, label .. " submit status")
    expect_eq(lines[pairLine("a", "1")], true, label .. " submit")
end

-- Once withdrawn, the opt-in leaves nothing behind: the very next requests to the same server are
-- refused again. (The system reports a certificate from an unknown authority as a failed
-- revocation check.)
local badServers = {
    {WRONG_HOST, 12038, "wrong host"}, {EXPIRED, 12037, "expired"},
    {SELF_SIGNED, 12045, "self-signed"}, {UNKNOWN_AUTHORITY, 12057, "unknown authority"},
}
for _, server in ipairs(badServers) do
    local url, number, name = server[1], server[2], server[3]
    _IgnoreInvalidCertificate = nil
    expectRefused(url, number, name .. " without the opt-in")
    for _, optIn in ipairs({false, 1, "true"}) do
        _IgnoreInvalidCertificate = optIn
        expectRefused(url, number, name .. " with " .. tostring(optIn) .. " (" .. type(optIn) .. ")")
    end
    _IgnoreInvalidCertificate = true
    expectAccepted(url, name .. " with the opt-in")
    _IgnoreInvalidCertificate = nil
    expectRefused(url, number, name .. " after the opt-in is withdrawn")
end

-- The same while the opted-in download still runs: its last report, after the whole answer was
-- read, withdraws the opt-in and asks the same server again.
_IgnoreInvalidCertificate = true
local askedInside = false
HTTP.DownloadSecure(SELF_SIGNED .. "status/200", path("outer.txt"), 0, 20, nil, nil, nil, function(done, total)
    if askedInside or total == 0 or done < total then return end
    askedInside = true
    _IgnoreInvalidCertificate = nil
    expect_eq(HTTP.GetFileSizeSecure(SELF_SIGNED .. "status/200"), -1, "size asked inside the opted-in download")
    expect_status(2502, "size status inside the opted-in download")
    expect_eq(errorInfo().Number, 12045, "size error number inside the opted-in download")
end)
expect_eq(askedInside, true, "the opted-in download's last report")
expect_status(0, "the opted-in download around the refused size query")
expect_eq(read_file(path("outer.txt")), "status 200", "the opted-in download's body")
_IgnoreInvalidCertificate = nil

-- A redirect from HTTPS to plain HTTP is refused, also with the opt-in.
for _, optIn in ipairs({false, true}) do
    _IgnoreInvalidCertificate = optIn
    HTTP.DownloadSecure(HTTPS .. "to-http", path("to-http.txt"))
    expect_status(2502, "redirect to HTTP, opt-in " .. tostring(optIn))
    local info = errorInfo()
    expect_eq(info.Number, 12040, "redirect to HTTP error number")
    expect_eq(info.Status, 302, "redirect to HTTP status")
    expect_eq(exists(path("to-http.txt")), false, "redirect to HTTP writes nothing")
end
_IgnoreInvalidCertificate = nil

-- Connection tests report status 0 whatever they find.
expect_eq(HTTP.TestConnection(PLAIN .. "status/200"), true, "connection test")
expect_status(0, "connection test status")
expect_eq(HTTP.TestConnection(PLAIN .. "status/404"), false, "connection test of a missing page")
expect_status(0, "failed connection test status")
expect_eq(errorInfo().Status, 404, "connection test keeps the HTTP status")
expect_eq(HTTP.TestConnection(HTTPS .. "status/200", nil, nil), true, "connection test with nil time-out and port")

-- The connection state and the error info.
local state = HTTP.GetConnectionState()
expect_status(0, "GetConnectionState")
for _, key in ipairs({"Connected", "Modem", "LAN", "Proxy", "RASInstalled", "ConnectionOffline",
                      "ConnectionConfigured"}) do
    expect_eq(type(state[key]), "boolean", "connection state " .. key)
end
HTTP.Download("http://127.0.0.1:1/", path("refused.txt"), 0, 5)
local info = errorInfo()
expect_eq(info.Number, 12029, "error info number")
expect_eq(type(info.Message), "string", "error info message")
expect_eq(info.Status, 200, "no answer leaves the status at 200")
HTTP.GetConnectionState()
expect_eq(errorInfo().Number, 0, "every other function clears the error info")
