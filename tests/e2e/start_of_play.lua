-- The start of play: "On Startup" sees _PageStart, then the first page runs "On Preload" and,
-- after the view's first paint, "On Show"; both see the page's name, quotes and all, as this.
-- play.txt of the program's folder records the order.
local globals = [==[
function Log(text)
  local file = assert(io.open(_SourceFolder .. "\\play.txt", "ab"))
  file:write(text .. ", ")
  file:close()
end
]==]

local function logThis(event)
  return 'Log("' .. event .. ' " .. (this == \'Start "Page"\' and "ok" or "bad"))'
end

return {
  header = { folder = "E2E" },
  project = {
    StartPage = 'Start "Page"',
    Globals = { Script = globals },
    events = { ["On Startup"] = 'Log("startup " .. (_PageStart == \'Start "Page"\' and "ok" or "bad"))' },
  },
  pages = {
    { PageName = 'Start "Page"', events = { ["On Preload"] = logThis("preload"), ["On Show"] = logThis("show") } },
    { PageName = "Other", events = { ["On Preload"] = 'Log("preload other")', ["On Show"] = 'Log("show other")' } },
  },
}
