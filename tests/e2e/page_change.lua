-- The page change road driven by the pages' own scripts: the first page shows and jumps to the
-- middle page, whose "On Preload" jumps on to the last page at once (the middle page is then never
-- shown), and the last page jumps back to the first. Each step appends to road.txt: "On Close" of
-- the page left, the navigation globals in "On Preload" and "On Show" of the page shown; the run
-- ends with exit code 7.
local log = [==[
function Log(text)
  local file = assert(io.open(_SourceFolder .. "\\road.txt", "ab"))
  file:write(text .. ", ")
  file:close()
end
shows = 0
]==]

local function page(name, show, preload)
  return {
    PageName = name,
    events = {
      ["On Preload"] = 'Log("preload ' .. name .. ' " .. _PagePrevious .. "|" .. _PageNext .. "|" .. _PageCurrent); '
        .. (preload or ""),
      ["On Show"] = 'shows = shows + 1; Log("show ' .. name .. '"); ' .. show,
      ["On Close"] = 'Log("close ' .. name .. '")',
    },
  }
end

return {
  header = { folder = "E2E" },
  project = { Title = "Page change", Globals = { Script = log } },
  pages = {
    page("First", 'if shows == 1 then Page.Jump("Middle") else Application.Exit(7) end'),
    page("Middle", '', 'Page.Jump("last")'),
    page("Last", 'Page.Jump("First")'),
  },
}
