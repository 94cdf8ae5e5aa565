// The MSI library's reading functions: product, patch, file and component values, states of
// products, features and components, and the enumerations (tables keyed from 0, nil when empty).
#include "scriptlib/system/MSILibraryQueries_win.h"

#include <lua.hpp>

#include <vector>

#include "core/RuntimeDoc.h"
#include "core/LibraryCall.h"
#include "util/KoMsiInstaller_win.h"

// A fresh installer is built on each call, so every library function asks the document for the
// installer module at the moment it runs.
CKoMsiInstaller InstallerOf(lua_State* L)
{
    CRuntimeDoc* pDoc = GetRuntimeDoc(L);
    return CKoMsiInstaller(pDoc != nullptr ? pDoc->LoadMsiModule() : nullptr);
}

namespace {

// The script's number is narrowed to 32 bits. The handles that OpenProduct and OpenPackage push
// come back through here.
uint32_t HandleArg(CScriptArgs args, int n)
{
    return static_cast<uint32_t>(args.Integer(n));
}

// Pushes the text when the status is 0; the status.
int PushTextIfDone(lua_State* L, int nStatus, const CString& strValue)
{
    // On any other status nothing is pushed, leaving the result to the caller.
    if (nStatus == kStatusSuccess)
        PushText(L, strValue);
    return nStatus;
}

// A component's state and path (no path key when the installer reported none).
void PushComponentPath(lua_State* L, const MsiComponentPath& path)
{
    // Two hash slots are reserved for the state and the path. When bHasPath is false,
    // ComponentPath is left out, so the script reads nil for it.
    lua_createtable(L, 0, 2);
    SetNumberField(L, "InstallState", path.nInstallState);
    if (path.bHasPath)
        SetTextField(L, "ComponentPath", path.strPath);
}

// Pushes the value the pusher makes when the status is 0; the status.
template <class PUSH>
int PushIfDone(int nStatus, PUSH push)
{
    // The pusher runs only on success, so a value filled in by a failed query never reaches the
    // script.
    if (nStatus == kStatusSuccess)
        push();
    return nStatus;
}

// Pushes the entries under the indexes 0, 1, ... (each pushed by pushEntry), nothing without
// entries; the walk's status either way.
template <class ENTRY, class PUSH>
int PushEnumeration(lua_State* L, int nStatus, const std::vector<ENTRY>& entries, PUSH pushEntry)
{
    // The table is pushed whenever there are entries, whatever the status. An empty walk pushes
    // nothing, even on success.
    if (!entries.empty()) {
        lua_createtable(L, 0, static_cast<int>(entries.size()));
        for (size_t i = 0; i < entries.size(); ++i) {
            pushEntry(entries[i]);
            // Keys start at 0, so all entries land in the hash part reserved above. Three codes
            // give keys 0, 1 and 2, and # of that table is 2, since it does not count entry 0.
            lua_rawseti(L, -2, static_cast<int>(i));
        }
    }
    return nStatus;
}

int PushCodes(lua_State* L, int nStatus, const std::vector<CString>& codes)
{
    return PushEnumeration(L, nStatus, codes, [L](const CString& strCode) { PushText(L, strCode); });
}

int PushPairs(lua_State* L, int nStatus, const std::vector<MsiTextPair>& pairs, const char* pszFirst,
              const char* pszSecond)
{
    // Captures L and both key names by value. Each pair becomes a table with the two given keys.
    return PushEnumeration(L, nStatus, pairs, [=](const MsiTextPair& pair) {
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
int QueryText(lua_State* L, CScriptArgs args, TextQuery pfnQuery)
{
    const char* pszCode = args.Text(1);
    const char* pszName = args.Text(2);
    CString strValue;
    // The member pointer picks the installer function, and both texts go through in argument
    // order.
    const int nStatus = (InstallerOf(L).*pfnQuery)(pszCode, pszName, strValue);
    return PushTextIfDone(L, nStatus, strValue);
}

// The codes of an enumeration over everything.
int WalkCodes(lua_State* L, CodeWalk pfnWalk)
{
    std::vector<CString> codes;
    // The vector is filled by the walk and is pushed even when the walk reports a failure after
    // collecting some codes.
    const int nStatus = (InstallerOf(L).*pfnWalk)(codes);
    return PushCodes(L, nStatus, codes);
}

// The codes of an enumeration below a code.
int WalkCodesOf(lua_State* L, CScriptArgs args, CodeWalkOf pfnWalk)
{
    const char* pszCode = args.Text(1);
    std::vector<CString> codes;
    const int nStatus = (InstallerOf(L).*pfnWalk)(pszCode, codes);
    return PushCodes(L, nStatus, codes);
}

// The pairs of an enumeration below a product, as tables with the two keys.
int WalkPairsOf(lua_State* L, CScriptArgs args, PairWalkOf pfnWalk, const char* pszFirst, const char* pszSecond)
{
    const char* pszProduct = args.Text(1);
    std::vector<MsiTextPair> pairs;
    const int nStatus = (InstallerOf(L).*pfnWalk)(pszProduct, pairs);
    return PushPairs(L, nStatus, pairs, pszFirst, pszSecond);
}

}  // namespace

namespace MSIQueries {

int GetProductProperty(lua_State* L, CScriptArgs args)
{
    // The first argument is a handle number from OpenProduct or OpenPackage, not a product code.
    const uint32_t hHandle = HandleArg(args, 1);
    const char* pszProperty = args.Text(2);
    CString strValue;
    const int nStatus = InstallerOf(L).GetProductProperty(hHandle, pszProperty, strValue);
    return PushTextIfDone(L, nStatus, strValue);
}

int GetProductCode(lua_State* L, CScriptArgs args)
{
    const char* pszComponent = args.Text(1);
    CString strProduct;
    const int nStatus = InstallerOf(L).GetProductCode(pszComponent, strProduct);
    return PushTextIfDone(L, nStatus, strProduct);
}

int GetFileVersion(lua_State* L, CScriptArgs args)
{
    const char* pszPath = args.Text(1);
    CString strVersion;
    CString strLanguage;
    const int nStatus = InstallerOf(L).GetFileVersion(pszPath, strVersion, strLanguage);
    // Version and language come back together as one table.
    return PushIfDone(nStatus, [&] {
        lua_createtable(L, 0, 2);
        SetTextField(L, "Version", strVersion);
        SetTextField(L, "Language", strLanguage);
    });
}

int GetShortcutTarget(lua_State* L, CScriptArgs args)
{
    const char* pszShortcut = args.Text(1);
    MsiShortcutTarget target;
    const int nStatus = InstallerOf(L).GetShortcutTarget(pszShortcut, target);
    return PushIfDone(nStatus, [&] {
        lua_createtable(L, 0, 3);
        SetTextField(L, "ProductCode", target.strProductCode);
        SetTextField(L, "FeatureId", target.strFeatureId);
        SetTextField(L, "ComponentCode", target.strComponentCode);
    });
}

int GetFeatureUsage(lua_State* L, CScriptArgs args)
{
    const char* pszProduct = args.Text(1);
    const char* pszFeature = args.Text(2);
    MsiFeatureUsage usage;
    const int nStatus = InstallerOf(L).GetFeatureUsage(pszProduct, pszFeature, usage);
    return PushIfDone(nStatus, [&] {
        lua_createtable(L, 0, 4);
        // The last-used date is split into three number fields beside the usage count.
        SetNumberField(L, "UsageCount", usage.nUsageCount);
        SetNumberField(L, "Day", usage.lastUsed.nDay);
        SetNumberField(L, "Month", usage.lastUsed.nMonth);
        SetNumberField(L, "Year", usage.lastUsed.nYear);
    });
}

int GetComponentPath(lua_State* L, CScriptArgs args)
{
    const char* pszProduct = args.Text(1);
    const char* pszComponent = args.Text(2);
    MsiComponentPath path;
    const int nStatus = InstallerOf(L).GetComponentPath(pszProduct, pszComponent, path);
    return PushIfDone(nStatus, [&] { PushComponentPath(L, path); });
}

int LocateComponent(lua_State* L, CScriptArgs args)
{
    const char* pszComponent = args.Text(1);
    MsiComponentPath path;
    const int nStatus = InstallerOf(L).LocateComponent(pszComponent, path);
    return PushIfDone(nStatus, [&] { PushComponentPath(L, path); });
}

int GetUserInfo(lua_State* L, CScriptArgs args)
{
    const char* pszProduct = args.Text(1);
    MsiUserInfo info;
    const int nStatus = InstallerOf(L).GetUserInfo(pszProduct, info);
    return PushIfDone(nStatus, [&] {
        lua_createtable(L, 0, 4);
        SetTextField(L, "UserName", info.strUserName);
        SetTextField(L, "CompanyName", info.strCompanyName);
        SetTextField(L, "SerialNumber", info.strSerialNumber);
        SetNumberField(L, "UserInfoState", info.nState);
    });
}

int GetFeatureInfo(lua_State* L, CScriptArgs args)
{
    const uint32_t hProduct = HandleArg(args, 1);
    const char* pszFeature = args.Text(2);
    // The third argument is handed to the installer as it is.
    const int nAttributes = args.Integer(3);
    CString strTitle;
    CString strDescription;
    const int nStatus = InstallerOf(L).GetFeatureInfo(hProduct, pszFeature, nAttributes, strTitle, strDescription);
    return PushIfDone(nStatus, [&] {
        lua_createtable(L, 0, 2);
        SetTextField(L, "Title", strTitle);
        SetTextField(L, "Description", strDescription);
    });
}

int QueryProductState(lua_State* L, CScriptArgs args)
{
    const char* pszProduct = args.Text(1);
    int nState = 0;
    const int nStatus = InstallerOf(L).QueryProductState(pszProduct, nState);
    // The state number always: 0 when the installer could not be asked.
    lua_pushnumber(L, nState);
    // The status is returned even though a number was pushed above, so the caller sees a failure
    // along with the 0.
    return nStatus;
}

int QueryFeatureState(lua_State* L, CScriptArgs args)
{
    const char* pszProduct = args.Text(1);
    const char* pszFeature = args.Text(2);
    int nState = 0;
    const int nStatus = InstallerOf(L).QueryFeatureState(pszProduct, pszFeature, nState);
    // Unlike QueryProductState, nothing is pushed when the query fails.
    return PushIfDone(nStatus, [&] { lua_pushnumber(L, nState); });
}

int GetProductInfo(lua_State* L, CScriptArgs args)
{
    // Arguments are a product code and a property name, both read by QueryText.
    return QueryText(L, args, &CKoMsiInstaller::GetProductInfo);
}

int GetPatchInfo(lua_State* L, CScriptArgs args)
{
    // Arguments are a patch code and an attribute name, handled the same way as GetProductInfo.
    return QueryText(L, args, &CKoMsiInstaller::GetPatchInfo);
}

int EnumProducts(lua_State* L, CScriptArgs)
{
    // Takes no arguments and walks every product the installer knows.
    return WalkCodes(L, &CKoMsiInstaller::EnumProducts);
}

int EnumComponents(lua_State* L, CScriptArgs)
{
    // Takes no arguments and walks every component.
    return WalkCodes(L, &CKoMsiInstaller::EnumComponents);
}

int EnumRelatedProducts(lua_State* L, CScriptArgs args)
{
    // The single code argument is passed to the walk, and the codes found are pushed as a 0-based
    // table.
    return WalkCodesOf(L, args, &CKoMsiInstaller::EnumRelatedProducts);
}

int EnumClients(lua_State* L, CScriptArgs args)
{
    // The clients of the component code given as the first argument, pushed as a 0-based table of
    // codes.
    return WalkCodesOf(L, args, &CKoMsiInstaller::EnumClients);
}

int EnumFeatures(lua_State* L, CScriptArgs args)
{
    // Each entry holds a feature with its parent feature under the keys Feature and ParentFeature.
    return WalkPairsOf(L, args, &CKoMsiInstaller::EnumFeatures, "Feature", "ParentFeature");
}

int EnumPatches(lua_State* L, CScriptArgs args)
{
    // Each entry holds a patch code with its transform list.
    return WalkPairsOf(L, args, &CKoMsiInstaller::EnumPatches, "PatchCode", "TransformList");
}

}  // namespace MSIQueries
