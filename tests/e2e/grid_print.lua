-- Grid.Print reaches the system's print dialog, which on this machine, without a printer, says so
-- in a message box; the call then reports 0, and a click on "Go" writes that and ends play.
return {
  header = { folder = "E2E" },
  project = { Title = "Grid print" },
  pages = {
    { PageName = "Print", ObjectList = {
        { kind = "Grid", ObjectName = "Sheet", Rect = { 10, 10, 330, 130 }, Rows = 4, Columns = 3 },
        { kind = "Hotspot", ObjectName = "Go", Rect = { 400, 10, 450, 60 }, events = { ["On Click"] = [==[
Grid.Print("Sheet", true, false, { LeftMargin = 10, Gap = "x" })
local out = assert(io.open(_SourceFolder .. "\\print.txt", "wb"))
out:write("printed " .. Application.GetLastError() .. "\n")
out:close()
Application.Exit(3)
]==] } },
      } },
  },
}
