-- What the page-change descriptions share: two pages A and B with the same objects, whose "On Show"
-- scripts jump from one to the other while runtime.lua's BenchPageShown asks for more changes.
local describe = dofile("describe.lua")

local function onShow(other)
  return 'local ok, more = pcall(BenchPageShown)\n' ..
         'if not ok then BenchRecord("error", tostring(more)); BenchFinish()\n' ..
         'elseif more then Page.Jump("' .. other .. '") else BenchFinish() end\n'
end

-- The project of a layout of layouts.lua.
return function(layout)
  return describe.project({
    describe.page("A", describe.objects(describe.layouts[layout]()), onShow("B")),
    describe.page("B", describe.objects(describe.layouts[layout]()), onShow("A")),
  })
end
