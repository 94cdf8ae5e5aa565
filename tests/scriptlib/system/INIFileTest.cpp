// Runs the INIFile library's test script (Windows: the library uses the system's profile functions).
#include <gtest/gtest.h>

#include <string>

#include "scriptlib/system/INIFileLibrary.h"
#include "tests/support/LibraryScriptRunner.h"

TEST(INIFileLibrary, Script)
{
    RunLibraryScript({{"INIFile", g_INIFileLibrary}}, std::string(KIVORA_LIBRARY_SCRIPTS) + "/inifile.lua");
}
