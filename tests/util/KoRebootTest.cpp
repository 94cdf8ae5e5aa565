// Operations at the next start, checked in the registry values they write; the values are put
// back as they were afterwards.

#include "util/KoReboot.h"

#include <gtest/gtest.h>

#include "RegistrySnapshot.h"
#include "SystemWinTestSupport.h"

namespace {

// Session Manager key under HKEY_LOCAL_MACHINE; its PendingFileRenameOperations value is where
// both CKoReboot operations below are expected to show up.
const char kSessionManagerKey[] = "SYSTEM\\CurrentControlSet\\Control\\Session Manager";

TEST(KoRebootTest, MoveAndDeleteGoIntoThePendingRenames) {
    TemporaryFolder folder("kv-reboot");
    RegistryValueSnapshot pending(HKEY_LOCAL_MACHINE, kSessionManagerKey, "PendingFileRenameOperations");
    const std::string source = folder.Path("old.txt"), target = folder.Path("new.txt");
    // The source must exist before a move is queued, so an empty file is created; ASSERT_NE ends
    // the test at once if that fails.
    HANDLE hFile = ::CreateFileA(source.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(hFile, INVALID_HANDLE_VALUE);
    ::CloseHandle(hFile);
    CKoReboot reboot;
    // MoveOnReboot reports success as a nonzero value, while DeleteOnReboot below returns a bool,
    // so the two checks differ in form.
    EXPECT_NE(reboot.MoveOnReboot(source.c_str(), target.c_str()), 0);
    EXPECT_TRUE(reboot.DeleteOnReboot(source.c_str()));
    const std::string text = pending.ReadText();
    // Both checks search the whole value text, so entries already pending on the machine do not
    // disturb them.
    EXPECT_NE(text.find("old.txt|"), std::string::npos) << text;
    EXPECT_NE(text.find("new.txt"), std::string::npos) << text;
}

TEST(KoRebootTest, DeleteOfAPathTheSystemRefusesIsReportedAsFailed) {
    RegistryValueSnapshot pending(HKEY_LOCAL_MACHINE, kSessionManagerKey, "PendingFileRenameOperations");
    CKoReboot reboot;
    // An empty path is expected to be refused, and the refusal reported as false.
    EXPECT_FALSE(reboot.DeleteOnReboot(""));
}

TEST(KoRebootTest, RunOnceValueIsTheQuotedPathWithItsArguments) {
    const char kProgram[] = "C:\\kv reboot test\\setup.exe";
    // The RunOnce value is named by the quoted program path itself, so the snapshot watches that
    // name.
    RegistryValueSnapshot value(HKEY_LOCAL_MACHINE, kRunOnceKey, "\"C:\\kv reboot test\\setup.exe\"");
    CKoReboot reboot;
    // Unlike MoveOnReboot, RunOnReboot returns 0 on success.
    ASSERT_EQ(reboot.RunOnReboot(kProgram, "/quiet"), 0);
    // The data is the quoted path, one blank, then the arguments; the quotes keep the path with
    // its blanks together as one program name.
    EXPECT_EQ(value.ReadText(), "\"C:\\kv reboot test\\setup.exe\" /quiet");
}

} // namespace
