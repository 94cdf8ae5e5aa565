// The texts of program starts: command lines, run-once entries and file-class lookups.

#include "util/KoReadFileAssociation.h"
#include "util/KoReboot.h"
#include "util/RunProgram.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A path that already has quotes is not quoted again, and null arguments give the same line as
// empty ones.
TEST(ProgramCommandLineTest, QuotesThePathAlways) {
    const struct {
        const char* pszProgram;
        const char* pszArguments;
        const char* pszLine;
    } kCases[] = {
        {"C:\\Program Files\\tool.exe", "", "\"C:\\Program Files\\tool.exe\""},
        {"C:\\Program Files\\tool.exe", "-a b", "\"C:\\Program Files\\tool.exe\" -a b"},
        {"\"C:\\tool.exe\"", nullptr, "\"C:\\tool.exe\""}};
    for (const auto& c : kCases) {
        CString strLine;
        EXPECT_TRUE(BuildProgramCommandLine(c.pszProgram, c.pszArguments, strLine));
        EXPECT_STREQ(strLine, c.pszLine);
    }
}

// "C:\tool.exe" is 11 characters; two quotes and a space make 14. So arguments of
// kMaxCommandLineLength − 14 characters fill the line exactly, while longer ones return false and
// leave the output empty.
TEST(ProgramCommandLineTest, RefusesALineTooLongInsteadOfCuttingIt) {
    CString strLine = "old";
    const std::string arguments(static_cast<size_t>(kMaxCommandLineLength), 'x');
    EXPECT_FALSE(BuildProgramCommandLine("C:\\tool.exe", arguments.c_str(), strLine));
    EXPECT_TRUE(strLine.IsEmpty());
    const std::string fitting(static_cast<size_t>(kMaxCommandLineLength) - 14, 'x');
    EXPECT_TRUE(BuildProgramCommandLine("C:\\tool.exe", fitting.c_str(), strLine));
    EXPECT_EQ(strLine.GetLength(), kMaxCommandLineLength);
}

// The name is always the quoted path alone. Arguments go only into the data, after one space.
TEST(RunOnceEntryTest, QuotesThePathOnce) {
    CString strName, strData;
    CKoReboot::MakeRunOnceEntry("\"C:\\setup.exe\"", "", strName, strData);
    EXPECT_STREQ(strName, "\"C:\\setup.exe\"");
    EXPECT_STREQ(strData, "\"C:\\setup.exe\"");
    CKoReboot::MakeRunOnceEntry("C:\\my setup.exe", "/q", strName, strData);
    EXPECT_STREQ(strName, "\"C:\\my setup.exe\"");
    EXPECT_STREQ(strData, "\"C:\\my setup.exe\" /q");
}

// Blanks inside the text are dropped too, and only one dot leads the key.
TEST(FileAssociationTextTest, ExtensionKeyDropsDotsAndBlanks) {
    for (const char* pszExtension : {"txt", ".txt", "..txt", ". t x t"})
        EXPECT_STREQ(CKoReadFileAssociation::MakeExtensionKey(pszExtension), ".txt") << pszExtension;
}

// The match on ".exe" ignores case and stops at the first one, with the quotes left out. A command
// with no ".exe" gives false.
TEST(FileAssociationTextTest, ProgramEndsAfterTheFirstExe) {
    CString strProgram;
    EXPECT_TRUE(CKoReadFileAssociation::ExtractProgram("\"C:\\Apps\\View.Exe\" \"%1\"", strProgram));
    EXPECT_STREQ(strProgram, "C:\\Apps\\View.Exe");
    EXPECT_TRUE(CKoReadFileAssociation::ExtractProgram("C:\\a.exe.exe /x", strProgram));
    EXPECT_STREQ(strProgram, "C:\\a.exe");
    EXPECT_FALSE(CKoReadFileAssociation::ExtractProgram("rundll32 shell,Open %1", strProgram));
}

} // namespace
