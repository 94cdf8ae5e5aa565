// The MSI library: installing, configuring and repairing through the installer library, its user
// interface and log, the handles of products and packages, the installer's version and program.
#include "scriptlib/system/MSILibrary.h"

#include <lua.hpp>

#include "core/RuntimeApp.h"
#include "core/LibraryCall.h"
#include "scriptlib/system/MSILibraryQueries_win.h"
#include "util/KoGetFileVersionInfo.h"
#include "util/KoMsiInstaller_win.h"
#include "util/RunProgram.h"

namespace {

// Statuses of RunMsiexec: 1045 when Windows answers error 740 (elevation required), and 1013 for
// any other start failure.
constexpr int kStatusElevationNeeded = 1045;
constexpr int kStatusProgramNotStarted = 1013;
constexpr int kErrorElevationRequired = 740;

// Log attribute bits set by EnableLog's optional third and fourth arguments. Both true gives 3.
constexpr uint32_t kLogAppend = 1;
constexpr uint32_t kLogFlushEachLine = 2;

// Pushes true when the status is 0 (the rows' failure value is false); the status.
int PushDone(lua_State* L, int nStatus)
{
    // On failure nothing is pushed, so the row's failure value stands for it.
    if (nStatus == kStatusSuccess)
        lua_pushboolean(L, 1);
    return nStatus;
}

using TextsCall = int (CKoMsiInstaller::*)(const char*, const char*) const;
using TextsNumberCall = int (CKoMsiInstaller::*)(const char*, const char*, int) const;

// An installer call with two texts (a product or package and a command line, feature or file).
template <TextsCall pfnCall>
int CallWithTexts(lua_State* L, CScriptArgs args)
{
    // The member pointer is a template argument, so each row gets its own plain function with no
    // state of its own. The second text is a command line, feature or file, depending on the call.
    const char* pszFirst = args.Text(1);
    const char* pszSecond = args.Text(2);
    return PushDone(L, (InstallerOf(L).*pfnCall)(pszFirst, pszSecond));
}

// An installer call with a product, a feature or component and a state or mode.
template <TextsNumberCall pfnCall>
int CallWithTextsAndNumber(lua_State* L, CScriptArgs args)
{
    const char* pszProduct = args.Text(1);
    const char* pszName = args.Text(2);
    // The third argument is a state or mode number, passed on unchecked.
    const int nNumber = args.Integer(3);
    return PushDone(L, (InstallerOf(L).*pfnCall)(pszProduct, pszName, nNumber));
}

int ReinstallProduct(lua_State* L, CScriptArgs args)
{
    const char* pszProduct = args.Text(1);
    // The reinstall mode is passed to the installer as a plain number.
    const int nMode = args.Integer(2);
    return PushDone(L, InstallerOf(L).ReinstallProduct(pszProduct, nMode));
}

int ConfigureProduct(lua_State* L, CScriptArgs args)
{
    const char* pszProduct = args.Text(1);
    const int nLevel = args.Integer(2);
    const int nState = args.Integer(3);
    return PushDone(L, InstallerOf(L).ConfigureProduct(pszProduct, nLevel, nState));
}

int ConfigureProductEx(lua_State* L, CScriptArgs args)
{
    const char* pszProduct = args.Text(1);
    const int nLevel = args.Integer(2);
    const int nState = args.Integer(3);
    // A missing command line becomes the empty text rather than null.
    const char* pszCommandLine = args.TextIfPresent(4, "");
    return PushDone(L, InstallerOf(L).ConfigureProductEx(pszProduct, nLevel, nState, pszCommandLine));
}

int ApplyPatch(lua_State* L, CScriptArgs args)
{
    const char* pszPatch = args.Text(1);
    const char* pszPackage = args.Text(2);
    const int nType = args.Integer(3);
    // The patch type number and an optional command line follow the two paths. A missing command
    // line becomes the empty text.
    const char* pszCommandLine = args.TextIfPresent(4, "");
    return PushDone(L, InstallerOf(L).ApplyPatch(pszPatch, pszPackage, nType, pszCommandLine));
}

int VerifyPackage(lua_State* L, CScriptArgs args)
{
    const char* pszPackage = args.Text(1);
    return PushDone(L, InstallerOf(L).VerifyPackage(pszPackage));
}

int EnableLog(lua_State* L, CScriptArgs args)
{
    const int nMode = args.Integer(1);
    // A missing log file becomes null, unlike the empty-text defaults of the command lines.
    const char* pszFile = args.TextIfPresent(2, nullptr);
    uint32_t nAttributes = 0;
    // Absent flags count as false, so the attributes stay 0 unless asked for.
    if (args.BooleanIfPresent(3, false))
        nAttributes |= kLogAppend;
    if (args.BooleanIfPresent(4, false))
        nAttributes |= kLogFlushEachLine;
    return PushDone(L, InstallerOf(L).EnableLog(nMode, pszFile, nAttributes));
}

int SetInternalUI(lua_State* L, CScriptArgs args)
{
    const int nLevel = args.Integer(1);
    const bool bWindowGiven = args.IsPresent(2);
    // The window is read as an address number only when one was passed; otherwise null goes to the
    // installer.
    HWND hWnd = bWindowGiven ? reinterpret_cast<HWND>(GetAddressArg(L, 2)) : nullptr;
    int nPrevious = 0;
    const int nStatus = InstallerOf(L).SetInternalUI(nLevel, hWnd, nPrevious);
    // On failure nothing is pushed and the installer's status goes back.
    if (nStatus != kStatusSuccess)
        return nStatus;
    lua_createtable(L, 0, 2);
    SetNumberField(L, "PreviousInterface", nPrevious);
    // PreviousWindowHandle holds hWnd after the call and is set only when a window was passed.
    if (bWindowGiven) {
        PushAddressNumber(L, reinterpret_cast<uintptr_t>(hWnd));
        lua_setfield(L, -2, "PreviousWindowHandle");
    }
    return kStatusSuccess;
}

// Pushes the opened handle as a number, for later use with CloseHandle, GetProductProperty or
// GetFeatureInfo.
template <int (CKoMsiInstaller::*pfnOpen)(const char*, uint32_t&) const>
int OpenHandle(lua_State* L, CScriptArgs args)
{
    const char* pszName = args.Text(1);
    uint32_t hHandle = 0;
    const int nStatus = (InstallerOf(L).*pfnOpen)(pszName, hHandle);
    if (nStatus == kStatusSuccess)
        lua_pushnumber(L, hHandle);
    return nStatus;
}

int CloseInstallerHandle(lua_State* L, CScriptArgs args)
{
    // Narrowed to 32 bits the same way HandleArg narrows the handles of the reading functions.
    const uint32_t hHandle = static_cast<uint32_t>(args.Integer(1));
    return PushDone(L, InstallerOf(L).CloseHandle(hHandle));
}

// The file version of the installer library, without loading it; nil when it has none.
int GetMSIVersion(lua_State* L, CScriptArgs)
{
    // Reads the file's version resource by path, so the installer module is never loaded. An empty
    // version pushes nothing but still counts as success.
    const CString strVersion = CKoGetFileVersionInfo().GetFileVersion(GetMsiDllPath());
    if (!strVersion.IsEmpty())
        PushText(L, strVersion);
    return kStatusSuccess;
}

// Starts the installer's program with the arguments; with the wait flag (used whenever it is
// passed, true when it is not) returns its exit code once it ended.
int RunMsiexec(lua_State* L, CScriptArgs args)
{
    const char* pszArguments = args.Text(1);
    // BooleanIfGiven uses the passed value whenever there is one, and defaults to true.
    const bool bWait = args.BooleanIfGiven(2, true);
    uint32_t nProcessId = 0;
    uint32_t nExitCode = 0;
    // The exit code is asked for only when waiting. Without waiting nExitCode stays 0, so 0 is
    // pushed.
    const int nError = RunProgram(nProcessId, GetInstallerFolder() + "\\msiexec.exe", pszArguments, nullptr, bWait,
                                  0, bWait ? &nExitCode : nullptr);
    // Elevation needed gets its own status, so the script can tell it apart from other start
    // failures.
    if (nError == kErrorElevationRequired)
        return kStatusElevationNeeded;
    if (nError != 0)
        return kStatusProgramNotStarted;
    // Success pushes the exit code, or 0 when the program was not waited for.
    lua_pushnumber(L, nExitCode);
    return kStatusSuccess;
}

}  // namespace

