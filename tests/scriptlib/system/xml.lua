-- The XML library: the path document, the path syntax and its edge cases, edits, files.

-- Nothing loaded yet: every path function reports a document that is not well-formed.
expect_eq(XML.GetXML(), "", "empty text")
expect_eq(XML.GetValue("config"), "", "value before load")
expect_status(37002, "value before load")
expect_eq(XML.Count("config", "item"), -1, "count before load")
expect_status(37002, "count before load")
expect_eq(XML.GetElementNames("/"), nil, "names before load")
expect_status(37002, "names before load")

-- Published fields.
for key, value in pairs({Delimiter = ":", OK = 0, ERR_LOAD_FAILED = 37000, ERR_SAVE_FAILED = 37001,
                         ERR_NOT_WELL_FORMED = 37002, ERR_INVALID_PATH = 37003, ERR_SET_VALUE_FAILED = 37004,
                         ERR_SET_ATTRIBUTE_FAILED = 37005, ERR_INVALID_ATTRIBUTE_NAME = 37006,
                         ERR_REMOVE_ELEMENT_FAILED = 37007, ERR_REMOVE_ATTRIBUTE_FAILED = 37008,
                         ERR_NO_ELEMENTS = 37009, ERR_NO_ATTRIBUTES = 37010, ERR_INSERT_FAILED = 37011,
                         ERR_INVALID_INSERTION_MODE = 37012, INSERT_BEFORE = 0, INSERT_AFTER = 1, REPLACE = 2}) do
    expect_eq(XML[key], value, "field " .. key)
end

local CONFIG = "<config><item>a</item><item>b</item></config>"
local function names(t)
    return t and table.concat(t, ",") or "nil"
end

-- Reading by path: {path, value, status}.
XML.SetXML(CONFIG)
expect_status(0, "SetXML")
for _, case in ipairs({
    {"config/item:2", "b", 0},
    {"config/item", "a", 0},
    {"/config/item:2", "b", 0},
    {"config/item: 2", "b", 0},
    {"config/item:2nd", "b", 0},
    {"config/:2", "b", 0},
    {"config\\\\item:2", "b", 0},
    {"config/item/", "a", 0},
    {"config/item:3", "", 37003},
    {"config/item:0", "", 37003},
    {"config/item:-1", "", 37003},
    {"config/item:x", "", 37003},
    {"config/item:", "", 37003},
    {"config\\item", "", 37003},
    {"config/nothing", "", 37003},
    {"", "", 37003},
    {"config/" .. string.rep("x", 300), "", 37003},
    {string.rep("/", 300), "", 37003},
}) do
    expect_eq(XML.GetValue(case[1]), case[2], "value of " .. case[1])
    expect_status(case[3], "status of " .. case[1])
end

-- The delimiter comes from the table at each call; anything but a text or number means ":".
XML.Delimiter = "#"
expect_eq(XML.GetValue("config/item#2"), "b", "delimiter #")
expect_eq(XML.GetValue("config/item:2"), "", "colon is part of the name")
expect_status(37003, "colon is part of the name")
for _, delimiter in ipairs({{}, "", true}) do
    XML.Delimiter = delimiter
    expect_eq(XML.GetValue("config/item:2"), "b", "fallback delimiter " .. type(delimiter))
end
XML.Delimiter = ":"

-- Writing by path creates what is missing.
XML.SetValue("config/new/deep", "x")
expect_status(0, "create levels")
expect_eq(XML.GetValue("config/new/deep"), "x", "created value")
XML.SetValue("config/item:3", "c")
expect_status(0, "create third item")
expect_eq(XML.Count("config", "item"), 3, "three items")
expect_eq(XML.GetValue("config/item:3"), "c", "third item")
for _, value in ipairs({"<&>\"'", "x]]>y", ""}) do
    for _, cdata in ipairs({false, true}) do
        XML.SetValue("config/item", value, cdata)
        expect_status(0, "set " .. value)
        expect_eq(XML.GetValue("config/item"), value, "round trip " .. value .. tostring(cdata))
    end
end
-- A second top-level element would break the document; a bad name would break the text.
for _, path in ipairs({"other/x", "config/a b", "config/<x>", "config/item[2", "config/item:0"}) do
    XML.SetValue(path, "v")
    expect_status(37003, "refused " .. path)
