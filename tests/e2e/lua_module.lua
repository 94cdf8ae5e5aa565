-- A Lua C module (tests/plugins/TestLuaModule.cpp, linked against the player's Lua DLL) in the
-- project's Scripts folder: the global script loads it with require through package.cpath and calls
-- its functions; a module that does not exist gives require's error and the script goes on. The
-- pointer size says which build played.
local globals = [==[
local lines = {}
local module = require("kvmodule")
lines[#lines + 1] = "same table " .. tostring(module == kvmodule)
lines[#lines + 1] = "sum " .. tostring(kvmodule.Sum(2, 40))
lines[#lines + 1] = "pointer " .. tostring(kvmodule.Pointer() == 4 or kvmodule.Pointer() == 8)
local ok, message = pcall(require, "kvabsent")
lines[#lines + 1] = "absent " .. tostring(ok) .. " " .. tostring(message:find("kvabsent", 1, true) ~= nil)
lines[#lines + 1] = "again " .. tostring(require("kvmodule") == module)
local file = assert(io.open(_SourceFolder .. "\\module.txt", "wb"))
file:write(table.concat(lines, "\n"), "\n")
file:close()
]==]

return {
  header = { folder = "E2E" },
  project = { Globals = { Script = globals } },
}
