// The MSI library: installing, configuring and repairing through the installer library, its user
// interface and log, the handles of products and packages, the installer's version and program.
#include "scriptlib/system/MSILibrary.h"

#include <lua.hpp>

#include "core/RuntimeApp.h"
#include "core/ScriptBinding.h"
#include "scriptlib/system/MSILibraryQueries_win.h"
#include "util/KoGetFileVersionInfo.h"
#include "util/KoMsiInstaller_win.h"
#include "util/RunProgram.h"

namespace {

constexpr int kStatusElevationNeeded = 1045;
constexpr int kStatusProgramNotStarted = 1013;
constexpr int kErrorElevationRequired = 740;

constexpr uint32_t kLogAppend = 1;
constexpr uint32_t kLogFlushEachLine = 2;

int GetIntArg(lua_State* L, int n)
{
    return TruncateToInt(GetNumberArg(L, n));
}

// Reports the status and returns true exactly when it is 0.
int FinishBoolean(lua_State* L, int nStatus)
{
    lua_pushboolean(L, nStatus == kStatusSuccess);
    CallAppSetLastError(L, nStatus);
    return 1;
}

using TextsCall = int (CKoMsiInstaller::*)(const char*, const char*) const;
using TextsNumberCall = int (CKoMsiInstaller::*)(const char*, const char*, int) const;

// An installer call with two texts (a product or package and a command line, feature or file).
int CallWithTexts(lua_State* L, TextsCall pfnCall)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 2);
    const char* pszFirst = GetStringArg(L, 1);
    const char* pszSecond = GetStringArg(L, 2);
    return FinishBoolean(L, (InstallerOf(L).*pfnCall)(pszFirst, pszSecond));
}

// An installer call with a product, a feature or component and a state or mode.
int CallWithTextsAndNumber(lua_State* L, TextsNumberCall pfnCall)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 3);
    const char* pszProduct = GetStringArg(L, 1);
    const char* pszName = GetStringArg(L, 2);
    const int nNumber = GetIntArg(L, 3);
    return FinishBoolean(L, (InstallerOf(L).*pfnCall)(pszProduct, pszName, nNumber));
}

int InstallProduct(lua_State* L)
{
    return CallWithTexts(L, &CKoMsiInstaller::InstallProduct);
}

int InstallMissingFile(lua_State* L)
{
    return CallWithTexts(L, &CKoMsiInstaller::InstallMissingFile);
}

int ConfigureFeature(lua_State* L)
{
    return CallWithTextsAndNumber(L, &CKoMsiInstaller::ConfigureFeature);
}

int ReinstallFeature(lua_State* L)
{
    return CallWithTextsAndNumber(L, &CKoMsiInstaller::ReinstallFeature);
}

int InstallMissingComponent(lua_State* L)
{
    return CallWithTextsAndNumber(L, &CKoMsiInstaller::InstallMissingComponent);
}

int ReinstallProduct(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 2);
    const char* pszProduct = GetStringArg(L, 1);
    const int nMode = GetIntArg(L, 2);
    return FinishBoolean(L, InstallerOf(L).ReinstallProduct(pszProduct, nMode));
}

int ConfigureProduct(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 3);
    const char* pszProduct = GetStringArg(L, 1);
    const int nLevel = GetIntArg(L, 2);
    const int nState = GetIntArg(L, 3);
    return FinishBoolean(L, InstallerOf(L).ConfigureProduct(pszProduct, nLevel, nState));
}

int ConfigureProductEx(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 3);
    const char* pszProduct = GetStringArg(L, 1);
    const int nLevel = GetIntArg(L, 2);
    const int nState = GetIntArg(L, 3);
    const char* pszCommandLine = GetCheckedOptStringArg(L, 4, "");
    return FinishBoolean(L, InstallerOf(L).ConfigureProductEx(pszProduct, nLevel, nState, pszCommandLine));
}

int ApplyPatch(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 3);
    const char* pszPatch = GetStringArg(L, 1);
    const char* pszPackage = GetStringArg(L, 2);
    const int nType = GetIntArg(L, 3);
    const char* pszCommandLine = GetCheckedOptStringArg(L, 4, "");
    return FinishBoolean(L, InstallerOf(L).ApplyPatch(pszPatch, pszPackage, nType, pszCommandLine));
}

int VerifyPackage(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 1);
    const char* pszPackage = GetStringArg(L, 1);
    return FinishBoolean(L, InstallerOf(L).VerifyPackage(pszPackage));
}

int EnableLog(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 2);
    const int nMode = GetIntArg(L, 1);
    const char* pszFile = GetCheckedOptStringArg(L, 2, nullptr);
    uint32_t nAttributes = 0;
    if (GetOptBooleanArg(L, 3, false))
        nAttributes |= kLogAppend;
    if (GetOptBooleanArg(L, 4, false))
        nAttributes |= kLogFlushEachLine;
    return FinishBoolean(L, InstallerOf(L).EnableLog(nMode, pszFile, nAttributes));
}

