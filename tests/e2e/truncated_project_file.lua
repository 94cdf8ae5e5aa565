-- A project file cut off inside its header.
return {
  header = { startup = "-- a start-up script longer than the cut" },
  truncate_proj = 20,
}
