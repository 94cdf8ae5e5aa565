-- Shell: shortcuts written through the shell's link object and read back, special folders, and
-- programs started through the shell with and without a wait. KV_TEST_PROGRAMS names the folder
-- of the small exit-code program.

local function path(...) return table.concat({...}, "\\") end
local function exists(file) return read_file(file) ~= nil end
local function folder_exists(folder) return os.rename(folder, folder) ~= nil end
-- The show command as the link file's header holds it (Wine's link object reads every one back
-- as 1).
local function header_show(file)
    local data = read_file(file) or ""
    if #data < 64 then return nil end
    return data:byte(61) + data:byte(62) * 256 + data:byte(63) * 65536 + data:byte(64) * 16777216
end
-- The arguments with their count, so that trailing nils are passed.
local function pack(...) return {n = select("#", ...), ...} end

local programs = os.getenv("KV_TEST_PROGRAMS")
local exe = programs .. "kv_exit_with.exe"
local links = path(TEST_DIR, "links", "deeper")  -- missing: made with every level

-- Argument errors.
expect_error(function() Shell.CreateShortcut(TEST_DIR, "x") end, "3 arguments", "CreateShortcut arg count")
expect_error(function() Shell.CreateShortcut(TEST_DIR, "x", exe, nil) end, "string", "nil arguments")
expect_error(function() Shell.CreateShortcut(TEST_DIR, "x", exe, "", nil) end, "string", "nil working folder")
expect_error(function() Shell.CreateShortcut(TEST_DIR, "x", exe, "", "", {}) end, "string", "icon not a text")
expect_error(function() Shell.CreateShortcut(TEST_DIR, "x", exe, "", "", "", 0, 1, 65) end, "table",
             "hot key not a table")
expect_error(function() Shell.CreateShortcut(nil, "x", exe) end, "string", "nil folder")
expect_error(function() Shell.DeleteShortcut(TEST_DIR) end, "2 arguments", "DeleteShortcut arg count")
expect_error(function() Shell.DeleteShortcut(TEST_DIR, {}) end, "string", "DeleteShortcut name")
expect_error(function() Shell.Execute() end, "1 arguments", "Execute arg count")
expect_error(function() Shell.Execute(exe, nil) end, "string", "nil verb")
expect_error(function() Shell.Execute(exe, "open", "", "", 0, "yes") end, "boolean", "wait not a boolean")
expect_error(function() Shell.GetFolder() end, "1 arguments", "GetFolder arg count")
expect_eq(exists(path(TEST_DIR, "x.lnk")), false, "no shortcut after argument errors")

-- Shortcuts written and read back. A nil show command reads as 0; a nil hot key and description
-- count as absent; the icon defaults to the target.
local icon = path(TEST_DIR, "icons.dll")
write_file(icon, "not really a library")
local shortcuts = {
    {"every field", pack(links, "Full", exe, "1 2", TEST_DIR, icon, 3, 7, {ctrl = true, keycode = 65}, "The text", 0),
     {target = exe, arguments = "1 2", folder = TEST_DIR, icon = icon, iconindex = 3, show = 7, hotkey = 0x241,
      description = "The text"}},
    {"defaults", pack(links, "Plain", exe),
     {target = exe, arguments = "", folder = "", icon = exe, iconindex = 0, show = 1, hotkey = 0, description = ""}},
    {"empty icon is the target", pack(links, "Empty icon", exe, "", "", "", 2),
     {icon = exe, iconindex = 2, show = 1}},
    {"nil show command and description", pack(links, "Hidden", exe, "", "", "", nil, nil, nil, nil),
     {show = 0, iconindex = 0, hotkey = 0, description = ""}},
    {"every modifier", pack(links, "Keys", exe, "", "", "", 0, 3,
                            {shift = true, alt = true, ctrl = false, Shift = true, keycode = 0x170, other = 1}),
     {hotkey = 0x570, show = 3}},
    {"numbers as texts", pack(links, 42, exe, 7), {arguments = "7"}},
}
for _, case in ipairs(shortcuts) do
    local label, args, fields = case[1], case[2], case[3]
    Shell.CreateShortcut(unpack(args, 1, args.n))
    expect_status(0, label)
    local file = path(links, tostring(args[2]) .. ".lnk")
    local link = LinkProbe.Read(file)
    expect_eq(type(link), "table", label .. ": written")
    if link then
        link.show = header_show(file)
        for key, value in pairs(fields) do
            local actual = link[key]
            if type(value) == "string" then actual, value = string.lower(actual), string.lower(value) end
            expect_eq(actual, value, label .. ": " .. key)
        end
    end
end

-- The start-pin option is written where the system has the start screen, only when 1 or 2.
for _, case in ipairs({{1, 1}, {2, 2}, {5, -1}, {0, -1}}) do
    Shell.CreateShortcut(TEST_DIR, "Pinned", exe, "", "", "", 0, 1, nil, nil, case[1])
    expect_status(0, "pin option " .. case[1])
    local link = LinkProbe.Read(path(TEST_DIR, "Pinned.lnk"))
    local expected = LinkProbe.PinWritten() and case[2] or -1
    if LinkProbe.IsWine() and expected ~= -1 and link and link.pin == -1 then
        -- Wine's link property store takes the value and the commit but keeps nothing.
        print("todo_wine: the start-pin property " .. case[1] .. " is not kept by the link's property store")
    else
        expect_eq(link and link.pin, expected, "pin option " .. case[1] .. " read back")
    end
