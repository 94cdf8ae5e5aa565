-- The global script of the benchmark projects (every project but the start-up one): the measuring
-- functions their page events call. Results go as "key value" lines into the file that the runner
-- names as the player's first argument (relative to the player's folder); a failure is recorded as
-- "error <why>" and ends the run. Application.Exit and Page.Jump end the calling script, so they
-- are called outside the protected calls.

BenchLines = {}

function BenchRecord(key, value)
  local text = type(value) == "number" and string.format("%.17g", value) or tostring(value):gsub("%s+", " ")
  BenchLines[#BenchLines + 1] = key .. " " .. text
end

-- Writes the results and closes the player.
function BenchFinish()
  local name = _CommandLineArgs[1] or "results.txt"
  local file = io.open(_SourceFolder .. "\\" .. name, "wb")
  if file then
    file:write(table.concat(BenchLines, "\n"), "\n")
    file:close()
  end
  Application.Exit()
end

-- Runs the measure in a protected call; false (the error recorded) when it fails.
function BenchProtected(measure, ...)
  local ok, why = pcall(measure, ...)
  if not ok then
    BenchRecord("error", tostring(why))
  end
  return ok
end

-- Page changes: each page's "On Show" calls BenchPageShown and jumps to the other page while it
-- returns true. A change is timed from the clock read just before Page.Jump to the new page's
-- "On Show", which runs once the page-show message has repainted the window: both paints of the
-- change are inside. The first changes warm up (each page prepared once) and are recorded apart;
-- then at least 5 and at most 20 changes are timed, fewer than 20 when they take over 2 s.
local change = { warmUp = 2, least = 5, most = 20, budget = 2.0, count = 0, spent = 0 }

function BenchPageShown()
  local now = Bench.Clock()
  if change.started then
    local took = now - change.started
    change.count = change.count + 1
    if change.count <= change.warmUp then
      BenchRecord("warmup", took)
    else
      BenchRecord("change", took)
      change.spent = change.spent + took
    end
  end
  local timed = change.count - change.warmUp
  if timed >= change.most or (timed >= change.least and change.spent >= change.budget) then
    return false
  end
  change.started = Bench.Clock()
  return true
end

-- Mouse moves sent to the page view at the points {x1, y1, x2, y2, ...} in turn: 20 to warm up,
-- then moves for 0.5 s (at most 20000 moves); records the moves and the seconds a move.
local function BenchMovesAt(points)
  local window = Application.GetWndHandle()
  local moves, seconds, focused = Bench.MouseMoves(window, points, 20, 0.5)
  if not moves then
    error(seconds, 0)
  end
  if not focused then
    error("no window of the player has the keyboard focus: the page view skips its hover test", 0)
  end
  moves, seconds = Bench.MouseMoves(window, points, 20000, 0.5)
  BenchRecord("moves", moves)
  BenchRecord("move", seconds / moves)
end

-- Mouse moves over a page of hotspots in a grid of columns by rows cells: the mouse goes from cell
-- to cell in a scattered order (each move enters one hotspot and leaves another).
function BenchMouseMoves(columns, rows, width, height)
  local points, count = {}, columns * rows
  local step = 7919 -- a prime: the walk visits every cell before it repeats
  for i = 0, count - 1 do
    local cell = (i * step) % count
    points[#points + 1] = (cell % columns) * width + math.floor(width / 2)
    points[#points + 1] = math.floor(cell / columns) * height + math.floor(height / 2)
  end
  BenchMovesAt(points)
end

-- Mouse moves that change nothing: the mouse goes to and fro between two points inside the cell of
-- column, row (cells width x height) of the hotspot grid, so the same hotspot stays under it.
function BenchStillMoves(column, row, width, height)
  local x, y = column * width + math.floor(width / 2), row * height + math.floor(height / 2)
  BenchMovesAt({ x, y, x + 1, y + 1 })
end

-- The peak working set of the process so far ("peak", bytes).
function BenchPeakMemory()
  local _, peak = Bench.Memory()
  BenchRecord("peak", peak)
end

-- Image.Load of a large picture into the Image object "Picture": the first load records its time
-- and how far it raised the peak working set above the working set before it ("peak"); more loads
-- follow while less than 2 s have passed (3 loads at most), each recording its time.
function BenchImageLoads(file)
  local path = _SourceFolder .. "\\" .. file
  local started = Bench.Clock()
  local loads = 0
  while loads == 0 or (loads < 3 and Bench.Clock() - started < 2.0) do
    collectgarbage("collect")
    local before, peakBefore = Bench.Memory()
    local start = Bench.Clock()
    Image.Load("Picture", path)
    local took = Bench.Clock() - start
    local status = Application.GetLastError()
    if status ~= 0 then
      error("Image.Load of " .. file .. " failed with " .. status, 0)
    end
    loads = loads + 1
    BenchRecord("load", took)
    if loads == 1 then
      local _, peak = Bench.Memory()
      BenchRecord("peak", peak - before)
      BenchRecord("peak_before", peakBefore - before)
    end
  end
end

-- Loads of a large delimited file into a grid (grid_load.lua): each load is timed from the clock
-- read just before Page.Jump to the grid's page to that page's "On Show", which runs once the
-- page-show message has painted the grid, so making the control, reading the file into its cells
-- and the first paint are inside. The first load warms up and then times 200 line-down scroll
-- steps of the grid, each with the paint it causes ("scroll": the seconds a step); then at least
-- 3 and at most 7 loads are timed, fewer when they take over 8 s.
local gridLoad = { warmUp = 1, least = 3, most = 7, budget = 8.0, count = 0, spent = 0, steps = 200 }

function BenchGridStart()
  gridLoad.started = Bench.Clock()
end

function BenchGridShown(name)
  local took = Bench.Clock() - gridLoad.started
  gridLoad.count = gridLoad.count + 1
  if gridLoad.count <= gridLoad.warmUp then
    BenchRecord("warmup", took)
    local rows = Grid.GetRowCount(name)
    if rows < 100000 then
      error("the grid holds " .. rows .. " rows after the load", 0)
    end
    local seconds, why = Bench.ScrollSteps(Grid.GetProperties(name).WindowHandle, gridLoad.steps)
    if not seconds then
      error(why, 0)
    end
    BenchRecord("scroll", seconds / gridLoad.steps)
  else
    BenchRecord("load", took)
    gridLoad.spent = gridLoad.spent + took
  end
  local timed = gridLoad.count - gridLoad.warmUp
  return not (timed >= gridLoad.most or (timed >= gridLoad.least and gridLoad.spent >= gridLoad.budget))
end

-- The processor share of a page at rest: its "On Show" calls BenchRestShown and each tick of its
-- page timer BenchRestTick. The first tick a second after the page showed starts the span, the
-- first tick 3 s after that ends it and records the processor time used over the span divided by
-- its wall time ("share") and the ticks within it a second ("rate"); BenchRestTick then returns
-- true and the caller ends the run.
local rest = { warmUp = 1.0, span = 3.0, ticks = 0 }

function BenchRestShown()
  rest.shown = Bench.Clock()
end

function BenchRestTick()
  local now = Bench.Clock()
  if not rest.started then
    if now - rest.shown >= rest.warmUp then
      rest.started, rest.used = now, Bench.ProcessorTime()
    end
    return false
  end
  rest.ticks = rest.ticks + 1
  local took = now - rest.started
  if took < rest.span then
    return false
  end
  BenchRecord("share", (Bench.ProcessorTime() - rest.used) / took)
  BenchRecord("rate", rest.ticks / took)
  return true
end
