-- The close sequence: QueryAllowProjectClose refuses the close that the first page's "On Show"
-- asks for and allows the runner's; then the page's "On Close" and the project's "On Shutdown" run
-- once, even though "On Shutdown" asks to exit again (with code 9, the program's exit code).
local globals = [==[
function Log(text)
  local file = assert(io.open(_SourceFolder .. "\\close.txt", "ab"))
  file:write(text .. ",")
  file:close()
end
asked, shutdowns = 0, 0
-- counts.txt holds the latest counts only, so a sequence run twice shows.
function Count()
  local file = assert(io.open(_SourceFolder .. "\\counts.txt", "wb"))
  file:write("queries " .. asked .. " shutdowns " .. shutdowns .. ".")
  file:close()
end
function QueryAllowProjectClose()
  asked = asked + 1
  Log("query " .. asked)
  Count()
  return asked >= 2
end
]==]

return {
  header = { folder = "E2E" },
  project = {
    Title = "Close sequence",
    Globals = { Script = globals },
    events = {
      ["On Shutdown"] = 'shutdowns = shutdowns + 1; Count(); Log("shutdown"); Application.Exit(9); Log("not reached")',
    },
  },
  pages = {
    {
      PageName = "Home",
      events = {
        ["On Show"] = 'Application.Exit(4)',
        ["On Close"] = 'Log("close " .. this)',
      },
    },
  },
}
