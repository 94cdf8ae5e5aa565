-- The Table library: counting, and joining, sorting, inserting and removing through `table`.

local function joined(t)
    local parts = {}
    for i = 1, #t do parts[i] = tostring(t[i]) end
    return table.concat(parts, ",")
end

expect_eq(Table.Count({"a", "b", "c", x = 1, y = 2}), 5, "Count of array and named entries")
expect_eq(Table.Count({}), 0, "Count of an empty table")
expect_eq(Table.Count({[0] = 1, [-1] = 2, [1.5] = 3}), 3, "Count of odd keys")
expect_status(0, "Count status")

-- Concat: {arguments, result, status}
local abc = {"a", "b", "c"}
for _, case in ipairs({
    {{abc, ", "}, "a, b, c", 0},
    {{abc, ", ", 2}, "b, c", 0},
    {{abc, ", ", 1, 2}, "a, b", 0},
    {{abc, "-", 2, -1}, "b-c", 0},
    {{abc, "", 3, 2}, "", 0},
    {{abc, 0}, "a0b0c", 0},
    {{abc, ", ", nil, n = 3}, "", 2901},
    {{{"a", true}, ","}, "", 2901},
    {{{1, 2}, "+"}, "1+2", 0},
}) do
    local args = case[1]
    expect_eq(Table.Concat(unpack(args, 1, args.n or #args)), case[2], "Concat " .. case[2])
    expect_status(case[3], "Concat status " .. case[2])
end

-- Sort, with and without a comparison; a failing comparison reports 2901.
local t = {3, 1, 2}
Table.Sort(t)
expect_eq(joined(t), "1,2,3", "Sort")
expect_status(0, "Sort status")
Table.Sort(t, function(a, b) return a > b end)
expect_eq(joined(t), "3,2,1", "Sort with comparison")
Table.Sort(t, "not a function")
expect_eq(joined(t), "1,2,3", "Sort ignores a non-function comparison")
Table.Sort({3, 1, 2}, function() error("no order") end)
expect_status(2901, "Sort with a failing comparison")

-- Insert and Remove.
t = {"a", "b"}
Table.Insert(t, 1, "z")
expect_eq(joined(t), "z,a,b", "Insert at 1 shifts up")
expect_status(0, "Insert status")
Table.Insert(t, 4, "end")
expect_eq(joined(t), "z,a,b,end", "Insert at the end")
t = {"a", "b", "c"}
expect_eq(Table.Remove(t, 2), "b", "Remove returns the value")
expect_eq(joined(t), "a,c", "Remove closes the gap")
expect_status(0, "Remove status")
expect_eq(Table.Remove({}, 1), nil, "Remove from an empty table")

-- The delegated functions follow the scripts' own `table`, and failures return nil or "".
local saved = {concat = table.concat, sort = table.sort, insert = table.insert, remove = table.remove}
table.remove = function() error("remove failed") end
expect_eq(Table.Remove({"a"}, 1), nil, "Remove failure returns nil")
expect_status(2901, "Remove failure status")
table.remove = nil
expect_eq(Table.Remove({"a"}, 1), nil, "Remove missing returns nil")
expect_status(2900, "Remove missing status")
table.sort = nil
Table.Sort({2, 1}, function(a, b) return a < b end)
expect_status(2900, "Sort missing, with comparison")
table.insert = "x"
Table.Insert({}, 1, "a")
expect_status(2900, "Insert missing")
table.concat = nil
expect_eq(Table.Concat({"a"}, ","), "", "Concat missing")
expect_status(2900, "Concat missing")
for name, fn in pairs(saved) do table[name] = fn end

-- Argument errors.
for _, case in ipairs({
    {function() Table.Count("x") end, "Argument 1 must be of type table."},
    {function() Table.Concat({}) end, "2 arguments required."},
    {function() Table.Insert({}, 1) end, "3 arguments required."},
    {function() Table.Remove({}) end, "2 arguments required."},
    {function() Table.Sort() end, "1 arguments required."},
    {function() Table.Concat({}, {}) end, "Argument 2 must be of type string."},
}) do
    expect_error(case[1], case[2], case[2])
end
