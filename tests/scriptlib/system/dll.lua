-- The DLL library against the test DLL in test-dlls beside the test program (KV_TEST_PROGRAMS).

local dll = "test-dlls\\kv_test_dll_calls.dll"
local function numbers(n, first)
    local t = {}
    for i = 1, n do t[i] = tostring((first or 1) + i - 1) end
    return table.concat(t, ",")
end
local function expect_call(expected, status, label, ...)
    expect_eq(DLL.CallFunction(...), expected, label)
    expect_status(status, label)
    expect_eq(TestDll.IsLoaded(), false, label .. ": the DLL released")
end

-- Argument errors: two are required; a nil argument text is a type error.
expect_error(function() DLL.CallFunction() end, "2 arguments", "no arguments")
expect_error(function() DLL.CallFunction(dll) end, "2 arguments", "one argument")
expect_error(function() DLL.CallFunction({}, "KvOK") end, "string", "table as path")
expect_error(function() DLL.CallFunction(dll, nil) end, "string", "nil function name")
expect_error(function() DLL.CallFunction(dll, "KvOK", nil) end, "string", "nil argument text")
expect_error(function() DLL.CallFunction(dll, "KvOK", {}, 2) end, "string", "table as argument text")

-- 0 to 20 integers in both conventions: the sum of i * ai tells lost or misplaced arguments.
for n = 0, 20 do
    local sum = tostring(n * (n + 1) * (2 * n + 1) / 6)
    expect_call(sum, 0, "cdecl " .. n, dll, "KvWeighted" .. n, numbers(n), 0, 0)
    expect_call(sum, 0, "stdcall " .. n, dll, "KvWeightedStd" .. n, numbers(n), 1, 1)
end

-- The wrong convention named, and more or fewer arguments than the export takes: the call puts the
-- stack pointer back (on 32-bit x86 a mismatch would otherwise move it at every call), so the
-- results are right and the script goes on; many rounds would carry a moved stack far off.
for round = 1, 50 do
    expect_call("2870", 0, "stdcall named cdecl " .. round, dll, "KvWeightedStd20", numbers(20), 0, 0)
    expect_call("2870", 0, "cdecl named stdcall " .. round, dll, "KvWeighted20", numbers(20), 0, 1)
    expect_call("14", 0, "stdcall given more " .. round, dll, "KvWeightedStd3", numbers(20), 0, 1)
    expect_call("5|abc|-3", 0, "text stdcall named cdecl " .. round, dll, "KvJoin", '5,"abc",-3', 2, 0)
    expect_eq(type(DLL.CallFunction(dll, "KvWeightedStd20", "", 0, 1)), "string", "stdcall given none " .. round)
end
expect_call("14", 0, "after the mismatches", dll, "KvWeighted3", "1,2,3", 0, 0)

-- Exports declared with more parameters than given read 0 for the others and may write into them;
-- exports with floating-point results leave the x87 stack as it was (on 32-bit x86 it computes the
-- script's numbers and holds eight values) and the script's own numbers right.
local top = DLL.CallFunction(dll, "KvX87Top")
for round = 1, 20 do
    expect_call("14", 0, "cdecl writing into 20 given 3 " .. round, dll, "KvScribble20", "1,2,3", 0, 0)
    expect_call("0", 0, "stdcall writing into 20 given none " .. round, dll, "KvScribbleStd20", "", 0, 1)
    DLL.CallFunction(dll, "KvHalf", "9", 0, 0)
    expect_call(top, 0, "x87 stack after a double " .. round, dll, "KvX87Top")
    DLL.CallFunction(dll, "KvThirdStd", "9", 1, 1)
    expect_call(top, 0, "x87 stack after a float " .. round, dll, "KvX87Top")
end
local half = 1.5
expect_eq(half * 2, 3, "numbers after floating-point results")
expect_eq(tostring(half / 3), "0.5", "a number's text after floating-point results")

-- {function, argument text, return type, convention, result}
for _, case in ipairs({
    {"KvWeighted3", "-1,-2,-3", 0, 0, "-14"},
    {"KvWeighted3", "1,,2", 0, 0, "7"},
    {"KvWeighted2", "1,2,,", 0, 0, "5"},
    {"KvWeighted1", ' "abc"', 0, 0, "0"},
    {"KvWeighted3", "x7,12abc, 3", 0, 0, "33"},
    {"KvWeighted1", "99999999999", 0, 0, "2147483647"},
    {"KvWeighted20", numbers(20) .. ",,,", 0, 0, "2870"},
    {"KvWeightedStd20", numbers(20, -9), 0, 1, "770"},
    {"KvJoin", '5,"abc",-3', 2, 1, "5|abc|-3"},
    {"KvJoin", '5,"a,b",-3', 2, 1, "5|a,b|-3"},
    {"KvJoin", 'x7,"",12abc', 2, 1, "0||12"},
    {"KvLength", '"hello"', 0, 0, "5"},
    {"KvLength", '""', 0, 0, "0"},
    {"KvLength", "0", 0, 0, "-1"},
    {"KvEcho", '"echo, echo"', 2, 0, "echo, echo"},
    {"KvOK", "", 2, 0, "OK"},
    {"KvNull", "", 2, 0, ""},
    {"KvMinusOne", "", 0, 0, "-1"},
    {"KvMinusOne", "", 1, 1, "-1"},
    {"KvMinusOne", "", 7, 0, ""},
    {"KvMinusOne", "", -1, 0, ""},
    {"KvWide", "", 0, 0, "5"},
    {"KvIsEven", "4", 1, 0, "1"},
    {"KvIsEven", "7", 1, 0, "0"},
}) do
    local label = case[1] .. "(" .. case[2] .. ") as " .. case[3]
    expect_call(case[5], 0, label, dll, case[1], case[2], case[3], case[4])
end

-- Optional arguments: absent ones and nils read as 0.
expect_call("-1", 0, "defaults", dll, "KvMinusOne")
expect_call("-1", 0, "nil return type and convention", dll, "KvMinusOne", "", nil, nil)

-- The path: below the program's folder (a leading backslash too), absolute, or a system DLL.
local programs = os.getenv("KV_TEST_PROGRAMS")
expect_call("OK", 0, "leading backslash", "\\" .. dll, "KvOK", "", 2)
expect_call("OK", 0, "absolute path", programs .. dll, "KvOK", "", 2)
expect_call("3", 0, "system DLL", "kernel32.dll", "lstrlenA", '"abc"', 0, 1)

-- Failures give "" and their status; a missing export releases the DLL again.
expect_call("", 2400, "missing DLL", "kv_no_such_dll.dll", "KvOK", "", 2)
expect_call("", 2400, "folder as DLL", programs, "KvOK", "", 2)
expect_call("", 2401, "missing export", dll, "KvNoSuchExport", "", 2)
expect_call("", 2401, "export names are exact", dll, "kvok", "", 2)
expect_call("", 2401, "empty export name", dll, "", "", 2)

-- More than 20 pieces are refused before anything is called; 20 are passed (the extra ones of a
-- cdecl call are ignored by the function).
local touched = TEST_DIR .. "\\touched"
expect_call("", 2402, "21 pieces", dll, "KvTouch", '"' .. touched .. '"' .. string.rep(",0", 20), 0)
expect_eq(read_file(touched), nil, "21 pieces: no call")
expect_call("", 2402, "21 pieces and a missing DLL", "kv_no_such_dll.dll", "KvOK", numbers(21), 2)
expect_call("1", 0, "20 pieces", dll, "KvTouch", '"' .. touched .. '"' .. string.rep(",0", 19), 0)
expect_eq(read_file(touched), "", "20 pieces: called")
