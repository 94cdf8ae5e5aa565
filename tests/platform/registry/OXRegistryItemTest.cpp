// The registry item and its iterator on the real registry, below a throw-away key of the current
// user.
#include "platform/registry/OXIteratorRegistryItem.h"
#include "platform/registry/OXRegistryItem.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// Each test works in the current user's registry and removes its key tree both before and after,
// so a run that stopped half way leaves nothing for the next.
class RegistryItemTest : public ::testing::Test {
protected:
    void SetUp() override { Remove(); }
    void TearDown() override { Remove(); }

    // The process id in the key name keeps concurrent test processes apart; pszSub names a path
    // below it, with levels joined by backslashes.
    static std::string Key(const char* pszSub = nullptr)
    {
        std::string key = "Software\\KivoraTests\\RegistryItem-" + std::to_string(::GetCurrentProcessId());
        if (pszSub != nullptr) key += std::string("\\") + pszSub;
        return key;
    }
    // The tree delete clears what lies below the test key, the plain delete removes the key, and
    // the shared parent goes last; a plain delete fails on a key that still has sub-keys, so
    // another run's keys stay in place.
    static void Remove()
    {
        ::RegDeleteTreeA(HKEY_CURRENT_USER, Key().c_str());
        ::RegDeleteKeyA(HKEY_CURRENT_USER, Key().c_str());
        ::RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\KivoraTests");
    }
    // Collects the names one walk yields over a single level of pszKey; Failed is read once the
    // walk is over and copied to bFailed. A set is used because the order of the names is not
    // checked.
    static std::set<std::string> Names(const char* pszKey, COXIteratorRegistryItem::EWalk nWalk, bool& bFailed)
    {
        const COXRegistryItem item("CurrentUser", pszKey);
        COXIteratorRegistryItem walk(item, nWalk);
        std::set<std::string> names;
        for (bool bAt = walk.Start(); bAt; bAt = walk.Next()) names.insert(walk.GetName().GetString());
        bFailed = walk.Failed();
        return names;
    }
};

TEST_F(RegistryItemTest, UnknownRootNameOpensNothing)
{
    // A root name the item does not know gives no key, so opening fails and deleting fails with
    // it.
    COXRegistryItem item("NoSuchRoot", "Software");
    EXPECT_FALSE(item.Open(false, KEY_READ));
    EXPECT_FALSE(item.IsOpen());
    EXPECT_FALSE(item.Delete());
}

TEST_F(RegistryItemTest, TypedReadsRefuseOtherTypesAndKeepTheOutValue)
{
    COXRegistryItem text("CurrentUser", Key().c_str(), "text");
    // The first argument true lets Open create the missing test key, which the test relies on
    // since SetUp removed it.
    ASSERT_TRUE(text.Open(true, KEY_READ | KEY_WRITE));
    ASSERT_TRUE(text.SetStringValue("abc", false));
    DWORD nValue = 7;
    std::vector<std::uint8_t> bytes{1};
    std::vector<CString> strings{"keep"};
    // Each typed read refuses a string value and leaves its out argument as the caller set it, as
    // checked just below.
    EXPECT_FALSE(text.GetNumberValue(nValue));
    EXPECT_FALSE(text.GetBinaryValue(bytes));
    EXPECT_FALSE(text.GetMultiStringValue(strings));
    EXPECT_EQ(nValue, 7u);
    EXPECT_EQ(bytes.size(), 1u);
    ASSERT_EQ(strings.size(), 1u);
    CString strText;
    EXPECT_TRUE(text.GetStringValue(strText, true));
    EXPECT_STREQ(strText, "abc");

    COXRegistryItem number("CurrentUser", Key().c_str(), "number");
    ASSERT_TRUE(number.Open(false, KEY_READ | KEY_WRITE));
    ASSERT_TRUE(number.SetNumberValue(99999999));
    strText = "keep";
    EXPECT_FALSE(number.GetStringValue(strText, false));
    EXPECT_STREQ(strText, "keep");
    EXPECT_TRUE(number.GetNumberValue(nValue));
    EXPECT_EQ(nValue, 99999999u);
}

// The item was never opened, so each value call fails.
TEST_F(RegistryItemTest, ValueOperationsNeedAnOpenKey)
{
    COXRegistryItem item("CurrentUser", Key().c_str(), "v");
    DWORD nType = 0;
    EXPECT_FALSE(item.SetNumberValue(1));
    EXPECT_FALSE(item.GetValueType(nType));
    EXPECT_FALSE(item.DeleteValue());
}

TEST_F(RegistryItemTest, DeleteRemovesOnlyAKeyWithoutSubKeys)
{
    COXRegistryItem leaf("CurrentUser", Key("parent\\leaf").c_str());
    // Opening with creation makes both the parent and the leaf, since the leaf's path runs through
    // the parent.
    ASSERT_TRUE(leaf.Open(true, KEY_READ));
    COXRegistryItem parent("CurrentUser", Key("parent").c_str());
    // The parent still holds the leaf, so its delete fails; once the leaf is gone, the same call
    // succeeds.
    EXPECT_FALSE(parent.Delete());
    EXPECT_TRUE(leaf.Delete());
    // A successful delete also closes the item.
    EXPECT_FALSE(leaf.IsOpen());
    EXPECT_TRUE(parent.Delete());
    EXPECT_FALSE(parent.Open(false, KEY_READ));
}

TEST_F(RegistryItemTest, IteratorWalksSubKeysOrValuesOfOneLevel)
{
    // one\deeper adds a key two levels down, and the walk must list only its first level, one.
    for (const char* pszSub : {"one\\deeper", "two"}) {
        COXRegistryItem item("CurrentUser", Key(pszSub).c_str());
        ASSERT_TRUE(item.Open(true, KEY_READ));
    }
    // The empty name is the key's default value, which the value walk lists under an empty name.
    for (const char* pszValue : {"", "first", "second"}) {
        COXRegistryItem item("CurrentUser", Key().c_str(), pszValue);
        ASSERT_TRUE(item.Open(true, KEY_WRITE));
        ASSERT_TRUE(item.SetStringValue("x", false));
    }
    bool bFailed = true;
    EXPECT_EQ(Names(Key().c_str(), COXIteratorRegistryItem::kSubKeys, bFailed), (std::set<std::string>{"one", "two"}));
    EXPECT_FALSE(bFailed);
    EXPECT_EQ(Names(Key().c_str(), COXIteratorRegistryItem::kValues, bFailed),
              (std::set<std::string>{"", "first", "second"}));
    EXPECT_FALSE(bFailed);
    EXPECT_TRUE(Names(Key("two").c_str(), COXIteratorRegistryItem::kSubKeys, bFailed).empty());
    EXPECT_FALSE(bFailed);
    // A key that does not exist yields no names and is reported as a failure, unlike the existing
    // but empty key checked just above.
    EXPECT_TRUE(Names(Key("missing").c_str(), COXIteratorRegistryItem::kValues, bFailed).empty());
    EXPECT_TRUE(bFailed);
}

}  // namespace
