// The Plugin script library: the common operations on plug-in objects, each repainting the object.
// A plug-in object's properties are the plug-in's own text, so the library has no property
// functions. The plug-in sees a changed Visible or Enabled flag at the repaint that follows.
#include "scriptlib/objects/PluginLibrary.h"

#include <lua.hpp>

#include "scriptlib/objects/ObjectLibraryFrame.h"

namespace {

using Common = CommonFunctions<kKindPlugin, true>;

}  // namespace

const luaL_Reg g_PluginLibrary[] = {
    {"GetPos", Common::GetPos},
    {"SetPos", Common::SetPos},
    {"GetSize", Common::GetSize},
    {"SetSize", Common::SetSize},
    {"IsVisible", Common::IsVisible},
    {"SetVisible", Common::SetVisible},
    {"IsEnabled", Common::IsEnabled},
    {"SetEnabled", Common::SetEnabled},
    {nullptr, nullptr},
};
