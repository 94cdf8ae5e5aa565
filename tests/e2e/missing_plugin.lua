-- An action plug-in the project names but its plug-ins folder lacks, listed twice: each entry is
-- reported with its full path and code 1, and the start goes on to the global script.
local globals = [==[
local file = assert(io.open(_SourceFolder .. "\\globals.txt", "wb"))
file:write("globals ran")
file:close()
]==]

return {
  header = { folder = "E2E" },
  project = { ActionPlugins = { "Absent.dll", "Absent.dll" }, Globals = { Script = globals } },
}
