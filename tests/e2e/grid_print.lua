-- Grid.Print shows the system's print dialog, whose OK button the runner presses: the grid goes to
-- the test printer of the Wine prefix, which prints into the file KIVORA_PRINT_FILE_WIN names. A
-- click on "Go" prints, writes the status and what the printer's file holds, and ends play.
return {
  header = { folder = "E2E" },
  project = { Title = "Grid print" },
  pages = {
    { PageName = "Print", ObjectList = {
        { kind = "Grid", ObjectName = "Sheet", Rect = { 10, 10, 330, 130 }, Rows = 4, Columns = 3 },
        { kind = "Hotspot", ObjectName = "Go", Rect = { 400, 10, 450, 60 }, events = { ["On Click"] = [==[
local path = os.getenv("KIVORA_PRINT_FILE_WIN")
os.remove(path)
Grid.Print("Sheet", true, false, { LeftMargin = 10, Gap = "x" })
local status = Application.GetLastError()
local printed = io.open(path, "rb")
local ps = printed and printed:read("*a") or ""
if printed then printed:close() end
local out = assert(io.open(_SourceFolder .. "\\print.txt", "wb"))
out:write("printed " .. status .. " postscript " .. tostring(ps:sub(1, 10) == "%!PS-Adobe") ..
  " pages " .. tostring(ps:match("%%%%Pages: (%d+)\n%%%%EOF")) .. "\n")
out:close()
Application.Exit(3)
]==] } },
      } },
  },
}
