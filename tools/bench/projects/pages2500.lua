-- A project of 2500 pages (the most a project may have), each with a label, a paragraph and a
-- hotspot. The first page's "On Show" records the wall clock (the runner subtracts the time it
-- started the player) and the peak working set.
local describe = dofile("describe.lua")
local layouts = describe.layouts

local pages = {}
for i = 1, 2500 do
  local objects = layouts.mixed()
  local show = i == 1 and describe.measure('BenchRecord("shown", Bench.Now()) BenchPeakMemory()') or nil
  pages[i] = describe.page("Page" .. i, describe.objects({ objects[1], objects[4], objects[5] }), show)
end
return describe.project(pages)
