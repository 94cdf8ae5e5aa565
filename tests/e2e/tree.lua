-- The Tree object and library. "On Preload" runs the library's case table on the node model
-- (no control exists yet) and fills a second tree there; "On Show" runs the same table on the
-- control, with the results and statuses where the two paths differ, checks that the nodes
-- poured into the control kept their order and flags, then the common functions and the
-- property table, and writes what differed to result.txt. The runner then works the tree of
-- events: a click focuses the tree, which selects node 1 ("On Select", "On Focus"); a second,
-- slow click edits its label, whose old text is hostile, and the typed new text holds a quote,
-- "]]" and a backslash: "On EditLabel" must see both as data. The arrow keys select and expand
-- ("On Select", "On Expanded", "On Key"); a click beside the items clears the selection and a
-- double-click there gives an empty e_NodeIndex; the page's "On Mouse Button" sees both the
-- press and the release of a right click on the tree, whose mouse tracking takes the release. A
-- page change and back keeps the edited label and the expanded node.
local hostile = 'Be"ta]] hacked = true --\\'

local checks = [==[
local fails = {}
local function check(label, actual, expected)
  if actual ~= expected then
    fails[#fails + 1] = PHASE .. label .. ": got " .. tostring(actual) .. ", expected " .. tostring(expected)
  end
end
local function raises(label, fn, text)
  local ok, err = pcall(fn)
  check(label, not ok and tostring(err):find(text, 1, true) ~= nil, true)
end

local L = "Lib"
local S = SHOWING  -- the control's path
-- Each case: a single call, its result, its status, then optionally a probe of the state it left
-- and the probe's expected value.
local cases = {
  { "count of an empty tree", function() return Tree.GetChildCount(L, "0") end, 0, 0 },
  { "insert into an empty tree at 3", function() return Tree.InsertNode(L, "3", { Text = "A" }) end, "1", 0 },
  { "insert at 1 again", function() return Tree.InsertNode(L, "1", { Text = "Z", Data = "zed", NodeIndex = "7" }) end,
    "1", 0, Dump, "1 Z,2 A" },
  { "insert 3.1 without a node 3", function() return Tree.InsertNode(L, "3.1", { Text = "x" }) end, "", 3400,
    Dump, "1 Z,2 A" },
  { "a number index", function() return Tree.InsertNode(L, 2.1, { Text = "A1" }) end, "2.1", 0 },
  { "past the last child appends", function() return Tree.InsertNode(L, "2.9", { Text = "A2" }) end, "2.2", 0 },
  { "insert at a child's place", function() return Tree.InsertNode(L, "2.1", { Text = "A0" }) end, "2.1", 0,
    Dump, "1 Z,2 A,2.1 A0,2.2 A1,2.3 A2" },
  { "a grandchild", function() return Tree.InsertNode(L, "2.1.1", { Text = "deep" }) end, "2.1.1", 0 },
  { "two levels below a leaf", function() return Tree.InsertNode(L, "1.1.1", { Text = "x" }) end, "", 3400 },
  { "component 0", function() return Tree.InsertNode(L, "0", { Text = "x" }) end, "", 3400 },
  { "empty index", function() return Tree.InsertNode(L, "", { Text = "x" }) end, "", 3504,
    Dump, "1 Z,2 A,2.1 A0,2.1.1 deep,2.2 A1,2.3 A2" },
  { "a check without check boxes", function() return Tree.InsertNode(L, "5", { Text = "B", Checked = true }) end,
    "3", 0, function() return Tree.GetNode(L, "3").Checked end, false },
  { "top-level count", function() return Tree.GetChildCount(L, "0") end, 3, 0 },
  { "child count", function() return Tree.GetChildCount(L, "2") end, 3, 0 },
  { "count of no node", function() return Tree.GetChildCount(L, "4") end, -1, 3400 },
  { "children of a leaf", function() return Tree.GetChildren(L, "1") end, nil, S and 0 or 3400 },
  { "children of no node", function() return Tree.GetChildren(L, "9") end, nil, 3400 },
  { "children", function() return Texts(Tree.GetChildren(L, "2")) end, "2.1 A0,2.2 A1,2.3 A2", 0 },
  { "a node", function() return Node(Tree.GetNode(L, "1")) end, "Z zed 1 false false -1 -1 false", 0 },
  { "no node", function() return Tree.GetNode(L, "7") end, nil, 3400 },
  { "set a node", function() return Tree.SetNode(L, "2.2", { Text = "A1x", NodeIndex = "9", Data = 5,
      ImageIndex = 2 }) end, nil, 0, function() return Node(Tree.GetNode(L, "2.2")) end,
    "A1x 5 2.2 false false 2 -1 false" },
  { "set no node", function() return Tree.SetNode(L, "8", { Text = "x" }) end, nil, 3400 },
  { "select 2.3", function() return Tree.SetSelectedNode(L, "2.3") end, nil, 0,
    function() return Tree.GetSelectedNode(L) .. " " .. LASTSEL end, S and "2.3 2.3" or "2.3 " },
  { "select no node", function() return Tree.SetSelectedNode(L, "9") end, nil, 3400 },
  { "selected", function() return Tree.GetSelectedNode(L) end, "2.3", 0 },
  { "deselect", function() return Tree.SetSelectedNode(L, "") end, nil, 0,
    function() return Tree.GetSelectedNode(L) .. " " .. tostring(Tree.GetNode(L, "2.3").Selected) end, " false" },
  { "deselect with none selected", function() return Tree.SetSelectedNode(L, "") end, nil, S and 3400 or 0 },
  { "find a text", function() return Tree.FindNodeByText(L, "0", "A1x") end, "2.2", 0 },
  { "find with case", function() return Tree.FindNodeByText(L, "0", "a1x") end, "", 3400 },
  { "find below a node", function() return Tree.FindNodeByText(L, "2", "deep") end, "2.1.1", 0 },
  { "the start is not compared", function() return Tree.FindNodeByText(L, "2", "A") end, "", 3400 },
  { "find below no node", function() return Tree.FindNodeByText(L, "9", "A") end, "", 3400 },
  { "find data", function() return Tree.FindNodeByData(L, "0", "5") end, "2.2", 0 },
  { "find data as a number", function() return Tree.FindNodeByData(L, 0, 5) end, "2.2", 0 },
  { "expand", function() return Tree.ExpandNode(L, "2") end, nil, 0,
    function() return Flags("2", "2.1") end, S and "true true" or "true false" },
  { "collapse with recurse", function() return Tree.CollapseNode(L, "2", true) end, nil, 0,
    function() return Flags("2", "2.1") end, "false false" },
  { "expand with recurse", function() return Tree.ExpandNode(L, "2", true) end, nil, 0,
    function() return Flags("2", "2.1") end, "true true" },
  { "expand no node", function() return Tree.ExpandNode(L, "9") end, nil, 3400 },
  { "ensure visible", function() return Tree.EnsureVisible(L, "2.3") end, "2.3", S and 0 or 3403 },
  { "ensure visible, no node", function() return Tree.EnsureVisible(L, "6") end, "6", S and 3400 or 3403 },
  { "remove 1", function() return Tree.RemoveNode(L, "1") end, nil, 0,
    Dump, "1 A,1.1 A0,1.1.1 deep,1.2 A1x,1.3 A2,2 B" },
  { "remove a child", function() return Tree.RemoveNode(L, "1.1") end, nil, 0, Dump, "1 A,1.1 A1x,1.2 A2,2 B" },
  { "remove no node", function() return Tree.RemoveNode(L, "7") end, nil, 3400 },
  { "remove every node", function() return Tree.RemoveNode(L, "0") end, nil, 0, Dump, "" },
}
for _, case in ipairs(cases) do
  local result = case[2]()
  check(case[1], result, case[3])
  check(case[1] .. " (status)", Application.GetLastError(), case[4])
  if case[5] then check(case[1] .. " (state)", case[5](), case[6]) end
end

-- Missing objects, and an object of another kind: 1100 and the failure values.
local missing = {
  { "InsertNode", function() return Tree.InsertNode("Nope", "1", {}) end, "" },
  { "RemoveNode", function() return Tree.RemoveNode("Nope", "1") end, nil },
  { "GetChildCount", function() return Tree.GetChildCount("Nope", "0") end, -1 },
  { "GetChildCount of a hotspot", function() return Tree.GetChildCount("ToOther", "0") end, -1 },
  { "GetChildren", function() return Tree.GetChildren("Nope", "0") end, nil },
  { "GetNode", function() return Tree.GetNode("Nope", "1") end, nil },
  { "SetNode", function() return Tree.SetNode("Nope", "1", {}) end, nil },
  { "GetSelectedNode", function() return Tree.GetSelectedNode("Nope") end, "" },
  { "SetSelectedNode", function() return Tree.SetSelectedNode("Nope", "1") end, nil },
  { "ExpandNode", function() return Tree.ExpandNode("Nope", "1") end, nil },
  { "CollapseNode", function() return Tree.CollapseNode("Nope", "1", false) end, nil },
  { "FindNodeByText", function() return Tree.FindNodeByText("Nope", "0", "x") end, "" },
  { "FindNodeByData", function() return Tree.FindNodeByData("Nope", "0", "x") end, "" },
  { "EnsureVisible", function() return Tree.EnsureVisible("Nope", "1.2") end, "1.2" },
  { "GetProperties", function() return Tree.GetProperties("Nope") end, nil },
  { "SetProperties", function() return Tree.SetProperties("Nope", {}) end, nil },
  { "GetPos", function() return Tree.GetPos("Nope") end, nil },
  { "SetEnabled", function() return Tree.SetEnabled("Nope", true) end, nil },
}
for _, case in ipairs(missing) do
  check(case[1], case[2](), case[3])
  check(case[1] .. " (status)", Application.GetLastError(), 1100)
end

raises("InsertNode needs 3", function() Tree.InsertNode(L, "1") end, "3 arguments required.")
raises("InsertNode needs a table", function() Tree.InsertNode(L, "1", "x") end, "must be of type table")
raises("SetNode needs a table", function() Tree.SetNode(L, "1", 5) end, "must be of type table")
raises("recurse is a boolean", function() Tree.ExpandNode(L, "1", 1) end, "must be of type boolean")
raises("FindNodeByText needs 3", function() Tree.FindNodeByText(L, "0") end, "3 arguments required.")
raises("nil visible", function() Tree.SetVisible(L, nil) end, "must be of type boolean")
raises("index is a string", function() Tree.GetNode(L, {}) end, "must be of type string")
]==]

-- The checks of the shown page only: the nodes the preload put into a tree, the common
-- functions and the property table.
local shownChecks = [==[
check("preload nodes in the control", Dump("Kept"), "1 k1,1.1 k1a,1.2 k1b,2 k2")
check("preload selection in the control", Tree.GetSelectedNode("Kept"), "1.2")
check("preload expansion in the control", Flags("1", "2", "Kept"), "true false")
Tree.SetPos(L, 12.9, 300)
local pos = Tree.GetPos(L)
check("position", pos.X .. " " .. pos.Y, "12 300")
Tree.SetVisible(L, false)
check("hidden", Tree.IsVisible(L), false)
Tree.SetVisible(L, true)
Tree.SetEnabled(L, false)
check("disabled", Tree.IsEnabled(L), false)
Tree.SetEnabled(L, true)

local props = Tree.GetProperties("Kept")
check("HasLines", props.HasLines, true)
check("EditLabels", props.EditLabels, false)
check("BorderMode", props.BorderMode, 2)
check("ReadOrder", props.ReadOrder, 0)
check("BackgroundColor", props.BackgroundColor, 16777215)
check("UseImageList", props.UseImageList, false)
check("ObjectName", props.ObjectName, "Kept")
check("window", props.WindowHandle > 0, true)
check("no Cursor key", props.Cursor, nil)
local window = props.WindowHandle
Tree.SetProperties("Kept", { BorderMode = 5, ReadOrder = 0, ShowCheckBoxes = true, TextColor = 255, Width = -5 })
props = Tree.GetProperties("Kept")
check("BorderMode 5 skipped", props.BorderMode, 2)
check("check boxes", props.ShowCheckBoxes, true)
check("text colour", props.TextColor, 255)
check("negative width skipped", props.Width, 200)
check("control made again", props.WindowHandle > 0 and props.WindowHandle ~= window, true)
check("nodes kept by the new control", Dump("Kept"), "1 k1,1.1 k1a,1.2 k1b,2 k2")
check("selection kept by the new control", Tree.GetSelectedNode("Kept"), "1.2")
Tree.SetNode("Kept", "2", { Checked = true })
check("a check with check boxes", Tree.GetNode("Kept", "2").Checked, true)
]==]

-- What the runner types over the label: a, a quote, "]]" and a backslash.
local typed = "a']]\\"

local globals = string.format("HOSTILE = %q\r\nTYPED = %q\r\n", hostile, typed) .. [==[
LASTSEL = ""
PHASE = ""
function Log(text)
  local file = assert(io.open(_SourceFolder .. "\\events.txt", "ab"))
  file:write(PHASE .. text .. "\n")
  file:close()
end
-- The tree as "index text" entries, depth first.
function Dump(name, index, out)
  name = name or "Lib"
  out = out or {}
  local children = Tree.GetChildren(name, index or "0")
  for _, node in ipairs(children or {}) do
    out[#out + 1] = node.NodeIndex .. " " .. node.Text
    Dump(name, node.NodeIndex, out)
  end
  return table.concat(out, ",")
end
function Texts(nodes)
  local t = {}
  for i, node in ipairs(nodes) do t[i] = node.NodeIndex .. " " .. node.Text end
  return table.concat(t, ",")
end
function Node(n)
  return table.concat({ n.Text, n.Data, n.NodeIndex, tostring(n.Selected), tostring(n.Expanded), n.ImageIndex,
    n.SelectedImageIndex, tostring(n.Checked) }, " ")
end
function Flags(a, b, name)
  name = name or "Lib"
  return tostring(Tree.GetNode(name, a).Expanded) .. " " .. tostring(Tree.GetNode(name, b).Expanded)
end
]==]

local preload = [==[
if PRELOADED then return end
PRELOADED = true
PHASE = "model: "
SHOWING = false
]==] .. checks .. [==[
for _, node in ipairs({ { "1", "k1" }, { "2", "k2" }, { "1.1", "k1a" } }) do
  Tree.InsertNode("Kept", node[1], { Text = node[2] })
end
Tree.InsertNode("Kept", "1.2", { Text = "k1b", Selected = true })
Tree.ExpandNode("Kept", "1")
PRELOAD_FAILS = fails
]==]

local shown = [==[
if SHOWN then
  PHASE = "back "
  local node = Tree.GetNode("Nodes", "1")
  Log("kept " .. (node.Text == TYPED and "typed" or node.Text) .. " " .. tostring(Tree.GetNode("Nodes", "2").Expanded))
  Application.Exit(3)
  return
end
SHOWN = true
PHASE = "control: "
SHOWING = true
]==] .. checks .. shownChecks .. [==[
for _, fail in ipairs(PRELOAD_FAILS) do fails[#fails + 1] = fail end
local file = assert(io.open(_SourceFolder .. "\\result.txt", "wb"))
file:write(#fails == 0 and "trees: all good" or table.concat(fails, "\n"))
file:close()
PHASE = ""
]==]

local editLabel = [==[
local out = assert(io.open(_SourceFolder .. "\\label.txt", "wb"))
local good = hacked == nil and this == "Nodes" and e_NodeIndex == "1" and e_OldText == HOSTILE and
  Tree.GetNode(this, "1").Text == e_NewText
out:write(good and e_NewText == TYPED and "edit ok\n" or ("edit bad " .. e_NewText .. "|" .. e_OldText .. "\n"))
out:close()
]==]

local function node(level, text, fields)
  local record = { Text = text, NodeIndex = "1" }
  for k, v in pairs(fields or {}) do record[k] = v end
  return { Level = level, Record = record }
end

return {
  header = { folder = "E2E" },
  project = { Title = "Trees", Globals = { Script = globals } },
  pages = {
    { PageName = "Trees", ObjectList = {
        { kind = "Tree", ObjectName = "Nodes", Rect = { 10, 10, 210, 190 }, EditLabels = 1, ReadOrder = 0,
          Nodes = { node(0, hostile), node(0, "Alpha"), node(1, "A1"), node(1, "A2"), node(0, "Gamma") },
          events = {
            ["On Focus"] = 'Log("focus " .. this)',
            ["On Select"] = 'Log("select " .. e_NodeIndex)',
            ["On Expanded"] = 'Log("expanded " .. e_NodeIndex .. " " .. tostring(e_Expanded))',
            ["On Double-Click"] = 'Log("double [" .. e_NodeIndex .. "] " .. this)',
            ["On Key"] = 'Log("key " .. e_Key .. " " .. tostring(e_Modifiers.ctrl) .. " " .. ' ..
              'tostring(e_Modifiers.alt) .. " " .. tostring(e_Modifiers.shift))',
            ["On EditLabel"] = editLabel,
          } },
        { kind = "Tree", ObjectName = "Lib", Rect = { 250, 10, 450, 190 }, ReadOrder = 0,
          events = { ["On Select"] = "LASTSEL = e_NodeIndex" } },
        { kind = "Tree", ObjectName = "Kept", Rect = { 250, 200, 450, 300 }, ReadOrder = 0 },
        { kind = "Hotspot", ObjectName = "ToOther", Rect = { 500, 10, 560, 40 },
          events = { ["On Click"] = 'Page.Jump("Other")' } },
      },
      events = { ["On Preload"] = preload, ["On Show"] = shown,
        ["On Mouse Button"] = 'if e_Type >= 2 then Log("button " .. e_Type .. " " .. e_X .. " " .. e_Y) end' } },
    { PageName = "Other", events = { ["On Show"] = 'Page.Jump("Trees")' } },
  },
}
