-- Objects made by scripts while the project plays. Before any page there is nowhere to put one
-- (1301, 5001). On the page: the statuses of the creation as a table of cases, the scripts a new
-- object already has events for, windowed kinds found by their libraries (kinds whose object
-- library reads their table among them), and a Button and a Hotspot with a hostile name clicked
-- by the mouse. The hotspot's click leaves the page and comes back: the new objects are still
-- there with their control windows, one is deleted. Then a dialog makes its own objects and the
-- mouse clicks one of them, which closes the dialog. Every mismatch goes to create.txt; none
-- gives "create: all good".
local startup = [==[
Page.CreateObject(8, "Early", {})
startupPage = Application.GetLastError()
DialogEx.CreateObject(8, "Early", {})
startupDialog = Application.GetLastError()
]==]

local hostile = 'Evil "x" ]]\r\nhacked = true --'

local globals = string.format("HOSTILE = %q\r\n", hostile) .. [==[
problems = {}
function Check(name, got, want)
  if tostring(got) ~= tostring(want) then
    problems[#problems + 1] = name .. ": got " .. tostring(got) .. ", want " .. tostring(want)
  end
end
-- Each case: a name, a function returning the values to compare, the wanted values and status.
function RunCases(cases)
  for _, case in ipairs(cases) do
    local got = { case[2]() }
    local status = Application.GetLastError()
    for i, want in ipairs(case[3]) do Check(case[1] .. " #" .. i, got[i], want) end
    Check(case[1] .. " status", status, case[4])
  end
end
function Joined(t) return t and table.concat(t, ",") or "nil" end
function Finish(code)
  local file = assert(io.open(_SourceFolder .. "\\create.txt", "wb"))
  for _, line in ipairs(problems) do file:write(line, "\n") end
  if #problems == 0 then file:write("create: all good\n") end
  file:close()
  Application.Exit(code)
end
]==]

local goClick = [==[goClicks = (goClicks or 0) + 1; Check("go this", this, "Go")]==]

-- The mouse reaches the hostile hotspot after the Go button: both clicks ran their scripts with
-- their own names as data.
local hostileClick = [==[
Check("hostile this", this, HOSTILE)
Check("hostile hacked", hacked, nil)
Check("go clicks", goClicks, 2)
Page.Jump("Other")
]==]

local firstShow = [==[
Check("startup page", startupPage, 1301)
Check("startup dialog", startupDialog, 5001)
RunCases({
  { "create Go", function() return Page.CreateObject(0, "Go", { X = 10, Y = 10, Width = 100, Height = 30, Text = "Go" }) end, {}, 0 },
  { "new events are empty", function() return Page.GetObjectScript("Go", "on click") end, { "" }, 0 },
  { "script of a new event", function() return Page.SetObjectScript("Go", "On Click", GO_CLICK) end, {}, 0 },
  { "no event is added", function() return Page.SetObjectScript("Go", "On Nothing", "x = 1") end, {}, 1128 },
  { "click by script", function() Page.ClickObject("Go") return goClicks end, { 1 }, 0 },
  { "name in use", function() return Page.CreateObject(8, "Go", {}) end, {}, 1120 },
  { "name before kind", function() return Page.CreateObject(21, "Go", {}) end, {}, 1120 },
  { "kind 21", function() return Page.CreateObject(21, "K", {}) end, {}, 1123 },
  { "kind -1", function() return Page.CreateObject(-1, "K", {}) end, {}, 1123 },
  { "kind 40", function() return Page.CreateObject(40, "K", {}) end, {}, 1123 },
  { "kind truncated", function() Page.CreateObject(2.7, "Para", { X = 300, Y = 300, width = 5 }) return Page.GetObjectType("Para") end, { 2 }, 0 },
  { "kind no number", function() Page.CreateObject("x", "Btn", { X = 420, Y = 300 }) return Page.GetObjectType("Btn") end, { 0 }, 0 },
  { "two arguments", function() return pcall(Page.CreateObject, 0, "A") end, { false }, 0 },
  { "no table", function() return pcall(Page.CreateObject, 0, "A", 5) end, { false }, 0 },
  { "input", function() Page.CreateObject(7, "Field", { Text = "hello", X = 10, Y = 60, Width = 150, Height = 24 }) return Input.GetText("Field") end, { "hello" }, 0 },
  { "list", function() Page.CreateObject(9, "List", { X = 10, Y = 100, Width = 150, Height = 80 }) return ListBox.AddItem("List", "one") end, { 1 }, 0 },
  { "list count", function() return ListBox.GetCount("List") end, { 1 }, 0 },
  { "label", function() Page.CreateObject(1, "Lab", { Text = "Label", Width = 300, X = 300, Y = 10 }) return Label.GetPos("Lab").X, Label.GetSize("Lab").Width < 300 end, { 300, true }, 0 },
  { "redraw off", function()
      Application.SetRedraw(false)
      Page.CreateObject(7, "Quiet", { Text = "later", X = 200, Y = 60, Width = 80, Height = 24 })
      local status = Application.GetLastError()
      Application.SetRedraw(true)
      Application.SetLastError(status)
      return Input.GetText("Quiet") end, { "later" }, 0 },
  { "xbutton", function() Page.CreateObject(20, "XB", { Text = "Hi", X = 300, Y = 100, Width = 90, Height = 30 }) return xButton.GetText("XB") end, { "Hi" }, 0 },
  { "grid", function() Page.CreateObject(17, "Table", { Rows = 4, Columns = 3, X = 300, Y = 150, Width = 200, Height = 100 }) return Grid.GetRowCount("Table") end, { 4 }, 0 },
  { "hostile", function() return Page.CreateObject(8, HOSTILE, { X = 150, Y = 10, Width = 80, Height = 40 }) end, {}, 0 },
  { "hostile script", function() return Page.SetObjectScript(HOSTILE, "On Click", HOSTILE_CLICK) end, {}, 0 },
  { "order", function() return Joined(Page.EnumerateObjects()) end, { "Go,Para,Btn,Field,List,Lab,Quiet,XB,Table," .. HOSTILE }, 0 },
})
]==]

-- Back from the other page: the objects stayed, the input's window with them; one goes. Then the
-- dialog, which the mouse closes.
local secondShow = [==[
RunCases({
  { "kept", function() return Page.GetObjectType("Go"), Input.GetText("Field"), ListBox.GetCount("List") end, { 0, "hello", 1 }, 0 },
  { "kept window", function() Page.SetFocus("Field") return Page.GetFocus() end, { "Field" }, 0 },
  { "delete", function() return Page.DeleteObject("Go") end, {}, 0 },
  { "deleted", function() return Page.GetObjectType("Go") end, { -1 }, 1100 },
  { "delete again", function() return Page.DeleteObject("Go") end, {}, 1100 },
  { "name free again", function() return Page.CreateObject(8, "Go", { X = 10, Y = 10 }) end, {}, 0 },
})
local result = DialogEx.Show("Dlg")
Check("dialog result", result, 4)
Check("spot clicks", spotClicks, 1)
Check("spot this", spotThis, "Spot")
RunCases({
  { "no dialog", function() return DialogEx.CreateObject(8, "Late", {}) end, {}, 5001 },
  { "dialog kept its objects", function() return Application.GetDialogs()[1] end, { "Dlg" }, 0 },
})
Finish(3)
]==]

local dialogShow = [==[
RunCases({
  { "dialog create", function() return DialogEx.CreateObject(8, "Spot", { X = 10, Y = 10, Width = 100, Height = 60 }) end, {}, 0 },
  { "dialog script", function() return DialogEx.SetObjectScript("Spot", "On Click", SPOT_CLICK) end, {}, 0 },
  { "dialog name in use", function() return DialogEx.CreateObject(7, "Spot", {}) end, {}, 1120 },
  { "dialog kind", function() return DialogEx.CreateObject(99, "K", {}) end, {}, 1123 },
  { "page name allowed", function() DialogEx.CreateObject(7, "Field", { Text = "in dialog", X = 10, Y = 100, Width = 120, Height = 24 }) return Input.GetText("Field") end, { "in dialog" }, 0 },
  { "dialog hostile", function() return DialogEx.CreateObject(8, HOSTILE, { X = 150, Y = 10, Width = 60, Height = 40 }) end, {}, 0 },
  { "dialog hostile script", function() return DialogEx.SetObjectScript(HOSTILE, "On Click", DIALOG_HOSTILE_CLICK) end, {}, 0 },
  { "dialog hostile click", function() DialogEx.ClickObject(HOSTILE) return dialogHostile end, { true }, 0 },
  { "dialog order", function() return Joined(DialogEx.EnumerateObjects()) end, { "Spot,Field," .. HOSTILE }, 0 },
})
]==]

local scripts = string.format("GO_CLICK, HOSTILE_CLICK = %q, %q\r\n", goClick, hostileClick) ..
  string.format("SPOT_CLICK = %q\r\n", 'spotClicks = (spotClicks or 0) + 1; spotThis = this; DialogEx.Close(4)') ..
  string.format("DIALOG_HOSTILE_CLICK = %q\r\n",
    'Check("dialog hostile this", this, HOSTILE); Check("dialog hacked", hacked, nil); dialogHostile = true')

return {
  header = { folder = "E2E", startup = startup },
  project = { Title = "Create objects", Globals = { Script = globals .. scripts } },
  pages = {
    { PageName = "Main", events = { ["On Show"] = 'visits = (visits or 0) + 1\r\nif visits == 1 then\r\n' .. firstShow ..
        '\r\nelse\r\n' .. secondShow .. '\r\nend' } },
    { PageName = "Other", events = { ["On Show"] = 'Page.Jump("Main")' } },
  },
  dialogs = {
    { PageName = "Dlg", DialogTitle = "Dlg", Width = 300, Height = 200, events = { ["On Show"] = dialogShow } },
  },
}
