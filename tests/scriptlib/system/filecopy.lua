-- File.Copy, File.Move, File.Delete, File.Install and File.Rename: arguments, status codes,
-- callbacks and the status dialog, in trees made under TEST_DIR.

local function path(...) return table.concat({...}, "\\") end
local read, write = read_file, write_file
local function folder(...)
    local p = path(...)
    os.execute('mkdir "' .. p .. '" 2>NUL')
    return p
end

-- Argument errors.
expect_error(function() File.Copy("C:\\a.txt") end, "2 arguments", "Copy arg count")
expect_error(function() File.Copy("C:\\a.txt", "C:\\b", nil, true) end, "Argument 3 must be of type boolean",
             "Copy nil third argument")
expect_error(function() File.Move("C:\\a.txt", "C:\\b", true, true, "yes") end, "boolean", "Move fifth")
expect_error(function() File.Delete() end, "1 arguments", "Delete arg count")
expect_error(function() File.Delete("C:\\x\\*.*", nil) end, "boolean", "Delete nil second")
expect_error(function() File.Install("C:\\a.txt") end, "2 arguments", "Install arg count")
expect_error(function() File.Rename("C:\\a.txt") end, "2 arguments", "Rename arg count")

local src = folder(TEST_DIR, "src")
folder(src, "sub")
write(path(src, "a.txt"), "alpha")
write(path(src, "b.txt"), "bravo")
write(path(src, "x.dat"), "x-ray")
write(path(src, "sub", "c.txt"), "charlie")

-- A wildcard copy takes the subfolders and replaces existing files by default.
local dst = folder(TEST_DIR, "dst")
write(path(dst, "a.txt"), "old")
File.Copy(path(src, "*.txt"), dst)
expect_status(0, "copy by mask")
expect_eq(read(path(dst, "a.txt")), "alpha", "existing file replaced")
expect_eq(read(path(dst, "sub", "c.txt")), "charlie", "subfolder copied")
expect_eq(read(path(dst, "x.dat")), nil, "outside the mask")
write(path(dst, "a.txt"), "old")
File.Copy(path(src, "a.txt"), dst, true, false)
expect_eq(read(path(dst, "a.txt")), "old", "kept without replace")

-- The engine's refusals as status codes.
for _, case in ipairs({
    {"C:", dst, 1019, "short source"},
    {path(src, "a.txt"), path(TEST_DIR, "nowhere", "x.txt"), 1022, "no destination folder"},
    {path(src, "*.txt"), path(dst, "one.txt"), 1020, "mask onto a file name"},
    {path(src, "*.none"), dst, 1021, "nothing matches"},
    -- A source too long for the system to reach names nothing: no check is about length.
    {path(src, string.rep("x", 300), "a.txt"), dst, 1021, "a source out of reach"},
    {path(src, "a.txt"), path(src, "a.txt"), 1023, "copy onto itself"},
}) do
    File.Copy(case[1], case[2])
    expect_status(case[3], case[4])
end
expect_eq(read(path(src, "a.txt")), "alpha", "copy onto itself keeps the data")
File.Move(path(src, "a.txt"), path(src, "A.TXT"))
expect_status(1023, "move onto itself")
expect_eq(read(path(src, "a.txt")), "alpha", "move onto itself keeps the data")

-- The fifth argument: true stops a copy at its first failure but lets a move go on. A folder
-- where a.txt should go makes that file fail.
for _, case in ipairs({{File.Copy, false, "copy goes on"}, {File.Move, true, "move goes on"}}) do
    local target = folder(TEST_DIR, "fifth" .. tostring(case[2]))
    folder(target, "a.txt")
    local from = folder(TEST_DIR, "from" .. tostring(case[2]))
    write(path(from, "a.txt"), "alpha")
    write(path(from, "b.txt"), "bravo")
    case[1](path(from, "*.txt"), target, false, true, case[2])
    expect_status(1023, case[3])
    expect_eq(read(path(target, "b.txt")), "bravo", case[3])
    expect_eq(read(path(from, "a.txt")), "alpha", case[3] .. ": the failed source stays")
end

-- Callbacks through a copy of three pieces.
local big = path(src, "big.bin")
write(big, string.rep("z", 20000))
local n = 0
local function copyWith(...)
    n = n + 1
    File.Copy(big, path(folder(TEST_DIR, "cb" .. n), "big.bin"), true, true, false, true, ...)
    return Application.GetLastError(), read(path(TEST_DIR, "cb" .. n, "big.bin"))
