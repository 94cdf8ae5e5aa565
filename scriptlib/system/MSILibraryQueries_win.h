// The MSI library's functions that read the installer's records: values, states and enumerations.
#pragma once

struct lua_State;

class CKoMsiInstaller;
class CScriptArgs;

// The installer over the document's installer library; none (every call 4200) without a document.
CKoMsiInstaller InstallerOf(lua_State* L);

// The bodies of the reading functions (core/LibraryCall.h).
namespace MSIQueries {
int GetProductInfo(lua_State* L, CScriptArgs args);
int GetPatchInfo(lua_State* L, CScriptArgs args);
int GetFileVersion(lua_State* L, CScriptArgs args);
int GetProductCode(lua_State* L, CScriptArgs args);
int GetShortcutTarget(lua_State* L, CScriptArgs args);
int GetFeatureUsage(lua_State* L, CScriptArgs args);
int GetProductProperty(lua_State* L, CScriptArgs args);
int GetComponentPath(lua_State* L, CScriptArgs args);
int LocateComponent(lua_State* L, CScriptArgs args);
int GetUserInfo(lua_State* L, CScriptArgs args);
int GetFeatureInfo(lua_State* L, CScriptArgs args);
int QueryProductState(lua_State* L, CScriptArgs args);
int QueryFeatureState(lua_State* L, CScriptArgs args);
int EnumProducts(lua_State* L, CScriptArgs args);
int EnumRelatedProducts(lua_State* L, CScriptArgs args);
int EnumFeatures(lua_State* L, CScriptArgs args);
int EnumComponents(lua_State* L, CScriptArgs args);
int EnumClients(lua_State* L, CScriptArgs args);
int EnumPatches(lua_State* L, CScriptArgs args);
}  // namespace MSIQueries
