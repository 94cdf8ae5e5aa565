-- Loading a large delimited file into a grid: the page "Grid" holds the grid "Sheet" whose data
-- file grid.csv (100,000 rows by 10 columns, made by the build beside the player) is read when the
-- grid's control is made, after its settings, without sizing the columns to the texts. The page
-- "Start" in between releases the grid; runtime.lua's BenchGridShown times the loads and, after
-- the first one, the grid's scroll steps.
local describe = dofile("describe.lua")
local layouts = describe.layouts

local sheet = { kind = "Grid", ObjectName = "Sheet", Rect = { 0, 0, layouts.width, layouts.height },
                Rows = 2, Columns = 2, DataFile = "grid.csv", DataFileTiming = 0, Delimiter = ",",
                AutoSize = false }

return describe.project({
  describe.page("Start", {}, 'BenchGridStart()\nPage.Jump("Grid")\n'),
  describe.page("Grid", { sheet },
    'local ok, more = pcall(BenchGridShown, "Sheet")\n' ..
    'if not ok then BenchRecord("error", tostring(more)); BenchFinish()\n' ..
    'elseif more then Page.Jump("Start") else BenchFinish() end\n'),
})
