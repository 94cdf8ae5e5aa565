-- The System library over the real system. KV_TEST_PROGRAMS names the folder of the test programs
-- (the exit-code program, the probe DLL and test-fonts\tahoma.ttf); KV_SYSTEM_TLB an empty type
-- library the test program made.

local programs = os.getenv("KV_TEST_PROGRAMS")
local probeDll = programs .. "kv_system_probe.dll"
local exe = programs .. "kv_exit_with.exe"
local font = programs .. "test-fonts\\tahoma.ttf"
local typeLib = os.getenv("KV_SYSTEM_TLB")
local function path(name) return TEST_DIR .. "\\" .. name end
write_file(path("not-a-library.dll"), "plain text, no library")
local notALibrary = path("not-a-library.dll")
local missing = path("missing.dll")

-- Argument errors: counts first, then types; a nil in place of an optional flag is an error.
for _, case in ipairs({
    {"GetDate", function() System.GetDate() end, "1 arguments"},
    {"GetTime", function() System.GetTime() end, "1 arguments"},
    {"IsKeyDown", function() System.IsKeyDown() end, "1 arguments"},
    {"GetUserSID", function() System.GetUserSID() end, "1 arguments"},
    {"GetUserSID table", function() System.GetUserSID({}) end, "string"},
    {"GetMousePosition nil flag", function() System.GetMousePosition(nil) end, "boolean"},
    {"RegisterActiveX", function() System.RegisterActiveX() end, "1 arguments"},
    {"UnregisterActiveX", function() System.UnregisterActiveX() end, "1 arguments"},
    {"RegisterTypeLib", function() System.RegisterTypeLib() end, "1 arguments"},
    {"RegisterFont count", function() System.RegisterFont(font) end, "2 arguments"},
    {"RegisterFont nil flag", function() System.RegisterFont(font, "x", nil) end, "boolean"},
    {"UnregisterFont nil flag", function() System.UnregisterFont(font, "x", nil) end, "boolean"},
    {"SetRestorePoint", function() System.SetRestorePoint(100, 0, 1) end, "4 arguments"},
    {"RemoveRestorePoint", function() System.RemoveRestorePoint() end, "1 arguments"},
    {"TerminateProcess", function() System.TerminateProcess() end, "1 arguments"},
}) do
    expect_error(case[2], case[3], case[1])
end

-- Dates and times: the formats' shapes, and the fields against the interpreter's own clock.
local now = os.date("*t")
for _, case in ipairs({
    {0, "^%d%d/%d%d/%d%d%d%d$"}, {1, "^%d%d/%d%d/%d%d%d%d$"}, {2, "^%d%d%d%d%-%d%d%-%d%d$"}, {3, "^24%d%d%d%d%d$"},
    {4, "^%d%d$"}, {5, "^%d%d$"}, {6, "^%d%d%d%d$"}, {7, "^[1-7]$"},
}) do
    local text = System.GetDate(case[1])
    expect_status(0, "GetDate " .. case[1])
    expect_eq(string.find(text, case[2]) ~= nil, true, "GetDate " .. case[1] .. " gave " .. text)
end
expect_eq(System.GetDate(2), os.date("%Y-%m-%d"), "GetDate 2 is today")
expect_eq(System.GetDate("6"), os.date("%Y"), "a number given as text")
expect_eq(System.GetDate(7), tostring(now.wday), "day of the week, 1 Sunday")
expect_eq(System.GetDate(4.9), os.date("%m"), "format truncated")
expect_eq(System.GetDate("x"), System.GetDate(0), "a format that is no number reads as 0")
for _, case in ipairs({
    {0, "^%d%d:%d%d:%d%d$"}, {1, "^1?%d:%d%d:%d%d [AP]M$"}, {2, "^%d%d$"}, {3, "^%d%d$"}, {4, "^%d%d$"},
}) do
    local text = System.GetTime(case[1])
    expect_status(0, "GetTime " .. case[1])
    expect_eq(string.find(text, case[2]) ~= nil, true, "GetTime " .. case[1] .. " gave " .. text)
end
for _, case in ipairs({{System.GetDate, 8, 1814}, {System.GetDate, -1, 1814},
                       {System.GetTime, 5, 1815}, {System.GetTime, -1, 1815}}) do
    expect_eq(case[1](case[2]), "", "unknown format " .. tostring(case[2]))
    expect_status(case[3], "unknown format " .. tostring(case[2]))
end

-- Language, display, version.
local language = System.GetDefaultLangID()
expect_status(0, "GetDefaultLangID")
expect_eq(type(language.Primary), "number", "Primary")
expect_eq(language.Primary >= 1 and language.Primary < 1024 and language.Secondary < 64, true, "language parts")
local display = System.GetDisplayInfo()
expect_status(0, "GetDisplayInfo")
expect_eq(display.Width > 0 and display.Height > 0 and display.ColorDepth > 0, true, "display sizes")
local version = System.GetOSVersionInfo()
expect_status(0, "GetOSVersionInfo")
expect_eq(version.PlatformId, "2", "NT platform")
for _, key in ipairs({"MajorVersion", "MinorVersion", "BuildNumber"}) do
    expect_eq(string.find(version[key], "^%d+$") ~= nil, true, key .. " as digits")
