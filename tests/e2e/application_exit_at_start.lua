-- Application.Exit before the main window exists keeps the exit code and returns; the program
-- ends with that code when its window closes.
return {
  header = { folder = "E2E", startup = [[
Application.Exit(3)
local file = assert(io.open(_SourceFolder .. "\\result.txt", "wb"))
file:write("went on " .. Application.GetLastError())
file:close()
]] },
}
