// The MSI library's reading functions: product, patch, file and component values, states of
// products, features and components, and the enumerations (tables keyed from 0, nil when empty).
#include "scriptlib/system/MSILibraryQueries_win.h"

#include <lua.hpp>

#include <vector>

#include "core/RuntimeDoc.h"
#include "core/ScriptBinding.h"
#include "util/KoMsiInstaller_win.h"

CKoMsiInstaller InstallerOf(lua_State* L)
{
    CRuntimeDoc* pDoc = GetRuntimeDoc(L);
    return CKoMsiInstaller(pDoc != nullptr ? pDoc->LoadMsiModule() : nullptr);
}

namespace {

uint32_t GetHandleArg(lua_State* L, int n)
{
    return static_cast<uint32_t>(TruncateToInt(GetNumberArg(L, n)));
}

// Reports the status and returns the text, nil unless the status is 0.
int FinishText(lua_State* L, int nStatus, const CString& strValue)
{
    if (nStatus == kStatusSuccess)
        PushText(L, strValue);
    else
        lua_pushnil(L);
    CallAppSetLastError(L, nStatus);
    return 1;
}

// A component's state and path (no path key when the installer reported none).
void PushComponentPath(lua_State* L, const MsiComponentPath& path)
{
    lua_createtable(L, 0, 2);
    SetNumberField(L, "InstallState", path.nInstallState);
    if (path.bHasPath)
        SetTextField(L, "ComponentPath", path.strPath);
}

// Reports the status and returns the value the pusher makes, nil when the status is not 0.
template <class PUSH>
int FinishValue(lua_State* L, int nStatus, PUSH push)
{
    if (nStatus == kStatusSuccess)
        push();
    else
        lua_pushnil(L);
    CallAppSetLastError(L, nStatus);
    return 1;
}

// The entries under the indexes 0, 1, ... (each pushed by pushEntry), nil without entries; the
// walk's status is reported either way.
template <class ENTRY, class PUSH>
int FinishEnumeration(lua_State* L, int nStatus, const std::vector<ENTRY>& entries, PUSH pushEntry)
{
    if (entries.empty()) {
        lua_pushnil(L);
    } else {
        lua_createtable(L, 0, static_cast<int>(entries.size()));
        for (size_t i = 0; i < entries.size(); ++i) {
            pushEntry(entries[i]);
            lua_rawseti(L, -2, static_cast<int>(i));
        }
    }
    CallAppSetLastError(L, nStatus);
    return 1;
}

int FinishCodes(lua_State* L, int nStatus, const std::vector<CString>& codes)
{
    return FinishEnumeration(L, nStatus, codes, [L](const CString& strCode) { PushText(L, strCode); });
}

int FinishPairs(lua_State* L, int nStatus, const std::vector<MsiTextPair>& pairs, const char* pszFirst,
                const char* pszSecond)
{
    return FinishEnumeration(L, nStatus, pairs, [=](const MsiTextPair& pair) {
        lua_createtable(L, 0, 2);
        SetTextField(L, pszFirst, pair.strFirst);
        SetTextField(L, pszSecond, pair.strSecond);
    });
}

using TextQuery = int (CKoMsiInstaller::*)(const char*, const char*, CString&) const;
using CodeWalk = int (CKoMsiInstaller::*)(std::vector<CString>&) const;
using CodeWalkOf = int (CKoMsiInstaller::*)(const char*, std::vector<CString>&) const;
using PairWalkOf = int (CKoMsiInstaller::*)(const char*, std::vector<MsiTextPair>&) const;

// A text value named by two texts (a code and a property or attribute name).
int QueryText(lua_State* L, TextQuery pfnQuery)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 2);
    const char* pszCode = GetStringArg(L, 1);
    const char* pszName = GetStringArg(L, 2);
    CString strValue;
    const int nStatus = (InstallerOf(L).*pfnQuery)(pszCode, pszName, strValue);
    return FinishText(L, nStatus, strValue);
}

// The codes of an enumeration over everything.
int WalkCodes(lua_State* L, CodeWalk pfnWalk)
{
    CallAppResetLastError(L);
    std::vector<CString> codes;
    const int nStatus = (InstallerOf(L).*pfnWalk)(codes);
    return FinishCodes(L, nStatus, codes);
}

// The codes of an enumeration below a code.
int WalkCodesOf(lua_State* L, CodeWalkOf pfnWalk)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 1);
    const char* pszCode = GetStringArg(L, 1);
    std::vector<CString> codes;
    const int nStatus = (InstallerOf(L).*pfnWalk)(pszCode, codes);
    return FinishCodes(L, nStatus, codes);
}

// The pairs of an enumeration below a product, as tables with the two keys.
int WalkPairsOf(lua_State* L, PairWalkOf pfnWalk, const char* pszFirst, const char* pszSecond)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 1);
    const char* pszProduct = GetStringArg(L, 1);
    std::vector<MsiTextPair> pairs;
    const int nStatus = (InstallerOf(L).*pfnWalk)(pszProduct, pairs);
    return FinishPairs(L, nStatus, pairs, pszFirst, pszSecond);
}

}  // namespace

namespace MSIQueries {

int GetProductProperty(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 2);
    const uint32_t hHandle = GetHandleArg(L, 1);
    const char* pszProperty = GetStringArg(L, 2);
    CString strValue;
    const int nStatus = InstallerOf(L).GetProductProperty(hHandle, pszProperty, strValue);
    return FinishText(L, nStatus, strValue);
}

