-- The drawing order decides which of two overlapping hotspots a click reaches: "On Preload" sends
-- the upper one to the back (its name given in other letter case) and moves it one place
-- backwards at the head, where it stays; the click then reaches the other, which ends the run
-- with exit code 4 (the upper one would give 9). The page has a gradient background.
local function hotspot(name, code)
  return {
    kind = "Hotspot", ObjectName = name, Rect = {20, 20, 220, 170},
    events = { ["On Click"] = "Application.Exit(" .. code .. ")" },
  }
end

return {
  header = { folder = "E2E" },
  project = { Title = "Drawing order" },
  pages = {
    {
      PageName = "Order", UseCustomSettings = true, BackgroundType = 1,
      BackgroundColor = 0x00FFFF, GradientColorTop = 0x800000,
      ObjectList = { hotspot("Lower", 4), hotspot("Upper", 9) },
      events = {
        ["On Preload"] = 'Page.SetObjectZOrder("upper", 1); Page.SetObjectZOrder("Upper", 3)',
      },
    },
  },
}
