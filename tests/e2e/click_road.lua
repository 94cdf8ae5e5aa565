-- The whole road of a click in one play: the mouse enters a button ("On Enter"), the left button
-- goes down and up on it (the page's "On Mouse Button"), its "On Click" jumps to the second page
-- ("On Close" of the first, then "On Preload" and "On Show" of the second with the navigation
-- globals), whose "On Show" goes back through the history. Back on the first page, the script's
-- exit is refused once by QueryAllowProjectClose; the runner's close is allowed and play ends
-- with the script's exit code. Every step appends to road.txt.
local globals = [==[
function Log(text)
  local file = assert(io.open(_SourceFolder .. "\\road.txt", "ab"))
  file:write(text .. ",")
  file:close()
end
shows, asked = 0, 0
function QueryAllowProjectClose()
  asked = asked + 1
  Log("query " .. asked)
  return asked >= 2
end
]==]

local function page(name, show, objects)
  return {
    PageName = name,
    ObjectList = objects,
    events = {
      ["On Preload"] = 'Log("preload ' .. name .. ' " .. _PagePrevious .. "|" .. _PageCurrent)',
      ["On Show"] = 'shows = shows + 1; Log("show ' .. name .. ' " .. _PagePrevious .. "|" .. _PageCurrent); ' .. show,
      ["On Close"] = 'Log("close ' .. name .. '")',
      ["On Mouse Button"] = 'Log("button " .. e_Type .. " " .. e_X .. " " .. e_Y)',
    },
  }
end

return {
  header = { folder = "E2E" },
  project = { Title = "Click road", Globals = { Script = globals } },
  pages = {
    page("Start", 'if shows > 1 then Application.Exit(8); Log("not reached") end', {
      { kind = "Button", ObjectName = "Go", Rect = { 10, 10, 110, 40 }, Text = "Go",
        events = { ["On Enter"] = 'Log("enter " .. this)', ["On Leave"] = 'Log("leave " .. this)',
                   ["On Click"] = 'Log("click " .. this); Page.Jump("Goal"); Log("not reached")' } },
    }),
    page("Goal", 'Page.Navigate(4)'),
  },
}
