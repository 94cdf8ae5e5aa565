// A script engine for tests: error reports are recorded instead of shown.
#pragma once

#include <lua.hpp>

#include <string>
#include <vector>

#include "core/LuaEngine.h"

class RecordingEngine : public CLUAEngine {
public:
    void ReportError(const char* pszMessage) override { reports.emplace_back(pszMessage); }

    // The global as text; "<none>" when it is neither text nor number.
    std::string GlobalText(const char* pszName)
    {
        lua_getglobal(GetState(), pszName);
        const char* pszValue = lua_tostring(GetState(), -1);
        std::string strValue = pszValue != nullptr ? pszValue : "<none>";
        lua_pop(GetState(), 1);
        return strValue;
    }

    std::vector<std::string> reports;
};
