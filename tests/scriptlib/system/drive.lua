-- The Drive library against the drives of the machine: relations between the figures, not sizes.

local drives = Drive.Enumerate()
expect_status(0, "Enumerate")
expect_eq(type(drives), "table", "drives listed")
local seen = {}
for _, root in ipairs(drives or {}) do
    expect_eq(string.match(root, "^%a:\\$") ~= nil, true, "root form " .. root)
    seen[string.upper(root)] = true
end
expect_eq(seen["C:\\"], true, "drive C listed")

-- Argument errors.
for _, name in ipairs({"Eject", "GetType", "GetFreeSpace", "GetSize", "GetUsedSpace", "GetInformation"}) do
    expect_error(function() Drive[name]() end, "1 arguments", name .. " arg count")
end

expect_eq(Drive.GetType("C"), 3, "C is fixed")
expect_status(0, "GetType")
expect_eq(Drive.GetType("C:\\Windows"), 3, "type of a path")
expect_eq(Drive.GetType("\\\\kv-no-server\\share"), 1, "no such root")

-- One value whatever form the drive is written in. Other programs write to the disk meanwhile, so
-- free and used space compare within a margin.
local margin = 256
local free = Drive.GetFreeSpace("C")
expect_status(0, "GetFreeSpace")
local size = Drive.GetSize("C:")
expect_status(0, "GetSize")
local used = Drive.GetUsedSpace("C:\\windows\\system32")
expect_status(0, "GetUsedSpace")
expect_eq(free > 0 and size > 0 and used >= 0, true, "positive figures")
expect_eq(free <= size, true, "free within size")
expect_near(used + free, size, margin, "used plus free is the size")
expect_eq(Drive.GetSize("C:\\"), size, "size by root")
expect_eq(Drive.GetSize("c:\\windows"), size, "size by path")
for _, value in ipairs({free, size, used}) do
    expect_eq(math.floor(value * 10 + 0.5) / 10, value, "one decimal " .. value)
end
expect_near(Drive.GetUsedSpace("c"), used, margin, "lower-case letter")
expect_near(Drive.GetFreeSpace("c:\\windows"), free, margin, "free space by path")

-- Failures.
expect_eq(Drive.GetFreeSpace(""), -1, "free space of nothing")
expect_status(2101, "free space of nothing")
expect_eq(Drive.GetUsedSpace(""), -1, "used space of nothing")
expect_status(2103, "used space of nothing")
-- A letter that no other test maps for its run either (they take P, Q and R while this one runs).
local missing
for letter in string.gmatch("YXWVUTS", ".") do
    if not seen[letter .. ":\\"] then missing = letter break end
end
if missing then
    expect_eq(Drive.GetFreeSpace(missing), -1, "free space of a missing drive")
    expect_status(2101, "free space of a missing drive")
    expect_eq(Drive.GetSize(missing), -1, "size of a missing drive")
    expect_status(2102, "size of a missing drive")
    expect_eq(Drive.GetUsedSpace(missing), -1, "used space of a missing drive")
    expect_status(2103, "used space of a missing drive")
    expect_eq(Drive.GetInformation(missing), nil, "information of a missing drive")
    expect_status(2104, "information of a missing drive")
end

local info = Drive.GetInformation("C:")
expect_status(0, "GetInformation")
expect_eq(type(info.Label), "string", "label")
expect_eq(type(info.FileSystem) == "string" and info.FileSystem ~= "", true, "file system")
expect_eq(type(info.SerialNumber) == "number" and info.SerialNumber >= 0, true, "serial number")
expect_eq(type(info.DisplayName) == "string" and info.DisplayName ~= "", true, "display name")
local again = Drive.GetInformation("C:\\")
expect_eq(again.SerialNumber, info.SerialNumber, "same volume by root")

-- No CD device in the test machine: the door cannot be opened.
Drive.Eject("")
expect_eq(Application.GetLastError() == 0 or Application.GetLastError() == 2100, true, "Eject status")
