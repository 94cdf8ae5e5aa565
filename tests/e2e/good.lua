-- A data file the player opens: every member present and zipped with the archive password.
return {
  header = { folder = "E2E" },
}
