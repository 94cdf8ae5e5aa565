-- The MSI library against the system's installer with the test package (KV_MSI_PACKAGE): its
-- product, features, component and properties before and after installing it through the library
-- and through the installer's program, repairs and changes, removal, unknown codes and the status
-- codes of the installer's results, and wrong arguments.

local PRODUCT = "{6E1F0D2A-4B7C-4C55-9A2E-1D3B5F7A9C01}"
local UPGRADE = "{6E1F0D2A-4B7C-4C55-9A2E-1D3B5F7A9C02}"
local COMPONENT = "{6E1F0D2A-4B7C-4C55-9A2E-1D3B5F7A9C03}"
local UNKNOWN = "{0B0E5E7A-1111-4222-8333-444455556666}"
local package = assert(os.getenv("KV_MSI_PACKAGE"), "KV_MSI_PACKAGE")
local function path(name) return TEST_DIR .. "\\" .. name end

-- The installer's states.
local UNKNOWN_STATE, ADVERTISED, ABSENT, LOCAL, DEFAULT = -1, 1, 2, 3, 5
-- Reinstall modes: missing or older files, and the product's registration.
local REINSTALL_FILES = 0x4 + 0x2
local REINSTALL_MACHINE = 0x80

-- Values of a table enumeration (keys from 0, no key 1 gap).
local function values(t)
    local list = {}
    if t == nil then return list end
    local i = 0
    while t[i] ~= nil do
        list[#list + 1] = t[i]
        i = i + 1
    end
    local count = 0
    for _ in pairs(t) do count = count + 1 end
    expect_eq(count, #list, "enumeration keys are 0 .. n-1")
    return list
end
local function contains(list, value)
    for _, v in ipairs(list) do
        if v == value then return true end
    end
    return false
end

-- Wrong arguments: too few, and a value that is no text where a text is needed.
local argument_cases = {
    {function() MSI.InstallProduct(package) end, "2 arguments", "InstallProduct count"},
    {function() MSI.InstallProduct(package, {}) end, "Argument 2 must be of type string", "InstallProduct type"},
    {function() MSI.GetProductInfo(PRODUCT) end, "2 arguments", "GetProductInfo count"},
    {function() MSI.GetProductInfo(nil, "ProductName") end, "Argument 1 must be of type string", "GetProductInfo type"},
    {function() MSI.QueryFeatureState(PRODUCT) end, "2 arguments", "QueryFeatureState count"},
    {function() MSI.QueryProductState() end, "1 arguments", "QueryProductState count"},
    {function() MSI.QueryProductState(true) end, "Argument 1 must be of type string", "QueryProductState type"},
    {function() MSI.RunMsiexec() end, "1 arguments", "RunMsiexec count"},
    {function() MSI.RunMsiexec("/x " .. UNKNOWN .. " /qn", nil) end, "Argument 2 must be of type boolean", "RunMsiexec nil wait"},
    {function() MSI.RunMsiexec("/x " .. UNKNOWN .. " /qn", 1) end, "Argument 2 must be of type boolean", "RunMsiexec number wait"},
    {function() MSI.SetInternalUI() end, "1 arguments", "SetInternalUI count"},
    {function() MSI.EnableLog(0) end, "2 arguments", "EnableLog count"},
    {function() MSI.EnableLog(0, {}) end, "Argument 2 must be of type string", "EnableLog file type"},
    {function() MSI.EnableLog(0, nil, "yes") end, "Argument 3 must be of type boolean", "EnableLog append type"},
    {function() MSI.EnableLog(0, nil, false, 1) end, "Argument 4 must be of type boolean", "EnableLog flush type"},
    {function() MSI.ReinstallProduct(PRODUCT) end, "2 arguments", "ReinstallProduct count"},
    {function() MSI.ConfigureFeature(PRODUCT, "Main") end, "3 arguments", "ConfigureFeature count"},
    {function() MSI.ConfigureFeature(PRODUCT, false, 3) end, "Argument 2 must be of type string", "ConfigureFeature type"},
    {function() MSI.ReinstallFeature(PRODUCT, "Main") end, "3 arguments", "ReinstallFeature count"},
    {function() MSI.InstallMissingComponent(PRODUCT, COMPONENT) end, "3 arguments", "InstallMissingComponent count"},
    {function() MSI.InstallMissingFile(PRODUCT) end, "2 arguments", "InstallMissingFile count"},
    {function() MSI.GetComponentPath(PRODUCT) end, "2 arguments", "GetComponentPath count"},
    {function() MSI.LocateComponent() end, "1 arguments", "LocateComponent count"},
    {function() MSI.GetProductCode() end, "1 arguments", "GetProductCode count"},
    {function() MSI.EnumRelatedProducts() end, "1 arguments", "EnumRelatedProducts count"},
    {function() MSI.EnumFeatures() end, "1 arguments", "EnumFeatures count"},
    {function() MSI.EnumClients() end, "1 arguments", "EnumClients count"},
    {function() MSI.GetFeatureUsage(PRODUCT) end, "2 arguments", "GetFeatureUsage count"},
    {function() MSI.GetUserInfo() end, "1 arguments", "GetUserInfo count"},
    {function() MSI.GetShortcutTarget() end, "1 arguments", "GetShortcutTarget count"},
    {function() MSI.GetFeatureInfo(1, "Main") end, "3 arguments", "GetFeatureInfo count"},
    {function() MSI.GetFeatureInfo(1, {}, 0) end, "Argument 2 must be of type string", "GetFeatureInfo type"},
    {function() MSI.VerifyPackage() end, "1 arguments", "VerifyPackage count"},
    {function() MSI.ApplyPatch("a.msp", package) end, "3 arguments", "ApplyPatch count"},
    {function() MSI.ApplyPatch("a.msp", package, 0, {}) end, "Argument 4 must be of type string", "ApplyPatch command type"},
    {function() MSI.EnumPatches() end, "1 arguments", "EnumPatches count"},
    {function() MSI.GetPatchInfo(UNKNOWN) end, "2 arguments", "GetPatchInfo count"},
    {function() MSI.GetFileVersion() end, "1 arguments", "GetFileVersion count"},
    {function() MSI.CloseHandle() end, "1 arguments", "CloseHandle count"},
    {function() MSI.OpenProduct() end, "1 arguments", "OpenProduct count"},
    {function() MSI.OpenPackage() end, "1 arguments", "OpenPackage count"},
    {function() MSI.OpenPackage(false) end, "Argument 1 must be of type string", "OpenPackage type"},
    {function() MSI.ConfigureProduct(PRODUCT, 0) end, "3 arguments", "ConfigureProduct count"},
    {function() MSI.ConfigureProductEx(PRODUCT, 0) end, "3 arguments", "ConfigureProductEx count"},
    {function() MSI.ConfigureProductEx(PRODUCT, 0, 3, true) end, "Argument 4 must be of type string", "ConfigureProductEx command type"},
    {function() MSI.GetProductProperty(1) end, "2 arguments", "GetProductProperty count"},
}
for _, case in ipairs(argument_cases) do
    expect_error(case[1], case[2], case[3])
end

-- No user interface from here on; the previous owner window only when one is given.
local ui = MSI.SetInternalUI(2)
expect_status(0, "SetInternalUI")
expect_eq(type(ui.PreviousInterface), "number", "PreviousInterface")
expect_eq(ui.PreviousWindowHandle, nil, "no PreviousWindowHandle without a window")
ui = MSI.SetInternalUI(2, 0)
expect_eq(ui.PreviousInterface, 2, "the level set before")
expect_eq(ui.PreviousWindowHandle, 0, "PreviousWindowHandle with a window")

-- A run of an earlier test that stopped half-way may have left the product.
if MSI.QueryProductState(PRODUCT) ~= UNKNOWN_STATE then
    MSI.ConfigureProduct(PRODUCT, 0, ABSENT)
end

-- Before installing: the package itself, and nothing of the product.
expect_eq(MSI.VerifyPackage(package), true, "VerifyPackage")
expect_status(0, "VerifyPackage")
write_file(path("not-a-package.msi"), "no installer database")
expect_eq(MSI.VerifyPackage(path("not-a-package.msi")), false, "VerifyPackage of another file")
expect_eq(Application.GetLastError() ~= 0, true, "VerifyPackage of another file fails")

local handle = MSI.OpenPackage(package)
expect_status(0, "OpenPackage")
expect_eq(type(handle), "number", "OpenPackage handle")
expect_eq(MSI.GetProductProperty(handle, "KVCOLOUR"), "blue", "package property")
expect_status(0, "package property")
expect_eq(MSI.GetProductProperty(handle, "ProductName"), "Kivora MSI Test", "package ProductName")
expect_eq(MSI.GetProductProperty(handle, "KVNOSUCHPROPERTY"), "", "missing property")
expect_status(0, "missing property")
expect_eq(MSI.CloseHandle(handle), true, "CloseHandle")
expect_status(0, "CloseHandle")
expect_eq(MSI.CloseHandle(handle), false, "CloseHandle of a closed handle")
expect_status(4259, "CloseHandle of a closed handle (invalid handle)")
expect_eq(MSI.OpenPackage(path("missing.msi")), nil, "OpenPackage of a missing file")
expect_eq(Application.GetLastError() ~= 0, true, "OpenPackage of a missing file fails")

-- States and values of a product that is not installed.
local absent_cases = {
    {function() return MSI.QueryProductState(PRODUCT) end, UNKNOWN_STATE, 0, "QueryProductState"},
    {function() return MSI.QueryFeatureState(PRODUCT, "Main") end, UNKNOWN_STATE, 0, "QueryFeatureState"},
    {function() return MSI.GetProductInfo(PRODUCT, "ProductName") end, nil, 4206, "GetProductInfo (unknown product)"},
    {function() return MSI.OpenProduct(PRODUCT) end, nil, 4206, "OpenProduct (unknown product)"},
    {function() return MSI.EnumRelatedProducts(UPGRADE) end, nil, 0, "EnumRelatedProducts"},
    {function() return MSI.GetProductCode(COMPONENT) end, "", 4208, "GetProductCode (unknown component)"},
    {function() return MSI.ConfigureProduct(PRODUCT, 0, ABSENT) end, false, 4206, "ConfigureProduct (unknown product)"},
    {function() return MSI.ReinstallProduct(PRODUCT, REINSTALL_FILES) end, false, 4206, "ReinstallProduct (unknown product)"},
    {function() return MSI.GetProductInfo("not a code", "ProductName") end, nil, 4253, "GetProductInfo (bad code)"},
}
for _, case in ipairs(absent_cases) do
    Application.SetLastError(-1)
    expect_eq(case[1](), case[2], case[4])
    expect_status(case[3], case[4])
end
-- Wine's installer walks no features of an unknown product (no more items) where others report
-- the unknown product.
expect_eq(MSI.EnumFeatures(PRODUCT), nil, "EnumFeatures (unknown product)")
expect_eq(Application.GetLastError() == 0 or Application.GetLastError() == 4206, true, "EnumFeatures (unknown product)")
local located = MSI.LocateComponent(COMPONENT)
expect_status(0, "LocateComponent before")
expect_eq(located.InstallState, UNKNOWN_STATE, "LocateComponent state before")
expect_eq(located.ComponentPath, nil, "LocateComponent path before")
local component = MSI.GetComponentPath(PRODUCT, COMPONENT)
expect_status(0, "GetComponentPath before")
expect_eq(component.InstallState, UNKNOWN_STATE, "GetComponentPath state before")

-- Files: versions, and what the installer says of a file without one.
local system_msi = os.getenv("SystemRoot") .. "\\system32\\msi.dll"
local file_version = MSI.GetFileVersion(system_msi)
expect_status(0, "GetFileVersion")
expect_eq(file_version and file_version.Version, MSI.GetMSIVersion(), "GetFileVersion of the installer library")
expect_eq(type(file_version and file_version.Language), "string", "GetFileVersion language")
write_file(path("plain.txt"), "no version")
expect_eq(MSI.GetFileVersion(path("plain.txt")), nil, "GetFileVersion without version information")
expect_status(4256, "GetFileVersion without version information")
expect_eq(MSI.GetFileVersion(path("missing.dll")), nil, "GetFileVersion of a missing file")
expect_status(1000, "GetFileVersion of a missing file")

-- A log of what the installer does.
expect_eq(MSI.EnableLog(0x2 + 0x4 + 0x10, path("install.log"), false, true), true, "EnableLog")
expect_status(0, "EnableLog")

-- Installing through the library, with a property on the command line.
expect_eq(MSI.InstallProduct(path("missing.msi"), ""), false, "InstallProduct of a missing package")
expect_eq(Application.GetLastError() ~= 0, true, "InstallProduct of a missing package fails")
expect_eq(MSI.InstallProduct(package, "KVCOLOUR=green"), true, "InstallProduct")
expect_status(0, "InstallProduct")
expect_eq(MSI.EnableLog(0, nil), true, "EnableLog off")
expect_eq((read_file(path("install.log")) or ""):len() > 0, true, "the log was written")

expect_eq(MSI.QueryProductState(PRODUCT), DEFAULT, "QueryProductState installed")
expect_eq(MSI.QueryFeatureState(PRODUCT, "Main"), LOCAL, "QueryFeatureState installed")
expect_status(0, "QueryFeatureState installed")
expect_eq(MSI.QueryFeatureState(PRODUCT, "KvNoFeature"), UNKNOWN_STATE, "QueryFeatureState of no feature")

local info_cases = {
    {"ProductName", "Kivora MSI Test", 0},
    {"VersionString", "1.2.3", 0},
    {"Publisher", "Kivora Tests", 0},
    {"KvNoSuchProperty", nil, 4209},
}
for _, case in ipairs(info_cases) do
    expect_eq(MSI.GetProductInfo(PRODUCT, case[1]), case[2], "GetProductInfo " .. case[1])
    expect_status(case[3], "GetProductInfo " .. case[1])
end

local products = values(MSI.EnumProducts())
expect_status(0, "EnumProducts")
expect_eq(contains(products, PRODUCT), true, "EnumProducts holds the product")
expect_eq(values(MSI.EnumRelatedProducts(UPGRADE))[1], PRODUCT, "EnumRelatedProducts")
expect_status(0, "EnumRelatedProducts")
local components = values(MSI.EnumComponents())
expect_status(0, "EnumComponents")
expect_eq(contains(components, COMPONENT), true, "EnumComponents holds the component")
local clients = values(MSI.EnumClients(COMPONENT))
expect_status(0, "EnumClients")
expect_eq(clients[1], PRODUCT, "EnumClients")
expect_eq(#clients, 1, "EnumClients count")
local features = MSI.EnumFeatures(PRODUCT)
expect_status(0, "EnumFeatures")
if features == nil then
    -- A known gap, shown in the output: Wine's installer finds no features of installed products.
    print("known gap: the system's installer lists no features of the installed test product")
else
    local parents = {}
    for _, feature in ipairs(values(features)) do
        parents[feature.Feature] = feature.ParentFeature
    end
    expect_eq(parents.Main, "", "feature Main has no parent")
    expect_eq(parents.Extras, "Main", "feature Extras is below Main")
end
expect_eq(MSI.EnumPatches(PRODUCT), nil, "EnumPatches without patches")
expect_status(0, "EnumPatches")
expect_eq(MSI.GetProductCode(COMPONENT), PRODUCT, "GetProductCode")
expect_status(0, "GetProductCode")

component = MSI.GetComponentPath(PRODUCT, COMPONENT)
expect_status(0, "GetComponentPath")
expect_eq(component.InstallState, LOCAL, "GetComponentPath state")
local installed_file = component.ComponentPath or ""
expect_eq(installed_file:lower():match("\\kivoramsitest\\readme%.txt$") ~= nil, true, "GetComponentPath path " .. installed_file)
expect_eq(read_file(installed_file), "the installed file\n", "the installed file")
located = MSI.LocateComponent(COMPONENT)
expect_eq(located.InstallState, LOCAL, "LocateComponent state")
expect_eq(located.ComponentPath, installed_file, "LocateComponent path")

local user = MSI.GetUserInfo(PRODUCT)
expect_status(0, "GetUserInfo")
expect_eq(type(user.UserName) .. type(user.CompanyName) .. type(user.SerialNumber), "stringstringstring", "GetUserInfo texts")
expect_eq(type(user.UserInfoState), "number", "GetUserInfo state")

local usage = MSI.GetFeatureUsage(PRODUCT, "Main")
if usage == nil then
    -- Wine's installer keeps no usage and answers "not implemented", a result without a status of
    -- its own: a failure, never a success.
    print("known gap: the system's installer keeps no feature usage")
    expect_status(9999, "GetFeatureUsage without usage records")
else
    expect_status(0, "GetFeatureUsage")
    expect_eq(type(usage.UsageCount), "number", "UsageCount")
    expect_eq(usage.Year >= 1980 and usage.Month <= 12 and usage.Day <= 31, true, "date of last use")
end

-- The installed product's properties and features through its handle.
handle = MSI.OpenProduct(PRODUCT)
expect_status(0, "OpenProduct")
-- The product's handle reads the package the installer keeps, not the command line of the install.
expect_eq(MSI.GetProductProperty(handle, "KVCOLOUR"), "blue", "the installed package's property")
local feature = MSI.GetFeatureInfo(handle, "Main", 0)
expect_status(0, "GetFeatureInfo")
expect_eq(feature.Title, "Main feature", "feature title")
expect_eq(feature.Description, "The main files", "feature description")
feature = MSI.GetFeatureInfo(handle, "KvNoFeature", 0)
expect_eq(feature.Title .. feature.Description, "", "GetFeatureInfo of no feature")
expect_eq(MSI.CloseHandle(handle), true, "CloseHandle of the product")

-- Patches and shortcuts that are not there.
expect_eq(MSI.ApplyPatch(path("missing.msp"), package, 0), false, "ApplyPatch of a missing patch")
expect_eq(Application.GetLastError() ~= 0, true, "ApplyPatch of a missing patch fails")
expect_eq(MSI.GetPatchInfo(UNKNOWN, "LocalPackage"), nil, "GetPatchInfo of an unknown patch")
expect_eq(Application.GetLastError() ~= 0, true, "GetPatchInfo of an unknown patch fails")
write_file(path("plain.lnk"), "not a shortcut")
expect_eq(MSI.GetShortcutTarget(path("plain.lnk")), nil, "GetShortcutTarget of no installer shortcut")
expect_eq(Application.GetLastError() ~= 0, true, "GetShortcutTarget of no installer shortcut fails")

-- Changes and repairs.
local extra_file = installed_file:gsub("readme%.txt$", "extra.txt")
expect_eq(MSI.ConfigureFeature(PRODUCT, "Extras", ABSENT), true, "ConfigureFeature removes")
expect_status(0, "ConfigureFeature removes")
-- Wine's installer keeps a removed feature advertised.
local removed_state = MSI.QueryFeatureState(PRODUCT, "Extras")
expect_eq(removed_state == ABSENT or removed_state == ADVERTISED, true, "the feature is removed: " .. removed_state)
expect_eq(read_file(extra_file), nil, "the feature's file is gone")
expect_eq(MSI.QueryFeatureState(PRODUCT, "Main"), LOCAL, "the other feature stays")
expect_eq(MSI.ConfigureFeature(PRODUCT, "Extras", LOCAL), true, "ConfigureFeature installs")
expect_eq(MSI.QueryFeatureState(PRODUCT, "Extras"), LOCAL, "the feature is back")
expect_eq(read_file(extra_file), "the installed file\n", "the feature's file is back")
expect_eq(MSI.ConfigureFeature(PRODUCT, "KvNoFeature", LOCAL), false, "ConfigureFeature of no feature")
expect_status(4207, "ConfigureFeature of no feature (unknown feature)")
expect_eq(MSI.ReinstallFeature(PRODUCT, "Main", REINSTALL_FILES), true, "ReinstallFeature")
expect_status(0, "ReinstallFeature")
os.remove(installed_file)
expect_eq(MSI.ReinstallProduct(PRODUCT, REINSTALL_FILES + REINSTALL_MACHINE), true, "ReinstallProduct")
expect_status(0, "ReinstallProduct")
expect_eq(read_file(installed_file), "the installed file\n", "ReinstallProduct put the file back")
-- A known gap, shown in the output: Wine's installer library exports MSI.InstallMissingFile's
-- function as a stub that ends the calling process, so it is not called here.
print("known gap: the system's installer cannot install a missing file (not called)")
os.remove(installed_file)
expect_eq(MSI.InstallMissingComponent(PRODUCT, COMPONENT, LOCAL), true, "InstallMissingComponent")
expect_status(0, "InstallMissingComponent")
expect_eq(MSI.ConfigureProductEx(PRODUCT, 0, DEFAULT, "KVCOLOUR=red"), true, "ConfigureProductEx")
expect_status(0, "ConfigureProductEx")
expect_eq(read_file(installed_file), "the installed file\n", "the file is back")

-- Removal through the library.
expect_eq(MSI.ConfigureProduct(PRODUCT, 0, ABSENT), true, "ConfigureProduct removes")
expect_status(0, "ConfigureProduct removes")
expect_eq(MSI.QueryProductState(PRODUCT), UNKNOWN_STATE, "removed")
expect_eq(read_file(installed_file), nil, "the file is gone")

-- The installer's program: installing and removing, its exit codes, no wait.
expect_eq(MSI.RunMsiexec('/i "' .. package .. '" /qn'), 0, "msiexec installs")
expect_status(0, "msiexec installs")
expect_eq(MSI.QueryProductState(PRODUCT), DEFAULT, "installed by msiexec")
expect_eq(MSI.RunMsiexec("/x " .. PRODUCT .. " /qn", true), 0, "msiexec removes")
expect_eq(MSI.QueryProductState(PRODUCT), UNKNOWN_STATE, "removed by msiexec")
expect_eq(MSI.RunMsiexec('/i "' .. path("missing.msi") .. '" /qn') ~= 0, true, "msiexec exit code of a missing package")
expect_status(0, "msiexec with an exit code")
expect_eq(MSI.RunMsiexec("/x " .. UNKNOWN .. " /qn", false), 0, "msiexec without waiting")
expect_status(0, "msiexec without waiting")
