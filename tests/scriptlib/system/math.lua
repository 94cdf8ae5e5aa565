-- The Math library: the wrappers over `math`, the domain checks, random numbers, colours,
-- hexadecimal texts and rounding.

-- {function, arguments, result, status}
local cases = {
    {"Abs", {-5}, 5}, {"Abs", {"-5"}, 5}, {"Abs", {"abc"}, 0, 2901},
    {"Acos", {1.5}, 0, 3300}, {"Acos", {1}, 0}, {"Acos", {-1.5}, 0, 3300}, {"Asin", {2}, 0, 3300},
    {"Asin", {"x"}, 0, 2901}, {"Acos", {"2"}, 0, 3300},
    {"Atan2", {0, 1}, 0}, {"Ceil", {1.2}, 2}, {"Floor", {-1.2}, -2}, {"Deg", {0}, 0}, {"Exp", {0}, 1},
    {"Ldexp", {0.5, 4}, 8}, {"Log", {1}, 0}, {"Log10", {1000}, 3}, {"Max", {3, 7}, 7}, {"Min", {3, 7}, 3},
    {"Mod", {7, 3}, 1}, {"Pow", {2, 10}, 1024}, {"Sqrt", {16}, 4}, {"Sin", {0}, 0}, {"Cos", {0}, 1},
    {"Tan", {0}, 0}, {"Rad", {0}, 0}, {"Atan", {0}, 0}, {"Max", {{}, 1}, 0, 2901},
    {"HexColorToNumber", {"FF8000"}, 33023}, {"HexColorToNumber", {"#FF8000"}, 0},
    {"HexColorToNumber", {" 0x0000FF"}, 0xFF0000}, {"HexColorToNumber", {"FFFFFFFFFF"}, 0xFFFFFF},
    {"HexColorToNumber", {"12345678"}, 0x785634},
    {"HexToNumber", {"FFFFFFFF"}, 4294967295}, {"HexToNumber", {"1FFFFFFFF"}, 4294967295},
    {"HexToNumber", {"-1"}, 4294967295}, {"HexToNumber", {"-2"}, 4294967294}, {"HexToNumber", {"0x1g"}, 1},
    {"HexToNumber", {"zz"}, 0}, {"HexToNumber", {10}, 16},
    {"RGBToNumber", {255, 128, 0}, 33023}, {"RGBToNumber", {256 + 1, 2.9, "3"}, 0x030201},
    {"Round", {2.5}, 3}, {"Round", {-2.5}, -2}, {"Round", {1234.5678, 2}, 1234.57}, {"Round", {1234, -2}, 1200},
    {"Round", {1.5, nil}, 2}, {"Round", {"7.25", 1}, 7.3},
}
for _, case in ipairs(cases) do
    local name, args = case[1], case[2]
    local label = name .. "(" .. tostring(args[1]) .. ", " .. tostring(args[2]) .. ")"
    local result = Math[name](unpack(args, 1, math.max(#args, 1)))
    if type(case[3]) == "number" and case[3] ~= math.floor(case[3]) then
        expect_near(result, case[3], 1e-9, label)
    else
        expect_eq(result, case[3], label)
    end
    expect_status(case[4] or 0, label)
end

local f = Math.Frexp(8)
expect_eq(f.Mantissa, 0.5, "Frexp mantissa")
expect_eq(f.Exponent, 4, "Frexp exponent")

-- The wrappers follow the scripts' own `math`.
local saved = {mod = math.mod, frexp = math.frexp, abs = math.abs, random = math.random,
               randomseed = math.randomseed}
math.mod = nil
expect_eq(Math.Mod(7, 3), 0, "Mod without math.mod")
expect_status(2900, "Mod without math.mod")
math.frexp = function() error("no") end
expect_eq(Math.Frexp(8), nil, "Frexp failure")
expect_status(2901, "Frexp failure")
math.abs = function(x) return x * 10 end
expect_eq(Math.Abs(2), 20, "Abs follows math.abs")
for name, fn in pairs(saved) do math[name] = fn end

-- The first Random seeds from the clock and throws one value away; later ones do not seed.
local seeds, draws = {}, {}
math.randomseed = function(s) seeds[#seeds + 1] = s end
math.random = function(...) draws[#draws + 1] = select("#", ...); return 0.25 end
expect_eq(Math.Random(5, 9), 0.25, "Random result")
expect_eq(#seeds, 1, "first Random seeds")
expect_near(seeds[1], os.time(), 5, "seed from the clock")
expect_eq(#draws, 2, "first Random skips one value")
expect_eq(draws[1], 2, "skipped draw has the arguments")
Math.Random(nil, 4)
expect_eq(#seeds, 1, "later Random does not seed")
expect_eq(draws[3], 0, "second argument after nil is dropped")
Math.Random(3)
expect_eq(draws[4], 1, "Random with one argument")
math.random = nil
expect_eq(Math.Random(), 0, "Random without math.random")
expect_status(2900, "Random without math.random")
for name, fn in pairs(saved) do math[name] = fn end

-- After RandomSeed the sequence repeats.
local function draw()
    local t = {}
    for i = 1, 5 do t[i] = Math.Random(1, 1000) end
    return table.concat(t, ",")
end
expect_eq(Math.RandomSeed(7), 0, "RandomSeed result")
expect_status(0, "RandomSeed status")
local first = draw()
Math.RandomSeed(7)
expect_eq(draw(), first, "same seed, same sequence")
expect_eq(Math.RandomSeed({}), 0, "RandomSeed of a table")
expect_status(2901, "RandomSeed of a table")

-- Argument errors.
for _, case in ipairs({
    {function() Math.Abs() end, "1 arguments required."},
    {function() Math.Atan2(1) end, "2 arguments required."},
    {function() Math.RGBToNumber(1, 2) end, "3 arguments required."},
    {function() Math.HexToNumber({}) end, "Argument 1 must be of type string."},
    {function() Math.HexColorToNumber(nil) end, "Argument 1 must be of type string."},
    {function() Math.Round() end, "1 arguments required."},
}) do
    expect_error(case[1], case[2], case[2])
end
