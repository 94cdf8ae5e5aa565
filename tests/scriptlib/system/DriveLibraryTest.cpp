// The Drive library through tests/scriptlib/system/drive.lua.
#include <string>

#include <gtest/gtest.h>

#include "scriptlib/system/DriveLibrary.h"
#include "tests/support/LibraryScriptRunner.h"

TEST(DriveLibrary, Scripts)
{
    // The library is offered under the name Drive, and the script path is KIVORA_LIBRARY_SCRIPTS
    // plus /drive.lua.
    RunLibraryScript({{"Drive", g_DriveLibrary}}, std::string(KIVORA_LIBRARY_SCRIPTS) + "/drive.lua");
}
