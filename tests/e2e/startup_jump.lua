-- A jump from "On Startup" takes effect at once: the first page is never prepared or shown (its
-- events would end the player with exit code 9) and the page jumped to is shown.
local globals = [==[
function Log(text)
  local file = assert(io.open(_SourceFolder .. "\\jump.txt", "ab"))
  file:write(text .. ", ")
  file:close()
end
]==]

return {
  header = { folder = "E2E" },
  project = {
    Globals = { Script = globals },
    events = { ["On Startup"] = 'Log("startup"); Page.Jump("Second"); Log("not ended")' },
  },
  pages = {
    { PageName = "First", events = { ["On Preload"] = "Application.Exit(9)", ["On Show"] = "Application.Exit(9)" } },
    { PageName = "Second", events = { ["On Preload"] = 'Log("preload " .. this)', ["On Show"] = 'Log("show " .. this)' } },
  },
}
