-- A resizable window runs the project's and then the page's "On Size" when its size changes:
-- minimised (type 1) and restored (type 0) to the page size.
local globals = [==[
function Log(text)
  local file = assert(io.open(_SourceFolder .. "\\size.txt", "ab"))
  file:write(text .. ",")
  file:close()
end
]==]

return {
  header = { folder = "E2E" },
  project = {
    Title = "Sizes", Resizable = 1, WindowWidth = 320, WindowHeight = 240, Globals = { Script = globals },
    events = { ["On Size"] = 'Log("project " .. e_Type .. " " .. e_PageWidth .. "x" .. e_PageHeight)' },
  },
  pages = {
    {
      PageName = "Sized",
      events = {
        ["On Show"] = 'Log("show"); Application.Minimize(); Application.Restore(); Application.Exit(3)',
        ["On Size"] = 'Log(this .. " " .. e_Type .. " " .. e_PageWidth .. "x" .. e_PageHeight)',
      },
    },
  },
}