int GetProductCode(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 1);
    const char* pszComponent = GetStringArg(L, 1);
    CString strProduct;
    const int nStatus = InstallerOf(L).GetProductCode(pszComponent, strProduct);
    // The text always, empty when the installer found nothing.
    PushText(L, nStatus == kStatusSuccess ? strProduct : CString());
    CallAppSetLastError(L, nStatus);
    return 1;
}

int GetFileVersion(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 1);
    const char* pszPath = GetStringArg(L, 1);
    CString strVersion;
    CString strLanguage;
    const int nStatus = InstallerOf(L).GetFileVersion(pszPath, strVersion, strLanguage);
    return FinishValue(L, nStatus, [&] {
        lua_createtable(L, 0, 2);
        SetTextField(L, "Version", strVersion);
        SetTextField(L, "Language", strLanguage);
    });
}

int GetShortcutTarget(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 1);
    const char* pszShortcut = GetStringArg(L, 1);
    MsiShortcutTarget target;
    const int nStatus = InstallerOf(L).GetShortcutTarget(pszShortcut, target);
    return FinishValue(L, nStatus, [&] {
        lua_createtable(L, 0, 3);
        SetTextField(L, "ProductCode", target.strProductCode);
        SetTextField(L, "FeatureId", target.strFeatureId);
        SetTextField(L, "ComponentCode", target.strComponentCode);
    });
}

int GetFeatureUsage(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 2);
    const char* pszProduct = GetStringArg(L, 1);
    const char* pszFeature = GetStringArg(L, 2);
    MsiFeatureUsage usage;
    const int nStatus = InstallerOf(L).GetFeatureUsage(pszProduct, pszFeature, usage);
    return FinishValue(L, nStatus, [&] {
        lua_createtable(L, 0, 4);
        SetNumberField(L, "UsageCount", usage.nUsageCount);
        SetNumberField(L, "Day", usage.lastUsed.nDay);
        SetNumberField(L, "Month", usage.lastUsed.nMonth);
        SetNumberField(L, "Year", usage.lastUsed.nYear);
    });
}

int GetComponentPath(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 2);
    const char* pszProduct = GetStringArg(L, 1);
    const char* pszComponent = GetStringArg(L, 2);
    MsiComponentPath path;
    const int nStatus = InstallerOf(L).GetComponentPath(pszProduct, pszComponent, path);
    return FinishValue(L, nStatus, [&] { PushComponentPath(L, path); });
}

int LocateComponent(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 1);
    const char* pszComponent = GetStringArg(L, 1);
    MsiComponentPath path;
    const int nStatus = InstallerOf(L).LocateComponent(pszComponent, path);
    return FinishValue(L, nStatus, [&] { PushComponentPath(L, path); });
}

int GetUserInfo(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 1);
    const char* pszProduct = GetStringArg(L, 1);
    MsiUserInfo info;
    const int nStatus = InstallerOf(L).GetUserInfo(pszProduct, info);
    return FinishValue(L, nStatus, [&] {
        lua_createtable(L, 0, 4);
        SetTextField(L, "UserName", info.strUserName);
        SetTextField(L, "CompanyName", info.strCompanyName);
        SetTextField(L, "SerialNumber", info.strSerialNumber);
        SetNumberField(L, "UserInfoState", info.nState);
    });
}

int GetFeatureInfo(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 3);
    const uint32_t hProduct = GetHandleArg(L, 1);
    const char* pszFeature = GetStringArg(L, 2);
    const int nAttributes = TruncateToInt(GetNumberArg(L, 3));
    CString strTitle;
    CString strDescription;
    const int nStatus = InstallerOf(L).GetFeatureInfo(hProduct, pszFeature, nAttributes, strTitle, strDescription);
    return FinishValue(L, nStatus, [&] {
        lua_createtable(L, 0, 2);
        SetTextField(L, "Title", strTitle);
        SetTextField(L, "Description", strDescription);
    });
}

int QueryProductState(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 1);
    const char* pszProduct = GetStringArg(L, 1);
    int nState = 0;
    const int nStatus = InstallerOf(L).QueryProductState(pszProduct, nState);
    // The state number always: 0 when the installer could not be asked.
    lua_pushnumber(L, nState);
    CallAppSetLastError(L, nStatus);
    return 1;
}

int QueryFeatureState(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 2);
    const char* pszProduct = GetStringArg(L, 1);
    const char* pszFeature = GetStringArg(L, 2);
    int nState = 0;
    const int nStatus = InstallerOf(L).QueryFeatureState(pszProduct, pszFeature, nState);
    return FinishValue(L, nStatus, [&] { lua_pushnumber(L, nState); });
}

int GetProductInfo(lua_State* L)
{
    return QueryText(L, &CKoMsiInstaller::GetProductInfo);
}

int GetPatchInfo(lua_State* L)
{
    return QueryText(L, &CKoMsiInstaller::GetPatchInfo);
}

int EnumProducts(lua_State* L)
{
    return WalkCodes(L, &CKoMsiInstaller::EnumProducts);
}

int EnumComponents(lua_State* L)
{
    return WalkCodes(L, &CKoMsiInstaller::EnumComponents);
}

int EnumRelatedProducts(lua_State* L)
{
    return WalkCodesOf(L, &CKoMsiInstaller::EnumRelatedProducts);
}

int EnumClients(lua_State* L)
{
    return WalkCodesOf(L, &CKoMsiInstaller::EnumClients);
}

int EnumFeatures(lua_State* L)
{
    return WalkPairsOf(L, &CKoMsiInstaller::EnumFeatures, "Feature", "ParentFeature");
}

int EnumPatches(lua_State* L)
{
    return WalkPairsOf(L, &CKoMsiInstaller::EnumPatches, "PatchCode", "TransformList");
}

}  // namespace MSIQueries
