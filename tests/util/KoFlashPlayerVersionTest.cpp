// The registered Flash player control under Wine's registry: the test registers a server file
// for the control's class and removes the registration again.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "tests/platform/zip/ZipTestSupport.h"
#include "util/KoFlashFileInfo.h"

namespace {

const char kClassKey[] = "Software\\Classes\\CLSID\\{D27CDB6E-AE6D-11cf-96B8-444553540000}";

class FlashPlayer : public ::testing::Test {
protected:
    void SetUp() override { Unregister(); }
    void TearDown() override { Unregister(); }

    static void Unregister() { ::RegDeleteTreeA(HKEY_LOCAL_MACHINE, kClassKey); }
    static void Register(DWORD dwType, const std::string& file) {
        HKEY hKey;
        const std::string key = std::string(kClassKey) + "\\InprocServer32";
        ASSERT_EQ(::RegCreateKeyExA(HKEY_LOCAL_MACHINE, key.c_str(), 0, nullptr, 0, KEY_WRITE,
                                    nullptr, &hKey, nullptr),
                  ERROR_SUCCESS);
        ::RegSetValueExA(hKey, nullptr, 0, dwType, reinterpret_cast<const BYTE*>(file.c_str()),
                         static_cast<DWORD>(file.size() + 1));
        ::RegCloseKey(hKey);
    }
    // A movie of 550 by 400 pixels: a 15-bit rectangle 0..11000 by 0..8000 twips.
    bool FrameSize(int& nWidth, int& nHeight) {
        const std::string movie = std::string("FWS\x09\x1d\x00\x00\x00", 8) +
                                  std::string("\x78\x00\x05\x5f\x00\x00\x0f\xa0\x00", 9) +
                                  std::string(12, '\0');
        ziptest::WriteFileBytes(m_folder / "movie.swf", movie);
        CKoFlashFileInfo info;
        if (!info.Open((m_folder / "movie.swf").c_str()))
            return false;
        return info.GetFrameSize(nWidth, nHeight) != FALSE;
    }

    ziptest::TempFolder m_folder;
};

TEST_F(FlashPlayer, NoControlNoVersionNoFrameSize) {
    int nMajor = 1, nMinor = 1, nBuild = 1, nRevision = 1;
    EXPECT_FALSE(GetFlashPlayerVersion(nMajor, nMinor, nBuild, nRevision));
    EXPECT_EQ(nMajor + nMinor + nBuild + nRevision, 0);
    EXPECT_EQ(GetFlashPlayerMajorVersion(), -1);
    int nWidth = -1, nHeight = -1;
    EXPECT_FALSE(FrameSize(nWidth, nHeight));
    EXPECT_EQ(nWidth, 0);
    EXPECT_EQ(nHeight, 0);
}

// A control file without version information: version 0, and the size is reported.
TEST_F(FlashPlayer, ControlWithoutVersionInformation) {
    Register(REG_SZ, m_folder / "movie.swf");
    int nMajor = -1, nMinor = -1, nBuild = -1, nRevision = -1;
    EXPECT_TRUE(GetFlashPlayerVersion(nMajor, nMinor, nBuild, nRevision));
    EXPECT_EQ(nMajor + nMinor + nBuild + nRevision, 0);
    EXPECT_EQ(GetFlashPlayerMajorVersion(), 0);
    int nWidth = 0, nHeight = 0;
    EXPECT_TRUE(FrameSize(nWidth, nHeight));
    EXPECT_EQ(nWidth, 550);
    EXPECT_EQ(nHeight, 400);
}

// A control file named with environment strings and carrying a version resource.
TEST_F(FlashPlayer, ControlWithVersionInformation) {
    Register(REG_EXPAND_SZ, "%SystemRoot%\\system32\\kernel32.dll");
    EXPECT_GT(GetFlashPlayerMajorVersion(), 0);
}

} // namespace
