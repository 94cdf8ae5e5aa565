-- Argument errors of the Application library end the script with "%s, Line %d: %s": the start-up
-- script misses an argument, the global script passes a table for a text.
return {
  header = { folder = "E2E", startup = "local name = 'x'\nApplication.LoadValue(name)\nApplication.Exit(9)" },
  project = { Globals = { Script = "Application.SaveValue('a', 'b', {})" } },
}
