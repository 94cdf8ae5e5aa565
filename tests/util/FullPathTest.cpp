// Full paths: where a name mask starts and what a bare root is, everywhere; on Windows the
// resolution itself and the file records and searches that use it, on the throw-away drive that
// tests/support/with_test_drive.sh maps (drive-relative paths read its current folder).
#include "util/FullPath.h"

#include <gtest/gtest.h>

#include <string>

TEST(FullPath, MasksRootsAndHeads)
{
    const struct {
        const char* pszPath;
        int nMask;
        bool bBareRoot;
        bool bDriveOrServer;
    } cases[] = {
        {"C:\\dir\\*.txt", 7, false, true},
        {"R:*.txt", 2, false, true},
        {"R:a?", 2, false, true},
        {"*", 0, false, false},
        {"dir/a?.txt", 4, false, false},
        {"C:\\dir*\\a.txt", -1, false, true},  // only the last part is a mask
        {"R:", -1, true, true},
        {"R:\\", -1, false, true},
        {"\\\\srv\\share", -1, true, true},
        {"\\\\srv\\share\\", -1, false, true},
        {"\\\\srv", -1, false, true},
        {"", -1, false, false},
        {"a", -1, false, false},
        // The "?" of a namespace prefix is no mask; a mask in the last part still is.
        {"\\\\?\\C:\\t\\long\\a.txt", -1, false, true},
        {"\\\\?\\C:\\t\\*.txt", 9, false, true},
        {"\\\\?\\UNC\\srv\\share\\a?.txt", 18, false, true},
        {"\\\\?", -1, false, true},
        {"\\\\?\\", -1, false, true},
        {"\\??\\C:\\t\\a.txt", -1, false, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FindNameMask(c.pszPath), c.nMask) << c.pszPath;
        EXPECT_EQ(IsBareRoot(c.pszPath), c.bBareRoot) << c.pszPath;
        EXPECT_EQ(HasDriveOrServer(c.pszPath), c.bDriveOrServer) << c.pszPath;
    }
}

// Every spelling of a root the system reads: its kind and its length, and whether it is complete.
TEST(FullPath, RootsInEverySpelling)
{
    using K = EPathRootKind;
    const struct {
        const char* pszPath;
        K kind;
        int nLength;
        bool bComplete;
    } cases[] = {
        {"", K::relative, 0, false},
        {"a\\b", K::relative, 0, false},
        {"\\a\\b", K::relative, 0, false},
        {"/a/b", K::relative, 0, false},
        {"C:", K::drive, 2, true},
        {"C:\\", K::drive, 2, true},
        {"c:/dir", K::drive, 2, true},
        {"R:name", K::driveRelative, 2, true},
        {"R:..\\x", K::driveRelative, 2, true},
        {"\\\\srv\\share", K::share, 11, true},
        {"\\\\srv\\share\\dir\\a.txt", K::share, 11, true},
        {"//srv/share/dir", K::share, 11, true},
        {"\\\\srv", K::share, 5, false},
        {"\\\\srv\\", K::share, 6, false},
        {"\\\\?\\C:", K::drive, 6, true},
        {"\\\\?\\C:\\dir", K::drive, 6, true},
        {"\\\\.\\C:\\dir", K::drive, 6, true},
        {"//?/C:/dir", K::drive, 6, true},
        {"\\??\\C:\\dir", K::drive, 6, true},
        {"\\\\?\\UNC\\srv\\share", K::share, 17, true},
        {"\\\\?\\unc\\srv\\share\\dir", K::share, 17, true},
        {"\\\\.\\UNC\\srv\\share\\", K::share, 17, true},
        {"\\??\\UNC\\srv\\share\\dir", K::share, 17, true},
        {"\\\\?\\UNC\\srv", K::share, 11, false},
        {"\\\\?\\UNC", K::share, 7, false},
        {"\\\\?\\Volume{6a1b0c2e-0000-0000-0000-100000000000}\\dir",
         K::volume, 48, true},
        {"\\\\?\\GLOBALROOT\\Device\\HarddiskVolume1", K::device, 37, true},
        {"\\\\?\\GLOBALROOT\\Device\\HarddiskVolume1\\dir", K::device, 37, true},
        {"\\\\?\\globalroot\\Device", K::device, 21, false},
        {"\\\\.\\PhysicalDrive0", K::device, 18, true},
        {"\\\\.\\pipe\\name", K::device, 8, true},
        {"\\\\?\\", K::device, 4, false},
        {"\\\\.", K::device, 3, false},
    };
    for (const auto& c : cases) {
        const SPathRoot root = GetPathRoot(c.pszPath);
        EXPECT_EQ(root.kind, c.kind) << c.pszPath;
        EXPECT_EQ(root.nLength, c.nLength) << c.pszPath;
        EXPECT_EQ(root.bComplete, c.bComplete) << c.pszPath;
        // A complete root without the separator after it is a bare root, whatever its spelling
        // ("R:" of "R:name" is the drive); with the separator, or anything below it, it is not.
        const CString strRoot = CString(c.pszPath).Left(c.nLength);
        const bool bRoot = c.bComplete && c.kind != K::relative;
        EXPECT_EQ(IsBareRoot(strRoot), bRoot) << strRoot;
        EXPECT_FALSE(IsBareRoot(strRoot + "\\")) << strRoot;
        EXPECT_EQ(HasDriveOrServer(c.pszPath), c.kind != K::relative) << c.pszPath;
    }
}

