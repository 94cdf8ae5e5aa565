// Runs the TextFile library's test script.
#include <gtest/gtest.h>

#include <string>

#include "scriptlib/system/TextFileLibrary.h"
#include "tests/support/LibraryScriptRunner.h"

TEST(TextFileLibrary, Script)
{
    RunLibraryScript({{"TextFile", g_TextFileLibrary}}, std::string(KIVORA_LIBRARY_SCRIPTS) + "/textfile.lua");
}
