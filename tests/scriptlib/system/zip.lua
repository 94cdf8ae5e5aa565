-- The Zip library: listings, extraction flags, passwords, overwrite modes, refused member names,
-- progress callbacks and the status dialog, over archives of Info-ZIP's zip and of our own writer.

local function path(...) return table.concat({...}, "\\") end
local read, write = read_file, write_file
local function sorted(t)
    local copy = {}
    for i, v in ipairs(t or {}) do copy[i] = v end
    table.sort(copy)
    return table.concat(copy, "|")
end

os.execute('mkdir "' .. path(TEST_DIR, "src", "sub") .. '"')
write(path(TEST_DIR, "src", "a.txt"), string.rep("text a ", 500))
write(path(TEST_DIR, "src", "sub", "b.txt"), "text b")
write(path(TEST_DIR, "notzip.zip"), "this is no archive at all")

-- Argument errors.
expect_error(function() Zip.Add("x.zip") end, "2 arguments", "Add arg count")
expect_error(function() Zip.Add("x.zip", "a.txt") end, "table", "Add file list")
expect_error(function() Zip.Add("x.zip", {}, nil) end, "boolean", "Add nil folder flag")
expect_error(function() Zip.GetContents() end, "1 arguments", "GetContents arg count")
expect_error(function() Zip.GetContents("x.zip", "yes") end, "boolean", "GetContents folder flag")
expect_error(function() Zip.Extract("x.zip", {}) end, "3 arguments", "Extract arg count")
expect_error(function() Zip.Extract("x.zip", "*.*", TEST_DIR) end, "table", "Extract member list")
expect_error(function() Zip.Extract("x.zip", {}, TEST_DIR, nil) end, "boolean", "Extract nil recurse")

-- Listing failures.
expect_eq(Zip.GetContents(path(TEST_DIR, "notzip.zip")), nil, "not an archive")
expect_status(2623, "not an archive")
expect_eq(Zip.GetContents(path(TEST_DIR, "missing.zip")), nil, "missing archive")
expect_status(2622, "missing archive")

