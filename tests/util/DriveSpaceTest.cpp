// Megabyte texts and the root paths of drive arguments.

#include "util/DriveSpace.h"

#include <gtest/gtest.h>

namespace {

// Megabytes are bytes over 1048576, cut rather than rounded: 1048575 bytes is 0.99999 MB and shows
// "0.9". 1048576 + 104858 is just over 1.1 and shows "1.1", and one byte less shows "1.0". The
// last two cases need more than 32 bits of megabytes.
TEST(FormatMegabytesTest, CutsToOneDecimal) {
    const struct {
        uint64_t nBytes;
        const char* pszText;
    } kCases[] = {
        {0, "0.0"}, {1048575, "0.9"}, {1572864, "1.5"}, {1048576 + 104857, "1.0"}, {1048576 + 104858, "1.1"},
        {uint64_t{5} << 40, "5242880.0"}, {(uint64_t{1} << 52) + 1048576, "4294967297.0"}};
    for (const auto& c : kCases) {
        EXPECT_STREQ(FormatMegabytes(c.nBytes), c.pszText) << c.nBytes;
        // The number form is cut the same way, so it equals the expected text read back as a
        // double.
        EXPECT_DOUBLE_EQ(MegabytesValue(c.nBytes), std::strtod(c.pszText, nullptr)) << c.nBytes;
    }
}

// A drive letter, with or without its colon, gives "<letter>:\". A server path keeps its server
// and share, and empty text gives a lone backslash.
TEST(DriveRootPathTest, NamesTheRootOfTheArgument) {
    const struct {
        const char* pszDrive;
        const char* pszRoot;
    } kCases[] = {
        {"C", "C:\\"}, {"C:", "C:\\"}, {"C:\\", "C:\\"}, {"C:\\Windows\\system32", "C:\\"},
        {"\\\\server\\share\\folder\\file", "\\\\server\\share\\"}, {"\\\\server\\share", "\\\\server\\share\\"},
        {"\\\\server", "\\\\server\\"}, {"", "\\"}};
    for (const auto& c : kCases)
        EXPECT_STREQ(MakeDriveRootPath(c.pszDrive), c.pszRoot) << c.pszDrive;
}

// Trailing colons and backslashes are dropped before ":\" is added, so a doubled backslash still
// ends as one.
TEST(VolumeRootPathTest, DropsColonsAndBackslashes) {
    EXPECT_STREQ(MakeVolumeRootPath("C"), "C:\\");
    EXPECT_STREQ(MakeVolumeRootPath("C:"), "C:\\");
    EXPECT_STREQ(MakeVolumeRootPath("C:\\\\"), "C:\\");
}

} // namespace
