-- The demo's table page used the way a person would: the Pages menu opens it, a click on the
-- "Planet" heading sorts the rows by name, a cell is typed over and the Copy button copies it. Two
-- additions to the page for the test: rows of a known height (so that the runner knows where the
-- cells are), and a spot in a free corner whose click writes what the page shows, pastes the
-- copied cell into another and ends play.
local here = debug.getinfo(1, "S").source:match("^@(.*[/\\])") or "./"
local demo = dofile(here .. "../../tools/demo/demo.lua")

local heights = [==[
for row = 0, Grid.GetRowCount("Planets") - 1 do Grid.SetRowHeight("Planets", row, 24) end
]==]

local report = [==[
local names = {}
for row = 1, Grid.GetRowCount("Planets") - 1 do names[#names + 1] = Grid.GetCellText("Planets", row, 0) end
local copied = Label.GetText("TableStatus")
Grid.SetSelectedRange("Planets", 2, 1, 2, 1)
Grid.EditPaste("Planets")
local file = assert(io.open(_SourceFolder .. "\\table.txt", "wb"))
file:write(table.concat(names, ","), "\n", copied, "\n", Label.GetText("TableStatus"), "\n",
  Grid.GetCellText("Planets", 1, 1), " ", Grid.GetCellText("Planets", 2, 1), "\n")
file:close()
Application.Exit(3)
]==]

for _, page in ipairs(demo.pages) do
  if page.PageName == "Table" then
    page.events["On Show"] = page.events["On Show"] .. heights
    page.ObjectList[#page.ObjectList + 1] = { kind = "Hotspot", ObjectName = "Report", Rect = { 700, 400, 760, 440 },
      events = { ["On Click"] = report } }
  end
end
return demo
