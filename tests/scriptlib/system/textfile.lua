-- The TextFile library: reading whole files as text and as lines, writing and appending.

local SEP = package.config:sub(1, 1)
local function path(name) return TEST_DIR .. SEP .. name end
local function put(name, bytes)
    local f = assert(io.open(path(name), "wb"))
    f:write(bytes)
    f:close()
end
local function get(name)
    local f = assert(io.open(path(name), "rb"))
    local bytes = f:read("*a")
    f:close()
    return bytes
end
local function joined(t) return t and table.concat(t, "|") or "nil" end

-- Reading: {file bytes, ReadToString, ReadToTable joined with "|"}
for _, case in ipairs({
    {"a\r\nb\r\nc\r\n", "a\r\nb\r\nc\r\n", "a|b|c|"},
    {"a\r\n\r\nb", "a\r\n\r\nb", "a||b"},
    {"one\ntwo\rthree", "one\ntwo\rthree", "one\ntwo\rthree"},
    {"", "", "nil"},
    {"\r\n", "\r\n", "|"},
    {"ab\0cd\r\nef", "ab", "ab"},
}) do
    put("read.txt", case[1])
    expect_eq(TextFile.ReadToString(path("read.txt")), case[2], "ReadToString " .. case[2])
    expect_status(0, "ReadToString status")
    expect_eq(joined(TextFile.ReadToTable(path("read.txt"))), case[3], "ReadToTable " .. case[3])
    expect_status(0, "ReadToTable status")
end

-- Missing files and folders.
expect_eq(TextFile.ReadToString(path("missing.txt")), "", "missing file text")
expect_status(1000, "missing file")
expect_eq(TextFile.ReadToTable(path("no" .. SEP .. "such.txt")), nil, "missing folder lines")
expect_status(1000, "missing folder")

-- The size limit: exactly 10 MB loads, one byte more does not, nor is it written over.
local limit = 10485760
put("big.txt", string.rep("x", limit))
expect_eq(#TextFile.ReadToString(path("big.txt")), limit, "10 MB loads")
expect_status(0, "10 MB status")
put("big.txt", string.rep("x", limit + 1))
expect_eq(TextFile.ReadToString(path("big.txt")), "", "over 10 MB")
expect_status(1901, "over 10 MB status")
expect_eq(TextFile.ReadToTable(path("big.txt")), nil, "over 10 MB lines")
expect_status(1901, "over 10 MB lines status")
TextFile.WriteFromString(path("big.txt"), "small")
expect_status(1901, "writing over a file above 10 MB")
expect_eq(#get("big.txt"), limit + 1, "big file untouched")

-- Writing strings, replacing and appending.
TextFile.WriteFromString(path("w.txt"), "first\r\n")
expect_status(0, "WriteFromString")
TextFile.WriteFromString(path("w.txt"), "second", true)
expect_eq(get("w.txt"), "first\r\nsecond", "append string")
TextFile.WriteFromString(path("w.txt"), "new", false)
expect_eq(get("w.txt"), "new", "replace string")
TextFile.WriteFromString(path("w.txt"), 42)
expect_eq(get("w.txt"), "42", "number text")

-- Appending adds to the end of the file: bytes after a zero byte, which reading does not return,
-- are kept.
put("z.txt", "ab\0cd\r\nef")
TextFile.WriteFromString(path("z.txt"), "gh", true)
expect_status(0, "append after a zero byte")
TextFile.WriteFromTable(path("z.txt"), {"i", "j"}, true)
expect_eq(get("z.txt"), "ab\0cd\r\nefghi\r\nj", "old bytes kept by appends")

-- Writing tables: no final line break, so an append glues to the last line.
TextFile.WriteFromTable(path("t.txt"), {"a", "b", 3})
expect_status(0, "WriteFromTable")
expect_eq(get("t.txt"), "a\r\nb\r\n3", "table lines")
TextFile.WriteFromTable(path("t.txt"), {"c", "d"}, true)
expect_eq(get("t.txt"), "a\r\nb\r\n3c\r\nd", "append table")
-- An appended result ends without a line break, also when the lines add nothing:
-- {old bytes, lines, the file afterwards}
for _, case in ipairs({
    {"xyz\r\n", {}, "xyz"},
    {"xyz\r\n\r\n\n\r", {"", true}, "xyz"},
    {"xyz\r\n", {"a"}, "xyz\r\na"},
    {"\r\n", {}, ""},
    {"ab\0cd\r\n", {}, "ab\0cd"},
}) do
    put("tail.txt", case[1])
    TextFile.WriteFromTable(path("tail.txt"), case[2], true)
    expect_status(0, "append " .. #case[2] .. " lines to " .. #case[1] .. " bytes")
    expect_eq(get("tail.txt"), case[3], "append " .. #case[2] .. " lines to " .. #case[1] .. " bytes")
end
TextFile.WriteFromTable(path("new-tail.txt"), {}, true)
expect_status(0, "append nothing to a missing file")
expect_eq(get("new-tail.txt"), "", "a missing file is made empty")
TextFile.WriteFromTable(path("no" .. SEP .. "tail.txt"), {}, true)
expect_status(1902, "append nothing in a missing folder")

TextFile.WriteFromTable(path("t.txt"), {"x", "", ""})
expect_eq(get("t.txt"), "x", "trailing empty lines dropped")
TextFile.WriteFromTable(path("t.txt"), {"x", true, "y"})
expect_eq(get("t.txt"), "x\r\n\r\ny", "a non-text value leaves an empty line")
TextFile.WriteFromTable(path("t.txt"), {})
expect_eq(get("t.txt"), "", "empty table")
expect_eq(joined(TextFile.ReadToTable(path("t.txt"))), "nil", "empty file has no lines")
expect_status(0, "empty file status")
put("three.txt", "")
TextFile.WriteFromString(path("three.txt"), "1\r\n2\r\n3\r\n")
expect_eq(#TextFile.ReadToTable(path("three.txt")), 4, "three lines with a final break read as four")

-- Writing into a missing folder fails.
TextFile.WriteFromString(path("no" .. SEP .. "such.txt"), "x")
expect_status(1902, "write into a missing folder")
TextFile.WriteFromTable(path("no" .. SEP .. "such.txt"), {"x"})
expect_status(1902, "table into a missing folder")

-- Paths of 260 characters and more are refused with a status.
local long = path(string.rep("n", 300) .. ".txt")
expect_eq(TextFile.ReadToString(long), "", "long path read")
expect_status(1900, "long path read status")
TextFile.WriteFromString(long, "x")
expect_status(1900, "long path write status")

-- Argument errors.
for _, case in ipairs({
    {function() TextFile.ReadToString() end, "1 arguments required."},
    {function() TextFile.WriteFromString(path("e.txt")) end, "2 arguments required."},
    {function() TextFile.WriteFromTable(path("e.txt"), "x") end, "Argument 2 must be of type table."},
    {function() TextFile.WriteFromString(path("e.txt"), "x", nil) end, "Argument 3 must be of type boolean."},
    {function() TextFile.WriteFromTable(path("e.txt"), {}, 1) end, "Argument 3 must be of type boolean."},
    {function() TextFile.ReadToTable({}) end, "Argument 1 must be of type string."},
}) do
    expect_error(case[1], case[2], case[2])
end
