-- Grids worked by the user. "On Show" gives the "Edit" grid its texts (a quote in one of them),
-- fixed sizes and header sorting; the runner then types into a cell and accepts with Enter
-- ("On Cell Changed" with both texts escaped), types into another and reverts with Escape (no
-- event), clicks a cell and shift-clicks another for a range ("On Selection Changed" with the
-- selected count), and clicks a header cell, which sorts by that column. The "Data" grid fills
-- itself from the delimited file placed beside the program, running "On Cell Changed" for every
-- text; the "Early" grid loads the same file before its counts cut it to 2 x 2, split at commas
-- as its delimiter is empty. A click on "Done" writes what the grids hold and ends play.
local globals = [==[
READY = false
DATA = {}
function Log(text)
  if not READY then return end
  local file = assert(io.open(_SourceFolder .. "\\events.txt", "ab"))
  file:write(text .. "\n")
  file:close()
end
function Column(name, col)
  local t = {}
  for row = 0, Grid.GetRowCount(name) - 1 do t[#t + 1] = Grid.GetCellText(name, row, col) end
  return table.concat(t, ",")
end
]==]

local shown = [==[
local E = "Edit"
local texts = { { "#", "Name", "Rank" }, { "1", 'pe"ar', "3" }, { "2", 'say "x"', "1" }, { "3", "apple", "2" } }
for row, line in ipairs(texts) do
  Grid.SetRowHeight(E, row - 1, 25)
  for col, text in ipairs(line) do Grid.SetCellText(E, row - 1, col - 1, text) end
end
for col = 0, 2 do Grid.SetColumnWidth(E, col, 100) end
Grid.SetHeaderSort(E, true)
READY = true
]==]

local done = [==[
local data = Grid.GetRowCount("Data") .. " " .. Grid.GetColumnCount("Data") .. " " .. Grid.GetFixedRowCount("Data")
local out = assert(io.open(_SourceFolder .. "\\final.txt", "wb"))
out:write("edit " .. Column("Edit", 1) .. " | " .. Column("Edit", 2) .. " | " .. Grid.GetSortColumn("Edit") .. "\n")
out:write("data " .. data .. " " .. #DATA .. " " .. tostring(DATA[5]) .. " " .. tostring(DATA[8]) .. "\n")
out:write("early " .. Grid.GetRowCount("Early") .. " " .. Grid.GetColumnCount("Early") .. " " ..
  Grid.GetFixedRowCount("Early") .. " " .. Column("Early", 0):gsub(";", "/") .. "|" ..
  Grid.GetCellText("Early", 1, 1) .. "\n")
out:close()
Application.Exit(3)
]==]

return {
  header = { folder = "E2E" },
  project = { Title = "Grid input", Globals = { Script = globals } },
  pages = {
    { PageName = "Input", ObjectList = {
        { kind = "Grid", ObjectName = "Edit", Rect = { 10, 10, 330, 130 }, Rows = 4, Columns = 3,
          events = {
            ["On Cell Changed"] = 'Log("changed " .. e_Row .. " " .. e_Column .. " [" .. e_OldText .. "] [" .. e_NewText .. "]")',
            ["On Selection Changed"] = 'Log("sel " .. e_Row .. " " .. e_Column .. " " .. Grid.GetSelectedCount(this))',
          } },
        { kind = "Grid", ObjectName = "Data", Rect = { 10, 150, 330, 260 }, Rows = 5, Columns = 5,
          DataFile = "grid_data.csv", Delimiter = ";",
          events = { ["On Cell Changed"] = 'DATA[#DATA + 1] = e_Row .. "," .. e_Column .. "," .. e_NewText' } },
        { kind = "Grid", ObjectName = "Early", Rect = { 340, 150, 600, 260 }, Rows = 2, Columns = 2,
          DataFile = "grid_data.csv", DataFileTiming = 1, Delimiter = "" },
        { kind = "Hotspot", ObjectName = "Done", Rect = { 400, 10, 450, 60 }, events = { ["On Click"] = done } },
      },
      events = { ["On Show"] = shown } },
  },
}
