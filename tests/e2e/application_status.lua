-- The Application library from the start-up script: the last error after good and bad calls, a
-- replaced SetLastError that sees every status, saved values, script files; and, when the runner
-- closes the window, Application.Exit from QueryAllowProjectClose with the main frame present.
local startup = [==[
local out = {}
local function note(text) out[#out + 1] = text end
local function write(name, text)
  local file = assert(io.open(_SourceFolder .. "\\" .. name, "wb"))
  file:write(text)
  file:close()
end

note("start " .. Application.GetLastError())
local never = Application.LoadValue("Kivora E2E", "never saved " .. os.time() .. " " .. os.clock())
note("never [" .. never .. "] " .. Application.GetLastError())
Application.SaveValue("Kivora E2E", "Greeting", "hello, world")
note("saved " .. Application.GetLastError())
local greeting = Application.LoadValue("Kivora E2E", "Greeting")
note("loaded [" .. greeting .. "] " .. Application.GetLastError())

write("helper.lua", "helperRuns = (helperRuns or 0) + 1")
write("broken.lua", "error('broken on purpose')")
Application.RunScriptFile("helper.lua")
note("helper " .. Application.GetLastError() .. " " .. tostring(helperRuns))
Application.RunScriptFile("broken.lua")
note("broken " .. Application.GetLastError())
Application.RunScriptFile("missing.lua")
note("missing " .. Application.GetLastError())

local seen = {}
local original = Application.SetLastError
Application.SetLastError = function(code) seen[#seen + 1] = type(code) .. " " .. code; original(code) end
Application.GetWndHandle()
Application.RunScriptFile("helper.lua")
Application.LoadValue("Kivora E2E", "Greeting")
Application.SetLastError = original
note("seen " .. table.concat(seen, ", ") .. " / last " .. Application.GetLastError())
write("result.txt", table.concat(out, "\n") .. "\nend\n")

function QueryAllowProjectClose()
  write("close.txt", "handle " .. tostring(Application.GetWndHandle() > 0) .. " " .. Application.GetLastError())
  Application.Exit(5)
  return false  -- never reached: Exit ends the script, and the error lets the close go on
end
]==]

return {
  header = { folder = "E2E", startup = startup },
}
