// The HTTP library through tests/scriptlib/system/http.lua, against the local test servers
// (run through tests/servers/with_test_servers.sh). The script runs in a document's interpreter,
// which keeps the last HTTP error.
#include <string>

#include <gtest/gtest.h>

#include "core/RuntimeDoc.h"
#include "scriptlib/system/HTTPLibrary.h"
#include "tests/support/LibraryScriptRunner.h"

TEST(HTTPLibrary, Scripts)
{
    CRuntimeDoc doc;
    doc.m_bAutoDelete = FALSE;
    RunLibraryScriptIn(doc.GetLuaState(), {{"HTTP", g_HTTPLibrary}}, std::string(KIVORA_LIBRARY_SCRIPTS) + "/http.lua");
}
