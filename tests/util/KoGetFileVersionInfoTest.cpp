// Version texts of small programs that the build makes with their own version resources.

#include "util/KoGetFileVersionInfo.h"

#include <gtest/gtest.h>

#include "SystemWinTestSupport.h"

namespace {

// Each case names a program in the test program folder and the two texts expected from it. An
// empty text is what both a missing string and a missing file must give.
struct VersionCase {
    const char* pszProgram;
    const char* pszFileVersion;
    const char* pszProductVersion;
};

class FileVersionTextTest : public testing::TestWithParam<VersionCase> {};

TEST_P(FileVersionTextTest, ReadsTheResource) {
    const VersionCase& c = GetParam();
    const std::string path = TestProgramFolder() + c.pszProgram;
    CKoGetFileVersionInfo info;
    // The streamed program name tells which case failed.
    EXPECT_STREQ(info.GetFileVersion(path.c_str()), c.pszFileVersion) << c.pszProgram;
    EXPECT_STREQ(info.GetProductVersion(path.c_str()), c.pszProductVersion) << c.pszProgram;
}

// The last case names no existing file, so both reads must come back empty rather than fail in
// another way.
INSTANTIATE_TEST_SUITE_P(Cases, FileVersionTextTest, testing::Values(
    VersionCase{"kv_exit_with.exe", "1.2.3.4", "7.8 beta"},
    VersionCase{"kv_version_no_product_text.exe", "2.0.0.1", "3.1.4.15"},
    VersionCase{"kv_version_no_translation.exe", "9.8.7.6", ""},
    VersionCase{"kv_no_such_program.exe", "", ""}));

} // namespace
