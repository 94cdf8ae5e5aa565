// Runs the Table library's test script.
#include <gtest/gtest.h>

#include <string>

#include "scriptlib/system/TableLibrary.h"
#include "tests/support/LibraryScriptRunner.h"

TEST(TableLibrary, Script)
{
    RunLibraryScript({{"Table", g_TableLibrary}}, std::string(KIVORA_LIBRARY_SCRIPTS) + "/table.lua");
}
