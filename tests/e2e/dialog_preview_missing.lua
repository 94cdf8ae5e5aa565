-- A dialog preview whose dialog does not exist says so and closes the player.
return {
  header = { folder = "E2E", run_mode = 3 },
  project = { StartPage = "Absent" },
  pages = { { PageName = "Page1" } },
}
