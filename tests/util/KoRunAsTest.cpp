// Starts under another account and access entries of files.

#include "util/KoRunAs.h"

#include <gtest/gtest.h>

#include "SystemWinTestSupport.h"

namespace {

// Only 0 through 6 are accepted, each mapped to the ACCESS_MODE of the same number; 7 and -1 are
// the values just outside that range.
TEST(ToAccessModeTest, TakesTheSevenModesOnly) {
    ACCESS_MODE mode = NOT_USED_ACCESS;
    for (int n = 0; n <= 6; ++n) {
        EXPECT_TRUE(ToAccessMode(n, mode));
        EXPECT_EQ(static_cast<int>(mode), n);
    }
    EXPECT_FALSE(ToAccessMode(7, mode));
    EXPECT_FALSE(ToAccessMode(-1, mode));
}

TEST(FileAccessTest, GrantsEveryoneReadOnAFile) {
    TemporaryFolder folder("kv-access");
    const std::string file = folder.Path("granted.txt");
    HANDLE hFile = ::CreateFileA(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(hFile, INVALID_HANDLE_VALUE);
    ::CloseHandle(hFile);
    // S-1-1-0 is the well-known Everyone SID. The function returns 0 on success and a nonzero
    // error code otherwise.
    EXPECT_EQ(SetFileAccessForSid(file.c_str(), "S-1-1-0", kDefaultFileAccessRights, NO_INHERITANCE, GRANT_ACCESS,
                                  TRUSTEE_IS_WELL_KNOWN_GROUP), 0u);
}

TEST(FileAccessTest, ReportsFailures) {
    TemporaryFolder folder("kv-access-fail");
    const std::string file = folder.Path("granted.txt");
    // The file was never created in this folder, so the test only asks that some error be
    // returned.
    EXPECT_NE(SetFileAccessForSid(file.c_str(), "not a sid", kDefaultFileAccessRights, NO_INHERITANCE,
                                  GRANT_ACCESS, TRUSTEE_IS_WELL_KNOWN_GROUP), 0u);
    // An empty SID gives exactly ERROR_INVALID_SID even though the file is missing, so the SID is
    // rejected before the file is touched.
    EXPECT_EQ(SetFileAccessForSid(file.c_str(), "", kDefaultFileAccessRights, NO_INHERITANCE, GRANT_ACCESS,
                                  TRUSTEE_IS_WELL_KNOWN_GROUP), static_cast<DWORD>(ERROR_INVALID_SID));
}

TEST(KoRunAsTest, NoRequestIsABadPointer) {
    CKoRunAs runAs;
    // A null request makes RunWithLogon return 0 and record the code -1 together with that fixed
    // text.
    EXPECT_EQ(runAs.RunWithLogon(nullptr, false, nullptr), 0);
    int nCode = 0;
    CString strText;
    runAs.GetLastErrorInfo(&nCode, &strText);
    EXPECT_EQ(nCode, -1);
    EXPECT_STREQ(strText, "A bad pointer has been used.");
    runAs.GetLastErrorInfo(nullptr, &strText);  // no destination: nothing happens
}

TEST(KoRunAsTest, FailedStartKeepsTheSystemErrorAndItsFirstLine) {
    KoRunAsRequest request;
    request.strUserName = "kv-no-such-user";
    request.strPassword = "wrong";
    // The helper program is expected to exit with the number it is given, so its exit code 3 can
    // be checked.
    request.strApplication = (TestProgramFolder() + "kv_exit_with.exe").c_str();
    request.strCommandLine = "3";
    CKoRunAs runAs;
    DWORD dwExitCode = 0;
    // Passing true asks RunWithLogon to wait for the program and store its exit code in
    // dwExitCode.
    if (runAs.RunWithLogon(&request, true, &dwExitCode)) {
        // A system that starts the program without checking the account still waits for it.
        EXPECT_EQ(dwExitCode, 3u);
        return;
    }
    int nCode = -1;
    CString strText;
    runAs.GetLastErrorInfo(&nCode, &strText);
    // A failed logon keeps a non-negative system error code. The text must be non-empty and
    // contain no carriage return, so only the first line of the system message is kept.
    EXPECT_GE(nCode, 0);
    EXPECT_FALSE(strText.IsEmpty());
    EXPECT_EQ(strText.Find('\r'), -1);
}

} // namespace
