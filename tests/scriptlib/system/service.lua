-- The Service library against the service control manager, with the small test service program.
-- Every service made here has a name that starts with KV_SERVICE_PREFIX (unique to this run).

local prefix = assert(os.getenv("KV_SERVICE_PREFIX"))
local programs = assert(os.getenv("KV_TEST_PROGRAMS"))
local STOPPED, RUNNING, STOP_PENDING, PAUSED = 1, 4, 3, 7

local function copy(from, to) write_file(to, assert(read_file(from), from)) end
local service_exe = TEST_DIR .. "\\service.exe"
copy(programs .. "kv_test_service.exe", service_exe)

-- Polls the state until it is the one wanted, at most five seconds.
local function wait_for(display, name, state)
    local last
    for _ = 1, 50 do
        last = Service.Query(display, name)
        if last == state then return state end
        Probe.Sleep(100)
    end
    return last
end

-- Unknown services: {function, status}
local unknown_display, unknown_name = "Kivora no such display " .. prefix, prefix .. "-none"
expect_eq(Service.Query(unknown_display, unknown_name), 0, "Query of an unknown service")
expect_status(0, "Query of an unknown service")
for _, case in ipairs({
    {"Start", Service.Start, 6003}, {"Stop", Service.Stop, 6003}, {"Pause", Service.Pause, 6003},
    {"Continue", Service.Continue, 6003}, {"Delete", Service.Delete, 0},
}) do
    case[2](unknown_display, unknown_name)
    expect_status(case[3], case[1] .. " of an unknown service")
end
-- An empty name matches no service, not even one without a display name.
expect_eq(Service.Query("", ""), 0, "Query with empty names")

-- Create, then find it by either name in any letter case.
local name, display = prefix, "Kivora Test Service " .. prefix
Service.Create(service_exe, display, name)
expect_status(0, "Create")
for _, case in ipairs({
    {display, ""}, {display:upper(), nil}, {"", name:lower()}, {"other display", name:upper()},
}) do
    expect_eq(Service.Query(case[1], case[2]), STOPPED, "Query " .. case[1] .. "/" .. tostring(case[2]))
    expect_status(0, "Query status " .. case[1])
end
local config = Probe.Config(name)
expect_eq(config and config.path, service_exe, "path without blanks passed as it is")
expect_eq(config and config.type, 0x10, "own process by default")
expect_eq(config and config.start, 3, "demand start by default")
expect_eq(config and config.error, 1, "normal error control by default")

-- A service that exists already, by service name or by display name: 6017, nothing changed.
Service.Create(TEST_DIR .. "\\other.exe", "Another display", name)
expect_status(6017, "Create with an existing service name")
Service.Create(TEST_DIR .. "\\other.exe", display:lower(), prefix .. "-second")
expect_status(6017, "Create with an existing display name")
expect_eq(Service.Query("", prefix .. "-second"), 0, "no second service made")
config = Probe.Config(name)
expect_eq(config and config.path, service_exe, "existing service unchanged")
expect_eq(config and config.display, display, "existing display name unchanged")

-- Start with arguments; starting a running service does nothing.
Service.Start(display, "", {"-a", "-b"})
expect_status(0, "Start")
expect_eq(wait_for(display, "", RUNNING), RUNNING, "running after Start")
expect_eq(read_file(service_exe .. ".args"), "-a\n-b\n", "start arguments in order")
Service.Start(display, "", {"-c"})
expect_status(0, "Start of a running service")
expect_eq(read_file(service_exe .. ".args"), "-a\n-b\n", "a running service is not started again")

-- Pause and continue, each skipped when the service is there already.
for _, case in ipairs({
    {"Pause", Service.Pause, PAUSED}, {"Pause again", Service.Pause, PAUSED},
    {"Continue", Service.Continue, RUNNING}, {"Continue again", Service.Continue, RUNNING},
}) do
    case[2]("", name:upper())
    expect_status(0, case[1])
    expect_eq(wait_for("", name, case[3]), case[3], "state after " .. case[1])
end

-- Stop with a wait; stopping a stopped service does nothing.
Service.Stop(display, "", 10)
expect_status(0, "Stop with a wait")
expect_eq(Service.Query(display), STOPPED, "stopped after the wait")
Service.Stop(display, "", 0)
expect_status(0, "Stop of a stopped service")

-- A service that needs three seconds to stop: without a wait 6005, also when the names are
-- given in other letter case; a wait of ten seconds sees it stop.
Service.Start("", name, {"-slowstop"})
expect_eq(wait_for("", name, RUNNING), RUNNING, "running before the slow stop")
Service.Stop(display:upper(), "", 0)
expect_status(6005, "Stop without a wait of a slow service")
expect_eq(Service.Query(display), STOP_PENDING, "stopping")
Service.Stop("", name:lower(), 10)
expect_status(0, "Stop of a stopping service with a wait")
expect_eq(Service.Query(display), STOPPED, "stopped after the slow stop")

-- Delete: a running service is only marked and stays until it stops, and deleting it again is
-- refused; once it is gone, deleting again is no failure.
Service.Start("", name)
expect_eq(wait_for("", name, RUNNING), RUNNING, "running before Delete")
Service.Delete(display:lower())
expect_status(0, "Delete")
Service.Delete(display)
expect_status(6008, "Delete of a service marked for deletion")
Service.Stop(display, "", 10)
expect_status(0, "Stop of a service marked for deletion")
expect_eq(wait_for(display, name, 0), 0, "gone after Delete")
Service.Delete(display)
expect_status(0, "Delete of a deleted service")

