-- Grid.LoadFromFile of a delimited file of 100,000 rows of 10 fields into a grid that fills the
-- page, then the grid painted at once (Grid.SetRedraw with both arguments true), timed by the
-- calling script with runtime.lua's BenchGridLoads. The columns keep the default width (no
-- automatic sizing), so the load and the paint are what is measured.
local describe = dofile("describe.lua")

local grid = { kind = "Grid", ObjectName = "Big", Rect = { 0, 0, describe.layouts.width, describe.layouts.height } }
return describe.project({ describe.page("Grid", { grid }, describe.measure('BenchGridLoads("Data\\\\grid.csv")')) })
