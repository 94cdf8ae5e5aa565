// The script table form of a tree node: which entries change a record, and the table pushed.
#include <gtest/gtest.h>

#include <lua.hpp>

#include <string>

#include "objects/TreeData.h"
#include "scriptlib/objects/TreeNodeTable.h"

namespace {

// Each test gets a fresh interpreter with the standard libraries opened, because the pushing
// test's chunk needs pairs, tostring and table.concat.
class TreeNodeTableTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        L = luaL_newstate();
        luaL_openlibs(L);
    }
    void TearDown() override { lua_close(L); }

    // Reads the table the chunk returns into the record.
    void Read(const char* pszChunk, CQelTreeData& record, bool bCheckBoxes)
    {
        // On failure the chunk's error message is on top of the stack and is shown; the ASSERT
        // leaves only this helper, so the record is then never read.
        ASSERT_EQ(luaL_dostring(L, pszChunk), 0) << lua_tostring(L, -1);
        ReadTreeNodeTable(L, -1, record, bCheckBoxes);
        // Popping the returned table keeps the stack from growing across the cases of one test.
        lua_pop(L, 1);
    }

    lua_State* L = nullptr;
};

TEST_F(TreeNodeTableTest, EntriesOfTheirTypeChangeTheRecord)
{
    struct Case {
        const char* pszChunk;
        bool bCheckBoxes;
        // m_strText is built with its length, so a text with an embedded zero byte compares in
        // full.
        std::string expected;  // Text|Data|Selected|Expanded|Checked|NodeIndex|Image|SelectedImage
    };
    // The third case gives every key a value of the wrong type and expects the record unchanged,
    // so Selected=1 and Checked=0 are not taken as booleans and an empty NodeIndex is ignored. The
    // fourth shows a numeric NodeIndex becomes its text and that lower-case, array and boolean
    // keys are ignored. The fifth shows that without check boxes Checked ends as 0 even though the
    // record held 1.
    const Case cases[] = {
        {"return {}", true, "old|olddata|1|0|1|2.1|3|4"},
        {"return {Text='t', Data=12, Selected=false, Expanded=true, Checked=false, NodeIndex='5', ImageIndex=7.9,"
         " SelectedImageIndex=-1}", true, "t|12|0|1|0|5|7|-1"},
        {"return {Text=true, Data={}, Selected=1, Expanded='yes', Checked=0, NodeIndex='', ImageIndex='3',"
         " SelectedImageIndex=false}", true, "old|olddata|1|0|1|2.1|3|4"},
        {"return {NodeIndex=7, text='lower', [1]='x', [true]=1}", true, "old|olddata|1|0|1|7|3|4"},
        {"return {Checked=true}", false, "old|olddata|1|0|0|2.1|3|4"},
        {"return {Text='a\\0b\"]]'}", true, std::string("a\0b\"]]|olddata|1|0|1|2.1|3|4", 28)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszChunk);
        CQelTreeData record;
        record.m_strText = "old";
        record.m_strData = "olddata";
        record.m_nSelected = 1;
        record.m_nChecked = 1;
        record.m_strNodeIndex = "2.1";
        record.m_nImageIndex = 3;
        record.m_nSelectedImageIndex = 4;
        Read(c.pszChunk, record, c.bCheckBoxes);
        const std::string actual = std::string(record.m_strText.GetString(), record.m_strText.GetLength()) + "|" +
                                   record.m_strData.GetString() + "|" + std::to_string(record.m_nSelected) + "|" +
                                   std::to_string(record.m_nExpanded) + "|" + std::to_string(record.m_nChecked) + "|" +
                                   record.m_strNodeIndex.GetString() + "|" + std::to_string(record.m_nImageIndex) +
                                   "|" + std::to_string(record.m_nSelectedImageIndex);
        EXPECT_EQ(actual, c.expected);
    }
}

TEST_F(TreeNodeTableTest, PushesAllEightKeys)
{
    CQelTreeData record;
    record.m_strText = "T";
    record.m_strData = "D";
    record.m_nExpanded = 1;
    record.m_nChecked = 1;
    record.m_strNodeIndex = "1.2";
    record.m_nSelectedImageIndex = 2;
    // Selected and ImageIndex are left at the record's defaults, which the expected text shows as
    // false and -1.
    PushTreeNodeTable(L, record);
    lua_setglobal(L, "node");
    ASSERT_EQ(luaL_dostring(L, "local n = 0 for _ in pairs(node) do n = n + 1 end "
                               "return table.concat({n, node.Text, node.Data, tostring(node.Selected),"
                               " tostring(node.Expanded), node.NodeIndex, node.ImageIndex, node.SelectedImageIndex,"
                               " tostring(node.Checked)}, '|')"),
              0);
    // The leading 8 is the number of keys pairs found, so the table holds no extra entries.
    EXPECT_STREQ(lua_tostring(L, -1), "8|T|D|false|true|1.2|-1|2|true");
}

}  // namespace