int SetInternalUI(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 1);
    const int nLevel = GetIntArg(L, 1);
    const bool bWindowGiven = IsArgPresent(L, 2);
    HWND hWnd = bWindowGiven ? reinterpret_cast<HWND>(GetAddressArg(L, 2)) : nullptr;
    int nPrevious = 0;
    const int nStatus = InstallerOf(L).SetInternalUI(nLevel, hWnd, nPrevious);
    if (nStatus == kStatusSuccess) {
        lua_createtable(L, 0, 2);
        SetNumberField(L, "PreviousInterface", nPrevious);
        if (bWindowGiven) {
            PushAddressNumber(L, reinterpret_cast<uintptr_t>(hWnd));
            lua_setfield(L, -2, "PreviousWindowHandle");
        }
    } else {
        lua_pushnil(L);
    }
    CallAppSetLastError(L, nStatus);
    return 1;
}

int OpenHandle(lua_State* L, int (CKoMsiInstaller::*pfnOpen)(const char*, uint32_t&) const)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 1);
    const char* pszName = GetStringArg(L, 1);
    uint32_t hHandle = 0;
    const int nStatus = (InstallerOf(L).*pfnOpen)(pszName, hHandle);
    if (nStatus == kStatusSuccess)
        lua_pushnumber(L, hHandle);
    else
        lua_pushnil(L);
    CallAppSetLastError(L, nStatus);
    return 1;
}

int OpenProduct(lua_State* L)
{
    return OpenHandle(L, &CKoMsiInstaller::OpenProduct);
}

int OpenPackage(lua_State* L)
{
    return OpenHandle(L, &CKoMsiInstaller::OpenPackage);
}

int CloseInstallerHandle(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 1);
    const uint32_t hHandle = static_cast<uint32_t>(GetIntArg(L, 1));
    return FinishBoolean(L, InstallerOf(L).CloseHandle(hHandle));
}

// The file version of the installer library, without loading it; nil when it has none.
int GetMSIVersion(lua_State* L)
{
    CallAppResetLastError(L);
    const CString strVersion = CKoGetFileVersionInfo().GetFileVersion(GetMsiDllPath());
    if (strVersion.IsEmpty())
        lua_pushnil(L);
    else
        PushText(L, strVersion);
    CallAppSetLastError(L, kStatusSuccess);
    return 1;
}

// Starts the installer's program with the arguments; with the wait flag (used whenever it is
// passed, true when it is not) returns its exit code once it ended.
int RunMsiexec(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 1);
    const char* pszArguments = GetStringArg(L, 1);
    const bool bWait = lua_gettop(L) >= 2 ? GetBooleanArg(L, 2) : true;
    uint32_t nProcessId = 0;
    uint32_t nExitCode = 0;
    const int nError = RunProgram(nProcessId, GetInstallerFolder() + "\\msiexec.exe", pszArguments, nullptr, bWait,
                                  0, bWait ? &nExitCode : nullptr);
    int nStatus = kStatusSuccess;
    if (nError == kErrorElevationRequired)
        nStatus = kStatusElevationNeeded;
    else if (nError != 0)
        nStatus = kStatusProgramNotStarted;
    lua_pushnumber(L, nStatus == kStatusSuccess ? nExitCode : 0);
    CallAppSetLastError(L, nStatus);
    return 1;
}

}  // namespace

const luaL_Reg g_MSILibrary[] = {
    {"InstallProduct", InstallProduct},
    {"GetProductInfo", MSIQueries::GetProductInfo},
    {"GetMSIVersion", GetMSIVersion},
    {"QueryFeatureState", MSIQueries::QueryFeatureState},
    {"QueryProductState", MSIQueries::QueryProductState},
    {"RunMsiexec", RunMsiexec},
    {"SetInternalUI", SetInternalUI},
    {"EnableLog", EnableLog},
    {"ReinstallProduct", ReinstallProduct},
    {"ConfigureFeature", ConfigureFeature},
    {"ReinstallFeature", ReinstallFeature},
    {"InstallMissingComponent", InstallMissingComponent},
    {"InstallMissingFile", InstallMissingFile},
    {"GetComponentPath", MSIQueries::GetComponentPath},
    {"LocateComponent", MSIQueries::LocateComponent},
    {"GetProductCode", MSIQueries::GetProductCode},
    {"EnumProducts", MSIQueries::EnumProducts},
    {"EnumRelatedProducts", MSIQueries::EnumRelatedProducts},
    {"EnumFeatures", MSIQueries::EnumFeatures},
    {"EnumComponents", MSIQueries::EnumComponents},
    {"EnumClients", MSIQueries::EnumClients},
    {"GetFeatureUsage", MSIQueries::GetFeatureUsage},
    {"GetUserInfo", MSIQueries::GetUserInfo},
    {"GetShortcutTarget", MSIQueries::GetShortcutTarget},
    {"GetFeatureInfo", MSIQueries::GetFeatureInfo},
    {"VerifyPackage", VerifyPackage},
    {"ApplyPatch", ApplyPatch},
    {"EnumPatches", MSIQueries::EnumPatches},
    {"GetPatchInfo", MSIQueries::GetPatchInfo},
    {"GetFileVersion", MSIQueries::GetFileVersion},
    {"CloseHandle", CloseInstallerHandle},
    {"OpenProduct", OpenProduct},
    {"OpenPackage", OpenPackage},
    {"ConfigureProduct", ConfigureProduct},
    {"ConfigureProductEx", ConfigureProductEx},
    {"GetProductProperty", MSIQueries::GetProductProperty},
    {nullptr, nullptr},
};
