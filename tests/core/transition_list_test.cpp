// The transition list without libraries: the lookup by display name and the reading of a name
// export, whose first buffer of 10000 bytes may be too small once.
#include "core/TransitionDLLManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>
#include <vector>

namespace {

TEST(TransitionList, FindsTheFirstEntryOfTheExactName)
{
    CKoTransitionDLLManager list;
    list.Add("a.tns", "Cut");
    list.Add("b.tns", "Fade");
    list.Add("c.tns", "Cut");
    const struct {
        const char* pszName;
        const char* pszPath;  // null: not found
    } cases[] = {
        {"Cut", "a.tns"}, {"Fade", "b.tns"}, {"cut", nullptr}, {"FADE", nullptr},
        {"Cut ", nullptr}, {"", nullptr},    {nullptr, nullptr},
    };
    for (const auto& c : cases) {
        const CKoTransitionDLLInfo* pInfo = list.FindByName(c.pszName);
        const char* pszLabel = c.pszName != nullptr ? c.pszName : "(null)";
        if (c.pszPath == nullptr) {
            EXPECT_EQ(pInfo, nullptr) << pszLabel;
        } else {
            ASSERT_NE(pInfo, nullptr) << pszLabel;
            EXPECT_STREQ(pInfo->GetPath(), c.pszPath) << pszLabel;
        }
    }
    list.RemoveAll();
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(list.FindByName("Cut"), nullptr);
}

// What the fake name export does: answers -1 (with the size nReported) while the buffer is
// smaller than nNeeded, or always; otherwise writes the bytes of the text (with no zero of its own
// added). It records the sizes it was given.
struct FakeName {
    std::string text;
    int nNeeded;
    int nReported;
    bool bAlwaysTooSmall;
};
FakeName g_fake;
std::vector<int> g_sizes;

int FakeGetName(char* pszBuffer, int* pnSize)
{
    g_sizes.push_back(*pnSize);
    if (g_fake.bAlwaysTooSmall || *pnSize < g_fake.nNeeded) {
        *pnSize = g_fake.nReported;
        return -1;
    }
    std::memcpy(pszBuffer, g_fake.text.data(), std::min(g_fake.text.size(), static_cast<size_t>(*pnSize)));
    return 0;
}

TEST(TransitionList, ReadsTheDisplayNameWithOneRetry)
{
    const std::string longName(12000, 'n');
    const struct {
        const char* pszCase;
        FakeName fake;
        std::string expected;
        std::vector<int> sizes;
    } cases[] = {
        {"fits", {std::string("Fade\0", 5), 0, 0, false}, "Fade", {10000}},
        {"ends at the first zero", {std::string("ab\0cd", 5), 0, 0, false}, "ab", {10000}},
        {"no zero: the whole buffer", {std::string(10000, 'a'), 0, 0, false}, std::string(10000, 'a'), {10000}},
        {"retry with the size asked plus one", {longName + '\0', 12001, 12001, false}, longName, {10000, 12002}},
        {"a second -1", {"x", 0, 20000, true}, "", {10000, 20001}},
        {"size 0 asked", {"x", 0, 0, true}, "", {10000}},
        {"negative size asked", {"x", 0, -5, true}, "", {10000}},
        {"largest int asked", {"x", 0, INT_MAX, true}, "", {10000}},
    };
    for (const auto& c : cases) {
        g_fake = c.fake;
        g_sizes.clear();
        EXPECT_EQ(std::string(ReadPluginDisplayName(FakeGetName)), c.expected) << c.pszCase;
        EXPECT_EQ(g_sizes, c.sizes) << c.pszCase;
    }
    EXPECT_EQ(std::string(ReadPluginDisplayName(nullptr)), "");
}

}  // namespace
