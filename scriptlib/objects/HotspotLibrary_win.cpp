// The Hotspot script library: project scripts move, size, enable and read or set the property
// tables of the invisible click areas of pages and dialogs. A hotspot draws nothing: these
// functions change its fields and repaint nothing.
#include "scriptlib/objects/HotspotLibrary.h"

#include <lua.hpp>

#include "core/LibraryCall.h"
#include "objects/HotspotObject.h"
#include "scriptlib/objects/ObjectLibraryFrame.h"

namespace {

// Key groups handed to PushCommonProperties and CCommonPropertyWriter for a hotspot: tooltip and
// cursor only. Unlike the image and label libraries, the visibility group is left out.
constexpr unsigned kHotspotKeys = kKeysTooltip | kKeysCursor;

using Common = CommonFunctions<kKindHotspot, false>;

// The name is argument 1. When no hotspot of that name is found, the status comes back without a
// table. The registration pairs this function with PushNil.
int GetProperties(lua_State* L, CScriptArgs args)
{
    CKivoraHotspotObject* pHotspot = args.Object<CKivoraHotspotObject>(args.Text(1), kKindHotspot);
    if (pHotspot == nullptr)
        return kStatusObjectNotFound;
    // The new table stays on top of the stack while the common helper and the sound helper add
    // their keys to it.
    lua_newtable(L);
    PushCommonProperties(L, pHotspot, kHotspotKeys);
    PushSoundProperties(L, pHotspot->m_nHighlightSound, pHotspot->m_strHighlightSoundFile,
                        pHotspot->m_nClickSound, pHotspot->m_strClickSoundFile);
    return kStatusSuccess;
}

int SetProperties(lua_State* L, CScriptArgs args)
{
    const char* pszName = args.Text(1);
    const int nTable = args.Table(2);
    CKivoraHotspotObject* pHotspot = args.Object<CKivoraHotspotObject>(pszName, kKindHotspot);
    if (pHotspot == nullptr)
        return kStatusObjectNotFound;
    // The writer gets pointers to the two sound fields, so sound keys in the table are written
    // straight into the hotspot while the walk runs.
    CCommonPropertyWriter writer(pHotspot, kHotspotKeys, &pHotspot->m_nHighlightSound, &pHotspot->m_nClickSound);
    ForEachTableEntry(L, nTable, [&](const char* pszKey, int nValue) { writer.Apply(L, pszKey, nValue); });
    // The layout is recorded again only when a position or size key really moved the rectangle.
    // There is no repaint, since a hotspot draws nothing.
    if (writer.IsRectChanged())
        pHotspot->RememberLayout();
    // The sound file names are applied once, after every entry has been read. A table that sets
    // both a sound and its file is then settled in one step.
    writer.ApplySoundFiles(pHotspot->m_strHighlightSoundFile, pHotspot->m_strClickSoundFile);
    return kStatusSuccess;
}

}  // namespace

const luaL_Reg g_HotspotLibrary[] = {
    {"GetPos", Common::GetPos},
    {"SetPos", Common::SetPos},
    {"GetSize", Common::GetSize},
    {"SetSize", Common::SetSize},
    {"IsEnabled", Common::IsEnabled},
    {"SetEnabled", Common::SetEnabled},
    {"GetProperties", LibraryFunction<GetProperties, 1, PushNil>},
    {"SetProperties", LibraryFunction<SetProperties, 2>},
    {nullptr, nullptr},
};