end
expect_eq(type(version.CSDVersion), "string", "CSDVersion")
for _, key in ipairs({"ServicePackMajor", "ServicePackMinor", "ProductType"}) do
    expect_eq(type(version[key]), "number", key)
end
for _, key in ipairs({"BackOffice", "Blade", "ComputeServer", "DataCenter", "Enterprise", "EmbeddedNT", "Personal",
                      "SingleUserTerminalService", "SmallBusiness", "SmallBusinessRestricted", "Terminal",
                      "Communications", "Server2003R2", "XPMediaCenterEdition", "StarterEdition",
                      "TabletPCEdition"}) do
    expect_eq(type(version[key]), "boolean", key)
end
local names = {["6.0"] = "Windows Vista", ["6.1"] = "Windows 7", ["6.2"] = "Windows 8", ["6.3"] = "Windows 8.1",
               ["10.0"] = ""}
local expectedName = names[version.MajorVersion .. "." .. version.MinorVersion]
local osName = System.GetOSName()
expect_status(0, "GetOSName")
if version.ProductType == 1 and expectedName then
    expect_eq(osName, expectedName, "the workstation's name")
end
expect_eq(type(System.GetOSProductInfo()), "number", "GetOSProductInfo")
expect_status(0, "GetOSProductInfo")
expect_eq(System.Is64BitOS(), true, "a 64-bit system")
expect_status(0, "Is64BitOS")

-- Memory in whole megabytes.
local memory = System.GetMemoryInfo()
expect_status(0, "GetMemoryInfo")
for _, key in ipairs({"TotalRAM", "TotalPageFile", "TotalVirtual", "AvailableRAM", "AvailablePageFile",
                      "AvailableVirtual", "MemoryLoad"}) do
    expect_eq(type(memory[key]), "number", key)
    expect_eq(memory[key] == math.floor(memory[key]), true, key .. " whole")
end
expect_eq(memory.TotalRAM > 0 and memory.AvailableRAM <= memory.TotalRAM, true, "RAM")
expect_eq(memory.MemoryLoad >= 0 and memory.MemoryLoad <= 100, true, "load in percent")

-- Keys and mouse: nothing is pressed; no window given or found leaves screen coordinates.
expect_eq(System.IsKeyDown(0x41), false, "key A not down")
expect_status(0, "IsKeyDown")
local screen = System.GetMousePosition(false)
expect_status(0, "GetMousePosition")
expect_eq(type(screen.X), "number", "X")
local noWindow = System.GetMousePosition(true, 123456)
expect_eq(noWindow.X == screen.X and noWindow.Y == screen.Y, true, "a handle of no window")
local default = System.GetMousePosition(true, nil)
expect_eq(default.X == screen.X and default.Y == screen.Y, true, "no main window")
local window, originX, originY = Probe.MakeWindow()
local inWindow = System.GetMousePosition(true, window)
expect_eq(inWindow.X, screen.X - originX, "X in the window's client area")
expect_eq(inWindow.Y, screen.Y - originY, "Y in the window's client area")
expect_eq(System.GetMousePosition().X, screen.X, "relative by default, to the main window, which is missing")

-- Network identity and the user.
local lan = System.GetLANInfo()
expect_status(0, "GetLANInfo")
for _, key in ipairs({"Host", "Domain", "User", "IP", "NIC"}) do
    expect_eq(type(lan[key]), "string", key)
end
expect_eq(lan.Host ~= "" and lan.Host ~= "Unknown", true, "host name")
expect_eq(lan.User ~= "" and lan.User ~= "Unknown", true, "user name")
expect_eq(lan.NIC == "Unknown" or string.find(lan.NIC, "^%x%x%x%x%x%x%x%x%x%x%x%x$") ~= nil, true, "NIC " .. lan.NIC)
expect_eq(lan.IP == "Unknown" or string.find(lan.IP, "^%d+%.%d+%.%d+%.%d+$") ~= nil, true, "IP " .. lan.IP)
local user = System.GetUserInfo()
expect_status(0, "GetUserInfo")
expect_eq(type(user.RegOwner), "string", "RegOwner")
expect_eq(type(user.RegOrganization), "string", "RegOrganization")
expect_eq(type(user.IsAdmin), "boolean", "IsAdmin")
expect_eq(user.IsAdmin and user.IsVistaAdminLimitedToken, false, "never both")

-- Account SIDs: the error goes to System.UserSIDError, the status is always 0.
expect_eq(System.UserSIDError, 0, "UserSIDError starts at 0")
for _, case in ipairs({
    {"kv-no-such-account", "", 1332},
    {"Administrators", "S-1-5-32-544", 0},
}) do
    expect_eq(System.GetUserSID(case[1]), case[2], "SID of " .. case[1])
    expect_status(0, "SID of " .. case[1])
    expect_eq(System.UserSIDError, case[3], "UserSIDError of " .. case[1])
