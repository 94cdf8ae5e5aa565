-- An action plug-in from the project's plug-ins folder registers TestAction.Add, which the global
-- script calls; Application.LoadActionPlugin loads the same DLL again without harm.
local globals = [==[
local sum = TestAction.Add(2, 3)
Application.LoadActionPlugin(_SourceFolder .. "\\E2E\\Plugins\\TestAction.dll")
local file = assert(io.open(_SourceFolder .. "\\plugin.txt", "wb"))
file:write("sum " .. tostring(sum) .. ", status " .. tostring(Application.GetLastError()))
file:close()
]==]

return {
  header = { folder = "E2E" },
  project = { ActionPlugins = { "TestAction.dll" }, Globals = { Script = globals } },
}