// The object manager's links below the namespace prefixes lead to a drive, a share or a volume as
// the plain spellings do: each spelling of each root is that root, bare without the separator after
// it, and a path below it is not.
TEST(FullPath, RootsThroughTheObjectManagersLinks)
{
    using K = EPathRootKind;
    const char* const prefixes[] = {"\\\\?\\", "\\\\.\\", "\\??\\"};
    // Ways to a folder of device names.
    const char* const leads[] = {
        "",
        "Global\\",
        "GLOBAL\\",
        "global\\",
        "Global\\Global\\",
        "GLOBALROOT\\??\\",
        "globalroot\\DosDevices\\",
        "GLOBALROOT\\GLOBAL??\\",
        "GLOBALROOT\\global??\\Global\\",
        "Global\\GLOBALROOT\\??\\",
        "GLOBALROOT\\GLOBAL??\\GLOBALROOT\\DosDevices\\",
        "GLOBALROOT\\Sessions\\0\\DosDevices\\00000000-000003e7\\",
    };
    // Roots named from there.
    const struct {
        const char* pszRoot;
        K kind;
    } roots[] = {
        {"C:", K::drive},
        {"UNC\\srv\\share", K::share},
        {"unc\\srv\\share", K::share},
        {"Volume{6a1b0c2e-0000-0000-0000-100000000000}", K::volume},
        {"GLOBALROOT\\Device\\Mup\\srv\\share", K::share},
        {"GLOBALROOT\\device\\mup\\srv\\share", K::share},
        {"GLOBALROOT\\Device\\LanmanRedirector\\srv\\share", K::share},
        {"GLOBALROOT\\Device\\WebDavRedirector\\srv\\share", K::share},
        {"GLOBALROOT\\Device\\Mup\\;LanmanRedirector\\srv\\share", K::share},
        {"GLOBALROOT\\Device\\LanmanRedirector\\;Z:00000000000003e7\\srv\\share", K::share},
        {"GLOBALROOT\\Device\\HarddiskVolume1", K::device},
        {"GLOBALROOT\\Device\\Harddisk0\\Partition1", K::device},
        {"PhysicalDrive0", K::device},
    };
    // The same path with "/" for "\" after the prefix ("\??\" is read with its own backslashes
    // only), or with every separator after the prefix doubled.
    const auto slashed = [](std::string strPath, size_t nPrefix) {
        for (size_t i = strPath.compare(0, 4, "\\??\\") == 0 ? nPrefix : 0; i < strPath.size(); ++i)
            strPath[i] = strPath[i] == '\\' ? '/' : strPath[i];
        return strPath;
    };
    const auto doubled = [](const std::string& strPath, size_t nPrefix) {
        std::string strResult = strPath.substr(0, nPrefix);
        for (size_t i = nPrefix; i < strPath.size(); ++i)
            strResult += strPath[i] == '\\' ? std::string("\\\\") : std::string(1, strPath[i]);
        return strResult;
    };
    for (const char* pszPrefix : prefixes) {
        for (const char* pszLead : leads) {
            for (const auto& root : roots) {
                const std::string strGiven = std::string(pszPrefix) + pszLead + root.pszRoot;
                const size_t nPrefix = std::string(pszPrefix).size();
                for (const std::string& strRoot :
                     {strGiven, slashed(strGiven, nPrefix), doubled(strGiven, nPrefix)}) {
                    SCOPED_TRACE(strRoot);
                    const SPathRoot found = GetPathRoot(strRoot.c_str());
                    EXPECT_EQ(found.kind, root.kind);
                    EXPECT_EQ(found.nLength, static_cast<int>(strRoot.size()));
                    EXPECT_TRUE(found.bComplete);
                    EXPECT_TRUE(IsBareRoot(strRoot.c_str()));
                    EXPECT_EQ(FindNameMask(strRoot.c_str()), -1);  // "GLOBAL??" is no mask
                    for (const char* pszBelow : {"\\", "/", "\\\\", "\\dir", "\\dir\\sub\\", "/dir"}) {
                        const std::string strBelow = strRoot + pszBelow;
                        const SPathRoot below = GetPathRoot(strBelow.c_str());
                        EXPECT_EQ(below.kind, root.kind) << strBelow;
                        EXPECT_EQ(below.nLength, static_cast<int>(strRoot.size())) << strBelow;
                        EXPECT_FALSE(IsBareRoot(strBelow.c_str())) << strBelow;
                    }
                    EXPECT_EQ(FindNameMask((strRoot + "\\*.txt").c_str()), static_cast<int>(strRoot.size()) + 1);
                }
            }
        }
    }
    // Ways that stop short of a root name none.
    for (const char* pszPath : {"\\\\?\\Global", "\\\\?\\Global\\", "\\\\.\\GLOBAL\\\\", "\\\\?\\GLOBALROOT",
                                "\\\\?\\GLOBALROOT\\??", "\\\\?\\GLOBALROOT\\??\\", "\\\\?\\GLOBALROOT\\Device\\Mup",
                                "\\\\?\\GLOBALROOT\\Device\\Mup\\srv", "\\\\?\\GLOBALROOT\\Device\\Mup\\;Lanman\\srv",
                                "\\\\?\\GLOBALROOT\\Device\\Harddisk0", "\\\\?\\Global\\UNC\\srv",
                                "\\\\?\\GLOBALROOT\\Sessions\\0\\DosDevices\\00000000-000003e7"}) {
        EXPECT_FALSE(GetPathRoot(pszPath).bComplete) << pszPath;
        EXPECT_FALSE(IsBareRoot(pszPath)) << pszPath;
    }
}

