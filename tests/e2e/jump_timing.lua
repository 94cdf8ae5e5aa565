-- A jump from a page whose name holds "On Preload" waits for its script like any jump outside the
-- "On Preload" and "On Startup" events: the page's "On Show" ends before the next page's "On
-- Preload" runs. Every step appends to jump.txt.
local globals = [==[
_NoExitScriptOnPageJump = true
function Log(text)
  local file = assert(io.open(_SourceFolder .. "\\jump.txt", "ab"))
  file:write(text .. ",")
  file:close()
end
]==]

return {
  header = { folder = "E2E" },
  project = { Title = "Jump timing", Globals = { Script = globals } },
  pages = {
    {
      PageName = "Not On Preload",
      events = { ["On Show"] = 'Page.Jump("Next"); Log("shown " .. _PageCurrent)' },
    },
    {
      PageName = "Next",
      events = {
        ["On Preload"] = 'Log("preload " .. this)',
        ["On Show"] = 'Log("show " .. this); Application.Exit(4)',
      },
    },
  },
}
