// File.Copy, File.Move, File.Delete, File.Install and File.Rename through
// tests/scriptlib/system/filecopy.lua, with the status dialog showing so that hooks without a
// callback drive the script's StatusDlg table.
#include <string>

#include <gtest/gtest.h>

#include "scriptlib/system/FileCopyFunctions_win.h"
#include "tests/support/LibraryScriptRunner.h"

TEST(FileCopyFunctions, Scripts)
{
    RunLibraryScript({{"File", g_FileCopyFunctions}}, std::string(KIVORA_LIBRARY_SCRIPTS) + "/filecopy.lua", true);
}