// Each row pairs a script name with its body wrapped by LibraryFunction, along with a number and
// the value pushed on failure. The action functions that push true through PushDone fail with
// false. The list ends with the null row that Lua's registration expects.
const luaL_Reg g_MSILibrary[] = {
    {"InstallProduct", LibraryFunction<CallWithTexts<&CKoMsiInstaller::InstallProduct>, 2, PushFalse>},
    {"GetProductInfo", LibraryFunction<MSIQueries::GetProductInfo, 2, PushNil>},
    {"GetMSIVersion", LibraryFunction<GetMSIVersion, 0, PushNil>},
    {"QueryFeatureState", LibraryFunction<MSIQueries::QueryFeatureState, 2, PushNil>},
    {"QueryProductState", LibraryFunction<MSIQueries::QueryProductState, 1, PushZero>},
    {"RunMsiexec", LibraryFunction<RunMsiexec, 1, PushZero>},
    {"SetInternalUI", LibraryFunction<SetInternalUI, 1, PushNil>},
    {"EnableLog", LibraryFunction<EnableLog, 2, PushFalse>},
    {"ReinstallProduct", LibraryFunction<ReinstallProduct, 2, PushFalse>},
    {"ConfigureFeature", LibraryFunction<CallWithTextsAndNumber<&CKoMsiInstaller::ConfigureFeature>, 3, PushFalse>},
    {"ReinstallFeature", LibraryFunction<CallWithTextsAndNumber<&CKoMsiInstaller::ReinstallFeature>, 3, PushFalse>},
    {"InstallMissingComponent", LibraryFunction<CallWithTextsAndNumber<&CKoMsiInstaller::InstallMissingComponent>, 3, PushFalse>},
    {"InstallMissingFile", LibraryFunction<CallWithTexts<&CKoMsiInstaller::InstallMissingFile>, 2, PushFalse>},
    {"GetComponentPath", LibraryFunction<MSIQueries::GetComponentPath, 2, PushNil>},
    {"LocateComponent", LibraryFunction<MSIQueries::LocateComponent, 1, PushNil>},
    {"GetProductCode", LibraryFunction<MSIQueries::GetProductCode, 1, PushEmptyText>},
    {"EnumProducts", LibraryFunction<MSIQueries::EnumProducts, 0, PushNil>},
    {"EnumRelatedProducts", LibraryFunction<MSIQueries::EnumRelatedProducts, 1, PushNil>},
    {"EnumFeatures", LibraryFunction<MSIQueries::EnumFeatures, 1, PushNil>},
    {"EnumComponents", LibraryFunction<MSIQueries::EnumComponents, 0, PushNil>},
    {"EnumClients", LibraryFunction<MSIQueries::EnumClients, 1, PushNil>},
    {"GetFeatureUsage", LibraryFunction<MSIQueries::GetFeatureUsage, 2, PushNil>},
    {"GetUserInfo", LibraryFunction<MSIQueries::GetUserInfo, 1, PushNil>},
    {"GetShortcutTarget", LibraryFunction<MSIQueries::GetShortcutTarget, 1, PushNil>},
    {"GetFeatureInfo", LibraryFunction<MSIQueries::GetFeatureInfo, 3, PushNil>},
    {"VerifyPackage", LibraryFunction<VerifyPackage, 1, PushFalse>},
    {"ApplyPatch", LibraryFunction<ApplyPatch, 3, PushFalse>},
    {"EnumPatches", LibraryFunction<MSIQueries::EnumPatches, 1, PushNil>},
    {"GetPatchInfo", LibraryFunction<MSIQueries::GetPatchInfo, 2, PushNil>},
    {"GetFileVersion", LibraryFunction<MSIQueries::GetFileVersion, 1, PushNil>},
    {"CloseHandle", LibraryFunction<CloseInstallerHandle, 1, PushFalse>},
    {"OpenProduct", LibraryFunction<OpenHandle<&CKoMsiInstaller::OpenProduct>, 1, PushNil>},
    {"OpenPackage", LibraryFunction<OpenHandle<&CKoMsiInstaller::OpenPackage>, 1, PushNil>},
    {"ConfigureProduct", LibraryFunction<ConfigureProduct, 3, PushFalse>},
    {"ConfigureProductEx", LibraryFunction<ConfigureProductEx, 3, PushFalse>},
    {"GetProductProperty", LibraryFunction<MSIQueries::GetProductProperty, 2, PushNil>},
    {nullptr, nullptr},
};
