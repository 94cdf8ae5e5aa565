-- The Registry library on the real registry, below the throw-away key RegTest.KEY of the current
-- user (root 2). RegTest.Raw shows a value as stored ("type:HEXBYTES"), RegTest.Put stores raw bytes.

local K = RegTest.KEY
local function sub(path) return K .. "\\" .. path end
local function sorted(t)
    if t == nil then return "nil" end
    local copy = {}
    for i, v in ipairs(t) do copy[i] = v end
    table.sort(copy)
    return table.concat(copy, "|")
end

-- Keys: creation with every missing level; roots other than 0, 1, 3 and 4 are the current user.
Registry.CreateKey(2, sub("a\\b\\c"))
expect_status(0, "CreateKey with missing levels")
expect_eq(Registry.DoesKeyExist(2, sub("a\\b\\c")), true, "created key exists")
expect_status(0, "DoesKeyExist status")
for _, root in ipairs({9, 5, -1, 2.9, "2"}) do
    expect_eq(Registry.DoesKeyExist(root, sub("a")), true, "root " .. tostring(root) .. " is the current user")
end
Registry.CreateKey(-1, sub("viaMinusOne"))
expect_eq(Registry.DoesKeyExist(2, sub("viaMinusOne")), true, "CreateKey under root -1")
expect_eq(Registry.DoesKeyExist("not a number", K), false, "a root that is no number reads as 0, the classes root")
expect_eq(Registry.DoesKeyExist(2, sub("missing")), false, "missing key")
expect_status(0, "DoesKeyExist of a missing key")
local tooLong = sub(string.rep("x", 300))
Registry.CreateKey(2, tooLong)
expect_status(1600, "CreateKey of a key name the registry refuses")

-- Writing and reading back every supported type: {name, data, type (nil: default), read, stored}.
for _, case in ipairs({
    {"string", "hello", 1, "hello", "1:68656C6C6F00"},
    {"default type", "plain", nil, "plain", "1:706C61696E00"},
    {"number data", 42, 1, "42", "1:343200"},
    {"empty string", "", 1, "", "1:00"},
    {"binary", "01 AB", 3, "01 AB", "3:01AB"},
    {"binary gap", "01  AB", 3, "01 00 AB", "3:0100AB"},
    {"binary three", " 0A FF 10 ", 3, "0A FF 10", "3:0AFF10"},
    {"binary low byte", "1FF", 3, "FF", "3:FF"},
    {"binary empty", "", 3, "", "3:"},
    {"dword", "12abc", 4, "12", "4:0C000000"},
    {"dword none", "abc", 4, "0", "4:00000000"},
    {"dword max", "4294967295", 4, "4294967295", "4:FFFFFFFF"},
    {"multi", "a|b", 7, "a|b", "7:6100620000"},
    {"multi bars", "a||b", 7, "a||b", "7:61007C620000"},
    {"multi empty", "", 7, "", nil},
    -- Values a reader once took for failures read back as they are.
    {"former dword sentinel", "99999999", 4, "99999999", "4:FFE0F505"},
    {"former string sentinel", "***!!!***@@", 1, "***!!!***@@", nil},
}) do
    local name, data, type, read, stored = case[1], case[2], case[3], case[4], case[5]
    Registry.SetValue(2, K, name, data, type)
    expect_status(0, "SetValue " .. name)
    if stored then expect_eq(RegTest.Raw(name), stored, "stored form of " .. name) end
    expect_eq(Registry.GetValue(2, K, name), read, "GetValue " .. name)
    expect_status(0, "GetValue status " .. name)
    expect_eq(Registry.GetValueType(2, K, name), type or 1, "GetValueType " .. name)
    expect_status(0, "GetValueType status " .. name)
end
expect_eq(RegTest.Raw("former string sentinel"):sub(1, 2), "1:", "string sentinel stored as a string")

-- Expandable strings: expanded unless the flag is false; stored unexpanded.
local root = os.getenv("SystemRoot")
expect_eq(root ~= nil and root ~= "", true, "SystemRoot is set")
Registry.SetValue(2, K, "expand", "%SystemRoot%\\x", 2)
expect_status(0, "SetValue type 2")
expect_eq(Registry.GetValueType(2, K, "expand"), 2, "type 2 stored")
expect_eq(Registry.GetValue(2, K, "expand"), root .. "\\x", "expanded by default")
expect_eq(Registry.GetValue(2, K, "expand", true), root .. "\\x", "expanded with true")
expect_eq(Registry.GetValue(2, K, "expand", false), "%SystemRoot%\\x", "kept with false")
expect_status(0, "GetValue unexpanded")

