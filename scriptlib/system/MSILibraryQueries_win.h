// The MSI library's functions that read the installer's records: values, states and enumerations.
#pragma once

struct lua_State;

class CKoMsiInstaller;

// The installer over the document's installer library; none (every call 4200) without a document.
CKoMsiInstaller InstallerOf(lua_State* L);

namespace MSIQueries {
int GetProductInfo(lua_State* L);
int GetPatchInfo(lua_State* L);
int GetFileVersion(lua_State* L);
int GetProductCode(lua_State* L);
int GetShortcutTarget(lua_State* L);
int GetFeatureUsage(lua_State* L);
int GetProductProperty(lua_State* L);
int GetComponentPath(lua_State* L);
int LocateComponent(lua_State* L);
int GetUserInfo(lua_State* L);
int GetFeatureInfo(lua_State* L);
int QueryProductState(lua_State* L);
int QueryFeatureState(lua_State* L);
int EnumProducts(lua_State* L);
int EnumRelatedProducts(lua_State* L);
int EnumFeatures(lua_State* L);
int EnumComponents(lua_State* L);
int EnumClients(lua_State* L);
int EnumPatches(lua_State* L);
}  // namespace MSIQueries