-- Adding with folder names, recursion, a password and a level above 9 (clamped), the callback
-- as the sixth argument.
local ours = path(TEST_DIR, "ours.zip")
local calls = {}
Zip.Add(ours, {path(TEST_DIR, "src")}, true, "pw-ours", 12,
        function(item, percent, report) calls[#calls + 1] = {item, percent, report} end, true)
expect_status(0, "add")
expect_eq(sorted(Zip.GetContents(ours)), "src\\|src\\a.txt|src\\sub\\|src\\sub\\b.txt", "add listing")
expect_eq(sorted(Zip.GetContents(ours, false)), "src\\a.txt|src\\sub\\b.txt", "add listing, files")
expect_eq(#calls > 0 and calls[1][3], 0, "first report is a status report")
for _, call in ipairs(calls) do
    expect_eq(type(call[1]) == "string" and call[2] >= 0 and call[2] <= 100 and
              (call[3] == 0 or call[3] == 1), true, "add callback arguments")
end

-- Extracting what we added: the password decides.
Zip.Extract(ours, {"*.*"}, path(TEST_DIR, "o1"), true, true, "wrong-pw")
expect_status(2625, "wrong password")
Zip.Extract(ours, {"*.*"}, path(TEST_DIR, "o2"), true, true, "pw-ours")
expect_status(0, "right password")
expect_eq(read(path(TEST_DIR, "o2", "src", "sub", "b.txt")), "text b", "extracted nested file")
expect_eq(read(path(TEST_DIR, "o2", "src", "a.txt")), string.rep("text a ", 500), "extracted file")

-- Exactly six arguments: the sixth is the callback.
local reports = 0
Zip.Add(path(TEST_DIR, "six.zip"), {path(TEST_DIR, "src", "a.txt")}, false, "", 5, function() reports = reports + 1 end)
expect_eq(reports > 0, true, "six arguments call the callback")

-- Bare names and a wildcard searched through subfolders.
local flat = path(TEST_DIR, "flat.zip")
Zip.Add(flat, {path(TEST_DIR, "src", "*.txt")}, false, "", 0, nil, true)
expect_status(0, "flat add")
expect_eq(sorted(Zip.GetContents(flat)), "a.txt|b.txt", "flat listing")

-- Callback results: a stop, errors and a value that is no function.
local function extractWith(callback, ...)
    Zip.Extract(ours, {"*.*"}, path(TEST_DIR, "cb"), true, true, "pw-ours", 2, callback, ...)
    return Application.GetLastError()
end
expect_eq(extractWith(function() return false end), 1027, "callback false")
expect_eq(read(path(TEST_DIR, "cb", "src", "a.txt")), nil, "nothing after a stop at the first report")
expect_eq(extractWith(function() error("__NOREPORT__", 0) end), 1028, "callback quiet error")
expect_eq(extractWith(function() error("callback broke") end), 1028, "callback error")
expect_eq(extractWith(function() return 5 end), 0, "callback number")
expect_eq(extractWith(function() end, "after"), 1029, "argument after the callback")
local seen = 0
expect_eq(extractWith(function() seen = seen + 1; return seen < 3 end), 1027, "stop at the third report")

-- The status dialog drives when there is no callback; only the callback when there is one.
local dialog = {}
StatusDlg = {
    SetTitle = function(t) dialog[#dialog + 1] = "title:" .. t end,
    SetStatusText = function(t) dialog[#dialog + 1] = "status:" .. t end,
    SetMessage = function(t) dialog[#dialog + 1] = "message:" .. t end,
    SetMeterPos = function(p) dialog[#dialog + 1] = "meter:" .. p end,
    IsCancelled = function() return false end,
}
Zip.Extract(flat, {"b.txt"}, path(TEST_DIR, "dlg"), true, true, "", 2, "not a function")
expect_status(0, "status dialog run")
expect_eq(table.concat(dialog, "|", 1, 5), "title:Extracting|status:b.txt|message:|meter:0|title:Extracting",
          "status report")
expect_eq(dialog[6], "message:Extracting: b.txt", "progress report")
dialog = {}
Zip.Add(path(TEST_DIR, "dlg.zip"), {path(TEST_DIR, "src", "sub", "b.txt")})
expect_eq(dialog[1], "title:Zipping", "zipping title")
dialog = {}
Zip.Extract(flat, {"b.txt"}, path(TEST_DIR, "dlg2"), true, true, "", 2, function() end)
expect_eq(#dialog, 0, "a callback keeps the dialog untouched")
StatusDlg.IsCancelled = function() return true end
Zip.Extract(flat, {"b.txt"}, path(TEST_DIR, "dlg3"), true, true, "", 2)
expect_status(1027, "cancelled in the dialog")
StatusDlg = nil

-- Lookups that raise (GUARDS) never escape a zip job nor leave anything of it behind: adding and
-- extracting run to their end, leave no temporary file, and the archive and the added file can be
-- deleted at once.
for _, guard in ipairs(GUARDS) do
    local label = " under the guard of " .. guard
    local work = path(TEST_DIR, "guarded_" .. guard)
    os.execute('mkdir "' .. path(work, "out") .. '"')
    local file, archive = path(work, "g.txt"), path(work, "g.zip")
    write(file, string.rep("guarded ", 2000))
    for _, job in ipairs({
        {"add", function() Zip.Add(archive, {file}) end, work},
        {"extract", function() Zip.Extract(archive, {"g.txt"}, path(work, "out")) end, path(work, "out")},
    }) do
        local ok, err = guarded_call(guard, nil, nil, job[2])
        expect_eq(ok, true, job[1] .. label .. " raises nothing (" .. tostring(err) .. ")")
        expect_status(0, job[1] .. label)
        expect_eq(temporaries_in(job[3]), "", job[1] .. label .. ": no temporary file")
    end
    expect_eq(read(path(work, "out", "g.txt")), string.rep("guarded ", 2000), "extracted" .. label)
    for _, name in ipairs({file, archive}) do
        os.remove(name)
        expect_eq(read(name), nil, name .. label .. ": deleted at once")
    end
end

-- Overwrite modes with an existing file.
local over = path(TEST_DIR, "over")
for _, case in ipairs({{0, "old"}, {2, "text b"}, {7, "old"}}) do
    os.execute('mkdir "' .. over .. '" 2>NUL')
    write(path(over, "b.txt"), "old")
    Zip.Extract(flat, {"b.txt"}, over, false, true, "", case[1])
    expect_status(0, "overwrite mode " .. case[1])
    expect_eq(read(path(over, "b.txt")), case[2], "overwrite mode " .. case[1])
end

-- Archives and members are written through a new file of their own beside them: a file with the
-- archive's or the member's name and ".kvpart" stays as it was, after a failed and after a good
-- extraction, and no temporary file is left.
local beside = path(TEST_DIR, "beside")
os.execute('mkdir "' .. beside .. '" 2>NUL')
write(path(beside, "b.txt"), "old")
write(path(beside, "b.txt.kvpart"), "someone else's")
write(path(TEST_DIR, "locked.zip.kvpart"), "someone else's")
Zip.Add(path(TEST_DIR, "locked.zip"), {path(TEST_DIR, "src", "sub", "b.txt")}, false, "pw-locked")
expect_status(0, "archive beside a file of its name")
expect_eq(read(path(TEST_DIR, "locked.zip.kvpart")), "someone else's", "file beside the archive")
for _, case in ipairs({{"wrong-pw", 2625, "old"}, {"pw-locked", 0, "text b"}}) do
    Zip.Extract(path(TEST_DIR, "locked.zip"), {"b.txt"}, beside, false, true, case[1], 2)
    expect_status(case[2], "beside with " .. case[1])
    expect_eq(read(path(beside, "b.txt")), case[3], "member after " .. case[1])
    expect_eq(read(path(beside, "b.txt.kvpart")), "someone else's", "file beside after " .. case[1])
    expect_eq(temporaries_in(beside), "", "no temporary file after " .. case[1])
end
expect_eq(temporaries_in(TEST_DIR), "", "no temporary file of the archive")

-- Members whose names leave the destination are refused and reported; the others are written.
write(path(TEST_DIR, "QQQQQQevil.txt"), "evil")
write(path(TEST_DIR, "good.txt"), "good")
for _, hostile in ipairs({"../../", "..\\..\\", "C:\\zz\\", "\\\\z\\z\\"}) do
    local slip = path(TEST_DIR, "slip.zip")
    os.remove(slip)
    Zip.Add(slip, {path(TEST_DIR, "QQQQQQevil.txt"), path(TEST_DIR, "good.txt")})
    local bytes = read(slip)
    local patched, count = bytes:gsub("QQQQQQ", (hostile:gsub("%%", "%%%%")))
    expect_eq(count, 2, "patched both headers")
    write(slip, patched)
    local out = path(TEST_DIR, "slip", "x", "y")
    Zip.Extract(slip, {}, out)
    expect_status(2630, "refused member " .. hostile)
    expect_eq(read(path(out, "good.txt")), "good", "good member " .. hostile)
    expect_eq(read(path(TEST_DIR, "slip", "evil.txt")), nil, "nothing above " .. hostile)
    expect_eq(read(path(TEST_DIR, "slip", "x", "evil.txt")), nil, "nothing above " .. hostile)
    expect_eq(read(path(out, "evil.txt")), nil, "nothing inside " .. hostile)
    expect_eq(read("C:\\zz\\evil.txt"), nil, "nothing on the drive " .. hostile)
end

-- A destination that cannot be created.
write(path(TEST_DIR, "afile"), "x")
Zip.Extract(flat, {"*.*"}, path(TEST_DIR, "afile", "sub"))
expect_status(2641, "destination not created")

-- Archives of Info-ZIP's zip, made by the build.
local fixtures = os.getenv("KV_ZIP_FIXTURES")
if fixtures then
    fixtures = fixtures:gsub("/", "\\")
    local tree = path(fixtures, "tree.zip")
    local names = Zip.GetContents(tree)
    expect_status(0, "Info-ZIP listing")
    expect_eq(table.concat(names or {}, "|"),
              "docs\\|docs\\inner.txt|docs\\deep\\|docs\\deep\\deep.txt|top.txt", "Info-ZIP listing")
    names = Zip.GetContents(tree, false)
    expect_eq(names and names[1], "docs\\inner.txt", "files only, key 1")
    expect_eq(names and names[2], "docs\\deep\\deep.txt", "files only, key 2")
    expect_eq(names and names[3], "top.txt", "files only, key 3")

    -- Extraction flags: members, subfolder search, folder names -> the files written.
    local cases = {
        {{"*.*"}, true, true, "docs\\deep\\deep.txt|docs\\inner.txt|top.txt"},
        {{"*.txt"}, false, true, "top.txt"},
        {{"*.txt"}, true, false, "deep.txt|inner.txt|top.txt"},
        {{"docs\\inner.txt", "top.txt"}, false, true, "docs\\inner.txt|top.txt"},
    }
    local candidates = {"top.txt", "inner.txt", "deep.txt", "docs\\inner.txt", "docs\\deep\\deep.txt"}
    for i, case in ipairs(cases) do
        local out = path(TEST_DIR, "tree" .. i, "nested")  -- a missing nested folder is created
        Zip.Extract(tree, case[1], out, case[2], case[3])
        expect_status(0, "flags case " .. i)
        local found = {}
        for _, name in ipairs(candidates) do
            if read(path(out, name)) then found[#found + 1] = name end
        end
        expect_eq(sorted(found), case[4], "flags case " .. i)
    end
    expect_eq(read(path(TEST_DIR, "tree1", "nested", "docs", "deep", "deep.txt")), "deep text\n", "content")
    Zip.Extract(tree, {"nothing.txt"}, path(TEST_DIR, "none"))
    expect_status(2624, "no member matches")

    local secret = path(fixtures, "secret.zip")
    Zip.Extract(secret, {}, path(TEST_DIR, "s1"), true, true, "zip-pass-5")
    expect_status(2625, "Info-ZIP wrong password")
    Zip.Extract(secret, {}, path(TEST_DIR, "s2"), true, true, "zip-pass-4")
    expect_status(0, "Info-ZIP password")
    expect_eq(read(path(TEST_DIR, "s2", "docs", "inner.txt")), "inner text\n", "Info-ZIP password content")
end