end
local calls = {}
expect_eq(copyWith(function(...) calls[#calls + 1] = {...} end), 0, "callback returning nothing")
expect_eq(#calls, 3, "one call per piece")
expect_eq(table.concat(calls[1], "|"), table.concat({big, path(TEST_DIR, "cb1", "big.bin"), 8192, 20000, 8192, 20000}, "|"),
          "callback arguments")
expect_eq(calls[3][3], 20000, "done in all at the end")
expect_eq(copyWith(function() return true end), 0, "callback true")
local status, data = copyWith(function() return false end)
expect_eq(status, 1027, "callback false")
expect_eq(data, nil, "a stopped copy leaves no partial file")
expect_eq(copyWith(function() error("__NOREPORT__", 0) end), 1028, "callback quiet error")
expect_eq(copyWith(function() error("callback broke") end), 1028, "callback error")
expect_eq(copyWith(function() return 5 end), 0, "callback number")
expect_eq(copyWith(function() end, "after"), 1029, "argument after the callback")
expect_eq(copyWith("not a function"), 0, "a string is no callback")
local seen = 0
expect_eq(copyWith(function() seen = seen + 1; return seen < 2 end), 1027, "stop at the second piece")

-- A stop ends the whole job, also when failed files would not end it: no later file is tried.
local many = folder(TEST_DIR, "many")
for i = 1, 3 do write(path(many, "f" .. i .. ".txt"), "x") end
local asked = 0
File.Copy(path(many, "*.txt"), folder(TEST_DIR, "many_dst"), true, true, false, true,
          function() asked = asked + 1; return false end)
expect_status(1027, "stop in a job of three files")
expect_eq(asked, 1, "no file is tried after a stop")

-- A cancelled move keeps its source.
File.Move(big, folder(TEST_DIR, "mv"), true, true, false, true, function() return false end)
expect_status(1027, "cancelled move")
expect_eq(#read(big), 20000, "the source of a cancelled move stays")

-- The status dialog drives when there is no callback; only the callback when there is one.
_tblNotificationMessages = {MSG_COPYING = "Copying", MSG_MOVING = "Moving", MSG_DELETING = "Deleting",
                            MSG_TO_CAP = "To", MSG_FROM_CAP = "From"}
local dialog = {}
StatusDlg = {
    SetTitle = function(t) dialog[#dialog + 1] = "title:" .. t end,
    SetStatusText = function(t) dialog[#dialog + 1] = "status:" .. t end,
    SetMessage = function(t) dialog[#dialog + 1] = "message:" .. t end,
    SetMeterPos = function(p) dialog[#dialog + 1] = "meter:" .. p end,
    IsCancelled = function() return false end,
}
File.Copy(path(src, "b.txt"), folder(TEST_DIR, "dlg"))
expect_status(0, "status dialog copy")
expect_eq(dialog[1], "title:Copying", "copy title")
expect_eq(dialog[2]:sub(1, 11), "status:To: ", "copy status text")
expect_eq(dialog[2]:sub(-6), "\\b.txt", "copy status text names the target")
expect_eq(dialog[3]:sub(1, 14), "message:From: ", "copy message")
expect_eq(dialog[4], "meter:100", "copy meter")
dialog = {}
File.Copy(path(src, "b.txt"), folder(TEST_DIR, "dlg2"), true, true, false, true, function() end)
expect_eq(#dialog, 0, "a callback keeps the dialog untouched")
StatusDlg.IsCancelled = function() return true end
File.Move(path(src, "b.txt"), folder(TEST_DIR, "dlg3"))
expect_status(1027, "cancelled in the dialog")
expect_eq(dialog[1], "title:Moving", "move title")
expect_eq(read(path(src, "b.txt")), "bravo", "the source of a cancelled move stays")
StatusDlg = nil

-- Lookups that raise (GUARDS) never escape a job nor leave anything of it behind: each job runs to
-- its end (the status dialog's errors never stop it), leaves no temporary file, and its source can
-- be deleted at once.
local content = string.rep("g", 20000)
local jobs = {
    {"copy", function(from, to) File.Copy(from, to) end, content},
    {"move", function(from, to) File.Move(from, to) end, content},
    {"install", function(from, to) File.Install(from, path(to, "guarded.bin"), 2) end, content},
    {"delete", function(from) File.Delete(from) end, nil},
}
for _, guard in ipairs(GUARDS) do
    for _, job in ipairs(jobs) do
        local label = job[1] .. " under the guard of " .. guard
        local from = path(folder(TEST_DIR, "guard_src_" .. guard .. job[1]), "guarded.bin")
        write(from, content)
        local to = folder(TEST_DIR, "guard_dst_" .. guard .. job[1])
        local ok, err = guarded_call(guard, nil, nil, job[2], from, to)
        expect_eq(ok, true, label .. " raises nothing (" .. tostring(err) .. ")")
        expect_status(0, label)
        expect_eq(read(path(to, "guarded.bin")), job[3], label .. ": the destination")
        expect_eq(job[3] ~= nil or read(from) == nil, true, label .. ": the file deleted")
        expect_eq(temporaries_in(to), "", label .. ": no temporary file")
        os.remove(from)
        expect_eq(read(from), nil, label .. ": the source can be deleted at once")
    end
end

-- Delete: by default only the folder's own files; with subfolders the emptied folders go too.
local del = folder(TEST_DIR, "del")
folder(del, "sub", "deep")
write(path(del, "a.txt"), "a")
write(path(del, "b.dat"), "b")
write(path(del, "sub", "c.txt"), "c")
write(path(del, "sub", "deep", "d.txt"), "d")
File.Delete(path(del, "*.*"))
expect_status(0, "delete own files")
expect_eq(read(path(del, "a.txt")), nil, "own file deleted")
expect_eq(read(path(del, "sub", "c.txt")), "c", "subfolder file kept")
local reported = {}
File.Delete(path(del, "*.txt"), true, false, false, function(p, done, found)
    reported[#reported + 1] = {p, done, found}
end)
expect_status(0, "recursive delete")
expect_eq(read(path(del, "sub", "deep", "d.txt")), nil, "deep file deleted")
expect_eq(os.rename(path(del, "sub", "deep"), path(del, "sub", "deep2")), nil, "emptied folder removed")
local longest = 0
for _, r in ipairs(reported) do longest = math.max(longest, #r[1]) end
expect_eq(longest <= 47, true, "delete callback paths are shortened")
expect_eq(reported[1][2], 1, "first item counts itself")
write(path(del, "e.txt"), "e")
File.Delete(path(del, "e.txt"), false, false, false, function() return false end)
expect_status(1027, "delete cancelled")
expect_eq(read(path(del, "e.txt")), "e", "cancelled delete keeps the file")
File.Delete(path(del, "sub") .. "\\")
expect_status(1019, "delete source ending in a slash")
File.Delete(path(del, "missing.txt"))
expect_status(1024, "delete of a missing file")
File.Delete(path(del, string.rep("x", 300), "e.txt"))
expect_status(1024, "delete of a file out of reach")

-- Install.
local lib = path(src, "lib.dll")
write(lib, "new library")
local inst = path(TEST_DIR, "inst", "deeper", "lib.dll")
expect_eq(File.Install(path(src, "missing.dll"), inst), false, "missing source")
expect_status(1000, "missing source")
expect_eq(File.Install(lib, inst), true, "new destination")
expect_status(0, "new destination")
expect_eq(read(inst), "new library", "installed")
write(inst, "old library")
expect_eq(File.Install(lib, inst, 1), false, "mode 1 keeps a file that is not older")
expect_status(0, "kept by decision")
expect_eq(read(inst), "old library", "kept by decision")
expect_eq(File.Install(lib, inst, 6), true, "mode 6 without an overwrite callback is mode 0")
write(inst, "old library")
local asked
expect_eq(File.Install(lib, inst, 6, false, false, nil, function(s, d) asked = {s, d}; return false end), false,
          "overwrite callback says no")
expect_eq(asked and asked[2], inst, "overwrite callback arguments")
expect_eq(read(inst), "old library", "overwrite callback keeps the file")
local progress = {}
expect_eq(File.Install(lib, inst, 2, true, false, function(...) progress[#progress + 1] = {...} end,
                       function() return true end), true, "progress before the overwrite callback")
expect_eq(#progress > 0 and #progress[1], 4, "progress callback arguments")
expect_eq(read(inst .. ".bak"), "old library", "backup of the replaced file")
write(inst, "old library")
expect_eq(File.Install(lib, inst, 2, false, false, function() return false end), false, "progress stops")
expect_status(1023, "progress stops")
expect_eq(read(inst), "old library", "a stopped install keeps the old file")

-- Rename.
write(path(src, "r1.txt"), "one")
write(path(src, "r2.txt"), "two")
File.Rename(path(src, "r1.txt"), path(src, "r2.txt"))
expect_status(1033, "rename onto an existing name")
expect_eq(read(path(src, "r2.txt")), "two", "existing name unchanged")
File.Rename(path(src, "missing.txt"), path(src, "r3.txt"))
expect_status(1021, "rename of a missing file")
File.Rename(path(src, "r1.txt"), path(src, "r3.txt"))
expect_status(0, "rename")
expect_eq(read(path(src, "r3.txt")), "one", "renamed")
