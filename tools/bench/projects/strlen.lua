-- string.len("abc") ten times in a loop line, timed like loop.lua, in seconds per call: the floor
-- of String.Length in the player's own interpreter. Ten calls a line let the call, not the line,
-- make the figure.
local best
for run = 1, 3 do
  local started = Bench.Clock()
  for i = 1, 100000 do
    local a, b, c, d, e, f, g, h, j, k = string.len("abc"), string.len("abc"), string.len("abc"), string.len("abc"), string.len("abc"), string.len("abc"), string.len("abc"), string.len("abc"), string.len("abc"), string.len("abc")
  end
  local took = (Bench.Clock() - started) / 1000000
  if not best or took < best then best = took end
end
BenchResult = best
