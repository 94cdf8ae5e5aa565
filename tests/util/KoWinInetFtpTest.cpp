// The FTP transfers' remote path arithmetic: a path split into folder and file name, and the
// folder to make current from the folder the server gave after login.
#include "util/KoWinInetFunctions.h"

#include <gtest/gtest.h>

namespace {

TEST(KoWinInetFtp, SplitFTPPath)
{
    const struct {
        const char* pszPath;
        const char* pszFolder;
        const char* pszName;
    } cases[] = {
        {"/pub/nested/deeper/known.bin", "/pub/nested/deeper", "known.bin"},
        {"/readme.txt", "", "readme.txt"},
        {"/pub/", "/pub", ""},
        {"", "", ""},
        {"a.zip", "a.zip", "a.zip"},
    };
    for (const auto& c : cases) {
        CString strFolder;
        CString strName;
        CKoWinInetFunctions::SplitFTPPath(c.pszPath, strFolder, strName);
        EXPECT_STREQ(strFolder, c.pszFolder) << c.pszPath;
        EXPECT_STREQ(strName, c.pszName) << c.pszPath;
    }
}

TEST(KoWinInetFtp, FTPFolderToEnter)
{
    const struct {
        const char* pszCurrent;
        const char* pszFolder;
        const char* pszTarget;  // empty: stay where the login put us
    } cases[] = {
        {"/", "/pub", "/pub/"},
        {"/", "/pub/nested/deeper", "/pub/nested/deeper/"},
        {"/", "", ""},
        {"/", "/", ""},
        {"/home/u", "/home/u", ""},
        {"/home/u/", "/home/u", ""},
        {"/home/u", "/home/u/x", "/home/u/x/"},
        {"/home/u", "/pub", "/home/u/pub/"},
        // Only whole folders are cut off the front.
        {"/home/u", "/home/user2/x", "/home/u/home/user2/x/"},
        // Backslashes and their escaped form count as "/", in both paths.
        {"/", "\\pub\\nested", "/pub/nested/"},
        {"/", "/pub%5Cnested%5cdeeper", "/pub/nested/deeper/"},
        {"\\home\\u", "/home/u/x", "/home/u/x/"},
        {"/", "//pub//", "/pub/"},
    };
    for (const auto& c : cases) {
        EXPECT_STREQ(CKoWinInetFunctions::FTPFolderToEnter(c.pszCurrent, c.pszFolder), c.pszTarget)
            << c.pszCurrent << " + " << c.pszFolder;
    }
}

#ifdef _WIN32
// The system's split of FTP addresses: host and path, the port and any login left out.
TEST(KoWinInetFtp, CrackFTPURL)
{
    const struct {
        const char* pszURL;
        bool bCracked;
        const char* pszHost;
        const char* pszPath;
    } cases[] = {
        {"ftp://127.0.0.1:2121/pub/nested/deeper/known.bin", true, "127.0.0.1", "/pub/nested/deeper/known.bin"},
        {"ftp://user:secret@files.example/a.zip", true, "files.example", "/a.zip"},
        {"ftp://files.example", true, "files.example", "/"},
        {"not a url", false, "", ""},
    };
    for (const auto& c : cases) {
        CString strHost = "old";
        CString strPath = "old";
        EXPECT_EQ(CKoWinInetFunctions::CrackFTPURL(c.pszURL, strHost, strPath), c.bCracked) << c.pszURL;
        EXPECT_STREQ(strHost, c.pszHost) << c.pszURL;
        EXPECT_STREQ(strPath, c.pszPath) << c.pszURL;
    }
}
#endif

}  // namespace
