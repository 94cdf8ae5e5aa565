// The File functions that run, open and schedule, through tests/scriptlib/system/file_run.lua.
// The test registers its own file classes and address scheme under the classes root, and points
// the mail scheme's open command there for the run (all at the small exit-code program, so that
// nothing else starts); it keeps the registry values that the next-start functions write, and
// puts everything back afterwards.
#include <windows.h>

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "scriptlib/system/FileRunFunctions_win.h"
#include "tests/support/LibraryScriptRunner.h"
#include "tests/util/RegistrySnapshot.h"
#include "tests/util/SystemWinTestSupport.h"
#include "util/KoReboot.h"

namespace {

// The RunOnce value name that the script's next-start call writes, and which runOnce watches; its
// data must read as this quoted path followed by " /q".
const char kRunOnceProgram[] = "\"C:\\kv-file-run-test\\setup 1.exe\"";

// Creates or opens the key under the classes root and writes a text value, which is the default
// value when pszName is null. The size counts the closing zero, so "go" is written as 3 bytes. The
// ASSERT returns only from this helper.
void SetDefaultValue(const std::string& key, const std::string& value, const char* pszName = nullptr)
{
    HKEY hKey;
    ASSERT_EQ(::RegCreateKeyExA(HKEY_CLASSES_ROOT, key.c_str(), 0, nullptr, 0,
                                KEY_SET_VALUE, nullptr, &hKey, nullptr), ERROR_SUCCESS) << key;
    ::RegSetValueExA(hKey, pszName, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                     static_cast<DWORD>(value.size() + 1));
    ::RegCloseKey(hKey);
}

// Removes the key with all its subkeys; the result is not checked, so a key that is already gone
// is no error.
void DeleteClassKey(const char* pszKey)
{
    ::RegDeleteTreeA(HKEY_CLASSES_ROOT, pszKey);
}

// A key counts as present only when it opens for reading.
bool ClassKeyExists(const char* pszKey)
{
    HKEY hKey;
    if (::RegOpenKeyExA(HKEY_CLASSES_ROOT, pszKey, 0, KEY_READ,
                        &hKey) != ERROR_SUCCESS)
        return false;
    ::RegCloseKey(hKey);
    return true;
}

// The top keys that SetUp creates, apart from the mailto command, whose value m_mailCommand keeps
// instead; TearDown deletes each of these.
const char* const kTestKeys[] = {".kvruntest", "KivoraRunTest.Document", ".kvrunverb", "KivoraRunTest.Verb",
                                 ".kvnocommand", "KivoraRunTest.NoCommand", ".kvnoexe", "KivoraRunTest.NoExe",
                                 ".kvmissingexe", "KivoraRunTest.MissingExe", "kvruntest"};

class FileRunFunctions : public testing::Test {
protected:
    void SetUp() override
    {
        for (const char* pszKey : kTestKeys)
            ASSERT_FALSE(ClassKeyExists(pszKey)) << pszKey << " exists already";
        // The one command behind every test class and scheme: the exit-code program with argument
        // 0 and the quoted target from %1.
        const std::string command = "\"" + TestProgramFolder() + "kv_exit_with.exe\" 0 \"%1\"";
        SetDefaultValue(".kvruntest", "KivoraRunTest.Document");
        SetDefaultValue("KivoraRunTest.Document\\shell\\open\\command", command);
        SetDefaultValue(".kvrunverb", "KivoraRunTest.Verb");
        // The shell key's default value makes go the default verb, so this class has no open verb.
        SetDefaultValue("KivoraRunTest.Verb\\shell", "go");
        SetDefaultValue("KivoraRunTest.Verb\\shell\\go\\command", command);
        SetDefaultValue(".kvnocommand", "KivoraRunTest.NoCommand");
        // Only a description and no shell key, so this class has no command at all.
        SetDefaultValue("KivoraRunTest.NoCommand", "no command");
        SetDefaultValue(".kvnoexe", "KivoraRunTest.NoExe");
        // The command starts with rundll32 and not with a quoted program path.
        SetDefaultValue("KivoraRunTest.NoExe\\shell\\open\\command", "rundll32 shell32,Control_RunDLL");
        SetDefaultValue(".kvmissingexe", "KivoraRunTest.MissingExe");
        // The command names a program in a folder that is not expected to exist.
        SetDefaultValue("KivoraRunTest.MissingExe\\shell\\open\\command", "\"C:\\kv-missing\\viewer.exe\" \"%1\"");
        // An empty URL Protocol value marks kvruntest as an address scheme and not a file class.
        SetDefaultValue("kvruntest", "", "URL Protocol");
        SetDefaultValue("kvruntest\\shell\\open\\command", command);
        SetDefaultValue("mailto\\shell\\open\\command", command);
    }
    void TearDown() override
    {
        for (const char* pszKey : kTestKeys)
            DeleteClassKey(pszKey);
    }

    // Built with the fixture, so it reads the mail command before SetUp overwrites it.
    RegistryValueSnapshot m_mailCommand{HKEY_CLASSES_ROOT, "mailto\\shell\\open\\command", ""};
};

TEST_F(FileRunFunctions, Scripts)
{
    // Watches the list of moves and deletes that are held until the next start, so it can be read
    // after the script has run.
    RegistryValueSnapshot pending(HKEY_LOCAL_MACHINE, "SYSTEM\\CurrentControlSet\\Control\\Session Manager",
                                  "PendingFileRenameOperations");
    RegistryValueSnapshot runOnce(HKEY_LOCAL_MACHINE, kRunOnceKey, kRunOnceProgram);
    _putenv_s("KV_TEST_PROGRAMS", TestProgramFolder().c_str());
    RunLibraryScript({{"File", g_FileRunFunctions}}, std::string(KIVORA_LIBRARY_SCRIPTS) + "/file_run.lua");
    const std::string renames = pending.ReadText();
    // Both files that the script scheduled must show up in that list.
    EXPECT_NE(renames.find("reboot-gone.txt|"), std::string::npos) << renames;
    EXPECT_NE(renames.find("reboot-moved.txt"), std::string::npos) << renames;
    EXPECT_EQ(runOnce.ReadText(), std::string(kRunOnceProgram) + " /q");
}

} // namespace