end
XML.GetValue("config")
expect_status(0, "still well-formed")

-- One call adds a bounded number of elements.
XML.SetXML("<c/>")
XML.SetValue("c/i:100000000", "z")
expect_status(37003, "huge index")
XML.SetValue("c/i:1001", "z")
expect_status(37003, "index past the cap")
expect_eq(XML.Count("c", "i"), 0, "nothing added past the cap")
XML.SetValue("c/i:1000", "z")
expect_status(0, "index at the cap")
expect_eq(XML.Count("c", "i"), 1000, "added up to the cap")
expect_eq(XML.GetValue("c/i:1000"), "z", "last one set")

-- An element with children and attributes becomes one holding only the text, in its place.
XML.SetXML('<r><a k="1"><b/><b/></a><c/></r>')
XML.SetValue("r/a", "v")
expect_status(0, "replace element")
expect_eq(XML.GetValue("r/a"), "v", "replaced value")
expect_eq(XML.GetAttributeNames("r/a"), nil, "attributes gone")
expect_status(37010, "attributes gone")
expect_eq(names(XML.GetElementNames("r")), "a,c", "position kept")

-- Attributes.
XML.SetXML(CONFIG)
local before = XML.GetXML()
for _, name in ipairs({"a b", "", 'a"b', "a>b", "1a"}) do
    XML.SetAttribute("config/item", name, "v")
    expect_status(37006, "set bad name [" .. name .. "]")
    XML.RemoveAttribute("config/item", name)
    expect_status(37006, "remove bad name [" .. name .. "]")
end
expect_eq(XML.GetXML(), before, "bad names change nothing")
XML.SetAttribute("config/item:2", "id", 'say "hi" & <go>')
expect_status(0, "set attribute")
expect_eq(XML.GetAttribute("config/item:2", "id"), 'say "hi" & <go>', "attribute round trip")
XML.SetAttribute("config/item:2", "n", 5)
expect_eq(names(XML.GetAttributeNames("config/item:2")), "id,n", "attribute names")
expect_eq(XML.GetAttribute("config/item:2", "none"), "", "absent attribute")
expect_status(0, "absent attribute")
XML.SetAttribute("config/item:9", "id", "x")
expect_status(37003, "attribute on a missing element")
XML.RemoveAttribute("config/item:2", "none")
expect_status(37008, "remove absent attribute")
XML.RemoveAttribute("config/item:2", "id")
expect_status(0, "remove attribute")
expect_eq(names(XML.GetAttributeNames("config/item:2")), "n", "one left")
expect_eq(XML.GetAttributeNames("config"), nil, "no attributes")
expect_status(37010, "no attributes")

-- Counting: {path, name, count, status}.
for _, case in ipairs({
    {"/", "config", 1, 0},
    {"\\\\", "config", 1, 0},
    {"config", "", 2, 0},
    {"config", "item", 2, 0},
    {"config", "none", 0, 0},
    {"config", "/config", 0, 0},
    {"config/item", "", 0, 0},
    {"config/none", "item", -1, 37003},
}) do
    expect_eq(XML.Count(case[1], case[2]), case[3], "count " .. case[1] .. " " .. case[2])
    expect_status(case[4], "count status " .. case[1] .. " " .. case[2])
end

-- Element names: {path, full paths, with index, names, status}.
for _, case in ipairs({
    {"config", true, true, "config/item:1,config/item:2", 0},
    {"config", false, true, "item:1,item:2", 0},
    {"config/", true, false, "config/item,config/item", 0},
    {"config", "yes", 1, "item,item", 0},
    {"/", true, false, "/config", 0},
    {"config/item", true, true, "nil", 37009},
    {"config/none", false, false, "nil", 37003},
}) do
    local label = "names " .. case[1] .. " " .. tostring(case[2]) .. " " .. tostring(case[3])
    expect_eq(names(XML.GetElementNames(case[1], case[2], case[3])), case[4], label)
    expect_status(case[5], label)
end
XML.Delimiter = "#"
expect_eq(names(XML.GetElementNames("config", false, true)), "item#1,item#2", "names with # index")
XML.Delimiter = ":"

