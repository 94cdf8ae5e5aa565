-- The project's intro: the video the build made plays in its own window before the first page,
-- with skipping off, and ends by itself at the end of the clip; then the first page shows.
local onStartup = [==[
Started = os.clock()
]==]

local onShow = [==[
local file = assert(io.open(_SourceFolder .. "\\intro.txt", "wb"))
file:write("intro played " .. tostring(os.clock() - Started >= 1.5), "\n")
file:close()
Application.Exit(3)
]==]

return {
  header = { folder = "E2E" },
  project = {
    Title = "Intro",
    events = { ["On Startup"] = onStartup },
    IntroVideo = { Enabled = 1, MediaFile = "clip.avi", MediaKind = 0, SkipOnClick = 0, SizeMode = 1, Scale = 2,
                   BackgroundColor = 0 },
  },
  pages = { { PageName = "Main", events = { ["On Show"] = onShow } } },
}
