-- The Debug library with the main frame's debug window, from QueryAllowProjectClose (the main
-- frame is the main window by then): the log file receives what the window receives, the traced
-- status codes included, until SendToFile is given an empty path.
local startup = [==[
_tblErrorMessages = { [1300] = "Object not shown." }
function QueryAllowProjectClose()
  local opened = Debug.SendToFile(_SourceFolder .. "\\logs\\debug.log", false)
  Debug.Print("opened " .. opened .. "|")
  Debug.Print(12)
  Debug.Print({})
  Debug.Print("|\r\n")
  Debug.Clear()
  Debug.ShowWindow(0)
  Debug.ShowWindow(false)
  Debug.SetTraceMode(true)
  Application.SetLastError(1300)
  Debug.SetTraceMode(false)
  Debug.SendToFile("")
  Debug.Print("not logged\r\n")
  return true
end
]==]

return {
  header = { folder = "E2E", startup = startup },
}
