-- A dialog's scripts work on the dialog's own objects whatever its name says: names that read like
-- another location ("->", a line break, outer blanks, "--@@") or that equal the page's name. Each
-- dialog's "On Show" reads the label "L" directly and through a function of the global script, then
-- closes; back on the page the same function reads the page's label.
local names = { "Main -> x", "Main\r\nx", " Main ", "Main--@@x", "Main" }

local quoted = {}
for i, name in ipairs(names) do quoted[i] = string.format("%q", name) end
local globals = "NAMES = { " .. table.concat(quoted, ", ") .. " }\r\n" .. [==[
function Log(text)
  local file = assert(io.open(_SourceFolder .. "\\owner.txt", "ab"))
  file:write(text .. "\n")
  file:close()
end
function Probe()
  return Label.GetText("L")
end
]==]

local dialogs = {}
for i, name in ipairs(names) do
  dialogs[i] = {
    PageName = name, DialogTitle = "Dialog " .. i, Width = 200, Height = 100,
    ObjectList = { { kind = "Label", ObjectName = "L", Rect = { 10, 10, 110, 30 }, Text = "dialog " .. i } },
    events = {
      ["On Show"] = 'local text = Label.GetText("L"); local status = Application.GetLastError(); '
        .. 'Log(text .. "/" .. Probe() .. "/" .. status); DialogEx.Close(0)',
    },
  }
end

return {
  header = { folder = "E2E" },
  project = { Title = "Dialog owner", Globals = { Script = globals } },
  pages = { {
    PageName = "Main",
    ObjectList = { { kind = "Label", ObjectName = "L", Rect = { 10, 10, 110, 30 }, Text = "page" } },
    events = {
      ["On Show"] = 'for _, name in ipairs(NAMES) do DialogEx.Show(name) end; '
        .. 'Log("after " .. Probe()); Application.Exit(5)',
    },
  } },
  dialogs = dialogs,
}
