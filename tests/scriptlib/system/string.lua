-- The String library: the delegating functions, the direct ones, paths and sizes.

-- {function, arguments, result, status}
local cases = {
    {"Length", {"abcdef"}, 6}, {"Length", {""}, 0}, {"Length", {12}, 2}, {"Length", {"ab\0cd"}, 2},
    {"Lower", {"AbC"}, "abc"}, {"Upper", {"aBc"}, "ABC"},
    {"Asc", {"A"}, 65}, {"Asc", {""}, 0}, {"Asc", {"\255"}, 255},
    {"Char", {65.9}, "A"}, {"Char", {300}, "", 2901},
    {"Repeat", {"ab", 3}, "ababab"}, {"Repeat", {"ab", 0}, ""},
    {"Left", {"abcdef", 3}, "abc"}, {"Left", {"abcdef", -2}, "abcde"}, {"Left", {"abcdef"}, ""},
    {"Right", {"abcdef", 2}, "ef"}, {"Right", {"abcdef", 10}, "abcdef"}, {"Right", {"abcdef", 0}, ""},
    {"Right", {"abcdef", -3}, ""},
    {"Mid", {"abcdef", 2, 3}, "bcd"}, {"Mid", {"abcdef", 2, -1}, "bcdef"}, {"Mid", {"abcdef", 2, -2}, "", 3000},
    {"Mid", {"abcdef", 2, 0}, ""}, {"Mid", {"abcdef", 0, 2}, "a"}, {"Mid", {"abcdef", -2, 2}, "ef"},
    {"Find", {"aBc", "b"}, 2}, {"Find", {"aBc", "b", 1, true}, -1}, {"Find", {"abcabc", "c", 4}, 6},
    {"Find", {"a.c", "."}, 2}, {"Find", {"abc", "x"}, -1},
    {"ReverseFind", {"abcab", "ab"}, 4}, {"ReverseFind", {"abcAB", "ab", true}, 1},
    {"ReverseFind", {"abcab", "x"}, -1},
    {"Replace", {"a-b-c", "-", "+"}, "a+b+c"}, {"Replace", {"aXbx", "x", "_"}, "a_b_"},
    {"Replace", {"aXbx", "x", "_", true}, "aXb_"}, {"Replace", {"aaa", "aa", "b"}, "ba"},
    {"Replace", {"abc", "", "x"}, "abc"},
    -- A result longer than a text may be: out of memory, reported before it is built.
    {"Replace", {string.rep("a", 65536), "a", string.rep("b", 32768)}, "", 2902},
    {"Concat", {"ab", 12}, "ab12"},
    {"Compare", {"abc", "ABC"}, 1}, {"Compare", {"abc", "abc"}, 0}, {"Compare", {"ab", "abc"}, -1},
    {"Compare", {"\200", "a"}, 1},
    {"CompareNoCase", {"abc", "ABC"}, 0}, {"CompareNoCase", {"abd", "ABC"}, 1},
    {"CompareFileVersions", {"1.10", "1.9"}, 1}, {"CompareFileVersions", {"v2.0", "2"}, 0},
    {"CompareFileVersions", {"1.2", "1.2.1"}, -1},
    {"ToNumber", {" 0x1A "}, 26}, {"ToNumber", {"1.5e2"}, 150}, {"ToNumber", {"abc"}, 0}, {"ToNumber", {{}}, 0},
    {"TrimLeft", {" \t\r\nx y "}, "x y "}, {"TrimRight", {" x y \v\f"}, " x y"},
    {"TrimLeft", {"xxyzx", "xy"}, "zx"}, {"TrimRight", {"xxyzx", "xy"}, "xxyz"}, {"TrimLeft", {" a", nil, n = 2}, "a"},
    {"MakePath", {{Drive = "C", Folder = "Dir", Filename = "a", Extension = "txt"}}, "C:Dir\\a.txt"},
    {"MakePath", {{Drive = "C:", Folder = "\\Dir/", Filename = "a", Extension = ".txt"}}, "C:\\Dir/a.txt"},
    {"MakePath", {{Filename = "a", drive = "C"}}, "a"},
    {"MakePath", {{Folder = string.rep("d", 200), Filename = string.rep("f", 61)}}, "", 3001},
    {"MakePath", {{Folder = string.rep("d", 200), Filename = string.rep("f", 59)}}, "", 3001},
    {"MakePath", {{Folder = string.rep("d", 199), Filename = string.rep("f", 59)}},
     string.rep("d", 199) .. "\\" .. string.rep("f", 59)},
    {"AbbreviateFilePath", {"C:\\a\\b.txt", 50}, "C:\\a\\b.txt"},
    {"AbbreviateFilePath", {"C:\\one\\two\\three\\file.txt", 24}, "C:\\one\\two\\...\\file.txt"},
    {"AbbreviateFilePath", {"C:\\one\\two\\three\\file.txt", 10}, "C:\\...\\file.txt"},
}
for _, case in ipairs(cases) do
    local name, args = case[1], case[2]
    local label = name .. "(" .. table.concat((function()
        local t = {}
        for i = 1, #args do t[i] = tostring(args[i]) end
        return t
    end)(), ", ") .. ")"
    expect_eq(String[name](unpack(args, 1, args.n or #args)), case[3], label)
    expect_status(case[4] or 0, label)
end

-- Split paths: {path, drive, folder, file name, extension, status}
for _, case in ipairs({
    {"C:\\Dir\\Sub\\file.tar.gz", "C:", "\\Dir\\Sub\\", "file.tar", ".gz", 0},
    {"file", "", "", "file", "", 0},
    {"\\\\server\\share\\x.txt", "", "\\\\server\\share\\", "x", ".txt", 0},
    {"C:.profile", "C:", "", "", ".profile", 0},
    {"a/b.c/d", "", "a/b.c/", "d", "", 0},
    {"C:\\" .. string.rep("n", 255) .. ".txt", "C:", "\\", string.rep("n", 255), ".txt", 0},
    {"C:\\" .. string.rep("n", 256) .. ".txt", "", "", "", "", 3001},
    {string.rep("d\\", 200) .. "f", "", "", "", "", 3001},
}) do
    local parts = String.SplitPath(case[1])
    expect_status(case[6], "SplitPath status " .. case[1])
    expect_eq(parts.Drive, case[2], "Drive of " .. case[1])
    expect_eq(parts.Folder, case[3], "Folder of " .. case[1])
    expect_eq(parts.Filename, case[4], "Filename of " .. case[1])
    expect_eq(parts.Extension, case[5], "Extension of " .. case[1])
end

-- Sizes: {arguments, number text, caption key}
_tblNotificationMessages = {MSG_SIZE_BYTES = "bytes", MSG_SIZE_KILOBYTES = "KB", MSG_SIZE_MEGABYTES = "MB",
                            MSG_SIZE_GIGABYTES = "GB"}
for _, case in ipairs({
    {{1536}, "1.5 KB"}, {{123456789, 2}, "123,456,789 bytes"}, {{123456789, 2, false}, "123456789 bytes"},
    {{999}, "999 bytes"}, {{5 * 1073741824}, "5.00 GB"}, {{1023}, "1,023 bytes"}, {{102400}, "100 KB"},
    {{1048576 * 10.5}, "10.5 MB"}, {{1048576 * 2}, "2.00 MB"}, {{1024, 9}, "0.00 GB"},
    {{1024, 0}, "1.0 KB"}, {{2048, "3"}, "2.0 KB"}, {{1234567 * 1073741824}, "1,234,567.00 GB"},
    {{-123456, 2}, "-123,456 bytes"}, {{"1024"}, "1.0 KB"},
}) do
    expect_eq(String.GetFormattedSize(unpack(case[1])), case[2], "GetFormattedSize " .. tostring(case[1][1]))
    expect_status(0, "GetFormattedSize status")
end
_tblNotificationMessages = {}
expect_eq(String.GetFormattedSize(5), "5 ", "missing caption")
-- A guard on the globals that raises for an undeclared name never reaches the caption's lookup.
local ok, text = guarded_call("globals", nil, nil, String.GetFormattedSize, 2048)
expect_eq(ok, true, "GetFormattedSize under a guard on the globals (" .. tostring(text) .. ")")
expect_eq(text, "2.0 ", "GetFormattedSize under a guard on the globals")
expect_status(0, "GetFormattedSize under a guard on the globals")

-- The delegating functions follow the scripts' own string table.
local saved = {sub = string.sub, find = string.find, len = string.len}
string.sub = 5
expect_eq(String.Left("abc", 2), "", "Left without string.sub")
expect_status(2900, "Left without string.sub")
expect_eq(String.Mid("abc", 1, 1), "", "Mid without string.sub")
expect_status(2900, "Mid without string.sub")
string.sub = function() error("boom") end
expect_eq(String.Right("abc", 2), "", "Right with a failing string.sub")
expect_status(2901, "Right with a failing string.sub")
string.sub = saved.sub
string.find = nil
expect_eq(String.Find("abc", "b"), -1, "Find without string.find")
expect_status(2900, "Find without string.find")
expect_eq(String.ReverseFind("abc", "b"), -1, "ReverseFind without string.find")
expect_status(2900, "ReverseFind without string.find")
string.find = saved.find
string.len = function(s) return 41.7 end
expect_eq(String.Length("x"), 41, "Length follows string.len, truncated")
string.len = function() error("no") end
expect_eq(String.Length("x"), -1, "Length with a failing string.len")
expect_status(2901, "Length with a failing string.len")
string.len = saved.len
expect_eq(String.Length("ab\0cd"), 2, "Length with the standard string.len again")
expect_status(0, "Length with the standard string.len again")
local standard = string
string = {len = function() return 7 end}
expect_eq(String.Length("x"), 7, "Length follows a replaced string table")
string = setmetatable({}, {__index = standard})
expect_eq(String.Length("abc"), 3, "Length through the string table's metatable")
string = standard

-- A success after a failure resets the status.
String.Mid("abc", 1, -5)
expect_status(3000, "Mid before reset")
String.Upper("a")
expect_status(0, "status reset")

-- Argument errors.
for _, case in ipairs({
    {function() String.Length() end, "1 arguments required."},
    {function() String.Mid("a", 1) end, "3 arguments required."},
    {function() String.Replace("a", "b") end, "3 arguments required."},
    {function() String.Concat("a", {}) end, "Argument 2 must be of type string."},
    {function() String.Find("a", "b", nil, nil) end, "Argument 4 must be of type boolean."},
    {function() String.ReverseFind("a", "b", nil) end, "Argument 3 must be of type boolean."},
    {function() String.Replace("a", "b", "c", 1) end, "Argument 4 must be of type boolean."},
    {function() String.MakePath("C:") end, "Argument 1 must be of type table."},
    {function() String.AbbreviateFilePath("C:\\a") end, "2 arguments required."},
}) do
    expect_error(case[1], case[2], case[2])
end
-- An explicit nil start reads as 0, which finds from the beginning.
expect_eq(String.Find("abc", "a", nil), 1, "Find with nil start")
