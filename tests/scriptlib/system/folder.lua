-- The Folder library in a temporary tree: creation, removal, trees with hidden and read-only
-- files, the current folder, renames and searches with their callbacks.

local function path(...) return table.concat({...}, "\\") end
local write = write_file
local function isFile(p)
    local f = io.open(p, "rb")
    if f then f:close() end
    return f ~= nil
end

local start = Folder.GetCurrent()
expect_status(0, "GetCurrent")
expect_eq(type(start) == "string" and #start > 0, true, "GetCurrent gives the folder")

-- Argument errors.
expect_error(function() Folder.Create() end, "1 arguments", "Create arg count")
expect_error(function() Folder.Rename("a") end, "2 arguments", "Rename arg count")
expect_error(function() Folder.Find(TEST_DIR) end, "2 arguments", "Find arg count")
expect_error(function() Folder.Find(TEST_DIR, "*", "yes") end, "boolean", "Find subfolder flag")
expect_error(function() Folder.Find(TEST_DIR, "*", nil, function() end) end, "Argument 3 must be of type boolean",
             "Find nil subfolder flag")

-- Create: every missing level, the current folder unchanged; a level that is a file fails.
Folder.Create(path(TEST_DIR, "a", "b", "c") .. "\\\\  ")
expect_status(0, "Create nested")
expect_eq(Folder.DoesExist(path(TEST_DIR, "a", "b", "c")), true, "nested levels exist")
expect_eq(Folder.GetCurrent(), start, "Create keeps the current folder")
write(path(TEST_DIR, "file.txt"), "x")
Folder.Create(path(TEST_DIR, "file.txt", "sub"))
expect_status(2200, "Create below a file")
Folder.Create("relative\\folder")
expect_status(2200, "Create relative")

-- DoesExist.
expect_eq(Folder.DoesExist(path(TEST_DIR, "file.txt")), false, "DoesExist of a file")
expect_status(2202, "DoesExist of a file")
expect_eq(Folder.DoesExist(path(TEST_DIR, "missing")), false, "DoesExist of nothing")
expect_status(0, "DoesExist of nothing")

-- Delete: only an empty folder.
Folder.Delete(path(TEST_DIR, "missing"))
expect_status(2201, "Delete nothing")
Folder.Delete(path(TEST_DIR, "file.txt"))
expect_status(2202, "Delete a file")
write(path(TEST_DIR, "a", "b", "c", "keep.txt"), "keep")
Folder.Delete(path(TEST_DIR, "a", "b", "c"))
expect_status(2203, "Delete a folder with files")
expect_eq(isFile(path(TEST_DIR, "a", "b", "c", "keep.txt")), true, "the files stay")
Folder.Create(path(TEST_DIR, "empty"))
Folder.Delete(path(TEST_DIR, "empty"))
expect_status(0, "Delete an empty folder")
expect_eq(Folder.DoesExist(path(TEST_DIR, "empty")), false, "the empty folder is gone")

-- The current folder.
Folder.SetCurrent(path(TEST_DIR, "a"))
expect_status(0, "SetCurrent")
expect_eq(Folder.GetCurrent():lower(), path(TEST_DIR, "a"):lower(), "GetCurrent after SetCurrent")
Folder.SetCurrent(path(TEST_DIR, "missing"))
expect_status(2204, "SetCurrent of nothing")
Folder.SetCurrent(start)
expect_eq(Folder.GetCurrent(), start, "current folder restored")

-- Rename.
Folder.Create(path(TEST_DIR, "r1"))
Folder.Create(path(TEST_DIR, "r2"))
Folder.Rename(path(TEST_DIR, "r1"), path(TEST_DIR, "r2"))
expect_status(2205, "Rename onto an existing folder")
Folder.Rename(path(TEST_DIR, "gone"), path(TEST_DIR, "r3"))
expect_status(2201, "Rename of nothing")
Folder.Rename(path(TEST_DIR, "r1"), path(TEST_DIR, "r3"))
expect_status(0, "Rename")
expect_eq(Folder.DoesExist(path(TEST_DIR, "r3")) and not Folder.DoesExist(path(TEST_DIR, "r1")), true,
          "renamed folder")

-- Find: masks with and without subfolder search, bracket sets, the callback stops.
for _, p in ipairs({{"find", "Sub1", "deep"}, {"find", "sub2"}, {"find", "other", "Sub3"}}) do
    Folder.Create(path(TEST_DIR, unpack(p)))
end
local root = path(TEST_DIR, "find")
local cases = {
    {"*", true, "deep|other|Sub1|sub2|Sub3"},
    {"*", false, "other|Sub1|sub2"},
    {"sub?", true, "Sub1|sub2|Sub3"},
    {"s[a-u]b[13]", true, "Sub1|Sub3"},
    {"nomatch*", true, ""},
}
for _, case in ipairs(cases) do
    local found = Folder.Find(root .. "\\\\", case[1], case[2])
    expect_status(0, "Find " .. case[1])
    local names = {}
    for i, p in ipairs(found or {}) do names[i] = p:match("([^\\]+)$") end
    expect_eq(sorted_text(names), case[3], "Find " .. case[1] .. " " .. tostring(case[2]))
    if case[3] == "" then expect_eq(found, nil, "no match gives nil") end
end
local found = Folder.Find(root, "*", true)
expect_eq(found and found[1]:sub(1, #root + 1), root .. "\\", "full paths")
local reported = {}
found = Folder.Find(root, "*", true, function(p) reported[#reported + 1] = p; return false end)
expect_status(0, "Find stopped by its callback")
expect_eq(#reported, 1, "the callback saw one folder")
expect_eq(#(found or {}) <= 1, true, "the search ended at the first folder")

-- DeleteTree with hidden and read-only files.
local tree = path(TEST_DIR, "tree")
Folder.Create(path(tree, "inner", "deeper"))
for _, name in ipairs({"plain.txt", "hidden.txt", "ro.txt", "inner\\ro2.txt", "inner\\deeper\\h2.txt"}) do
    write(path(tree, name), name)
end
os.execute('attrib +h "' .. path(tree, "hidden.txt") .. '"')
os.execute('attrib +h "' .. path(tree, "inner", "deeper", "h2.txt") .. '"')
os.execute('attrib +r "' .. path(tree, "ro.txt") .. '"')
os.execute('attrib +r "' .. path(tree, "inner", "ro2.txt") .. '"')
-- A read-only file resists a plain removal.
local probe = path(TEST_DIR, "probe.txt")
write(probe, "probe")
os.execute('attrib +r "' .. probe .. '"')
expect_eq(os.remove(probe), nil, "attrib made the file read-only")
os.execute('attrib -r "' .. probe .. '"')

local calls = {}
Folder.DeleteTree(tree, function(p, done, total)
    calls[#calls + 1] = {p, done, total}
    return #calls < 2
end)
expect_status(1027, "DeleteTree stopped by its callback")
expect_eq(Folder.DoesExist(tree), true, "a stopped tree keeps its folder")
expect_eq(#calls, 2, "the callback ran until it answered false")
for _, call in ipairs(calls) do
    expect_eq(type(call[1]) == "string" and #call[1] <= 47, true, "callback path at most 47 characters")
    expect_eq(call[2] >= 1 and call[2] <= call[3], true, "handled and found")
end

calls = {}
Folder.DeleteTree(tree .. "\\", function(p, done, total) calls[#calls + 1] = done end)
expect_status(0, "DeleteTree")
expect_eq(Folder.DoesExist(tree), false, "the tree is gone")
expect_eq(Folder.DoesExist(path(TEST_DIR, "find")), true, "its neighbours stay")
expect_eq(#calls > 0, true, "the callback saw the entries")

Folder.DeleteTree(path(TEST_DIR, "file.txt"))
expect_status(2202, "DeleteTree of a file")
Folder.DeleteTree(path(TEST_DIR, "missing"))
expect_status(2202, "DeleteTree of nothing")
Folder.DeleteTree(path(TEST_DIR, "find"), "not a function", "extra")
expect_status(0, "DeleteTree without a callback")
expect_eq(Folder.DoesExist(path(TEST_DIR, "find")), false, "the second tree is gone")

-- Links (a junction, a symbolic link to a folder): no walk goes through one. Find lists a link but
-- does not look into it; DeleteTree of a tree that holds one, or of the link itself, leaves what
-- it leads to whole. (The link itself goes where the system lets it be removed as a link: not
-- under Wine, which then keeps the tree's folder and reports 2207.)
local linked = path(TEST_DIR, "linked", "tree")
local victim = path(TEST_DIR, "linked", "victim")
Folder.Create(path(victim, "inner"))
write(path(victim, "keep.txt"), "keep")
Folder.Create(path(linked, "sub"))
write(path(linked, "own.txt"), "own")
if make_link(path(linked, "link"), victim) then
    expect_eq(sorted_text(Folder.Find(linked, "*", true)), path(linked, "link") .. "|" .. path(linked, "sub"),
              "Find lists the link, not what is in it")
    expect_eq(Folder.Find(path(linked, "link"), "*", true), nil, "Find in a link finds nothing")
    Folder.DeleteTree(path(linked, "link"))
    local status = Application.GetLastError()
    expect_eq(status == 0 or status == 2207, true, "DeleteTree of a link: " .. status)
    Folder.DeleteTree(linked)
    status = Application.GetLastError()
    expect_eq(status == 0 or status == 2207, true, "DeleteTree of a tree with a link: " .. status)
    expect_eq(isFile(path(linked, "own.txt")), false, "the tree's own files go")
    expect_eq(Folder.DoesExist(path(linked, "sub")), false, "the tree's own folders go")
    expect_eq(read_file(path(victim, "keep.txt")), "keep", "what the link leads to stays")
    expect_eq(Folder.DoesExist(path(victim, "inner")), true, "its folders too")
    remove_link(path(linked, "link"))
end
