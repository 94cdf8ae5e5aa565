-- The demo project played by scripts/play. For now it opens and shows the empty main window;
-- its pages and objects come as the player learns to show them.
return {
  header = {
    folder = "Demo",
  },
  detect = {
    title = "Missing technology",
    message = "This demo needs the following to run:",
    abort = "Exit",
    ignore = "Continue",
    help = "Help",
  },
}
