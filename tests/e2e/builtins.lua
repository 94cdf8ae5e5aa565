-- The built-in variables as the start-up and global scripts see them. Each script checks its share
-- and raises an error naming what differs (the runner then sees an unexpected message box); when
-- every check holds, the global script writes "builtins: all good" into builtins.txt of the
-- program's folder. The runner starts the player with the arguments "a" and "b c".
local startup = [==[
local function check(what, ok) if not ok then error("startup check failed: " .. what, 0) end end
local function nobackslash(s) return type(s) == "string" and s ~= "" and s:sub(-1) ~= "\\" end
check("chunk location", debug.getinfo(1, "S").source:match("^[^\r\n]*") == "--@@Startup")
check("_LastErrorCode", _LastErrorCode == nil)
check("_LastErrorMessage", _LastErrorMessage == "")
check("_WindowsFolder", nobackslash(_WindowsFolder))
check("_SystemFolder", nobackslash(_SystemFolder) and _SystemFolder:lower():find(_WindowsFolder:lower(), 1, true) == 1)
check("_TempFolder", nobackslash(_TempFolder))
check("_DesktopFolder", type(_DesktopFolder) == "string" and _DesktopFolder:sub(-1) ~= "\\")
check("_DesktopFolderCommon", type(_DesktopFolderCommon) == "string")
check("_ProgramFilesFolder", nobackslash(_ProgramFilesFolder))
check("_SourceFolder", nobackslash(_SourceFolder) and io.open(_SourceFolder .. "\\player.exe", "rb") ~= nil)
check("working folder", io.open("player.cdd", "rb") ~= nil)
check("_SourceDrive", _SourceDrive == _SourceFolder:sub(1, 2))
check("_SourceFilename", _SourceFilename:lower() == "player.exe")
check("_Ko_ProductID", _Ko_ProductID == "Qel8")
check("_NoExitScriptOnPageJump", _NoExitScriptOnPageJump == false)
check("_ShowIntroVideo", _ShowIntroVideo == true)
check("_AutoTabOrder", _AutoTabOrder == true)
check("_SoundInitialized", _SoundInitialized == true)  -- the tests' Wine plays into ALSA's null device
check("_IgnoreInvalidCertificate", _IgnoreInvalidCertificate == nil)
check("_CommandLineArgs", #_CommandLineArgs == 2 and _CommandLineArgs[1] == "a" and _CommandLineArgs[2] == "b c")
local m = _tblNotificationMessages
check("_tblNotificationMessages", m.MissingAXTitle == "Missing 'parts'" and m.MissingAXMessage == "Line 1\r\nLine 2"
  and m.MissingAXAbort == "Quit" and m.MissingAXCancel == "Ignore" and m.MissingAXHelp == "Help"
  and m.MissingAXHelpURL == "http://example.invalid/help")
local scripts = _SourceFolder .. "\\It's E2E\\Scripts"
local path = os.getenv("PATH")
check("PATH", path:sub(-#scripts - 1) == ";" .. scripts and path:find(scripts, 1, true) == #path - #scripts + 1)
check("package.path", package.path:sub(1, #".\\It's E2E\\Scripts\\?;") == ".\\It's E2E\\Scripts\\?;")
startupRan = true
]==]

local globals = [==[
local function check(what, ok) if not ok then error("globals check failed: " .. what, 0) end end
check("chunk location", debug.getinfo(1, "S").source:match("^[^\r\n]*") == "--@@Globals")
check("start-up script first", startupRan == true)
local file = assert(io.open(_SourceFolder .. "\\builtins.txt", "wb"))
file:write("builtins: all good")
file:close()
]==]

return {
  header = { folder = "It's E2E", startup = startup },
  project = { Globals = { Script = globals } },
  detect = {
    MissingAXTitle = "Missing 'parts'", MissingAXMessage = "Line 1\r\nLine 2", MissingAXAbort = "Quit",
    MissingAXCancel = "Ignore", MissingAXHelp = "Help", MissingAXHelpURL = "http://example.invalid/help",
  },
}