-- A service whose program is missing: the system refuses to start it, and a stopped service
-- cannot be paused or continued.
local missing_name = prefix .. "-missing"
Service.Create(TEST_DIR .. "\\missing.exe", "Kivora missing " .. prefix, missing_name)
expect_status(0, "Create of a service without its program")
for _, case in ipairs({
    {"Start", Service.Start, 6006}, {"Pause", Service.Pause, 6007}, {"Continue", Service.Continue, 6004},
    {"Stop", Service.Stop, 0}, {"Delete", Service.Delete, 0},
}) do
    case[2]("", missing_name)
    expect_status(case[3], case[1] .. " of a service without its program")
end

-- A program path with blanks is quoted, so that a program planted at its first blank does not run
-- in its place.
local blank_dir = TEST_DIR .. "\\kv svc"
os.execute('mkdir "' .. blank_dir .. '"')
local blank_exe = blank_dir .. "\\service.exe"
copy(programs .. "kv_test_service.exe", blank_exe)
copy(programs .. "kv_exit_with.exe", TEST_DIR .. "\\kv.exe")
local blank_name = prefix .. "-blank"
Service.Create(blank_exe, "Kivora blank " .. prefix, blank_name)
expect_status(0, "Create with blanks in the path")
config = Probe.Config(blank_name)
expect_eq(config and config.path, '"' .. blank_exe .. '"', "path with blanks quoted")
Service.Start("", blank_name, {"-x"})
expect_status(0, "Start of the service with blanks")
expect_eq(wait_for("", blank_name, RUNNING), RUNNING, "the service with blanks runs")
expect_eq(read_file(blank_exe .. ".args"), "-x\n", "the right program ran")
Service.Stop("", blank_name, 10)
expect_status(0, "Stop of the service with blanks")
Service.Delete("", blank_name)
expect_status(0, "Delete of the service with blanks")

-- A path quoted already is kept as it is, arguments included.
local quoted_name = prefix .. "-quoted"
Service.Create('"' .. blank_exe .. '" -flag', "Kivora quoted " .. prefix, quoted_name)
expect_status(0, "Create with a quoted path")
config = Probe.Config(quoted_name)
expect_eq(config and config.path, '"' .. blank_exe .. '" -flag', "quoted path kept")
Service.Delete("", quoted_name)

-- The settings: "\" and "/" in the service name, group, dependencies, the local system account in
-- any case, and the mapped type, start and error-control numbers.
local settings_name = prefix .. "-a/b\\c"
local clean_name = prefix .. "-a_b_c"
Service.Create(service_exe, "Kivora settings " .. prefix, settings_name, 1, false, 9, 7, "KivoraGroup", 5,
               {"RpcSs", 7, "EventLog"}, "LOCALSYSTEM", "ignored")
expect_status(0, "Create with settings")
config = Probe.Config(clean_name)
expect_eq(config and config.type, 0x20, "shared process")
expect_eq(config and config.start, 3, "unknown start type becomes demand start")
expect_eq(config and config.error, 1, "unknown error control becomes normal")
expect_eq(config and config.group, "KivoraGroup", "load-order group")
expect_eq(config and config.dependencies, "RpcSs|7|EventLog", "dependencies in order")
expect_eq(config and config.account, "LocalSystem", "local system account")
Service.Delete("", clean_name)
expect_status(0, "Delete of the settings service")

-- Refused creations: {label, arguments of Create after the path, status, service name to remove}
for _, case in ipairs({
    {"empty service name", {"Kivora empty " .. prefix}, 6014},
    {"boot start for a program", {"Kivora boot " .. prefix, prefix .. "-boot", 0, false, 0}, 6015, prefix .. "-boot"},
    {"interactive with an account", {"Kivora inter " .. prefix, prefix .. "-inter", 0, true, 3, 1, "", 0, nil, ".\\nobody", "x"}, 6015, prefix .. "-inter"},
    {"dependency list too long", {"Kivora long " .. prefix, prefix .. "-long", 0, false, 3, 1, "", 0, {string.rep("d", 2048)}}, 6015, prefix .. "-long"},
}) do
    local args = case[2]
    Service.Create(service_exe, unpack(args, 1, 11))
    expect_status(case[3], "Create: " .. case[1])
    if case[4] then Service.Delete("", case[4]) end
end

-- Wrong arguments.
for _, case in ipairs({
    {function() Service.Query() end, "1 arguments required."},
    {function() Service.Stop() end, "1 arguments required."},
    {function() Service.Create("x") end, "2 arguments required."},
    {function() Service.Query({}) end, "Argument 1 must be of type string."},
    {function() Service.Pause("x", {}) end, "Argument 2 must be of type string."},
    {function() Service.Start("x", "", "not a table") end, "Argument 3 must be of type table."},
    {function() Service.Create("x", "y", "z", 0, "yes") end, "Argument 5 must be of type boolean."},
    {function() Service.Create("x", "y", "z", 0, false, 3, 1, "", 0, "deps") end, "Argument 10 must be of type table."},
}) do
    expect_error(case[1], case[2], case[2])
end