-- Inserting: {path, fragment, mode, names of l afterwards, status}.
local LIST = "<l><a/><b/><c/></l>"
for _, case in ipairs({
    {"l/b", "<x/>", XML.INSERT_BEFORE, "a,x,b,c", 0},
    {"l/b", "<x/>", XML.INSERT_AFTER, "a,b,x,c", 0},
    {"l/b", "<x/>", XML.REPLACE, "a,x,c", 0},
    {"l/a", "<x/>", XML.REPLACE, "x,b,c", 0},
    {"l/c", "<x><y/></x>", 2.9, "a,b,x", 0},
    {"l/b", "<x/>", 3, "a,b,c", 37012},
    {"l/b", "<x/>", -1, "a,b,c", 37012},
    {"l/z", "<x/>", 3, "a,b,c,z", 37012},
    {"l/b", "<x><y></x>", XML.REPLACE, "a,b,c", 37011},
    {"l/b", "<x/><y/>", XML.INSERT_AFTER, "a,b,c", 37011},
    {"l/b", "text", XML.INSERT_BEFORE, "a,b,c", 37011},
    {"l/b:0", "<x/>", XML.INSERT_BEFORE, "a,b,c", 37003},
}) do
    XML.SetXML(LIST)
    XML.InsertXML(case[1], case[2], case[3])
    local label = "insert " .. case[1] .. " " .. case[2] .. " " .. case[3]
    expect_status(case[5], label)
    expect_eq(names(XML.GetElementNames("l")), case[4], label)
end
XML.SetXML(LIST)
XML.InsertXML("l/b", "<x>1</x>", XML.REPLACE)
expect_eq(XML.GetElementXML("l/x"), "<x>1</x>\r\n", "inserted text with the white space after it")
XML.SetXML('<?xml version="1.0"?>\r\n<l><a/></l>\r\n')
XML.InsertXML("/", "<top/>", XML.REPLACE)
expect_status(0, "replace the root")
expect_eq(XML.GetXML(), '<?xml version="1.0"?>\r\n<top/>\r\n', "new root after the declaration")

-- Removing elements.
XML.SetXML(LIST)
XML.RemoveElement("l/b")
expect_status(0, "remove")
expect_eq(names(XML.GetElementNames("l")), "a,c", "removed")
XML.RemoveElement("l/b")
expect_status(37003, "remove missing")

-- Whole texts: an ill-formed one is kept and blocks the path functions.
XML.SetXML("<a><b></a>")
expect_status(37002, "ill-formed text")
expect_eq(XML.GetXML(), "<a><b></a>", "ill-formed text kept")
XML.SetValue("a/b", "x")
expect_status(37002, "no edits while ill-formed")
expect_eq(XML.GetXML(), "<a><b></a>", "ill-formed text unchanged")

-- Files in TEST_DIR.
local path = TEST_DIR .. "/doc.xml"
XML.SetXML(CONFIG)
XML.Save(path)
expect_status(0, "save")
XML.SetXML("<other/>")
XML.Load(path)
expect_status(0, "load")
expect_eq(XML.GetXML(), CONFIG, "loaded text")
XML.Load(TEST_DIR .. "/missing.xml")
expect_status(37000, "load missing file")
expect_eq(XML.GetXML(), CONFIG, "kept after a failed load")
XML.Save(TEST_DIR .. "/no/such/folder/doc.xml")
expect_status(37001, "save into a missing folder")
local file = io.open(TEST_DIR .. "/bad.xml", "wb")
file:write("<a><b></a>")
file:close()
XML.Load(TEST_DIR .. "/bad.xml")
expect_status(37000, "load ill-formed file")
expect_eq(XML.GetValue("a"), "", "ill-formed after load")
expect_status(37002, "ill-formed after load")

-- Argument errors.
for _, case in ipairs({
    {function() XML.Load() end, "1 arguments required."},
    {function() XML.SetValue("a") end, "2 arguments required."},
    {function() XML.InsertXML("a", "<x/>") end, "3 arguments required."},
    {function() XML.GetValue({}) end, "Argument 1 must be of type string."},
    {function() XML.SetValue("a", "b", nil) end, "Argument 3 must be of type boolean."},
    {function() XML.GetElementNames() end, "Argument 1 must be of type string."},
}) do
    expect_error(case[1], case[2], case[2])
end