#ifdef _WIN32
#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "tests/util/FileJobTree.h"
#include "util/FileInfo.h"

namespace {

// Drive Q: (the test's drive) holds \jobs\top.txt and \jobs\sub with a.txt and deep\c.txt; its
// own current folder is \jobs\sub while a folder with a decoy a.txt is the process's.
class DriveRelativeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* pszDrive = std::getenv("KIVORA_TEST_DRIVE");
        ASSERT_NE(pszDrive, nullptr) << "runs under tests/support/with_test_drive.sh";
        m_strDrive = pszDrive;
        // Nothing is touched on a drive that is not the throw-away folder.
        ASSERT_NE(GetFileAttributesA((m_strDrive + "\\kivora-test-drive.txt").c_str()), INVALID_FILE_ATTRIBUTES);
        m_pDrive = std::make_unique<CFileJobTree>(m_strDrive + "\\jobs");
        m_pDrive->File("top.txt", "top");
        m_pDrive->File("sub\\a.txt", "a");
        m_pDrive->File("sub\\deep\\c.txt", "c");
        m_local.File("a.txt", "decoy");
        char szStart[MAX_PATH] = {};
        GetCurrentDirectoryA(MAX_PATH, szStart);
        m_strStart = szStart;
        ASSERT_TRUE(SetCurrentDirectoryA(m_local.At("").c_str()));
        ASSERT_TRUE(SetEnvironmentVariableA(("=" + m_strDrive).c_str(), Sub("").c_str()));
    }
    void TearDown() override
    {
        SetCurrentDirectoryA(m_strStart.c_str());
        SetEnvironmentVariableA(("=" + m_strDrive).c_str(), nullptr);
    }
    // A path below the drive's current folder.
    std::string Sub(const std::string& strRest) const { return m_strDrive + "\\jobs\\sub" + strRest; }

    std::string m_strDrive;
    std::string m_strStart;
    CFileJobTree m_local;
    std::unique_ptr<CFileJobTree> m_pDrive;
};

