-- Paths that climb above a drive's root stay on that drive, whatever its current folder: "R:\.."
-- is R:'s root, which Folder.DeleteTree refuses, never the program's folder, where the data file
-- and mark.txt lie. The drive is a throw-away folder (tests/support/with_test_drive.sh).
local pageShow = [==[
local D = assert(os.getenv("KIVORA_TEST_DRIVE"), "KIVORA_TEST_DRIVE")
local lines = {}
local function note(label) lines[#lines + 1] = label .. " " .. Application.GetLastError() end
Folder.Create(D .. "\\sub")
Folder.DeleteTree(D .. "\\..")
note("root")
Folder.DeleteTree(D .. "\\..\\..")
note("above")
Folder.DeleteTree(D .. "\\sub\\..\\..")
note("sub")
Folder.SetCurrent(D .. "\\sub")
Folder.DeleteTree(D .. "..")
note("current")
File.Delete(D .. "\\..\\mark.txt")
note("file")
Folder.SetCurrent(_SourceFolder)
lines[#lines + 1] = "mark " .. tostring(File.DoesExist(_SourceFolder .. "\\mark.txt"))
lines[#lines + 1] = "data " .. tostring(File.DoesExist(_SourceFolder .. "\\player.cdd"))
lines[#lines + 1] = "drive " .. tostring(File.DoesExist(D .. "\\kivora-test-drive.txt"))
local file = assert(io.open(_SourceFolder .. "\\result.txt", "wb"))
file:write(table.concat(lines, "\n") .. "\n")
file:close()
Application.Exit(0)
]==]

return {
  header = { folder = "E2E" },
  pages = { { PageName = "Page", events = { ["On Show"] = pageShow } } },
}
