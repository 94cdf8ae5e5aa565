-- File: running, opening and the next-start operations. KV_TEST_PROGRAMS names the folder of the
-- small exit-code program; the test program registered the file classes used here.

local function path(...) return table.concat({...}, "\\") end
local function copy(from, to)
    local input = assert(io.open(from, "rb"))
    local data = input:read("*a")
    input:close()
    local output = assert(io.open(to, "wb"))
    output:write(data)
    output:close()
end
local write = write_file

local programs = os.getenv("KV_TEST_PROGRAMS")
local exe = programs .. "kv_exit_with.exe"

-- Argument errors: a nil at an optional position is read as given, except in File.RunAs.
expect_error(function() File.Run() end, "1 arguments", "Run arg count")
expect_error(function() File.Run(exe, nil) end, "string", "Run nil arguments")
expect_error(function() File.Run(exe, "", "", 1, nil) end, "boolean", "Run nil wait")
expect_error(function() File.Open(exe, nil) end, "string", "Open nil folder")
expect_error(function() File.MoveOnReboot("a") end, "2 arguments", "MoveOnReboot arg count")
expect_error(function() File.RunOnReboot(exe, nil) end, "string", "RunOnReboot nil arguments")
expect_error(function() File.GetDefaultViewer() end, "1 arguments", "GetDefaultViewer arg count")

-- Running and waiting.
expect_eq(File.Run(exe, "12 50", "", 0, true), 12, "waited exit code")
expect_status(0, "waited run")
expect_eq(File.Run(exe, "12", "", 0, false), 0, "no wait gives 0")
expect_status(0, "run without wait")
expect_eq(File.Run(exe, "3000000000", TEST_DIR, 0, true), 3000000000, "exit code as unsigned number")
expect_eq(File.Run(path(TEST_DIR, "missing.exe"), "", "", 0, true), 0, "missing program")
expect_status(1013, "missing program")

-- A path with blanks and no arguments starts that program, not "run.exe" beside its folder.
os.execute('mkdir "' .. path(TEST_DIR, "run 3") .. '"')
copy(exe, path(TEST_DIR, "run 3", "code 7.exe"))
copy(exe, path(TEST_DIR, "run.exe"))
expect_eq(File.Run(path(TEST_DIR, "run 3", "code 7.exe"), "", TEST_DIR, 0, true), 7, "quoted path")
expect_status(0, "quoted path")

-- Another account: nil arguments are absent; a failed start fills the error table.
local errors = {}
local code = File.RunAs(exe, "5", nil, nil, true, "kv-no-such-user", "wrong", nil, nil, {NewConsole = false}, errors)
if Application.GetLastError() == 0 then
    expect_eq(code, 5, "RunAs waited exit code")
else
    expect_status(1013, "RunAs failed start")
    expect_eq(code, 0, "RunAs failed start gives 0")
    expect_eq(type(errors.ErrorCode), "number", "RunAs error code")
    expect_eq(type(errors.ErrorMsg), "string", "RunAs error text")
end
-- An optional text of another type reads as empty in File.RunAs, without an error.
local ok, message = pcall(File.RunAs, exe, {}, true, nil, false, "kv-no-such-user", {}, false)
expect_eq(ok, true, "RunAs with non-text optional texts: " .. tostring(message))
-- An error table that refuses its fields ends the call with its own error.
local refusing = setmetatable({}, {__newindex = function(_, key) error("refused " .. key, 0) end})
expect_error(function()
    File.RunAs(exe, "5", nil, nil, true, "kv-no-such-user", "wrong", nil, nil, nil, refusing)
end, "refused ErrorCode", "RunAs error table raising")

-- Default viewers, whatever dots and blanks the extension is written with.
for _, extension in ipairs({"kvruntest", ".kvruntest", "..kvruntest", ". kv run test"}) do
    expect_eq(string.lower(File.GetDefaultViewer(extension)), string.lower(exe), "viewer of " .. extension)
    expect_status(0, "viewer of " .. extension)
end
for _, case in ipairs({{"kvnosuchextension", 1015}, {"kvnocommand", 1016}, {"kvnoexe", 1017},
                       {"kvmissingexe", 1018}}) do
    expect_eq(File.GetDefaultViewer(case[1]), "", "no viewer for " .. case[1])
    expect_status(case[2], "no viewer for " .. case[1])
end

-- Shell operations; every target opens the exit-code program.
write(path(TEST_DIR, "doc.kvruntest"), "document")
write(path(TEST_DIR, "doc.kvrunverb"), "document")
File.Open(path(TEST_DIR, "doc.kvruntest"))
expect_status(0, "Open")
File.Open(path(TEST_DIR, "doc.kvrunverb"), TEST_DIR, 1)
expect_status(0, "Open through the default verb")
File.Open(path(TEST_DIR, "missing.kvruntest"))
expect_status(1000, "Open of a missing document")
File.Print(path(TEST_DIR, "missing.kvruntest"))
expect_status(1000, "Print of a missing document")
File.ExploreFolder(path(TEST_DIR, "no such folder"))
expect_eq(Application.GetLastError() ~= 0, true, "ExploreFolder of a missing folder")
File.OpenURL("kvruntest:hello")
expect_status(0, "OpenURL")
File.OpenURL(path(TEST_DIR, "missing.kvruntest"))
expect_status(1000, "OpenURL of a missing file")
File.OpenEmail("someone@example.invalid")
expect_status(0, "OpenEmail")

-- Next start: the test program checks the registry values written here.
write(path(TEST_DIR, "reboot-gone.txt"), "x")
write(path(TEST_DIR, "reboot-old.txt"), "x")
File.DeleteOnReboot(path(TEST_DIR, "reboot-gone.txt"))
expect_status(0, "DeleteOnReboot")
File.DeleteOnReboot("")
expect_status(1025, "DeleteOnReboot refused")
File.MoveOnReboot(path(TEST_DIR, "reboot-old.txt"), path(TEST_DIR, "reboot-moved.txt"))
expect_status(0, "MoveOnReboot")
File.RunOnReboot("C:\\kv-file-run-test\\setup 1.exe", "/q")
expect_status(0, "RunOnReboot")
