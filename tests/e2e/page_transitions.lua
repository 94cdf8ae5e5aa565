-- Page transitions from the test transition libraries placed in the plug-ins folder (and one of
-- its sub-folders): each page shows, notes its name in the libraries' log and jumps to the next.
-- Leaving "Start" plays the cut with its settings, "Second" names the cut in other letter case
-- and "Third" names none (neither loads a library), "Fourth" names the library whose display name
-- needs a second buffer, "Fifth" the fade from the sub-folder, "Sixth" the library that lacks an
-- export (never listed). The log's lines say which library ran, with which sizes, offsets and
-- settings, and the colour of the window (the old page) and of the memory picture (the new page).
local globals = [==[
function Log(text)
  local file = assert(io.open(os.getenv("KIVORA_TEST_TRANSITION_LOG"), "ab"))
  file:write(text .. "\n")
  file:close()
end
]==]

local function rgb(r, g, b)
  return b * 65536 + g * 256 + r
end

local function page(name, colour, next, transition, settings)
  local show = 'Log("show ' .. name .. '"); ' .. (next and ('Page.Jump("' .. next .. '")') or "Application.Exit(3)")
  return {
    PageName = name, UseCustomSettings = true, BackgroundColor = colour,
    TransitionName = transition or "", TransitionSettings = settings or "",
    events = { ["On Show"] = show },
  }
end

return {
  header = { folder = "E2E" },
  project = { Title = "Transitions", WindowWidth = 320, WindowHeight = 240, Globals = { Script = globals } },
  pages = {
    page("Start", rgb(200, 30, 40), "Second", "Cut", 'speed=3, say "hi"'),
    page("Second", rgb(20, 160, 60), "Third", "cut", "never"),
    page("Third", rgb(30, 60, 200), "Fourth"),
    page("Fourth", rgb(240, 200, 20), "Fifth", "Long" .. string.rep("x", 11000)),
    page("Fifth", rgb(120, 40, 160), "Sixth", "Fade", "fade"),
    page("Sixth", rgb(40, 200, 200), "Last", "Incomplete"),
    page("Last", rgb(255, 255, 255)),
  },
}