-- The unnamed value: "NoName" in any case, or the empty name.
Registry.SetValue(2, K, "NoName", "unnamed")
expect_status(0, "SetValue NoName")
expect_eq(RegTest.Raw(""), "1:756E6E616D656400", "NoName writes the unnamed value")
expect_eq(RegTest.Raw("NoName"), nil, "no value called NoName")
expect_eq(Registry.GetValue(2, K, "noname"), "unnamed", "noname reads the unnamed value")
expect_eq(Registry.GetValue(2, K, ""), "unnamed", "the empty name reads the unnamed value")

-- Key paths with outer backslashes: trimmed by GetValue, GetValueType and GetAccess only.
local slashed = "\\\\" .. K .. "\\"
expect_eq(Registry.GetValue(2, slashed, "string"), "hello", "GetValue trims backslashes")
expect_status(0, "GetValue with backslashes")
expect_eq(Registry.GetValueType(2, slashed, "dword"), 4, "GetValueType trims backslashes")
expect_eq(Registry.GetAccess(2, slashed), true, "GetAccess trims backslashes")
expect_eq(Registry.DoesKeyExist(2, slashed), false, "DoesKeyExist takes the path as given")

-- Reading failures: "" and 1605. {label, key, value name}
expect_eq(RegTest.Put("qword", 11, "\1\2\3\4\5\6\7\8"), true, "raw QWORD written")
expect_eq(RegTest.Put("short dword", 4, "\1\2\3"), true, "raw short DWORD written")
expect_eq(RegTest.Put("big endian", 5, "\0\0\0\1"), true, "raw big-endian DWORD written")
for _, case in ipairs({
    {"missing value", K, "nothing here"},
    {"missing key", sub("missing"), "string"},
    {"unsupported type 11", K, "qword"},
    {"unsupported type 5", K, "big endian"},
    {"DWORD of three bytes", K, "short dword"},
}) do
    expect_eq(Registry.GetValue(2, case[2], case[3]), "", "GetValue " .. case[1])
    expect_status(1605, "GetValue status " .. case[1])
end
expect_eq(Registry.GetValueType(2, K, "qword"), 11, "GetValueType reports any type")
expect_eq(Registry.GetValueType(2, K, "nothing here"), 0, "GetValueType of a missing value")
expect_status(0, "GetValueType of a missing value")
expect_eq(Registry.GetValueType(2, sub("missing"), "x"), -1, "GetValueType of a missing key")
expect_status(1607, "GetValueType of a missing key")

-- Writing failures: 1608, nothing written.
Registry.SetValue(2, K, "type five", "1", 5)
expect_status(1608, "SetValue with type 5")
expect_eq(RegTest.Raw("type five"), nil, "type 5 writes nothing")
Registry.SetValue(2, K, "type zero", "1", 0)
expect_status(1608, "SetValue with type 0")
Registry.SetValue(2, tooLong, "v", "1")
expect_status(1608, "SetValue to a key that cannot be created")
Registry.SetValue(2, sub("made\\by\\set"), "v", "x")
expect_status(0, "SetValue creates the key")
expect_eq(Registry.GetValue(2, sub("made\\by\\set"), "v"), "x", "value in the created key")

-- Sub-key and value names.
expect_eq(sorted(Registry.GetKeyNames(2, K)), "a|made|viaMinusOne", "sub-key names without their path")
expect_status(0, "GetKeyNames")
expect_eq(sorted(Registry.GetKeyNames(2, sub("a"))), "b", "one level only")
expect_eq(Registry.GetKeyNames(2, sub("a\\b\\c")), nil, "a key without sub-keys")
expect_status(0, "GetKeyNames of a key without sub-keys")
expect_eq(Registry.GetKeyNames(2, sub("missing")), nil, "sub-keys of a missing key")
expect_status(1603, "GetKeyNames of a missing key")
local names = Registry.GetValueNames(2, K)
expect_status(0, "GetValueNames")
local seen = {}
for _, name in ipairs(names or {}) do seen[name] = true end
for _, name in ipairs({"(Default)", "string", "binary", "dword", "multi", "expand", "qword"}) do
    expect_eq(seen[name], true, "value name listed: " .. name)
