-- A plain loop line, timed: the best of 3 runs of a million turns, in seconds per turn, left in
-- BenchResult. The same chunk runs in the player's event script and in plain Lua 5.1 (floor_lua).
local best
for run = 1, 3 do
  local started = Bench.Clock()
  local sum = 0
  for i = 1, 1000000 do
    sum = sum + i
  end
  local took = (Bench.Clock() - started) / 1000000
  if not best or took < best then best = took end
end
BenchResult = best
