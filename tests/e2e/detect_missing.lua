-- A detection list with one technology present and one missing: the missing-technology dialog
-- shows with the project's message; the runner presses its default button, abort, and the player
-- closes. The missing one returns 1.9 against 1.10, which only a part-wise comparison finds lower.
-- After the abort neither "On Startup" nor "On Shutdown" runs: either would change the exit code.
return {
  header = { folder = "E2E" },
  project = {
    events = {
      ["On Startup"] = 'Application.Exit(8)',
      ["On Shutdown"] = 'Application.Exit(9)',
    },
  },
  detect = {
    MissingAXTitle = "Missing technology",
    MissingAXMessage = "This program needs a viewer that is not installed.",
    MissingAXAbort = "Quit",
    MissingAXCancel = "Continue",
    MissingAXHelp = "Help",
    HelpButton = 0,
    Technologies = {
      { Name = "Present Viewer", DetectionScript = "function DetectPresent() return '2.5.0' end",
        DetectionFunction = "DetectPresent", RequiredVersion = "2.0", Required = 1 },
      { Name = "Old Viewer", DetectionScript = "function DetectOld() return '1.9' end",
        DetectionFunction = "DetectOld", RequiredVersion = "1.10", Required = 1,
        Description = "Version 1.10 or later", Link = "https://example.com/viewer" },
    },
  },
}
