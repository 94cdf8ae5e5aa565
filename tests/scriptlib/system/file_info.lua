-- File: search, information and attributes, over a tree made here:
--   tree\one.txt  tree\two.dat  tree\hidden.txt (hidden)  tree\ro.txt (read-only)
--   tree\a\three.txt  tree\a\deep\four.txt  tree\b\five.txt
local root = TEST_DIR .. "\\tree"
local function write(path, text)
    local f = assert(io.open(path, "wb"))
    f:write(text)
    f:close()
end
for _, folder in ipairs({"", "\\a", "\\a\\deep", "\\b"}) do
    TestFS.MakeFolder(root .. folder)
end
for name, text in pairs({["one.txt"] = "1", ["two.dat"] = "22", ["hidden.txt"] = "h", ["ro.txt"] = "r",
                         ["a\\three.txt"] = "333", ["a\\deep\\four.txt"] = "4444", ["b\\five.txt"] = "55555"}) do
    write(root .. "\\" .. name, text)
end
File.SetAttributes(root .. "\\hidden.txt", {Hidden = true})
File.SetAttributes(root .. "\\ro.txt", {ReadOnly = true})

-- The paths of a result relative to the tree, in their order; "nil" for nil.
local function relative(list)
    if list == nil then return "nil" end
    local names = {}
    for i, path in ipairs(list) do
        expect_eq(path:sub(1, #root + 1), root .. "\\", "full path " .. i)
        names[i] = path:sub(#root + 2)
    end
    return table.concat(names, " ")
end
local function sorted(list)
    local names = {}
    for name in relative(list):gmatch("%S+") do names[#names + 1] = name end
    table.sort(names)
    return table.concat(names, " ")
end
local function position(list, name)
    for i, path in ipairs(list) do
        if path == root .. "\\" .. name then return i end
    end
    return 0
end

-- Masks, recursion, folder records; hidden and read-only files are found like any other.
local searches = {
    {{root, "*.txt"}, "hidden.txt one.txt ro.txt"},
    {{root .. "\\\\", "*.txt"}, "hidden.txt one.txt ro.txt"},
    {{root, "*.txt", true}, "a\\deep\\four.txt a\\three.txt b\\five.txt hidden.txt one.txt ro.txt"},
    {{root, "*.dat", true, true}, "a a\\deep b two.dat"},
    {{root, "t*.*", false, true}, "a b two.dat"},
    {{root .. "\\a", "*.*"}, "a\\three.txt"},
}
for i, case in ipairs(searches) do
    expect_eq(sorted(File.Find(unpack(case[1]))), case[2], "search " .. i)
    expect_status(0, "search status " .. i)
end
expect_eq(File.Find(root, "*.none", true), nil, "no match")
expect_status(0, "no match status")
expect_eq(File.Find(root .. "\\missing", "*.*"), nil, "missing folder")
expect_status(1002, "missing folder status")
expect_error(function() File.Find(root) end, "2 arguments required", "one argument")
expect_error(function() File.Find(root, "*", "yes") end, "must be of type boolean", "non-boolean")
-- A nil before a later argument is given: it raises the boolean error, as in every File function.
expect_error(function() File.Find(root, "*", nil, true) end, "Argument 3 must be of type boolean", "nil subfolders")
expect_error(function() File.Find(root, "*", false, nil) end, "Argument 4 must be of type boolean", "nil list folders")

-- Depth first: a folder's subfolders (and their files) come before its own files; a folder
-- record comes before the records found in it.
local all = File.Find(root, "*.txt", true, true)
expect_eq(position(all, "a") < position(all, "a\\three.txt"), true, "folder before its files")
expect_eq(position(all, "a\\deep\\four.txt") < position(all, "a\\three.txt"), true, "subfolder first")
expect_eq(position(all, "b\\five.txt") < position(all, "one.txt"), true, "subfolders before own files")

-- Callbacks: each gets one argument, the full path, in the order of the result.
local folders, files = {}, {}
local found = File.Find(root, "*.txt", true, false,
    function(...) expect_eq(select("#", ...), 1, "folder callback arguments"); folders[#folders + 1] = ... end,
    function(...) expect_eq(select("#", ...), 1, "file callback arguments"); files[#files + 1] = ... end)
expect_eq(table.concat(files, "|"), table.concat(found, "|"), "file callback order")
expect_eq(sorted(folders), "a a\\deep b", "folder callback paths")
expect_status(0, "callbacks status")

-- What the file callback answers: false and errors stop the search after the entry asked about;
-- the search itself reports 0. Six files are found without a stop.
local function raise(text) return function() error(text, 0) end end
local answers = {
    {"nothing", function() end, 6},
    {"true", function() return true end, 6},
    {"number", function() return 0 end, 6},
    {"string", function() return "no" end, 6},
    {"nil", function() return nil end, 6},
    {"false", function() return false end, 1},
    {"false on the third", function(path) files[#files + 1] = path; return #files < 3 end, 3},
    {"__NOREPORT__", raise("__NOREPORT__"), 1},
    {"other error", raise("broken"), 1},
}
for _, case in ipairs(answers) do
    files = {}
    local result = File.Find(root, "*.txt", true, false, nil, case[2])
    expect_eq(result and #result or 0, case[3], "answer " .. case[1])
    expect_status(0, "answer status " .. case[1])
end
-- Not a function at the callback's position (an argument after it): the first hook call stops.
expect_eq(#File.Find(root, "*.txt", false, false, nil, function() end, "extra"), 1, "callback not last")
-- A folder callback is the argument before the last when a sixth is given.
folders = {}
File.Find(root, "*.txt", true, false, function(path) folders[#folders + 1] = path; return false end, "no function")
expect_eq(#folders, 1, "folder callback before the last argument")
-- A value that is no function where a callback goes is no callback.
expect_eq(#File.Find(root, "*.txt", true, false, "text", 12), 6, "no callbacks")

-- The status dialog, driven by name when a folder has no callback and the dialog shows.
local calls = {}
local cancelAfter = 0
local function recorder(name)
    return function(...)
        calls[#calls + 1] = name .. "(" .. table.concat({...}, ",") .. ")"
    end
end
StatusDlg = {SetTitle = recorder("SetTitle"), SetStatusText = recorder("SetStatusText"),
             SetMessage = recorder("SetMessage"), SetMeterPos = recorder("SetMeterPos"),
             IsCancelled = function()
                 calls[#calls + 1] = "IsCancelled"
                 cancelAfter = cancelAfter - 1
                 return cancelAfter == 0
             end}
_tblNotificationMessages = {MSG_SEARCHING = "Looking"}
set_status_dlg_showing(true)
found = File.Find(root .. "\\a", "*.txt", true)
expect_eq(table.concat(calls, " "):gsub("SetMessage%(.-\\deep%)", "SetMessage(deep)"),
          "SetTitle(Looking) SetMessage(deep) IsCancelled", "status dialog calls")
expect_eq(sorted(found), "a\\deep\\four.txt a\\three.txt", "status dialog search")
-- IsCancelled true stops the search at the first folder; its record is kept.
calls, cancelAfter = {}, 1
expect_eq(sorted(File.Find(root, "*.txt", true, true)), sorted({root .. "\\" .. relative(all):match("^(%S+)")}),
          "cancelled search")
expect_eq(#calls, 3, "cancelled search calls")
-- A long folder path is shortened to 55 characters in the message.
local long = root .. "\\a-folder-with-a-rather-long-name-to-shorten-here"
TestFS.MakeFolder(long)
TestFS.MakeFolder(long .. "\\inner")
calls, cancelAfter = {}, 0
File.Find(long, "*.txt", true)
local message = calls[2]:match("^SetMessage%((.*)%)$")
expect_eq(#message <= 55, true, "shortened message " .. message)
expect_eq(message:sub(-#"\\...\\inner"), "\\...\\inner", "message keeps the folder name")
-- With a callback only the callback is called; a non-function where it goes drives the dialog.
calls = {}
File.Find(root, "*.txt", true, false, function() end)
expect_eq(#calls, 0, "callback instead of dialog")
File.Find(root, "*.txt", true, false, "text")
expect_eq(#calls, 3 * 5, "dialog instead of non-function")  -- a, a\deep, b, long, long\inner
-- Errors and missing functions of the dialog stop nothing.
StatusDlg = {SetTitle = function() error("title") end, SetMessage = 5,
             IsCancelled = function() error("cancel") end}
expect_eq(#File.Find(root, "*.txt", true), 6, "dialog errors ignored")
StatusDlg = "not a table"
expect_eq(#File.Find(root, "*.txt", true), 6, "dialog not a table")
set_status_dlg_showing(false)
StatusDlg = nil

-- Existence, size, CRC.
expect_eq(File.DoesExist(root .. "\\one.txt"), true, "exists")
expect_eq(File.DoesExist(root .. "\\a"), true, "folder exists")
expect_eq(File.DoesExist(root .. "\\none.txt"), false, "does not exist")
expect_eq(File.GetSize(root .. "\\b\\five.txt"), 5, "size")
expect_eq(File.GetSize(root .. "\\none.txt"), -1, "size of missing")
expect_status(1000, "size of missing status")
write(root .. "\\check.bin", "123456789")
expect_eq(File.GetCRC(root .. "\\check.bin"), 3421780262, "crc")
expect_status(0, "crc status")
expect_eq(File.GetCRC(root .. "\\none.txt"), 4294967295, "crc of missing")
expect_status(1000, "crc of missing status")

-- Attributes.
local attributes = File.GetAttributes(root .. "\\hidden.txt")
expect_eq(attributes.Hidden, true, "hidden")
expect_eq(attributes.ReadOnly, false, "not read-only")
expect_eq(attributes.Directory, false, "not a folder")
expect_eq(File.GetAttributes(root .. "\\a").Directory, true, "folder")
expect_eq(File.GetAttributes(root .. "\\ro.txt").ReadOnly, true, "read-only")
for _, key in ipairs({"CreationDate", "AccessDate", "WriteDate"}) do
    expect_eq(attributes[key]:match("^%a+, %a+ %d%d, %d%d%d%d$") ~= nil, true, key .. " " .. attributes[key])
    expect_eq(attributes[key .. "ISO"]:match("^%d%d%d%d%-%d%d%-%d%dT%d%d:%d%d:%d%d$") ~= nil, true, key .. "ISO")
end
expect_eq(attributes.WriteDateISO:sub(1, 4), os.date("%Y"), "write year")
expect_eq(File.GetAttributes(root .. "\\none.txt"), nil, "attributes of missing")
expect_status(1000, "attributes of missing status")

local target = root .. "\\hidden.txt"
File.SetAttributes(target, {ReadOnly = true})
expect_status(0, "set status")
attributes = File.GetAttributes(target)
expect_eq(attributes.ReadOnly and attributes.Hidden, true, "read-only added, hidden kept")
File.SetAttributes(target, {readonly = false, Hidden = false})
attributes = File.GetAttributes(target)
expect_eq(attributes.ReadOnly, true, "key of other case ignored")
expect_eq(attributes.Hidden, false, "hidden cleared")
File.SetAttributes(target, {Normal = true, Archived = true})
attributes = File.GetAttributes(target)
expect_eq(attributes.ReadOnly or attributes.Hidden, false, "normal clears the others")
File.SetAttributes(root .. "\\none.txt", {Hidden = true})
expect_status(1000, "set on missing")
expect_error(function() File.SetAttributes(target, "Hidden") end, "must be of type table", "not a table")

-- Version information.
expect_eq(File.GetVersionInfo(root .. "\\one.txt"), nil, "no version resource")
expect_status(1030, "no version resource status")
expect_eq(File.GetVersionInfo(root .. "\\none.txt"), nil, "version of missing")
expect_status(1000, "version of missing status")
local version = File.GetVersionInfo(os.getenv("SystemRoot") .. "\\system32\\kernel32.dll")
expect_eq(version ~= nil and version.FileVersion:match("^%d+%.%d+%.%d+%.%d+$") ~= nil, true, "file version")
expect_eq(version ~= nil and type(version.SpecialBuild), "string", "version strings")

-- Short names, files in use, permissions.
local short = File.GetShortName(long)
expect_eq(short ~= "" and #short < #long and File.DoesExist(short), true, "short name " .. short)
expect_eq(File.GetShortName(root .. "\\none.txt"), "", "short name of missing")
expect_status(1000, "short name of missing status")
expect_eq(File.IsInUse(root .. "\\one.txt"), false, "not in use")
TestFS.HoldFile(root .. "\\one.txt")
expect_eq(File.IsInUse(root .. "\\one.txt"), true, "in use")
TestFS.ReleaseFile()
expect_eq(File.IsInUse(root .. "\\none.txt"), false, "missing not in use")
expect_status(1000, "in use of missing status")
expect_eq(File.SetPermissions(root .. "\\one.txt", "S-1-1-0", 7), 2147500035, "bad access mode")
expect_status(9999, "bad access mode status")
expect_error(function() File.SetPermissions(root .. "\\one.txt") end, "2 arguments required", "trustee required")

-- Leave the tree removable.
File.SetAttributes(root .. "\\ro.txt", {ReadOnly = false})
File.SetAttributes(target, {ReadOnly = false})
