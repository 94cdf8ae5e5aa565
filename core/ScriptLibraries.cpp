// The ordered table of the script libraries and their registration.
#include "core/ScriptLibraries.h"

#include <lua.hpp>

#include "services/ApplicationLibrary.h"
#include "services/DebugLibrary.h"

const ScriptLibrary g_ScriptLibraries[kScriptLibraryCount] = {
    {"Application", g_ApplicationLibrary},
    {"Audio", nullptr},
    {"Button", nullptr},
    {"CheckBox", nullptr},
    {"ComboBox", nullptr},
    {"Crypto", nullptr},
    {"Grid", nullptr},
    {"Debug", g_DebugLibrary},
    {"Dialog", nullptr},
    {"DialogEx", nullptr},
    {"DLL", nullptr},
    {"Drive", nullptr},
    {"File", nullptr},
    {"Flash", nullptr},
    {"Folder", nullptr},
    {"HTTP", nullptr},
    {"FTPWI", nullptr},
    {"Hotspot", nullptr},
    {"Image", nullptr},
    {"INIFile", nullptr},
    {"Input", nullptr},
    {"Label", nullptr},
    {"ListBox", nullptr},
    {"Math", nullptr},
    {"Paragraph", nullptr},
    {"Page", nullptr},
    {"PDF", nullptr},
    {"Plugin", nullptr},
    {"Progress", nullptr},
    {"QuickTime", nullptr},
    {"RadioButton", nullptr},
    {"Registry", nullptr},
    {"RichText", nullptr},
    {"Service", nullptr},
    {"Shell", nullptr},
    {"SlideShow", nullptr},
    {"StatusDlg", nullptr},
    {"String", nullptr},
    {"System", nullptr},
    {"Table", nullptr},
    {"TextFile", nullptr},
    {"Tree", nullptr},
    {"Video", nullptr},
    {"Web", nullptr},
    {"Window", nullptr},
    {"XML", nullptr},
    {"xButton", nullptr},
    {"Zip", nullptr},
    {"MSI", nullptr},
};

void RegisterScriptLibraries(lua_State* L)
{
    static const luaL_Reg kNoFunctions[] = {{nullptr, nullptr}};
    for (const ScriptLibrary& library : g_ScriptLibraries) {
        luaL_register(L, library.pszName, library.pFunctions != nullptr ? library.pFunctions : kNoFunctions);
        if (library.pfnAddFields != nullptr)
            library.pfnAddFields(L);
        lua_settop(L, 0);
    }
}
