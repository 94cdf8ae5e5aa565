// The HTTP library through tests/scriptlib/system/http.lua, against the local test servers
// (run through tests/servers/with_test_servers.sh). The script runs in a document's interpreter,
// which keeps the last HTTP error. The program counts its C++ allocations (AllocationCount.h).
#include <string>

#include <gtest/gtest.h>

#include <lua.hpp>

#include "core/RuntimeDoc.h"
#include "scriptlib/system/HTTPLibrary.h"
#include "tests/support/AllocationCount.h"
#include "tests/support/LibraryScriptRunner.h"

TEST(HTTPLibrary, Scripts)
{
    CRuntimeDoc doc;
    doc.m_bAutoDelete = FALSE;
    RunLibraryScriptIn(doc.GetLuaState(), {{"HTTP", g_HTTPLibrary}}, std::string(KIVORA_LIBRARY_SCRIPTS) + "/http.lua");
}

// `_IgnoreInvalidCertificate` is read before a transfer function makes its request's texts and its
// transfer object: a lookup of it that raises (a guard on the globals) leaves nothing allocated.
TEST(HTTPLibrary, CertificateSwitchLookupLeavesNothingAllocated)
{
    CRuntimeDoc doc;
    doc.m_bAutoDelete = FALSE;
    lua_State* L = doc.GetLuaState();
    luaL_register(L, "HTTP", g_HTTPLibrary);
    lua_settop(L, 0);
    // Texts too long to be kept inside their text objects, so that the request's texts allocate.
    ASSERT_EQ(luaL_dostring(L, "LOGIN = {UserName = string.rep('u', 100), Password = string.rep('p', 100)}"
                               " VALUES = {a = string.rep('v', 100)}"
                               " setmetatable(_G, {__index = function(_, key)"
                               "   if key == '_IgnoreInvalidCertificate' then error('undeclared ' .. key) end end})"),
              0)
        << lua_tostring(L, -1);
    const char* const calls[] = {
        "pcall(HTTP.Download, 'http://127.0.0.1:1/x', 'never.bin', 0, 1, nil, LOGIN)",
        "pcall(HTTP.Submit, 'http://127.0.0.1:1/x', VALUES, 0, 1, nil, LOGIN)",
        "pcall(HTTP.GetFileSize, 'http://127.0.0.1:1/x', 0, 1, nil, LOGIN)",
        "pcall(HTTP.TestConnection, 'http://127.0.0.1:1/x', 1, nil, LOGIN)",
    };
    for (int nRound = 0; nRound < 2; ++nRound) {  // the first round warms up what a call keeps
        for (const char* pszCall : calls) {
            const long nLeft = AllocationsLeftBy(L, pszCall);
            if (nRound == 1) {
                EXPECT_EQ(nLeft, 0) << pszCall;
            }
        }
    }
}