end
local own = System.GetUserSID(lan.User)
expect_eq(string.find(own, "^S%-1%-5%-") ~= nil, true, "own SID " .. own)
expect_eq(System.UserSIDError, 0, "own SID error")
local system = System
System = nil
expect_eq(system.GetUserSID("kv-no-such-account"), "", "no System table to write to")
System = system
expect_eq(System.UserSIDError, 0, "field left alone while System was no table")

-- COM servers: the probe DLL's entry points answer what the test sets.
for _, case in ipairs({
    {"0", "0", 0, 0}, {"1", "1", 0, 0}, {"80040200", "80040200", 1818, 1820}, {"80040201", "80040201", 1819, 1821},
    {"8007000E", "8007000E", 1041, 1041}, {"80004005", "80070005", 1804, 1822},
}) do
    Probe.SetEnv("KV_PROBE_REGISTER", case[1])
    Probe.SetEnv("KV_PROBE_UNREGISTER", case[2])
    System.RegisterActiveX(probeDll)
    expect_status(case[3], "RegisterActiveX " .. case[1])
    System.UnregisterActiveX(probeDll)
    expect_status(case[4], "UnregisterActiveX " .. case[2])
end
Probe.SetEnv("KV_PROBE_REGISTER", nil)
Probe.SetEnv("KV_PROBE_UNREGISTER", nil)
local kernel = os.getenv("SystemRoot") .. "\\system32\\kernel32.dll"
for _, case in ipairs({{missing, 1000}, {notALibrary, 1802}, {kernel, 1803}}) do
    System.RegisterActiveX(case[1])
    expect_status(case[2], "RegisterActiveX " .. case[1])
    System.UnregisterActiveX(case[1])
    expect_status(case[2], "UnregisterActiveX " .. case[1])
end

-- Type libraries.
for _, case in ipairs({{missing, 1000}, {notALibrary, 1805}}) do
    System.RegisterTypeLib(case[1])
    expect_status(case[2], "RegisterTypeLib " .. case[1])
end
expect_eq(Probe.IsTypeLibRegistered(), false, "type library not registered yet")
System.RegisterTypeLib(typeLib)
expect_status(0, "RegisterTypeLib")
expect_eq(Probe.IsTypeLibRegistered(), true, "type library registered")

-- Fonts: for the session, and for good with the Fonts value.
local fontName = "Kivora System Probe (TrueType)"
for _, case in ipairs({
    {"register, empty name", System.RegisterFont, font, "", true, 1807},
    {"unregister, empty name", System.UnregisterFont, font, "", true, 1807},
    {"register, missing file", System.RegisterFont, missing, fontName, true, 1000},
    {"unregister, missing file", System.UnregisterFont, missing, fontName, false, 1000},
    {"session register", System.RegisterFont, font, "", false, 0},
    {"session unregister", System.UnregisterFont, font, "", false, 0},
    {"session register, no font", System.RegisterFont, notALibrary, "", false, 1809},
    {"session unregister, not added", System.UnregisterFont, notALibrary, "", false, 1811},
    {"register, no font", System.RegisterFont, notALibrary, fontName, true, 1809},
}) do
    case[2](case[3], case[4], case[5])
    expect_status(case[6], case[1])
end
expect_eq(Probe.FontValue(fontName), nil, "no Fonts value yet")
System.RegisterFont(font, fontName)
expect_status(0, "register for good")
expect_eq(Probe.FontValue(fontName), font, "Fonts value written")
System.UnregisterFont(font, fontName)
expect_status(0, "unregister for good")
expect_eq(Probe.FontValue(fontName), nil, "Fonts value deleted")
System.UnregisterFont(font, fontName, true)
expect_status(1811, "unregister again: the resource is gone")

-- Restore points: Wine carries a restore client whose remove entry cannot be called, but System
-- Restore is not set up: nothing is called, and the results say so.
expect_eq(System.IsSystemRestoreAvailable(), false, "System Restore is not set up")
expect_status(0, "IsSystemRestoreAvailable")
expect_eq(System.SetRestorePoint(100, 0, 0, string.rep("d", 70)), 0, "unavailable: result 0")
expect_status(0, "unavailable: status 0")
System.RemoveRestorePoint(1)
expect_status(0, "unavailable: RemoveRestorePoint status 0")

-- Processes: a process the test starts is listed with its image and ended with exit code 0.
local pid = Probe.StartProcess('"' .. exe .. '" 5 60000')
expect_eq(type(pid), "number", "process started")
local processes = System.EnumerateProcesses()
expect_status(0, "EnumerateProcesses")
local image = processes[pid] or ""
expect_eq(string.lower(string.sub(image, -16)), "kv_exit_with.exe", "image of the started process: " .. image)
expect_eq(Probe.ExitCode(pid, 0), nil, "still running")
expect_eq(System.TerminateProcess(pid), true, "TerminateProcess")
expect_status(0, "TerminateProcess")
expect_eq(Probe.ExitCode(pid, 10000), 0, "ended with exit code 0")
expect_eq(System.TerminateProcess(pid), false, "an ended process")
expect_status(0, "an ended process")
expect_eq(System.TerminateProcess(4294967280), false, "an ID that is not running")
expect_status(0, "an ID that is not running")
