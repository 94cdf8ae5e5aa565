// The Hotspot script library. A hotspot draws nothing: these functions change its fields and
// repaint nothing.
#include "scriptlib/objects/HotspotLibrary.h"

#include <lua.hpp>

#include "core/ScriptBinding.h"
#include "objects/HotspotObject.h"
#include "scriptlib/objects/ObjectLibraryFrame.h"

namespace {

constexpr unsigned kHotspotKeys = kKeysTooltip | kKeysCursor;

using Common = CommonFunctions<kKindHotspot, false>;

int GetProperties(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 1);
    CKivoraHotspotObject* pHotspot = FindObjectOf<CKivoraHotspotObject>(L, GetStringArg(L, 1), kKindHotspot);
    if (pHotspot == nullptr) {
        CallAppSetLastError(L, kStatusObjectNotFound);
        lua_pushnil(L);
        return 1;
    }
    lua_newtable(L);
    PushCommonProperties(L, pHotspot, kHotspotKeys);
    PushSoundProperties(L, pHotspot->m_nHighlightSound, pHotspot->m_strHighlightSoundFile,
                        pHotspot->m_nClickSound, pHotspot->m_strClickSoundFile);
    CallAppSetLastError(L, kStatusSuccess);
    return 1;
}

int SetProperties(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 2);
    const char* pszName = GetStringArg(L, 1);
    CheckTableArg(L, 2);
    CKivoraHotspotObject* pHotspot = FindObjectOf<CKivoraHotspotObject>(L, pszName, kKindHotspot);
    if (pHotspot == nullptr) {
        CallAppSetLastError(L, kStatusObjectNotFound);
        return 0;
    }
    {
        CCommonPropertyWriter writer(pHotspot, kHotspotKeys, &pHotspot->m_nHighlightSound,
                                     &pHotspot->m_nClickSound);
        ForEachTableEntry(L, 2, [&](const char* pszKey, int nValue) { writer.Apply(L, pszKey, nValue); });
        if (writer.IsRectChanged())
            pHotspot->RememberLayout();
        writer.ApplySoundFiles(pHotspot->m_strHighlightSoundFile, pHotspot->m_strClickSoundFile);
    }
    CallAppSetLastError(L, kStatusSuccess);
    return 0;
}

}  // namespace

const luaL_Reg g_HotspotLibrary[] = {
    {"GetPos", Common::GetPos},
    {"SetPos", Common::SetPos},
    {"GetSize", Common::GetSize},
    {"SetSize", Common::SetSize},
    {"IsEnabled", Common::IsEnabled},
    {"SetEnabled", Common::SetEnabled},
    {"GetProperties", GetProperties},
    {"SetProperties", SetProperties},
    {nullptr, nullptr},
};