template <class ARRAY>
std::string SortedPaths(const ARRAY& records)
{
    std::vector<std::string> paths;
    for (INT_PTR i = 0; i < records.GetSize(); ++i)
        paths.push_back(records[i].GetFilePath().GetString());
    std::sort(paths.begin(), paths.end());
    std::string strJoined;
    for (const std::string& strPath : paths)
        strJoined += (strJoined.empty() ? "" : "|") + strPath;
    return strJoined;
}

TEST_F(DriveRelativeTest, ResolvesAsTheSystemReadsThePath)
{
    const std::string& d = m_strDrive;
    const struct {
        std::string strPath;
        std::string strFull;
    } cases[] = {
        {d, Sub("")},  // the drive's current folder, not its root
        {d + "*.txt", Sub("\\*.txt")},
        {d + "deep\\", Sub("\\deep\\")},
        {d + "..\\top.txt", d + "\\jobs\\top.txt"},
        {d + "\\", d + "\\"},
        {d + "\\jobs\\sub\\*.", Sub("\\*.")},  // a mask keeps its trailing dot
        {d + "\\jobs\\.\\sub\\a.txt.", Sub("\\a.txt")},
        {d + "\\" + std::string(300, 'x'), ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(ResolveFullPath(c.strPath.c_str()), c.strFull.c_str()) << c.strPath;
    // With the drive current, its current folder is the process's.
    ASSERT_TRUE(SetCurrentDirectoryA(Sub("").c_str()));
    EXPECT_STREQ(ResolveFullPath(d.c_str()), Sub("").c_str());
    EXPECT_STREQ(ResolveFullPath("a.txt"), Sub("\\a.txt").c_str());
    // Only a path with a drive is resolved; one that cannot be is left as it was.
    CString strRelative("a.txt"), strTooLong((d + "\\" + std::string(300, 'x')).c_str()), strDrive(d.c_str());
    EXPECT_TRUE(ResolveDrivePath(strRelative));
    EXPECT_STREQ(strRelative, "a.txt");
    EXPECT_FALSE(ResolveDrivePath(strTooLong));
    EXPECT_EQ(strTooLong.GetLength(), 303);
    EXPECT_TRUE(ResolveDrivePath(strDrive));
    EXPECT_STREQ(strDrive, Sub("").c_str());
}

TEST_F(DriveRelativeTest, RecordsAndSearchesReadTheDrivesCurrentFolder)
{
    CFileInfo info;
    ASSERT_TRUE(info.CreateFromPath((m_strDrive + "a.txt").c_str(), 0));
    EXPECT_STREQ(info.GetFilePath(), Sub("\\a.txt").c_str());  // not the current folder's a.txt

    CFileInfoArray files;
    files.SearchDirectory(m_strDrive.c_str(), "*.txt", true, kFileSortNone, false, nullptr);
    EXPECT_EQ(SortedPaths(files), Sub("\\a.txt") + "|" + Sub("\\deep\\c.txt"));

    CKoLUAFileInfoArray folders;
    folders.FindFolders(m_strDrive.c_str(), "*", true, kFileSortNone, nullptr, nullptr);
    EXPECT_EQ(SortedPaths(folders), Sub("\\deep"));
}

}  // namespace
#endif
