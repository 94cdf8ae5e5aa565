-- A data file without "_proj.dat".
return {
  omit = { "_proj.dat" },
}
