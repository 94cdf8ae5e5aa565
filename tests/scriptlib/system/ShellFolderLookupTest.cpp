// Shell.GetFolder's search over the shell's answer and the registry tables, with injected answers.
#include "scriptlib/system/ShellFolderLookup.h"

#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

const std::string kShellFolders = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
const std::string kCurrentVersion = "Software\\Microsoft\\Windows\\CurrentVersion";

// A registry of "HKLM|key|value" or "HKCU|key|value" texts; keys that cannot be opened are listed.
struct FakeRegistry {
    // Keyed by "HKLM|key|value" or "HKCU|key|value", holding the data a read returns.
    std::map<std::string, std::string> values;
    // "HKLM|key" or "HKCU|key" texts whose reads fail as if the key could not be opened.
    std::vector<std::string> closedKeys;
    // Each read in call order, as "root|key|value".
    std::vector<std::string> reads;

    // Records every read before looking at it, so a read of a closed key still shows in the reads.
    // Only a listed closed key fails; an open key returns true even when the value is absent,
    // leaving strValue untouched. That is why "a known folder without a value" expects an empty
    // path with status 0.
    bool Read(const ShellFolderValue& row, CString& strValue)
    {
        const std::string key = std::string(row.bLocalMachine ? "HKLM|" : "HKCU|") + row.pszKey;
        reads.push_back(key + "|" + row.pszValue);
        for (const std::string& closed : closedKeys) {
            if (closed == key)
                return false;
        }
        const auto found = values.find(key + "|" + row.pszValue);
        if (found != values.end())
            strValue = found->second.c_str();
        return true;
    }
};

struct LookupCase {
    const char* pszLabel;
    // The folder number looked up; the shell answers only for this number.
    int nFolder;
    const char* pszShell;
    bool bPlatform9x;
    std::map<std::string, std::string> values;
    std::vector<std::string> closedKeys;
    const char* pszPath;
    // The status FindShellFolder must leave; the cases use 0 or 2304.
    int nStatus;
    // The exact reads expected, in order, duplicates included.
    std::vector<std::string> reads;
};

TEST(ShellFolderLookup, ShellThenTablesThenThe9xTable)
{
    const std::string kUserFolders = "HKCU|" + kShellFolders;
    const std::string kMachineFolders = "HKLM|" + kShellFolders;
    // Example, "a drive alone is no answer": the shell gives "C:" for 26, so the expected path
    // comes from the user's AppData value, "D:\Roaming", after a single read. "9x: a row both
    // tables share" expects the same user Startup read twice.
    const LookupCase kCases[] = {
        {"the shell's path", 26, "C:\\users\\kv\\AppData\\Roaming", false, {}, {}, "C:\\users\\kv\\AppData\\Roaming",
         0, {}},
        {"a drive alone is no answer", 26, "C:", false, {{kUserFolders + "|AppData", "D:\\Roaming"}}, {},
         "D:\\Roaming", 0, {kUserFolders + "|AppData"}},
        {"an unknown number", 99, "", false, {}, {}, "", 2304, {}},
        {"an unknown number on 9x", 99, "", true, {}, {}, "", 2304, {}},
        {"program files from the version key", 38, "", false,
         {{"HKLM|" + kCurrentVersion + "|ProgramFilesDir", "C:\\Programs"}}, {}, "C:\\Programs", 0,
         {"HKLM|" + kCurrentVersion + "|ProgramFilesDir"}},
        {"a known folder without a value", 5, "", false, {}, {}, "", 0, {kUserFolders + "|Personal"}},
        {"a short value", 5, "", false, {{kUserFolders + "|Personal", "C:"}}, {}, "", 0, {kUserFolders + "|Personal"}},
        {"a key that does not open", 5, "", false, {}, {kUserFolders}, "", 0, {kUserFolders + "|Personal"}},
        {"9x: the common start menu is the user's", 22, "", true, {{kUserFolders + "|Start Menu", "C:\\Start"}}, {},
         "C:\\Start", 0, {kMachineFolders + "|Common Start Menu", kUserFolders + "|Start Menu"}},
        {"9x: no value in either table", 22, "", true, {}, {}, "", 2304,
         {kMachineFolders + "|Common Start Menu", kUserFolders + "|Start Menu"}},
        {"9x: the machine's value comes first", 22, "", true,
         {{kMachineFolders + "|Common Start Menu", "C:\\All"}, {kUserFolders + "|Start Menu", "C:\\Start"}}, {},
         "C:\\All", 0, {kMachineFolders + "|Common Start Menu"}},
        {"9x: the second key does not open", 22, "", true, {}, {kUserFolders}, "", 0,
         {kMachineFolders + "|Common Start Menu", kUserFolders + "|Start Menu"}},
        {"9x: a row both tables share", 7, "", true, {}, {}, "", 2304,
         {kUserFolders + "|Startup", kUserFolders + "|Startup"}},
        {"9x: common files are program files", 43, "", true,
         {{"HKLM|" + kCurrentVersion + "|ProgramFilesDir", "C:\\Programs"}}, {}, "C:\\Programs", 0,
         {"HKLM|" + kCurrentVersion + "|CommonFilesDir", "HKLM|" + kCurrentVersion + "|ProgramFilesDir"}},
    };
    for (const LookupCase& c : kCases) {
        // A fresh registry for each case, so its reads hold only that case's lookups.
        FakeRegistry registry{c.values, c.closedKeys, {}};
        ShellFolderSources sources;
        sources.shellPath = [&c](int nFolder) { return nFolder == c.nFolder ? CString(c.pszShell) : CString(); };
        sources.readValue = [&registry](const ShellFolderValue& row, CString& strValue) {
            return registry.Read(row, strValue);
        };
        sources.bPlatform9x = c.bPlatform9x;
        // Starts at -1, a value no case expects, so a lookup that never sets the status fails the
        // check.
        int nStatus = -1;
        EXPECT_STREQ(FindShellFolder(c.nFolder, sources, nStatus), c.pszPath) << c.pszLabel;
        EXPECT_EQ(nStatus, c.nStatus) << c.pszLabel;
        // Checking the order shows which source came first: in "9x: the machine's value comes
        // first" the user's Start Menu is never read.
        EXPECT_EQ(registry.reads, c.reads) << c.pszLabel;
    }
}

TEST(ShellFolderLookup, TablesKnowTheListedNumbers)
{
    // Numbers that must have a row whatever the second argument.
    for (int nFolder : {2, 5, 7, 11, 13, 14, 16, 20, 22, 23, 24, 25, 26, 28, 35, 38, 39, 43, 46, 53, 54, 55}) {
        EXPECT_NE(FindShellFolderValue(nFolder, false), nullptr) << nFolder;
        EXPECT_NE(FindShellFolderValue(nFolder, true), nullptr) << nFolder;
    }
    // Numbers with no row when the second argument is false.
    for (int nFolder : {0, 1, 3, 21, 36, 56, -1})
        EXPECT_EQ(FindShellFolderValue(nFolder, false), nullptr) << nFolder;
    // Number 35 reads the machine's key with false and the user's AppData value with true.
    EXPECT_TRUE(FindShellFolderValue(35, false)->bLocalMachine);
    EXPECT_FALSE(FindShellFolderValue(35, true)->bLocalMachine);
    EXPECT_STREQ(FindShellFolderValue(35, true)->pszValue, "AppData");
}

}  // namespace
