-- String.Length("abc") ten times in a loop line, timed like strlen.lua, in seconds per call.
local best
for run = 1, 3 do
  local started = Bench.Clock()
  for i = 1, 100000 do
    local a, b, c, d, e, f, g, h, j, k = String.Length("abc"), String.Length("abc"), String.Length("abc"), String.Length("abc"), String.Length("abc"), String.Length("abc"), String.Length("abc"), String.Length("abc"), String.Length("abc"), String.Length("abc")
  end
  local took = (Bench.Clock() - started) / 1000000
  if not best or took < best then best = took end
end
BenchResult = best
