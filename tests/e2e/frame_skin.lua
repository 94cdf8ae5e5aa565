-- The main frame with the project's skin on: the skin file "Look.skn" beside the player (placed by
-- the test: a good one, a malformed one, or none) with the settings "Normal". The frame is made in
-- every case: the page shows, and the menu bar's Exit command ends play with exit code 3.
return {
  project = {
    Title = "Skin", WindowWidth = 320, WindowHeight = 200,
    UseSkin = true, SkinFile = "Look.skn", SkinIni = "Normal",
    events = { ["On Menu"] = "if e_ID == 2 then Application.Exit(3) end" },
    MenuManager = {
      ShowMenuBar = 1,
      Items = { { ID = 1, Text = "&File", SubItems = { { ID = 2, Text = "E&xit" } } } },
    },
  },
  pages = {
    { PageName = "Only", events = { ["On Show"] = [==[
local file = assert(io.open(_SourceFolder .. "\\shown.txt", "wb"))
file:write("shown")
file:close()
]==] } },
  },
}
