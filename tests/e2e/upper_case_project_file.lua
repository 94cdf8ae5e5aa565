-- "_proj.dat" stored as "_PROJ.DAT": members are found without regard to case.
return {
  rename = { ["_proj.dat"] = "_PROJ.DAT" },
}
