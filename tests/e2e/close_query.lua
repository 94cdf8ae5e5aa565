-- QueryAllowProjectClose refuses the first close and allows the second: the runner asks again
-- while the window stays, and close.txt of the program's folder counts the questions.
local globals = [==[
local asked = 0
function QueryAllowProjectClose()
  asked = asked + 1
  local file = assert(io.open(_SourceFolder .. "\\close.txt", "wb"))
  file:write("asked " .. asked)
  file:close()
  return asked >= 2
end
]==]

return {
  header = { folder = "E2E" },
  project = { Globals = { Script = globals } },
}
