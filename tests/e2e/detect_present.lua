-- A detection list whose technologies are all present: play starts without the dialog. The
-- second detection function records, in detected.txt, the version the first check stored in its
-- result variable.
local detectPlayer = [==[
function DetectPlayer()
  local file = assert(io.open(_SourceFolder .. "\\detected.txt", "wb"))
  file:write("viewer " .. tostring(ViewerVersion))
  file:close()
  return 10
end
]==]

return {
  header = { folder = "E2E" },
  detect = {
    MissingAXTitle = "Missing technology",
    MissingAXMessage = "This program needs a viewer that is not installed.",
    Technologies = {
      { Name = "Viewer", DetectionScript = "function DetectViewer() return '9.0.115.0' end",
        DetectionFunction = "DetectViewer", RequiredVersion = "9.0", ResultVariable = "ViewerVersion",
        Required = 1 },
      { Name = "Player", DetectionScript = detectPlayer, DetectionFunction = "DetectPlayer",
        RequiredVersion = "9.0.28" },
    },
  },
}
