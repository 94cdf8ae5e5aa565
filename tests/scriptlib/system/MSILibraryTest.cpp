// The MSI library through tests/scriptlib/system/msi_no_installer.lua (a bare interpreter: no
// document, so no installer library) and msi.lua (a document's interpreter with Wine's installer
// and the small package that the build makes; it installs and removes that package).
#include "scriptlib/system/MSILibrary.h"

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "core/RuntimeDoc.h"
#include "tests/support/LibraryScriptRunner.h"

namespace {

std::string ScriptPath(const char* pszName)
{
    return std::string(KIVORA_LIBRARY_SCRIPTS) + "/" + pszName;
}

TEST(MSILibrary, WithoutTheInstaller)
{
    RunLibraryScript({{"MSI", g_MSILibrary}}, ScriptPath("msi_no_installer.lua"));
}

TEST(MSILibrary, WithTheInstallerAndTheTestPackage)
{
    std::string package = KV_MSI_PACKAGE;
    for (char& c : package) {
        if (c == '/')
            c = '\\';
    }
    _putenv_s("KV_MSI_PACKAGE", package.c_str());
    CRuntimeDoc doc;
    RunLibraryScriptIn(doc.GetLuaState(), {{"MSI", g_MSILibrary}}, ScriptPath("msi.lua"));
}

}  // namespace
