-- Mouse moves that change nothing over a page of 500 hotspots: the same hotspot stays under the
-- mouse, and the page has no "On Mouse Move" script.
local describe = dofile("describe.lua")
local layouts = describe.layouts

local columns, rows = 25, 20
local objects = describe.objects(layouts.hotspots(columns * rows, columns, rows))
local call = string.format("BenchStillMoves(%d, %d, %d, %d)", 12, 10, math.floor(layouts.width / columns),
                           math.floor(layouts.height / rows))
return describe.project({ describe.page("Spots", objects, describe.measure(call)) })