end
expect_eq(seen[""], nil, "the unnamed value is not listed as ''")
expect_eq(sorted(Registry.GetValueNames(2, sub("made\\by\\set"))), "v", "the one value")
expect_eq(Registry.GetValueNames(2, sub("a\\b\\c")), nil, "a key without values")
expect_status(0, "GetValueNames of a key without values")
expect_eq(Registry.GetValueNames(2, sub("missing")), nil, "values of a missing key")
expect_status(1603, "GetValueNames of a missing key")

-- Access.
expect_eq(Registry.GetAccess(2, K), true, "all access to the test key")
expect_status(0, "GetAccess")
expect_eq(Registry.GetAccess(2, K, 0x20019), true, "read access")
expect_eq(Registry.GetAccess(2, sub("missing")), false, "access to a missing key")
expect_status(0, "GetAccess of a missing key")
expect_eq(Registry.GetAccess(2, sub("missing"), 0x20019), false, "read access to a missing key")

-- Deleting values: "NoName" addresses the unnamed value.
Registry.DeleteValue(2, K, "string")
expect_status(0, "DeleteValue")
expect_eq(RegTest.Raw("string"), nil, "value deleted")
Registry.DeleteValue(2, K, "string")
expect_status(1602, "DeleteValue of a missing value")
Registry.DeleteValue(2, sub("missing"), "x")
expect_status(1602, "DeleteValue in a missing key")
Registry.DeleteValue(2, K, "NONAME")
expect_status(0, "DeleteValue NoName")
expect_eq(RegTest.Raw(""), nil, "unnamed value deleted")

-- Deleting keys: every level below, then the key; an empty path deletes nothing.
expect_eq(RegTest.Put("deep", 1, "v\0", "tree\\x\\y"), true, "value deep in the tree")
Registry.CreateKey(2, sub("tree\\z"))
Registry.DeleteKey(2, "")
expect_status(1601, "DeleteKey of an empty path")
expect_eq(Registry.DoesKeyExist(2, sub("tree\\x\\y")), true, "empty path deleted nothing")
Registry.DeleteKey(2, sub("tree"))
expect_status(0, "DeleteKey of a tree")
expect_eq(Registry.DoesKeyExist(2, sub("tree")), false, "tree deleted")
Registry.DeleteKey(2, sub("tree"))
expect_status(1601, "DeleteKey of a missing key")

-- Argument errors.
for _, case in ipairs({
    {function() Registry.CreateKey(2) end, "2 arguments required."},
    {function() Registry.DeleteKey() end, "2 arguments required."},
    {function() Registry.DeleteValue(2, K) end, "3 arguments required."},
    {function() Registry.DoesKeyExist(2) end, "2 arguments required."},
    {function() Registry.GetAccess(2) end, "2 arguments required."},
    {function() Registry.GetKeyNames(2) end, "2 arguments required."},
    {function() Registry.GetValue(2, K) end, "3 arguments required."},
    {function() Registry.GetValueNames(2) end, "2 arguments required."},
    {function() Registry.GetValueType(2, K) end, "3 arguments required."},
    {function() Registry.SetValue(2, K, "n") end, "4 arguments required."},
    {function() Registry.GetKeyNames(2, {}) end, "Argument 2 must be of type string."},
    {function() Registry.SetValue(2, K, "n", {}) end, "Argument 4 must be of type string."},
    {function() Registry.GetValue(2, K, "dword", nil) end, "Argument 4 must be of type boolean."},
    {function() Registry.GetValue(2, K, "dword", "yes") end, "Argument 4 must be of type boolean."},
}) do
    expect_error(case[1], case[2], case[2])
end
-- A nil type is the default; a nil access mask is a mask of 0 (the call still answers).
Registry.SetValue(2, K, "nil type", "t", nil)
expect_status(0, "SetValue with a nil type")
expect_eq(RegTest.Raw("nil type"), "1:7400", "nil type writes a string")
expect_eq(type(Registry.GetAccess(2, K, nil)), "boolean", "GetAccess with a nil mask")
expect_status(0, "GetAccess with a nil mask")

-- The whole test key goes.
Registry.DeleteKey(2, K)
expect_status(0, "DeleteKey of the test key")
expect_eq(Registry.DoesKeyExist(2, K), false, "test key deleted")
