-- What the mouse-move descriptions share: one page of hotspots in a grid that covers the page,
-- whose "On Show" runs runtime.lua's BenchMouseMoves.
local describe = dofile("describe.lua")
local layouts = describe.layouts

return function(count, columns, rows)
  local objects = describe.objects(layouts.hotspots(count, columns, rows))
  local call = string.format("BenchMouseMoves(%d, %d, %d, %d)", columns, rows,
                             math.floor(layouts.width / columns), math.floor(layouts.height / rows))
  return describe.project({ describe.page("Spots", objects, describe.measure(call)) })
end
