// The file and folder jobs of the Folder, File, Zip and Shell libraries on drive-relative paths
// through tests/scriptlib/system/drive_relative.lua, on the throw-away drive that
// tests/support/with_test_drive.sh maps. The drive's own current folder is set to "\jobs\sub"
// (the per-drive current folder a process keeps in its "=R:" variable) while the script keeps
// another folder current.
#include <windows.h>

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "scriptlib/system/FileLibrary.h"
#include "scriptlib/system/FolderLibrary.h"
#include "scriptlib/system/ShellLibrary.h"
#include "scriptlib/system/ZipLibrary.h"
#include "tests/support/LibraryScriptRunner.h"

TEST(DriveRelativePaths, Scripts)
{
    const char* pszDrive = std::getenv("KIVORA_TEST_DRIVE");
    ASSERT_NE(pszDrive, nullptr) << "runs under tests/support/with_test_drive.sh";
    const std::string strDrive = pszDrive;
    // Nothing is touched on a drive that is not the throw-away folder.
    ASSERT_NE(GetFileAttributesA((strDrive + "\\kivora-test-drive.txt").c_str()), INVALID_FILE_ATTRIBUTES);
    ASSERT_TRUE(SetEnvironmentVariableA(("=" + strDrive).c_str(), (strDrive + "\\jobs\\sub").c_str()));
    RunLibraryScript({{"Folder", g_FolderLibrary},
                      {"File", g_FileCopyFunctions, AddFileLibraryGroups},
                      {"Zip", g_ZipLibrary},
                      {"Shell", g_ShellLibrary}},
                     std::string(KIVORA_LIBRARY_SCRIPTS) + "/drive_relative.lua");
}
