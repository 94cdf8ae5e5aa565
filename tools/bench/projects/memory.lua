-- Peak memory of a 1-page project: the start-up project's page (one label), whose "On Show"
-- records the peak working set and closes the player.
local describe = dofile("describe.lua")

local label = { kind = "Label", ObjectName = "Hello", Rect = { 20, 20, 200, 40 }, Text = "Hello",
                Font = { FaceName = "Arial", Height = -14, Weight = 400 } }
return describe.project({ describe.page("Home", { label }, describe.measure("BenchPeakMemory()")) })
