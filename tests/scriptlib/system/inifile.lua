-- The INIFile library over the system's profile functions.

local function path(name) return TEST_DIR .. "\\" .. name end
local function put(name, bytes)
    local f = assert(io.open(path(name), "wb"))
    f:write(bytes)
    f:close()
end
local function joined(t) return t and table.concat(t, "|") or "nil" end

put("a.ini", "[First]\r\nname=value\r\nother = spaced \r\nnoequals\r\n[Second]\r\nk=1=2\r\n[Empty]\r\n")
local ini = path("a.ini")

expect_eq(joined(INIFile.GetSectionNames(ini)), "First|Second|Empty", "section names in file order")
expect_status(0, "GetSectionNames")
expect_eq(joined(INIFile.GetValueNames(ini, "First")), "name|other|", "value names, a line without = gives ''")
expect_status(0, "GetValueNames")
expect_eq(INIFile.GetValueNames(ini, "Empty"), nil, "names of an empty section")
expect_status(0, "empty section")
expect_eq(INIFile.GetValueNames(ini, "Nowhere"), nil, "names of a missing section")
expect_status(0, "missing section")

-- Values: {section, name, value}
for _, case in ipairs({
    {"First", "name", "value"}, {"First", "other", "spaced"}, {"Second", "k", "1=2"},
    {"First", "missing", ""}, {"Nowhere", "name", ""},
}) do
    expect_eq(INIFile.GetValue(ini, case[1], case[2]), case[3], "GetValue " .. case[1] .. "." .. case[2])
    expect_status(0, "GetValue status " .. case[2])
end

-- A missing file: 1000 and the failure result, nothing created.
local missing = path("missing.ini")
expect_eq(INIFile.GetValue(missing, "a", "b"), "", "value of a missing file")
expect_status(1000, "value of a missing file")
expect_eq(INIFile.GetSectionNames(missing), nil, "sections of a missing file")
expect_status(1000, "sections of a missing file")
expect_eq(INIFile.GetValueNames(missing, "a"), nil, "names of a missing file")
expect_status(1000, "names of a missing file")
INIFile.DeleteValue(missing, "a", "b")
expect_status(1000, "DeleteValue of a missing file")
INIFile.DeleteSection(missing, "a")
expect_status(1000, "DeleteSection of a missing file")
expect_eq(io.open(missing, "rb"), nil, "missing file not created")

-- Writing creates the file; deleting values and sections.
local new = path("new.ini")
INIFile.SetValue(new, "S", "n", 5)
expect_status(0, "SetValue creates the file")
expect_eq(INIFile.GetValue(new, "S", "n"), "5", "value written")
INIFile.SetValue(new, "S", "m", "x")
INIFile.DeleteValue(new, "S", "n")
expect_status(0, "DeleteValue")
expect_eq(joined(INIFile.GetValueNames(new, "S")), "m", "value deleted")
INIFile.DeleteSection(new, "S")
expect_status(0, "DeleteSection")
expect_eq(INIFile.GetSectionNames(new), nil, "section deleted")

-- Values that the system's reading would give back changed (outer blanks, a pair of quotes) are
-- written so that they read back whole.
for _, value in ipairs({" abc ", '"x"', "'y'", '" quoted blanks "', "\t"}) do
    INIFile.SetValue(new, "Kept", "k", value)
    expect_status(0, "SetValue [" .. value .. "]")
    expect_eq(INIFile.GetValue(new, "Kept", "k"), value, "read back [" .. value .. "]")
end

-- Paths of 260 characters and more are refused.
local long = path(string.rep("n", 300) .. ".ini")
INIFile.SetValue(long, "S", "n", "v")
expect_status(1502, "SetValue with a long path")
expect_eq(INIFile.GetValue(long, "S", "n"), "", "GetValue with a long path")
expect_status(1000, "GetValue with a long path")

-- What would change the file's structure or cannot be kept is refused with 1502 and leaves the
-- file as it was; what is accepted reads back whole. {section, name, value, label}
local kept = "[S]\r\nk=old\r\n"
for _, case in ipairs({
    {"S", "k", "v\r\n[Evil]\r\nadmin=1", "a line break in a value"},
    {"S\r\n[Evil", "k", "v", "a line break in a section"},
    {"S", "admin=1", "v", "a name holding ="},
    {"S", "[Evil]", "v", "a name read as a section"},
    {"S", ";k", "v", "a name read as a comment"},
    {"S", "k", string.rep("x", 32767), "a value of 32767 bytes"},
    {"S", string.rep("x", 32767), "v", "a name of 32767 bytes"},
}) do
    put("kept.ini", kept)
    INIFile.SetValue(path("kept.ini"), case[1], case[2], case[3])
    expect_status(1502, case[4])
    expect_eq(read_file(path("kept.ini")), kept, case[4] .. ": file unchanged")
end
for _, size in ipairs({8191, 8192, 32766}) do
    local value = string.rep("v", size - 1) .. "."
    INIFile.SetValue(new, "Long", "k", value)
    expect_status(0, "SetValue of " .. size .. " bytes")
    expect_eq(INIFile.GetValue(new, "Long", "k") == value, true, "GetValue of " .. size .. " bytes whole")
    expect_status(0, "GetValue of " .. size .. " bytes")
end

-- Names the system's functions cannot take: refused, and the section is kept.
put("kept.ini", kept)
INIFile.DeleteValue(path("kept.ini"), "S", string.rep("x", 32767))
expect_status(1501, "DeleteValue with a name of 32767 bytes")
INIFile.DeleteSection(path("kept.ini"), string.rep("x", 32767))
expect_status(1500, "DeleteSection with a name of 32767 bytes")
expect_eq(INIFile.GetValue(path("kept.ini"), string.rep("x", 32767), "k"), "", "GetValue with a section of 32767 bytes")
expect_status(1503, "GetValue with a section of 32767 bytes")
expect_eq(INIFile.GetValueNames(path("kept.ini"), string.rep("x", 32767)), nil, "GetValueNames with a section of 32767 bytes")
expect_status(1503, "GetValueNames with a section of 32767 bytes")
expect_eq(read_file(path("kept.ini")), kept, "long names: file unchanged")

-- Argument errors.
for _, case in ipairs({
    {function() INIFile.GetValue(ini, "First") end, "3 arguments required."},
    {function() INIFile.SetValue(ini, "First", "n") end, "4 arguments required."},
    {function() INIFile.GetSectionNames({}) end, "Argument 1 must be of type string."},
}) do
    expect_error(case[1], case[2], case[2])
end
