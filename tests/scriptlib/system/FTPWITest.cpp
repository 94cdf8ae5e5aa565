// The FTPWI library against the local FTP server (run under tests/servers/with_test_servers.sh):
// the script cases, and the last FTP error that the document keeps between calls.
#include <gtest/gtest.h>

#include <lua.hpp>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/RuntimeDoc.h"
#include "scriptlib/system/FTPWILibrary.h"
#include "tests/support/LibraryScriptRunner.h"

namespace {

TEST(FTPWILibrary, Script)
{
    RunLibraryScript({{"FTPWI", g_FTPWILibrary}}, std::string(KIVORA_LIBRARY_SCRIPTS) + "/ftpwi.lua");
}

// The number GetErrorInfo reads is the one the last Download or GetFileSize left: the system's
// login failure (12015), 0 after a good call, the cancel's 12017; the message is the system's text.
TEST(FTPWILibrary, ErrorInfoIsTheLastCallsNumber)
{
    const char* pszServer = std::getenv("KIVORA_FTP_URL");
    ASSERT_NE(pszServer, nullptr) << "run under with_test_servers.sh";
    const std::string strServer = pszServer;
    const std::string strPort = strServer.substr(strServer.rfind(':') + 1, strServer.size() - strServer.rfind(':') - 2);
    const std::string strTarget = (std::filesystem::temp_directory_path() / "kivora-ftpwi-error-info.bin").string();

    CRuntimeDoc doc;
    doc.m_bAutoDelete = FALSE;
    lua_State* L = doc.GetLuaState();
    luaL_register(L, "FTPWI", g_FTPWILibrary);
    lua_settop(L, 0);
    const std::string strChunk =
        "local url, target, port = 'ftp://127.0.0.1/pub/readme.txt', [[" + strTarget + "]], " + strPort + "\n"
        "local seen = {}\n"
        "local function note() seen[#seen + 1] = FTPWI.GetErrorInfo().Number end\n"
        "FTPWI.Download(url, target, 'kivora', 'wrong', 0, 20, port) note()\n"
        "FTPWI.GetFileSize(url, nil, nil, nil, 20, port) note()\n"
        "FTPWI.Download(url, target, nil, nil, 0, 20, port, true, function() return false end) note()\n"
        "FTPWI.GetFileSize(url, 'kivora', 'wrong', nil, 20, port) note()\n"
        "FTPWI.Download(url, target, nil, nil, 0, 20, port) note()\n"
        "seen[#seen + 1] = FTPWI.GetErrorInfo().Message ~= '' and 'text' or 'no text'\n"
        "result = table.concat(seen, ' ')";
    ASSERT_EQ(luaL_dostring(L, strChunk.c_str()), 0) << lua_tostring(L, -1);
    lua_getglobal(L, "result");
    EXPECT_STREQ(lua_tostring(L, -1), "12015 0 12017 12015 0 text");
    lua_settop(L, 0);
    std::error_code error;
    std::filesystem::remove(strTarget, error);
}

}  // namespace
