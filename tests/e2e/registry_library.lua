-- The Registry library in the player, with the values the Application library saves: a DWORD and
-- a string that a reader once took for failures read back, the saved value lists, the key goes.
local startup = [==[
local out = {}
local function note(text) out[#out + 1] = text end
local key = "Software\\Quorvane\\ACData\\Kivora E2E Registry"

Registry.SetValue(2, key, "count", "99999999", 4)
note("set " .. Application.GetLastError())
note("dword [" .. Registry.GetValue(2, key, "count") .. "] " .. Application.GetLastError())
note("loaded [" .. Application.LoadValue("Kivora E2E Registry", "count") .. "] " .. Application.GetLastError())
Application.SaveValue("Kivora E2E Registry", "mark", "***!!!***@@")
note("mark [" .. Registry.GetValue(2, key, "mark") .. "] " .. Application.GetLastError())
note("type " .. Registry.GetValueType(2, key, "mark"))
local names = Registry.GetValueNames(2, key)
table.sort(names)
note("names " .. table.concat(names, ","))
Registry.DeleteKey(2, key)
note("deleted " .. Application.GetLastError() .. " " .. tostring(Registry.DoesKeyExist(2, key)))

local file = assert(io.open(_SourceFolder .. "\\result.txt", "wb"))
file:write(table.concat(out, "\n") .. "\nend\n")
file:close()
Application.Exit(7)  -- before the main window: the code is kept for the close
]==]

return {
  header = { folder = "E2E", startup = startup },
}
