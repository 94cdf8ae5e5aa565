-- Control windows whose own event deletes their object: a check box on "On Click", a list on
-- "On Select" and an input on "On Key". Each handler returns into a window that still exists
-- (it goes when the script is over), the objects are gone for the scripts at once, and a key
-- typed after the input went reaches no control.
local globals = [==[
function Log(text)
  local file = assert(io.open(_SourceFolder .. "\\events.txt", "ab"))
  file:write(text .. "\n")
  file:close()
end
function Delete(name)
  Page.DeleteObject(name)
  Log("deleted " .. name .. " " .. Application.GetLastError() .. " " .. Page.GetObjectType(name))
end
]==]

local finish = [==[
Log("left " .. #Page.EnumerateObjects())
Application.Exit(3)
]==]

return {
  header = { folder = "E2E" },
  project = { Title = "Delete controls", Globals = { Script = globals } },
  pages = { {
    PageName = "Only",
    ObjectList = {
      { kind = "CheckBox", ObjectName = "Box", Rect = { 10, 10, 150, 30 }, Text = "Box",
        events = { ["On Click"] = "Delete(this)" } },
      { kind = "ListBox", ObjectName = "List", Rect = { 10, 40, 150, 100 },
        ItemList = { { ItemText = "One" }, { ItemText = "Two" } },
        events = { ["On Select"] = "Delete(this)" } },
      { kind = "Input", ObjectName = "Field", Rect = { 10, 110, 150, 133 },
        events = { ["On Key"] = "Delete(this)", ["On Char"] = 'Log("char after delete")' } },
      { kind = "Hotspot", ObjectName = "End", Rect = { 300, 10, 360, 40 }, events = { ["On Click"] = finish } },
    },
  } },
}
