-- A page of 20,000 input fields (layouts.inputs): the first page's "On Show" records the wall clock
-- (the runner subtracts the time it started the player), after the page with all its control windows
-- was painted.
local describe = dofile("describe.lua")

local show = describe.measure('BenchRecord("shown", Bench.Now())')
return describe.project({ describe.page("Inputs", describe.objects(describe.layouts.inputs()), show) })
