-- The Shell library in the player: a shortcut written beside the project and removed again, a
-- special folder, and a program started through the shell and waited for; the player exits with
-- the program's exit code when the runner closes the window.
return {
  header = { folder = "E2E", startup = [==[
local out = {}
local function note(text) out[#out + 1] = text end
local links = _SourceFolder .. "\\links"
local function exists(path)
  local file = io.open(path, "rb")
  if file then file:close() end
  return file ~= nil
end
Shell.CreateShortcut(links, "Command", "cmd.exe", "/c exit 1")
note("created " .. Application.GetLastError() .. " " .. tostring(exists(links .. "\\Command.lnk")))
Shell.DeleteShortcut(links, "Command")
note("deleted " .. Application.GetLastError() .. " " .. tostring(not exists(links .. "\\Command.lnk")))
local appdata = Shell.GetFolder(26)
note("folder " .. Application.GetLastError() .. " " .. tostring(#appdata > 3))
local code = Shell.Execute("cmd.exe", "open", "/c exit 7", "", 0, true)
note("executed " .. Application.GetLastError() .. " " .. code)
local file = assert(io.open(_SourceFolder .. "\\result.txt", "wb"))
file:write(table.concat(out, "\n") .. "\nend\n")
file:close()
Application.Exit(code)
]==] },
}
