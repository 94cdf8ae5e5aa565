// Classification of the system's version answers.

#include "util/KoOSVersionInfo.h"

#include <gtest/gtest.h>

namespace {

// One row holds the answer fed to the constructor, the expected name, and a pointer to the single
// flag that should be 1. The pointer is null when every flag should stay 0.
struct VersionCase {
    KoOSVersionAnswer answer;
    const char* pszName;
    int CKoOSVersionInfo::*pFlag;
};

class OSVersionTest : public testing::TestWithParam<VersionCase> {};

TEST_P(OSVersionTest, SetsOneFlagAndTheName) {
    const VersionCase& c = GetParam();
    const CKoOSVersionInfo info(&c.answer);
    EXPECT_STREQ(info.m_strName, c.pszName);
    EXPECT_EQ(info.m_nPlatform, c.answer.nPlatform);
    EXPECT_EQ(info.m_nMajorVersion, c.answer.nMajor);
    EXPECT_EQ(info.m_nMinorVersion, c.answer.nMinor);
    // All nine flags are compared, so a row fails if its own flag is unset or any other is set. No
    // row expects m_bWindowsNT3 to be 1.
    int CKoOSVersionInfo::*const kFlags[] = {
        &CKoOSVersionInfo::m_bWindows95,  &CKoOSVersionInfo::m_bWindows98,          &CKoOSVersionInfo::m_bWindowsME,
        &CKoOSVersionInfo::m_bWindowsNT3, &CKoOSVersionInfo::m_bWindowsNT4,         &CKoOSVersionInfo::m_bWindows2000,
        &CKoOSVersionInfo::m_bWindowsXP,  &CKoOSVersionInfo::m_bWindowsServer2003, &CKoOSVersionInfo::m_bWindowsVista};
    for (int CKoOSVersionInfo::*pFlag : kFlags)
        EXPECT_EQ(info.*pFlag, pFlag == c.pFlag ? 1 : 0) << c.pszName;
}

// The answer fields run platform, major, minor, build. Names join a family name with v and
// major.minor. Platform 2 at version 10.0 and any platform 3 answer fall to Unknown OS.
INSTANTIATE_TEST_SUITE_P(Cases, OSVersionTest, testing::Values(
    VersionCase{{1, 4, 0, 950}, "Windows 95 v4.0", &CKoOSVersionInfo::m_bWindows95},
    VersionCase{{1, 4, 10, 0x040A07CE}, "Windows 98 v4.10", &CKoOSVersionInfo::m_bWindows98},
    VersionCase{{1, 4, 90, 3000}, "Windows ME v4.90", &CKoOSVersionInfo::m_bWindowsME},
    VersionCase{{2, 4, 0, 1381}, "Windows NT 4 v4.0", &CKoOSVersionInfo::m_bWindowsNT4},
    VersionCase{{2, 5, 0, 2195}, "Windows 2000 v5.0", &CKoOSVersionInfo::m_bWindows2000},
    VersionCase{{2, 5, 1, 2600}, "Windows XP v5.1", &CKoOSVersionInfo::m_bWindowsXP},
    VersionCase{{2, 5, 2, 3790}, "Windows Server,XP x64 v5.2", &CKoOSVersionInfo::m_bWindowsServer2003},
    VersionCase{{2, 6, 1, 7601}, "Windows Vista v6.1", &CKoOSVersionInfo::m_bWindowsVista},
    VersionCase{{2, 10, 0, 19045}, "Unknown OS v10.0", nullptr},
    VersionCase{{3, 5, 1, 1}, "Unknown OS v5.1", nullptr}));

TEST(OSVersionBuildTest, NinetyFiveFamilyKeepsTheLowWordOfTheBuild) {
    // On platform 1 the build keeps only its low word, so 0x040A07CE becomes 0x07CE.
    const KoOSVersionAnswer answer{1, 4, 10, 0x040A07CE};
    EXPECT_EQ(CKoOSVersionInfo(&answer).m_nBuild, 0x07CE);
}

TEST(OSVersionFailedQueryTest, LeavesUnknownWithTheNinetyFiveFlag) {
    // A null answer leaves platform 1 with the 95 flag set, and the name has no version suffix.
    const CKoOSVersionInfo info(nullptr);
    EXPECT_EQ(info.m_nPlatform, 1);
    EXPECT_EQ(info.m_bWindows95, 1);
    EXPECT_STREQ(info.m_strName, "Unknown OS");
}

} // namespace
