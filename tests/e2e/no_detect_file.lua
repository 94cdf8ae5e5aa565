-- A data file without "_detect.dat": the project is read, then the open fails.
return {
  omit = { "_detect.dat" },
}
