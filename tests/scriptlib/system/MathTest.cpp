// Runs the Math library's test script.
#include <gtest/gtest.h>

#include <string>

#include "scriptlib/system/MathLibrary.h"
#include "tests/support/LibraryScriptRunner.h"

TEST(MathLibrary, Script)
{
    RunLibraryScript({{"Math", g_MathLibrary}}, std::string(KIVORA_LIBRARY_SCRIPTS) + "/math.lua");
}
