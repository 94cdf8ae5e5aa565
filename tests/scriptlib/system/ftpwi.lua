-- The FTPWI library against the local FTP server (tests/servers: anonymous or kivora/secret,
-- read only; /pub/readme.txt and /pub/nested/deeper/known.bin, 100000 bytes, byte i = i mod 251).

local server = assert(os.getenv("KIVORA_FTP_URL"), "run under with_test_servers.sh")
local port = tonumber(server:match(":(%d+)/"))
local host = "ftp://127.0.0.1/"
local known, readme = host .. "pub/nested/deeper/known.bin", host .. "pub/readme.txt"

local function path(name) return TEST_DIR .. "\\" .. name end
local function pattern(size)
    local bytes = {}
    for i = 0, size - 1 do bytes[#bytes + 1] = string.char(i % 251) end
    return table.concat(bytes)
end
local KNOWN = pattern(100000)
local OLD = "the user's old file\r\n"
local OTHER = "someone else's file"

-- Downloads that work: {label, URL, user, password, mode, passive, expected bytes}. The URL's port
-- is never used (the port argument is), the scheme is added when missing and matched without case.
for _, case in ipairs({
    {"nested, anonymous by default", known, nil, nil, nil, nil, KNOWN},
    {"nested, named login", known, "kivora", "secret", 0, true, KNOWN},
    {"active mode", known, "kivora", "secret", 0, false, KNOWN},
    {"no scheme", "127.0.0.1/pub/readme.txt", nil, nil, 0, true, "FTP test file\n"},
    {"upper-case scheme", "FTP://127.0.0.1:1/pub/readme.txt", nil, nil, 0, true, "FTP test file\n"},
    {"ASCII mode", readme, nil, nil, 1, true, "FTP test file\r\n"},
}) do
    local label, target = case[1], path("ok.bin")
    write_file(target, OLD)
    write_file(target .. ".kvtmp", OTHER)
    FTPWI.Download(case[2], target, case[3], case[4], case[5], 20, port, case[6])
    expect_status(0, label)
    expect_eq(read_file(target) == case[7], true, label .. ": the remote bytes replace the old file")
    expect_eq(temporaries_in(TEST_DIR), "", label .. ": no temporary file left")
    expect_eq(read_file(target .. ".kvtmp"), OTHER, label .. ": other file kept")
end

-- A destination below folders that do not exist yet: they are made.
local deep = path("new\\deeper\\known.bin")
FTPWI.Download(known, deep, nil, nil, 0, 20, port)
expect_status(0, "download into new folders")
expect_eq(read_file(deep) == KNOWN, true, "bytes in the new folders")

-- Progress by byte count: the callback gets (done, total, rate, seconds left, time left, status);
-- status-text reports carry zeros, the data reports start at 0 of the total and end at the total.
local reports = {}
FTPWI.Download(known, path("progress.bin"), "kivora", "secret", 0, 20, port, true,
    function(done, total, rate, left, leftText, status)
        reports[#reports + 1] = {done = done, total = total, rate = rate, left = left, text = leftText,
                                 status = status}
    end)
expect_status(0, "download with a callback")
local statuses, data = {}, {}
for _, r in ipairs(reports) do
    if r.status ~= "" then
        statuses[#statuses + 1] = r.status
        expect_eq(r.done + r.total + r.rate + r.left, 0, "numbers of a status report " .. r.status)
    else
        data[#data + 1] = r
    end
end
expect_eq(#statuses > 0, true, "status reports from the session")
local seenText = "|" .. table.concat(statuses, "|") .. "|"
expect_eq(seenText:find("|Connected to server.|", 1, true) ~= nil, true, "connected report: " .. seenText)
expect_eq(seenText:find("|Creating handle.|", 1, true) ~= nil, true, "handle report for FTP: " .. seenText)
expect_eq(#data >= 2, true, "a start and an end report")
expect_eq(data[1].done, 0, "start: nothing done")
expect_eq(data[1].total, 100000, "start: the total found by the file search")
expect_eq(data[1].text, "00:00", "start: time text")
expect_eq(data[#data].done, 100000, "end: everything done")
expect_eq(data[#data].total, 100000, "end: total")
expect_eq(data[#data].left, 0, "end: no time left")
expect_eq(data[#data].text, "00:00", "end: time text")
for i = 2, #data do
    expect_eq(data[i].done >= data[i - 1].done, true, "byte counts never go back")
end

-- Failures keep the user's old file and every other file whole and leave nothing behind:
-- {label, URL, user, password, status, callback}
local function stopAt(wanted)
    return function(done, total, rate, left, leftText, status)
        if wanted == "data" and status == "" then return false end
        if wanted == status then return false end
    end
end
for _, case in ipairs({
    {"login refused", known, "kivora", "wrong", 2501},
    {"missing remote file", host .. "pub/missing.bin", nil, nil, 2509},
    {"missing remote folder", host .. "pub/missing/readme.txt", nil, nil, 2509},
    {"a folder is no file", host .. "pub/nested", nil, nil, 2509},
    {"nothing to fetch", host, nil, nil, 2509},
    {"cancel at the first byte report", known, nil, nil, 1027, stopAt("data")},
    {"cancel while connecting", known, nil, nil, 1027, stopAt("Connected to server.")},
    {"callback error", known, nil, nil, 1028, function() error("__NOREPORT__", 0) end},
}) do
    local label, target = case[1], path("kept.bin")
    write_file(target, OLD)
    write_file(target .. ".kvtmp", OTHER)
    FTPWI.Download(case[2], target, case[3], case[4], 0, 20, port, true, case[6])
    expect_status(case[5], label)
    expect_eq(read_file(target), OLD, label .. ": old file kept whole")
    expect_eq(read_file(target .. ".kvtmp"), OTHER, label .. ": other file kept")
    expect_eq(temporaries_in(TEST_DIR), "", label .. ": no temporary file left")
    local absent = path("absent.bin")
    FTPWI.Download(case[2], absent, case[3], case[4], 0, 20, port, true, case[6])
    expect_status(case[5], label .. " (no old file)")
    expect_eq(read_file(absent), nil, label .. ": no file made")
    expect_eq(temporaries_in(TEST_DIR), "", label .. ": no temporary file left (no old file)")
end

-- An extra argument after the callback: the hook finds no function on top and cancels (1029).
write_file(path("extra.bin"), OLD)
FTPWI.Download(known, path("extra.bin"), nil, nil, 0, 20, port, true, function() end, "extra")
expect_status(1029, "extra argument after the callback")
expect_eq(read_file(path("extra.bin")), OLD, "extra argument: old file kept")

-- Lookups that raise (GUARDS) while the destination's temporary file is open never escape a
-- download nor leave anything of it behind.
expect_whole_under_guards("download", path("guarded.bin"), KNOWN, FTPWI.Download, known, path("guarded.bin"), nil,
                          nil, 0, 20, port)

-- A destination that cannot be written: 2504, nothing read into it.
FTPWI.Download(known, path("folder-as-file"), nil, nil, 0, 20, port)
expect_status(0, "a plain download first")
FTPWI.Download(known, path("folder-as-file\\x.bin"), nil, nil, 0, 20, port)
expect_status(2504, "destination below a file")

-- Sizes: {label, URL, user, password, size, status}; a missing file is -1 with status 0.
for _, case in ipairs({
    {"nested", known, nil, nil, 100000, 0},
    {"named login", readme, "kivora", "secret", 14, 0},
    {"no scheme", "127.0.0.1/pub/readme.txt", nil, nil, 14, 0},
    {"missing file", host .. "pub/missing.bin", nil, nil, -1, 0},
    {"missing folder", host .. "pub/missing/readme.txt", nil, nil, -1, 0},
    {"a folder", host .. "pub/nested", nil, nil, -1, 0},
    {"login refused", known, "kivora", "wrong", -1, 2501},
}) do
    expect_eq(FTPWI.GetFileSize(case[2], case[3], case[4], nil, 20, port), case[5], "size: " .. case[1])
    expect_status(case[6], "size status: " .. case[1])
end
expect_eq(FTPWI.GetFileSize(known, nil, nil, nil, 20, port, false), 100000, "size in active mode")

-- The size callback hears only the status-text reports, with the text as its one argument.
local heard = {}
expect_eq(FTPWI.GetFileSize(known, nil, nil, nil, 20, port, true, function(...)
    heard[#heard + 1] = select("#", ...) .. ":" .. tostring((...))
end), 100000, "size with a callback")
expect_eq(#heard > 0, true, "size reports")
for _, h in ipairs(heard) do expect_eq(h:sub(1, 2), "1:", "one text argument: " .. h) end
expect_eq(FTPWI.GetFileSize(known, nil, nil, nil, 20, port, true, function() return false end), -1,
    "size cancelled by the callback")
expect_status(1027, "size cancelled by the callback")

-- Reading never changes the server, even for a user who may: the folders on the way to a missing
-- file are not made. A file can be made in a folder exactly when the folder exists.
local served = "Z:" .. assert(os.getenv("KIVORA_FTP_FOLDER")):gsub("/", "\\")
local function folderExists(relative)
    local probe = served .. "\\" .. relative .. "\\probe.txt"
    local file = io.open(probe, "wb")
    if not file then return false end
    file:close()
    os.remove(probe)
    return true
end
expect_eq(folderExists("pub\\nested"), true, "the probe finds a folder that exists")
FTPWI.Download(host .. "pub/made/by/download.bin", path("made.bin"), "writer", "secret", 0, 20, port)
expect_status(2509, "download through missing folders")
expect_eq(FTPWI.GetFileSize(host .. "pub/made/by/size.bin", "writer", "secret", nil, 20, port), -1,
    "size through missing folders")
expect_status(0, "size through missing folders")
expect_eq(folderExists("pub\\made"), false, "no folder made on the server")
FTPWI.Download(known, path("writer.bin"), "writer", "secret", 0, 20, port)
expect_status(0, "download as the writer")
expect_eq(read_file(path("writer.bin")) == KNOWN, true, "bytes downloaded as the writer")

-- The last error of the calls in this interpreter (no document here: the number reads 0).
local info = FTPWI.GetErrorInfo()
expect_eq(type(info), "table", "error info is a table")
expect_eq(type(info.Number), "number", "error info number")
expect_eq(type(info.Message), "string", "error info message")
expect_eq(info.Status, nil, "no status field")
expect_status(0, "GetErrorInfo")

-- Argument errors.
expect_error(function() FTPWI.Download(known) end, "2 arguments required.", "download needs two")
expect_error(function() FTPWI.GetFileSize() end, "1 arguments required.", "size needs one")
expect_error(function() FTPWI.Download(known, path("x"), {}) end, "Argument 3 must be of type string.", "user")
expect_error(function() FTPWI.Download(known, path("x"), nil, {}) end, "Argument 4 must be of type string.",
    "password")
expect_error(function() FTPWI.Download(known, path("x"), nil, nil, 0, 20, port, 1) end,
    "Argument 8 must be of type boolean.", "download passive flag")
expect_error(function() FTPWI.GetFileSize(known, nil, nil, nil, 20, port, 1) end,
    "Argument 7 must be of type boolean.", "size passive flag")
expect_eq(read_file(path("x")), nil, "no file after an argument error")
