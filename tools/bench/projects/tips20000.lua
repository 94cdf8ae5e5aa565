-- The page of 20,000 input fields of inputs20000, each with a tool-tip text of its own: the first
-- page's "On Show" records the wall clock (the runner subtracts the time it started the player),
-- after the page with all its control windows was painted and its tool tips made ready.
local describe = dofile("describe.lua")

local fields = describe.objects(describe.layouts.inputs())
for i, field in ipairs(fields) do
  field.TooltipText = "Field " .. i .. ": type here"
end
local show = describe.measure('BenchRecord("shown", Bench.Now())')
return describe.project({ describe.page("Tips", fields, show) })