end

-- A second shortcut of the same name replaces the first.
Shell.CreateShortcut(links, "Twice", exe, "first")
Shell.CreateShortcut(links .. "\\", "Twice", exe, "second")
expect_status(0, "second shortcut")
expect_eq(LinkProbe.Read(path(links, "Twice.lnk")).arguments, "second", "the second shortcut is kept")

-- A link path over 249 characters writes nothing and makes no folder; 249 is still written.
local long_folder = path(TEST_DIR, "long")
local name_249 = string.rep("n", 249 - #long_folder - 5)
Shell.CreateShortcut(long_folder, name_249 .. "n", exe)
expect_status(2302, "250-character link path")
expect_eq(folder_exists(long_folder), false, "no folder for a refused path")
Shell.CreateShortcut(long_folder, name_249, exe)
expect_status(0, "249-character link path")
expect_eq(exists(path(long_folder, name_249 .. ".lnk")), true, "249-character link written")

-- A folder that cannot be made, and a link path taken by a folder.
write_file(path(TEST_DIR, "a file"), "")
Shell.CreateShortcut(path(TEST_DIR, "a file", "sub"), "Link", exe)
expect_status(2300, "folder below a file")
os.execute('mkdir "' .. path(TEST_DIR, "Taken.lnk") .. '"')
Shell.CreateShortcut(TEST_DIR, "Taken", exe)
expect_status(2301, "link path is a folder")

-- Deleting: the first of .lnk, .pif and .url that exists.
write_file(path(TEST_DIR, "Web.url"), "[InternetShortcut]\r\nURL=http://localhost/\r\n")
Shell.DeleteShortcut(TEST_DIR, "Web")
expect_status(0, "delete .url")
expect_eq(exists(path(TEST_DIR, "Web.url")), false, ".url deleted")
write_file(path(TEST_DIR, "Both.pif"), "")
write_file(path(TEST_DIR, "Both.url"), "")
Shell.DeleteShortcut(TEST_DIR .. "\\\\", "Both")
expect_eq(exists(path(TEST_DIR, "Both.pif")), false, ".pif deleted first")
expect_eq(exists(path(TEST_DIR, "Both.url")), true, ".url kept")
Shell.DeleteShortcut(links, "Full")
expect_status(0, "delete .lnk")
expect_eq(exists(path(links, "Full.lnk")), false, ".lnk deleted")
Shell.DeleteShortcut(TEST_DIR, "Nothing here")
expect_status(0, "delete what does not exist")
Shell.DeleteShortcut(TEST_DIR, "Taken")
expect_status(2303, "delete a .lnk that is a folder")

-- Special folders: the shell's paths without a trailing backslash; unknown numbers.
local folders = {
    {26, os.getenv("APPDATA")},
    {28, os.getenv("LOCALAPPDATA")},
    {38, os.getenv("ProgramFiles")},
    {"26", os.getenv("APPDATA")},
    {26.9, os.getenv("APPDATA")},
}
for _, case in ipairs(folders) do
    expect_eq(string.lower(Shell.GetFolder(case[1])), string.lower(case[2]), "folder " .. case[1])
    expect_status(0, "folder " .. case[1])
end
for _, number in ipairs({5, 16, 35, 46}) do
    local folder = Shell.GetFolder(number)
    expect_status(0, "folder " .. number)
    expect_eq(#folder > 3 and folder:sub(-1) ~= "\\", true, "folder " .. number .. ": " .. folder)
end
for _, number in ipairs({12345, -1, 0x7FFF}) do
    expect_eq(Shell.GetFolder(number), "", "unknown folder " .. number)
    expect_status(2304, "unknown folder " .. number)
end

-- Execute: the exit code after a wait (as an unsigned number), 0 without one; refusals.
local runs = {
    {"wait", pack(exe, "open", "12 50", TEST_DIR, 0, true), 12, 0},
    {"unsigned exit code", pack(exe, "open", "3000000000", "", 0, true), 3000000000, 0},
    {"no wait", pack(exe, "open", "12", "", 0, false), 0, 0},
    {"nil wait is no wait", pack(exe, "open", "12", "", 0, nil), 0, 0},
    {"defaults", pack(exe), 0, 0},
    {"through cmd", pack("cmd.exe", "open", "/c exit 9", "", 0, true), 9, 0},
    {"missing file", pack(path(TEST_DIR, "missing.exe"), "open", "", "", 0, true), 0, 1000},
    {"missing file, no wait", pack(path(TEST_DIR, "missing.exe")), 0, 1000},
}
for _, case in ipairs(runs) do
    local args = case[2]
    expect_eq(Shell.Execute(unpack(args, 1, args.n)), case[3], case[1])
    expect_status(case[4], case[1])
end

-- While waiting, user input is dropped and every other message handled.
LinkProbe.PostInput()
expect_eq(Shell.Execute(exe, "open", "3 300", "", 0, true), 3, "wait with messages")
expect_eq(LinkProbe.Received(), "app timer ", "messages handled during the wait")

-- A quit message ends the wait at once and stays for the application's loop.
LinkProbe.PostQuit()
expect_eq(Shell.Execute(exe, "open", "4 2000", "", 0, true), 0, "wait ended by quit")
expect_status(0, "wait ended by quit")
expect_eq(LinkProbe.TakeQuit(), true, "quit kept")
