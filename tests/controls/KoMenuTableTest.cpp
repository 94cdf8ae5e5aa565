// Script tables read into menu item trees.
#include <gtest/gtest.h>
#include <lua.hpp>

#include <memory>

#include "controls/KoMenuManager.h"
#include "util/ListObjects.h"

namespace {

// Passed as the unique_ptr deleter so each fixture's Lua state is closed when the fixture is
// destroyed, which happens after TearDown has freed the items.
struct LuaCloser {
    void operator()(lua_State* L) const { lua_close(L); }
};

// Reads the table that the Lua expression gives into a fresh list (deleted by the fixture).
class MenuTableTest : public ::testing::Test {
protected:
    // Each test gets a new state with the standard libraries opened, because the expressions call
    // setmetatable and error.
    void SetUp() override
    {
        L.reset(luaL_newstate());
        luaL_openlibs(L.get());
    }
    // The items are freed here while L is still open; L itself is closed later by its deleter.
    void TearDown() override { DeleteListObjects(items); }

    // The expression is prefixed with "return" so that its value is left as the only result on the
    // stack. If the chunk fails, the assertion shows the Lua error message taken from the top of
    // the stack. nTop is taken after the chunk has run, so the check after ReadMenuTable shows
    // that the reader pops everything it pushes, including on nested and failing entries.
    void Read(const char* pszExpression)
    {
        const std::string chunk = std::string("return ") + pszExpression;
        ASSERT_EQ(luaL_dostring(L.get(), chunk.c_str()), 0) << lua_tostring(L.get(), -1);
        const int nTop = lua_gettop(L.get());
        ReadMenuTable(L.get(), items);
        EXPECT_EQ(lua_gettop(L.get()), nTop);  // the stack is left as it was found
    }
    // nIndex is zero-based, through FindIndex. The cast assumes that every element ReadMenuTable
    // put in the list is a CKoMenuItem.
    CKoMenuItem& Item(int nIndex) { return *static_cast<CKoMenuItem*>(items.GetAt(items.FindIndex(nIndex))); }

    std::unique_ptr<lua_State, LuaCloser> L;
    CObList items;
};

// Item 0: ID 7.9 is truncated to 7. Item 1: the number 12 is read as the text "12", the missing ID
// becomes 1 and the missing IconID becomes -1. Item 2: 1e30 and -1e30 are clamped to the int
// limits, and the missing Text becomes "".
TEST_F(MenuTableTest, FieldsAndTheirFallbacks)
{
    Read("{ {Text='Open', ID=7.9, IconID=2, Checked=true, Enabled=false},"
         "  {Text=12, Checked=1, Enabled='no'},"
         "  {ID=1e30, IconID=-1e30} }");
    ASSERT_EQ(items.GetCount(), 3);
    struct Expected {
        const char* pszText;
        int nID, nIconID, nChecked, nEnabled;
    } const cases[] = {
        {"Open", 7, 2, 1, 0},
        {"12", 1, -1, 0, 1},  // only booleans count for the flags
        {"", 2147483647, -2147483647 - 1, 0, 1},
    };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_STREQ(Item(i).m_strText, cases[i].pszText);
        EXPECT_EQ(Item(i).m_nID, cases[i].nID);
        EXPECT_EQ(Item(i).m_nIconID, cases[i].nIconID);
        EXPECT_EQ(Item(i).m_nChecked, cases[i].nChecked);
        EXPECT_EQ(Item(i).m_nEnabled, cases[i].nEnabled);
    }
}

// Only item "a" is read: the number 5 ends the list, so {Text='c'} after it is never read.
TEST_F(MenuTableTest, ReadingStopsAtTheFirstEntryThatIsNoTable)
{
    Read("{ {Text='a'}, 5, {Text='c'} }");
    ASSERT_EQ(items.GetCount(), 1);
    EXPECT_STREQ(Item(0).m_strText, "a");
}

// "More" is the tail of File's two sub-items, and its single sub-item "Deep" keeps ID 9 two levels
// down.
TEST_F(MenuTableTest, SubMenusNest)
{
    Read("{ {Text='File', SubMenu={ {Text='New', ID=2}, {Text='More', SubMenu={ {Text='Deep', ID=9} }} }} }");
    ASSERT_EQ(items.GetCount(), 1);
    ASSERT_EQ(Item(0).m_SubItems.GetCount(), 2);
    auto* pMore = static_cast<CKoMenuItem*>(Item(0).m_SubItems.GetTail());
    ASSERT_EQ(pMore->m_SubItems.GetCount(), 1);
    EXPECT_EQ(static_cast<CKoMenuItem*>(pMore->m_SubItems.GetHead())->m_nID, 9);
}

// A string value at the top gives an empty list and no error.
TEST_F(MenuTableTest, AnythingButATableReadsNothing)
{
    Read("'File'");
    EXPECT_TRUE(items.IsEmpty());
}

// Both entries name their own parent t as SubMenu. The reader cuts the cycle at a table it is
// already reading, so each item ends with no sub-items instead of recursing.
TEST_F(MenuTableTest, ACycleOfSubMenusEndsWhereItCloses)
{
    Read("(function() local t = {}; t[1] = {Text='a', SubMenu=t}; t[2] = {Text='b', SubMenu=t}; return t end)()");
    ASSERT_EQ(items.GetCount(), 2);
    EXPECT_TRUE(Item(0).m_SubItems.IsEmpty());
    EXPECT_TRUE(Item(1).m_SubItems.IsEmpty());
}

// The script nests 100000 one-item tables. The loop counts levels by following the head item until
// it reaches an empty sub-list. The reader keeps 32 of them and returns without hitting a stack
// overflow.
TEST_F(MenuTableTest, DeepSubMenusStopAtTheDepthLimit)
{
    Read("(function() local t = {} for i = 1, 100000 do t = {{Text='x', SubMenu=t}} end return t end)()");
    int nDepth = 0;
    for (CObList* pLevel = &items; !pLevel->IsEmpty(); ++nDepth)
        pLevel = &static_cast<CKoMenuItem*>(pLevel->GetHead())->m_SubItems;
    EXPECT_EQ(nDepth, 32);
}

// Metamethods are not consulted: one that raises would longjmp past the reader's objects, one
// that runs a script could change the menus being read.
TEST_F(MenuTableTest, MetamethodsAreNotRun)
{
    // Both the outer list and the entry have an __index that raises an error. The reader reads
    // fields raw, so the absent ID gives the default 1 and the absent SubMenu gives no sub-items,
    // with no error.
    Read("setmetatable({ setmetatable({Text='a'}, {__index=function() error('no') end}) },"
         "             {__index=function(_, n) error('no') end})");
    ASSERT_EQ(items.GetCount(), 1);
    EXPECT_STREQ(Item(0).m_strText, "a");
    EXPECT_EQ(Item(0).m_nID, 1);
    EXPECT_TRUE(Item(0).m_SubItems.IsEmpty());
}

}  // namespace
