-- The MSI library where the installer library cannot be had: every installer function reports
-- 4200 and gives its failure value; the version and the installer's program do not need it.

local CODE = "{6E1F0D2A-4B7C-4C55-9A2E-1D3B5F7A9C01}"

-- {function, expected result, label}; the results are those of a failed call.
local cases = {
    {function() return MSI.InstallProduct("a.msi", "") end, false, "InstallProduct"},
    {function() return MSI.GetProductInfo(CODE, "ProductName") end, nil, "GetProductInfo"},
    {function() return MSI.QueryFeatureState(CODE, "Main") end, nil, "QueryFeatureState"},
    {function() return MSI.QueryProductState(CODE) end, 0, "QueryProductState"},
    {function() return MSI.SetInternalUI(2) end, nil, "SetInternalUI"},
    {function() return MSI.EnableLog(0, nil) end, false, "EnableLog"},
    {function() return MSI.ReinstallProduct(CODE, 2) end, false, "ReinstallProduct"},
    {function() return MSI.ConfigureFeature(CODE, "Main", 3) end, false, "ConfigureFeature"},
    {function() return MSI.ReinstallFeature(CODE, "Main", 2) end, false, "ReinstallFeature"},
    {function() return MSI.InstallMissingComponent(CODE, CODE, 3) end, false, "InstallMissingComponent"},
    {function() return MSI.InstallMissingFile(CODE, "readme.txt") end, false, "InstallMissingFile"},
    {function() return MSI.GetComponentPath(CODE, CODE) end, nil, "GetComponentPath"},
    {function() return MSI.LocateComponent(CODE) end, nil, "LocateComponent"},
    {function() return MSI.GetProductCode(CODE) end, "", "GetProductCode"},
    {function() return MSI.EnumProducts() end, nil, "EnumProducts"},
    {function() return MSI.EnumRelatedProducts(CODE) end, nil, "EnumRelatedProducts"},
    {function() return MSI.EnumFeatures(CODE) end, nil, "EnumFeatures"},
    {function() return MSI.EnumComponents() end, nil, "EnumComponents"},
    {function() return MSI.EnumClients(CODE) end, nil, "EnumClients"},
    {function() return MSI.GetFeatureUsage(CODE, "Main") end, nil, "GetFeatureUsage"},
    {function() return MSI.GetUserInfo(CODE) end, nil, "GetUserInfo"},
    {function() return MSI.GetShortcutTarget("a.lnk") end, nil, "GetShortcutTarget"},
    {function() return MSI.GetFeatureInfo(1, "Main", 0) end, nil, "GetFeatureInfo"},
    {function() return MSI.VerifyPackage("a.msi") end, false, "VerifyPackage"},
    {function() return MSI.ApplyPatch("a.msp", "a.msi", 0) end, false, "ApplyPatch"},
    {function() return MSI.EnumPatches(CODE) end, nil, "EnumPatches"},
    {function() return MSI.GetPatchInfo(CODE, "LocalPackage") end, nil, "GetPatchInfo"},
    {function() return MSI.GetFileVersion("a.dll") end, nil, "GetFileVersion"},
    {function() return MSI.CloseHandle(1) end, false, "CloseHandle"},
    {function() return MSI.OpenProduct(CODE) end, nil, "OpenProduct"},
    {function() return MSI.OpenPackage("a.msi") end, nil, "OpenPackage"},
    {function() return MSI.ConfigureProduct(CODE, 0, 2) end, false, "ConfigureProduct"},
    {function() return MSI.ConfigureProductEx(CODE, 0, 2) end, false, "ConfigureProductEx"},
    {function() return MSI.GetProductProperty(1, "ProductName") end, nil, "GetProductProperty"},
}
for _, case in ipairs(cases) do
    Application.SetLastError(-1)
    expect_eq(case[1](), case[2], case[3] .. " result")
    expect_status(4200, case[3])
end

-- The version is read from the installer library's file, which is there.
local version = MSI.GetMSIVersion()
expect_eq(type(version), "string", "GetMSIVersion")
expect_eq(version:match("^%d+%.%d+%.%d+%.%d+$") ~= nil, true, "GetMSIVersion form " .. tostring(version))
expect_status(0, "GetMSIVersion")
