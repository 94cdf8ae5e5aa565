-- Start-up: one page with a label, whose "On Show" closes the player. The runner times the player
-- from its start to its exit (the close sequence waits its 100 ms close timer). No plug-in, no
-- global script.
local layouts = dofile("layouts.lua")
return {
  header = { folder = "Bench" },
  project = { Title = "Benchmark", WindowWidth = layouts.width, WindowHeight = layouts.height, StartPage = "Home" },
  pages = {
    { PageName = "Home", BackgroundColor = layouts.background, events = { ["On Show"] = "Application.Exit()" },
      ObjectList = {
        { kind = "Label", ObjectName = "Hello", Rect = { 20, 20, 200, 40 }, Text = "Hello",
          Font = { FaceName = "Arial", Height = -14, Weight = 400 } },
      } },
  },
}
