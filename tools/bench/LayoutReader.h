#pragma once
// Reading a page layout of layouts.lua in a floor program: the fields of the object tables and the
// walk over a layout's objects.

#include <lua.hpp>

#include <cstdio>
#include <string>

namespace bench {

// A field of the table on the top of the stack.
inline std::string StringField(lua_State* L, const char* name)
{
    lua_getfield(L, -1, name);
    std::string value = lua_isstring(L, -1) ? lua_tostring(L, -1) : "";
    lua_pop(L, 1);
    return value;
}

inline double NumberField(lua_State* L, const char* name, double fallback = 0)
{
    lua_getfield(L, -1, name);
    const double value = lua_isnumber(L, -1) ? lua_tonumber(L, -1) : fallback;
    lua_pop(L, 1);
    return value;
}

// The element of the array on the top of the stack, as a number.
inline int Element(lua_State* L, int index)
{
    lua_rawgeti(L, -1, index);
    const int value = static_cast<int>(lua_tonumber(L, -1));
    lua_pop(L, 1);
    return value;
}

// Runs the layout of the file and calls readObject with each of its object tables on the top of
// the stack; the layouts' background colour into background. False, with a message on standard
// error, when it fails.
template <typename ReadObject>
bool ReadLayout(const char* program, const char* file, const char* name, double& background, ReadObject readObject)
{
    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
    bool read = false;
    if (luaL_dofile(L, file) != 0) {
        std::fprintf(stderr, "%s: %s\n", program, lua_tostring(L, -1));
    } else if (!lua_istable(L, -1)) {
        std::fprintf(stderr, "%s: %s returns no table\n", program, file);
    } else {
        background = NumberField(L, "background");
        lua_getfield(L, -1, name);
        if (lua_isfunction(L, -1) && lua_pcall(L, 0, 1, 0) == 0 && lua_istable(L, -1)) {
            const int count = static_cast<int>(lua_objlen(L, -1));
            for (int i = 1; i <= count; ++i) {
                lua_rawgeti(L, -1, i);
                readObject(L);
                lua_pop(L, 1);
            }
            read = true;
        } else {
            std::fprintf(stderr, "%s: no layout %s in %s\n", program, name, file);
        }
    }
    lua_close(L);
    return read;
}

}  // namespace bench
