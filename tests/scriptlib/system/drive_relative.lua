-- File and folder jobs on drive-relative paths. "R:name" names a place in drive R:'s current
-- folder, here R:\jobs\sub (the test program set it) while another folder is current: never the
-- drive's root, never the process's current folder. The drive is a throw-away folder
-- (tests/support/with_test_drive.sh) whose root holds its marker file.

local D = assert(os.getenv("KIVORA_TEST_DRIVE"), "KIVORA_TEST_DRIVE")  -- "R:"
local START = Folder.GetCurrent()
local JOBS = D .. "\\jobs"
local SUB = JOBS .. "\\sub"
local OUT = TEST_DIR .. "\\out\\"
local ZIP = TEST_DIR .. "\\made.zip"
local NEW_ZIP = TEST_DIR .. "\\new.zip"

-- The same tree before every case: files in the drive's current folder and in its root, a level
-- that exists already, two shortcut files of one name, a decoy a.txt in the process's current
-- folder and new.txt (also in an archive) to be copied or extracted.
local function fresh()
    Folder.SetCurrent(TEST_DIR)
    Folder.DeleteTree(JOBS)
    Folder.DeleteTree(OUT)
    os.remove(ZIP)
    Folder.Create(SUB .. "\\deep")
    Folder.Create(SUB .. "\\level")
    Folder.Create(OUT)
    write_file(D .. "\\top.txt", "top")
    write_file(D .. "\\link.lnk", "root link")
    write_file(JOBS .. "\\other.txt", "other")
    for _, name in ipairs({"a.txt", "b.txt", "keep.dat", "deep\\c.txt", "link.lnk"}) do
        write_file(SUB .. "\\" .. name, name)
    end
    write_file(TEST_DIR .. "\\a.txt", "decoy")
    write_file(TEST_DIR .. "\\new.txt", "new")
    if not read_file(NEW_ZIP) then Zip.Add(NEW_ZIP, {TEST_DIR .. "\\new.txt"}) end
end

-- Each case: its name, the job (its result is compared with `result` when given), the status it
-- reports; files of the drive's current folder that go (`gone`) and stay (`kept`), files that
-- must hold a text (`made`, full paths), folders that must exist, paths that must not exist.
local cases = {
    {"File.Delete of a mask", function() File.Delete(D .. "*.txt") end, 0,
        gone = {"a.txt", "b.txt"}, kept = {"keep.dat", "deep\\c.txt"}},
    {"File.Delete of a name", function() File.Delete(D .. "a.txt") end, 0,
        gone = {"a.txt"}, kept = {"b.txt"}},
    {"File.Move of a name", function() File.Move(D .. "a.txt", OUT) end, 0,
        gone = {"a.txt"}, made = {[OUT .. "a.txt"] = "a.txt"}},
    {"File.Copy of a mask", function() File.Copy(D .. "*.txt", OUT, false) end, 0,
        kept = {"a.txt"}, made = {[OUT .. "a.txt"] = "a.txt", [OUT .. "b.txt"] = "b.txt"}},
    {"File.Copy into the drive", function() File.Copy(TEST_DIR .. "\\new.txt", D) end, 0,
        made = {[SUB .. "\\new.txt"] = "new"}, absent = {D .. "\\new.txt"}},
    {"File.Install below a level that exists",
        function() return File.Install(TEST_DIR .. "\\new.txt", D .. "level\\deeper\\new.txt") end, 0,
        result = true, made = {[SUB .. "\\level\\deeper\\new.txt"] = "new"}, absent = {SUB .. "\\level\\level"}},
    {"File.Find", function() return sorted_text(File.Find(D, "*.txt")) end, 0,
        result = SUB .. "\\a.txt|" .. SUB .. "\\b.txt"},
    {"Folder.Find", function() return sorted_text(Folder.Find(D, "*")) end, 0,
        result = SUB .. "\\deep|" .. SUB .. "\\level"},
    {"Folder.Create below a level that exists", function() Folder.Create(D .. "level\\deeper") end, 0,
        folders = {SUB .. "\\level\\deeper"}, absent = {SUB .. "\\level\\level"}},
    {"Zip.Add of a mask", function()
        Zip.Add(ZIP, {D .. "*.txt"})
        return sorted_text(Zip.GetContents(ZIP))
    end, 0, result = "a.txt|b.txt"},
    {"Zip.Add of the drive", function()
        Zip.Add(ZIP, {D})
        return sorted_text(Zip.GetContents(ZIP))
    end, 0, result = "a.txt|b.txt|keep.dat|link.lnk"},
    {"Zip.Extract into the drive", function() Zip.Extract(NEW_ZIP, {"*"}, D, true, false) end, 0,
        made = {[SUB .. "\\new.txt"] = "new"}, absent = {D .. "\\new.txt"}},
    {"Shell.DeleteShortcut", function() Shell.DeleteShortcut(D, "link") end, 0,
        gone = {"link.lnk"}, made = {[D .. "\\link.lnk"] = "root link"}},
    {"Folder.DeleteTree", function() Folder.DeleteTree(D) end, 0,
        absent = {SUB}, made = {[JOBS .. "\\other.txt"] = "other"}},
    -- Last: it moves drive R:'s current folder to the root, where "R:" is no tree to delete.
    {"Folder.DeleteTree at the drive's root", function()
        Folder.SetCurrent(D .. "\\")
        Folder.DeleteTree(D)
    end, 1019, kept = {"a.txt"}, made = {[JOBS .. "\\other.txt"] = "other"}},
}

for _, case in ipairs(cases) do
    local name, job, status = case[1], case[2], case[3]
    fresh()
    local result = job()
    expect_status(status, name)
    if case.result ~= nil then expect_eq(result, case.result, name .. ": result") end
    for _, file in ipairs(case.gone or {}) do
        expect_eq(read_file(SUB .. "\\" .. file), nil, name .. ": " .. file .. " goes")
    end
    for _, file in ipairs(case.kept or {}) do
        expect_eq(read_file(SUB .. "\\" .. file), file, name .. ": " .. file .. " stays")
    end
    for path, text in pairs(case.made or {}) do
        expect_eq(read_file(path), text, name .. ": " .. path)
    end
    for _, path in ipairs(case.folders or {}) do
        expect_eq(Folder.DoesExist(path), true, name .. ": " .. path .. " exists")
    end
    for _, path in ipairs(case.absent or {}) do
        expect_eq(File.DoesExist(path), false, name .. ": no " .. path)
    end
    -- What no job here may touch: the drive's root and the process's current folder.
    expect_eq(read_file(D .. "\\kivora-test-drive.txt") ~= nil, true, name .. ": the drive's marker stays")
    expect_eq(read_file(D .. "\\top.txt"), "top", name .. ": the root's file stays")
    expect_eq(read_file(TEST_DIR .. "\\a.txt"), "decoy", name .. ": the current folder's a.txt stays")
end
Folder.SetCurrent(START)
