// Runs the String library's test script.
#include <gtest/gtest.h>

#include <string>

#include "scriptlib/system/StringLibrary.h"
#include "tests/support/LibraryScriptRunner.h"

TEST(StringLibrary, Script)
{
    RunLibraryScript({{"String", g_StringLibrary, AddStringLibraryFields}}, std::string(KIVORA_LIBRARY_SCRIPTS) + "/string.lua");
}
