-- A data file whose "_proj.dat" is encrypted with another password than the archive password.
return {
  wrong_password = { "_proj.dat" },
}
