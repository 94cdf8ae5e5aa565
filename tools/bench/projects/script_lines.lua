-- Script lines: the "On Show" script of its one page runs the chunks loop.lua, strlen.lua and
-- length.lua as its own lines and records their figures as "loop", "strlen" and "length".
local describe = dofile("describe.lua")

local script = {}
for _, name in ipairs({ "loop", "strlen", "length" }) do
  script[#script + 1] = "BenchProtected(function()\n" .. describe.read(name .. ".lua") .. "\nend)\n" ..
                        'BenchRecord("' .. name .. '", BenchResult)\n'
end
script[#script + 1] = "BenchFinish()\n"
return describe.project({ describe.page("Lines", {}, table.concat(script)) })
