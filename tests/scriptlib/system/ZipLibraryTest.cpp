// The Zip library through tests/scriptlib/system/zip.lua, with the status dialog showing so that
// hooks without a callback drive the script's StatusDlg table.
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "scriptlib/system/ZipLibrary.h"
#include "tests/support/LibraryScriptRunner.h"

TEST(ZipLibrary, Scripts)
{
#ifdef KV_ZIP_FIXTURES
    _putenv_s("KV_ZIP_FIXTURES", KV_ZIP_FIXTURES);
#endif
    RunLibraryScript({{"Zip", g_ZipLibrary}}, std::string(KIVORA_LIBRARY_SCRIPTS) + "/zip.lua", true);
}
