// The Folder library through tests/scriptlib/system/folder.lua.
#include <string>

#include <gtest/gtest.h>

#include "scriptlib/system/FolderLibrary.h"
#include "tests/support/LibraryScriptRunner.h"

TEST(FolderLibrary, Scripts)
{
    // The library is offered under the name Folder, and the script path is KIVORA_LIBRARY_SCRIPTS
    // plus /folder.lua.
    RunLibraryScript({{"Folder", g_FolderLibrary}}, std::string(KIVORA_LIBRARY_SCRIPTS) + "/folder.lua");
}
