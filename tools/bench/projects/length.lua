-- String.Length("abc") in a loop line, timed like strlen.lua.
local best
for run = 1, 3 do
  local started = Bench.Clock()
  for i = 1, 200000 do
    local n = String.Length("abc")
  end
  local took = (Bench.Clock() - started) / 200000
  if not best or took < best then best = took end
end
BenchResult = best
