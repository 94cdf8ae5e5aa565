// The service manager's rules: the texts it hands to the system and the numbers it maps.
#include "util/KoNTServiceManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Manager = CKoNTServiceManager;

TEST(ServiceRules, StateWords)
{
    // Indices 1 to 7 name the states; 0, 8 and any larger value give the empty string, not null.
    const char* const kWords[] = {"", "STOPPED", "START_PENDING", "STOP_PENDING", "RUNNING",
                                  "CONTINUE_PENDING", "PAUSE_PENDING", "PAUSED", ""};
    for (unsigned long n = 0; n < 9; ++n)
        EXPECT_STREQ(Manager::StateWord(n), kWords[n]) << n;
    EXPECT_STREQ(Manager::StateWord(0xFFFFFFFFul), "");
}

TEST(ServiceRules, StartArguments)
{
    // Pairs of semicolons separate arguments, and semicolons at either end are dropped, so
    // ;-a;;-b; gives -a and -b. Four semicolons leave an empty argument between. With three, the
    // odd one stays at the start of the next argument, and blanks never split.
    const struct {
        const char* pszText;
        std::vector<std::string> expected;
    } kCases[] = {
        {"", {}},
        {";;", {}},
        {"-a", {"-a"}},
        {";-a;;-b;", {"-a", "-b"}},
        {"-a;;;;-b", {"-a", "", "-b"}},
        {"-a;;;-b", {"-a", ";-b"}},
        {"one two;;three", {"one two", "three"}},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(Manager::SplitStartArguments(c.pszText), c.expected) << c.pszText;

    // Sixty arguments are cut to kMaxStartArguments. The last one kept is 49, so the limit is 50,
    // and later arguments are dropped rather than merged.
    std::string many;
    for (int i = 0; i < 60; ++i)
        many += std::to_string(i) + ";;";
    const std::vector<std::string> arguments = Manager::SplitStartArguments(many.c_str());
    ASSERT_EQ(arguments.size(), static_cast<size_t>(Manager::kMaxStartArguments));
    EXPECT_EQ(arguments.back(), "49");
}

TEST(ServiceRules, DependencyLists)
{
    // Each ;; becomes a zero byte and the list ends in two zeros, the multi-string form. Empty
    // text gives an empty list, and the old content is always replaced.
    const struct {
        const char* pszText;
        std::string expected;
    } kCases[] = {
        {"", std::string()},
        {"RpcSs", std::string("RpcSs\0\0", 7)},
        {"RpcSs;;EventLog", std::string("RpcSs\0EventLog\0\0", 16)},
        {"a;;;;b", std::string("a\0\0b\0\0", 6)},
    };
    for (const auto& c : kCases) {
        std::string list = "old";
        EXPECT_TRUE(Manager::MakeDependencyList(c.pszText, list)) << c.pszText;
        EXPECT_EQ(list, c.expected) << c.pszText;
    }
    std::string list;
    // 2047 characters are accepted and 2048 refused. The refusal also empties the list that the
    // previous call filled.
    EXPECT_TRUE(Manager::MakeDependencyList(std::string(2047, 'd').c_str(), list));
    EXPECT_FALSE(Manager::MakeDependencyList(std::string(2048, 'd').c_str(), list));
    EXPECT_TRUE(list.empty());
}

TEST(ServiceRules, ProgramPaths)
{
    // A path containing a blank or tab is quoted as a whole. One that already starts with a quote
    // is kept as is with its arguments, and empty stays empty.
    const struct {
        const char* pszPath;
        const char* pszExpected;
    } kCases[] = {
        {"C:\\Services\\run.exe", "C:\\Services\\run.exe"},
        {"C:\\Program Files\\My App\\run.exe", "\"C:\\Program Files\\My App\\run.exe\""},
        {"C:\\tab\tname.exe", "\"C:\\tab\tname.exe\""},
        {"\"C:\\Program Files\\run.exe\" -service", "\"C:\\Program Files\\run.exe\" -service"},
        {"", ""},
    };
    for (const auto& c : kCases)
        EXPECT_STREQ(Manager::QuoteProgramPath(c.pszPath), c.pszExpected) << c.pszPath;
}

TEST(ServiceRules, ServiceNames)
{
    // Both kinds of slash become underscores one for one, and names are cut to 256 characters.
    EXPECT_STREQ(Manager::CleanServiceName("a/b\\c//d"), "a_b_c__d");
    EXPECT_EQ(Manager::CleanServiceName(std::string(300, 'n').c_str()).GetLength(), 256);
}

TEST(ServiceRules, Settings)
{
    // Types 0 and 1 take the 0x100 bit when interactive, while 2 and 3 ignore it, and unknown
    // types fall back to type 0. Out-of-range start types map to 3, and out-of-range error
    // controls map to 1.
    const struct {
        int nType;
        bool bInteractive;
        unsigned long nExpected;
    } kTypes[] = {
        {0, false, 0x10}, {0, true, 0x110}, {1, false, 0x20}, {1, true, 0x120}, {2, true, 0x1},
        {3, true, 0x2},   {4, false, 0x10}, {-1, true, 0x110},
    };
    for (const auto& c : kTypes)
        EXPECT_EQ(Manager::MapServiceType(c.nType, c.bInteractive), c.nExpected) << c.nType << c.bInteractive;

    const int kStartTypes[][2] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 3}, {-1, 3}};
    for (const auto& c : kStartTypes)
        EXPECT_EQ(Manager::MapStartType(c[0]), static_cast<unsigned long>(c[1])) << c[0];
    const int kErrorControls[][2] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 1}, {-1, 1}};
    for (const auto& c : kErrorControls)
        EXPECT_EQ(Manager::MapErrorControl(c[0]), static_cast<unsigned long>(c[1])) << c[0];

    // Empty text and localSYSTEM, in that mixed case, both count as no account.
    EXPECT_FALSE(Manager::UsesAccount(""));
    EXPECT_FALSE(Manager::UsesAccount("localSYSTEM"));
    EXPECT_TRUE(Manager::UsesAccount(".\\someone"));
}

TEST(ServiceRules, CreateErrors)
{
    // 52 and 1078 share kDuplicateName, and 0 gives kNotFound just as 2 does.
    const unsigned long kErrors[][2] = {
        {5, Manager::kRefused},          {1059, Manager::kCircularDependency}, {52, Manager::kDuplicateName},
        {1078, Manager::kDuplicateName}, {6, Manager::kInvalidHandle},         {123, Manager::kInvalidName},
        {87, Manager::kInvalidParameter}, {1057, Manager::kInvalidAccount},    {1073, Manager::kServiceExists},
        {2, Manager::kNotFound},         {0, Manager::kNotFound},
    };
    for (const auto& c : kErrors)
        EXPECT_EQ(Manager::ClassifyCreateError(c[0]), static_cast<int>(c[1])) << c[0];
}

}  // namespace
