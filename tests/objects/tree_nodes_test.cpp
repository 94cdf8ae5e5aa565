// The Tree object's node index arithmetic and its node model operations: insertion at a
// position with renumbering, removal, counts, flags and search, on trees deep and long enough to
// exhaust a recursive walk.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "objects/TreeNodeIndex.h"
#include "objects/TreeObject.h"

namespace {

// Index arithmetic works on the text of paths. The parent is the text before the last dot, and the
// first child appends .1. The next sibling replaces the last component with one more, keeping the
// prefix as written.
TEST(TreeNodeIndex, Arithmetic)
{
    struct Case {
        const char* pszPath;
        int nDepth;
        int nLast;
        const char* pszParent;
        const char* pszFirstChild;
        const char* pszNextSibling;
    };
    // The empty path has no components and -1 as its last. 1..2 skips the empty component yet
    // keeps "1." as parent text. In 9.x the non-number counts as a component of 0, so the next
    // sibling is 9.1. 0 is a depth-1 path whose next sibling is 1.
    const Case cases[] = {
        {"", 0, -1, "", "", ""},
        {"1", 1, 1, "", "1.1", "2"},
        {"4", 1, 4, "", "4.1", "5"},
        {"1.2", 2, 2, "1", "1.2.1", "1.3"},
        {"1.2.3", 3, 3, "1.2", "1.2.3.1", "1.2.4"},
        {"1..2", 2, 2, "1.", "1..2.1", "1..3"},
        {"9.x", 2, 0, "9", "9.x.1", "9.1"},
        {"0", 1, 0, "", "0.1", "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszPath);
        const CQelTreeNodeIndex index{CString(c.pszPath)};
        EXPECT_EQ(index.GetComponents().size(), static_cast<size_t>(c.nDepth));
        EXPECT_EQ(index.GetLastComponent(), c.nLast);
        EXPECT_STREQ(index.GetParent().GetString(), c.pszParent);
        EXPECT_STREQ(index.GetFirstChild().GetString(), c.pszFirstChild);
        EXPECT_STREQ(index.GetNextSibling().GetString(), c.pszNextSibling);
    }
    EXPECT_EQ(CQelTreeNodeIndex(CString("3.14.15")).GetComponents(), (std::vector<int>{3, 14, 15}));
    // The canonical form drops leading zeros and empty components: 01..2. becomes 1.2.
    EXPECT_STREQ(CQelTreeNodeIndex(CString("01..2.")).GetCanonical().GetString(), "1.2");
}

// The model as "index text" entries, depth first.
std::string Dump(const CKivoraTreeObject& tree)
{
    // Same depth-first order as the window tests' dump, but without flags and with commas only
    // between entries.
    std::string text;
    std::vector<const CQelTreeNode*> pending;
    if (tree.m_pNodes != nullptr)
        pending.push_back(tree.m_pNodes);
    while (!pending.empty()) {
        const CQelTreeNode* pNode = pending.back();
        pending.pop_back();
        if (!text.empty())
            text += ",";
        text += std::string(pNode->m_pData->m_strNodeIndex.GetString()) + " " + pNode->m_pData->m_strText.GetString();
        if (pNode->m_pNext != nullptr)
            pending.push_back(pNode->m_pNext);
        if (pNode->m_pFirstChild != nullptr)
            pending.push_back(pNode->m_pFirstChild);
    }
    return text;
}

// Inserts a node with the text at the index; the index it got, or "status N" on failure.
std::string Insert(CKivoraTreeObject& tree, const char* pszIndex, const char* pszText)
{
    auto* pRecord = new CQelTreeData;
    pRecord->m_strText = pszText;
    // The record carries the requested index, so the returned text shows what InsertNode wrote
    // back. A failed insertion leaves the record with the caller, which deletes it.
    pRecord->m_strNodeIndex = pszIndex;
    const int nStatus = tree.InsertNode(pRecord, pszIndex);
    if (nStatus != 0) {
        delete pRecord;
        return "status " + std::to_string(nStatus);
    }
    return pRecord->m_strNodeIndex.GetString();
}

// A tree with 1 A (1.1 A1, 1.2 A2), 2 B, 3 C (3.1 C1).
void Build(CKivoraTreeObject& tree)
{
    // Top-level nodes go in first and children after, so every parent exists when its child
    // arrives. The assert checks that each node got exactly the index asked for.
    for (const auto& [pszIndex, pszText] : {std::pair{"1", "A"}, {"2", "B"}, {"3", "C"}, {"1.1", "A1"}, {"1.2", "A2"},
                                            {"3.1", "C1"}})
        ASSERT_EQ(Insert(tree, pszIndex, pszText), pszIndex);
}

TEST(TreeNodeModel, InsertsAtPositionsAndRenumbers)
{
    struct Case {
        const char* pszIndex;
        const char* pszResult;
        const char* pszTree;
    };
    // Positions past the end of a sibling list append: 9 gives 4, 1.5 gives 1.3, and 2.7, under
    // the childless B, gives 2.1. An existing position shifts that node and its subtree down by
    // one. A missing parent, 0, 1.0 or -2 gives 3400, and an index with no numbers gives 3504;
    // both leave the tree as built.
    const Case cases[] = {
        {"2", "2", "1 A,1.1 A1,1.2 A2,2 X,3 B,4 C,4.1 C1"},
        {"1", "1", "1 X,2 A,2.1 A1,2.2 A2,3 B,4 C,4.1 C1"},
        {"4", "4", "1 A,1.1 A1,1.2 A2,2 B,3 C,3.1 C1,4 X"},
        {"9", "4", "1 A,1.1 A1,1.2 A2,2 B,3 C,3.1 C1,4 X"},
        {"1.5", "1.3", "1 A,1.1 A1,1.2 A2,1.3 X,2 B,3 C,3.1 C1"},
        {"1.1", "1.1", "1 A,1.1 X,1.2 A1,1.3 A2,2 B,3 C,3.1 C1"},
        {"2.7", "2.1", "1 A,1.1 A1,1.2 A2,2 B,2.1 X,3 C,3.1 C1"},
        {"1.2.3", "1.2.1", "1 A,1.1 A1,1.2 A2,1.2.1 X,2 B,3 C,3.1 C1"},
        {"4.1", "status 3400", nullptr},
        {"2.1.1", "status 3400", nullptr},
        {"1.2.3.4", "status 3400", nullptr},
        {"0", "status 3400", nullptr},
        {"1.0", "status 3400", nullptr},
        {"-2", "status 3400", nullptr},
        {"", "status 3504", nullptr},
        {"...", "status 3504", nullptr},
    };
    const std::string before = "1 A,1.1 A1,1.2 A2,2 B,3 C,3.1 C1";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszIndex);
        // A fresh tree per case, so no insertion sees another's.
        CKivoraTreeObject tree;
        Build(tree);
        EXPECT_EQ(Insert(tree, c.pszIndex, "X"), c.pszResult);
        EXPECT_EQ(Dump(tree), c.pszTree != nullptr ? c.pszTree : before);
    }
}

TEST(TreeNodeModel, InsertsIntoAnEmptyTree)
{
    struct Case {
        const char* pszIndex;
        const char* pszResult;
    };
    // In an empty tree any top-level position becomes 1, while a child position has no parent.
    for (const Case& c : {Case{"1", "1"}, {"3", "1"}, {"1.1", "status 3400"}, {"", "status 3504"}}) {
        CKivoraTreeObject tree;
        EXPECT_EQ(Insert(tree, c.pszIndex, "X"), c.pszResult) << c.pszIndex;
    }
    CKivoraTreeObject tree;
    EXPECT_EQ(tree.InsertNode(nullptr, "1"), kTreeStatusNoRecord);
    EXPECT_EQ(Insert(tree, "1", "first"), "1");
    // A second insertion at 1 goes before the first, which moves to 2.
    EXPECT_EQ(Insert(tree, "1", "second"), "1");
    EXPECT_EQ(Dump(tree), "1 second,2 first");
}

TEST(TreeNodeModel, RemovesWithSubtreesAndRenumbers)
{
    struct Case {
        const char* pszIndex;
        bool bRemoved;
        const char* pszTree;
    };
    // Removal takes the node's subtree and renumbers later siblings and their children; 0 clears
    // the whole model. Index 4, the absent child 2.1 and the empty index return false and leave
    // the tree unchanged.
    const Case cases[] = {
        {"1", true, "1 B,2 C,2.1 C1"},
        {"2", true, "1 A,1.1 A1,1.2 A2,2 C,2.1 C1"},
        {"1.1", true, "1 A,1.1 A2,2 B,3 C,3.1 C1"},
        {"3.1", true, "1 A,1.1 A1,1.2 A2,2 B,3 C"},
        {"0", true, ""},
        {"4", false, nullptr},
        {"2.1", false, nullptr},
        {"", false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszIndex);
        CKivoraTreeObject tree;
        Build(tree);
        EXPECT_EQ(tree.RemoveNode(c.pszIndex), c.bRemoved);
        EXPECT_EQ(Dump(tree), c.pszTree != nullptr ? c.pszTree : "1 A,1.1 A1,1.2 A2,2 B,3 C,3.1 C1");
    }
}

TEST(TreeNodeModel, CountsFindsAndFlags)
{
    CKivoraTreeObject empty;
    // In an empty tree the root counts no children, while any other index is not found and gives
    // -1.
    EXPECT_EQ(empty.GetChildCount("0"), 0);
    EXPECT_EQ(empty.GetChildCount("1"), -1);

    CKivoraTreeObject tree;
    Build(tree);
    for (const auto& [pszIndex, nCount] : {std::pair{"0", 3}, {"1", 2}, {"2", 0}, {"3", 1}, {"4", -1}, {"", -1}})
        EXPECT_EQ(tree.GetChildCount(pszIndex), nCount) << pszIndex;

    // Gives 1.2 a data string for the Data search below.
    tree.FindNodeByIndex("1.2")->m_pData->m_strData = "key";
    struct Find {
        const char* pszStart;
        const char* pszText;
        TreeFindMode mode;
        const char* pszFound;  // null: none
    };
    // Search is case-sensitive and covers only the start node's subtree, with 0 as the start for
    // the whole model. An unknown or empty start finds nothing.
    const Find finds[] = {
        {"0", "C1", TreeFindMode::Text, "3.1"},
        {"0", "c1", TreeFindMode::Text, nullptr},
        {"3", "C1", TreeFindMode::Text, "3.1"},
        {"1", "C1", TreeFindMode::Text, nullptr},
        {"3", "C", TreeFindMode::Text, nullptr},  // the start itself is not compared
        {"0", "key", TreeFindMode::Data, "1.2"},
        {"0", "2", TreeFindMode::Index, "2"},
        {"9", "A", TreeFindMode::Text, nullptr},
        {"", "A", TreeFindMode::Text, nullptr},
    };
    for (const Find& f : finds) {
        SCOPED_TRACE(std::string(f.pszStart) + " " + f.pszText);
        const CQelTreeData* pFound = tree.FindNode(f.pszStart, f.pszText, f.mode);
        EXPECT_STREQ(pFound != nullptr ? pFound->m_strNodeIndex.GetString() : nullptr, f.pszFound);
    }

    // After selecting 3.1 then 1.1, the Selected search finds 1.1. An unknown index fails, while
    // the empty index succeeds and clears the selection, so nothing is found after it.
    EXPECT_EQ(tree.SetSelectedNode("3.1"), 0);
    EXPECT_EQ(tree.SetSelectedNode("1.1"), 0);
    EXPECT_STREQ(tree.FindNode("0", "", TreeFindMode::Selected)->m_strNodeIndex.GetString(), "1.1");
    EXPECT_EQ(tree.SetSelectedNode("7"), kTreeStatusNotFound);
    EXPECT_EQ(tree.SetSelectedNode(""), 0);
    EXPECT_EQ(tree.FindNode("0", "", TreeFindMode::Selected), nullptr);

    // Without the recursive flag only node 1 is expanded; with it 1.2 is too, while the sibling 2
    // stays untouched. A missing node gives not found, the empty index no record.
    EXPECT_EQ(tree.SetNodeExpandedFlag(true, "1", false), 0);
    EXPECT_EQ(tree.FindNodeByIndex("1")->m_pData->m_nExpanded, 1);
    EXPECT_EQ(tree.FindNodeByIndex("1.1")->m_pData->m_nExpanded, 0);
    EXPECT_EQ(tree.SetNodeExpandedFlag(true, "1", true), 0);
    EXPECT_EQ(tree.FindNodeByIndex("1.2")->m_pData->m_nExpanded, 1);
    EXPECT_EQ(tree.FindNodeByIndex("2")->m_pData->m_nExpanded, 0);
    EXPECT_EQ(tree.SetNodeExpandedFlag(true, "5", true), kTreeStatusNotFound);
    EXPECT_EQ(tree.SetNodeExpandedFlag(true, "", true), kTreeStatusNoRecord);
}

TEST(TreeNodeModel, NodeWithoutRecord)
{
    CKivoraTreeObject tree;
    Build(tree);
    CQelTreeNode* pNode = tree.FindNodeByIndex("2");
    // Node 2 keeps its place but loses its record, so the operations that need the record report
    // no record.
    delete pNode->m_pData;
    pNode->m_pData = nullptr;
    EXPECT_EQ(tree.SetSelectedNode("2"), kTreeStatusNoRecord);
    EXPECT_EQ(tree.SetNodeExpandedFlag(true, "2", false), kTreeStatusNoRecord);
    // Insertion still works around it: the record-less node moves to 3 and C from 3 to 4.
    EXPECT_EQ(Insert(tree, "2", "X"), "2");
    EXPECT_STREQ(tree.FindNodeByIndex("4")->m_pData->m_strText.GetString(), "C");
}

// Trees far deeper and longer than a recursive walk could take: every operation stays iterative.
TEST(TreeNodeModel, DeepTree)
{
    // A single chain of 200,000 nodes, each the first child of the one before, built by hand
    // through a pointer to the last link; their records are empty.
    constexpr int kNodes = 200000;
    CKivoraTreeObject deep;
    CQelTreeNode** ppLink = &deep.m_pNodes;
    for (int n = 0; n < kNodes; ++n) {
        auto* pNode = new CQelTreeNode(new CQelTreeData);
        *ppLink = pNode;
        ppLink = &pNode->m_pFirstChild;
    }
    // Each operation below must reach the bottom of the chain; removing 1 frees all of it and
    // empties the model.
    EXPECT_EQ(deep.SetNodeExpandedFlag(true, "1", true), 0);
    EXPECT_EQ(deep.SetSelectedNode(""), 0);
    EXPECT_EQ(deep.FindNode("0", "none", TreeFindMode::Text), nullptr);
    EXPECT_EQ(deep.RemoveNode("1"), true);
    EXPECT_EQ(deep.m_pNodes, nullptr);
}

TEST(TreeNodeModel, InsertionAlongAPath)
{
    // Insertion walks the path: each node goes last under the one before, far past the end of
    // its empty child list.
    CKivoraTreeObject path;
    std::string strIndex = "1";
    for (int n = 0; n < 500; ++n) {
        auto* pRecord = new CQelTreeData;
        // Each step asks for child 5 of the node just made. That node has no children, so the new
        // one is appended as child 1 and the indexes grow as 1, 1.1, 1.1.1 and so on.
        ASSERT_EQ(path.InsertNode(pRecord, n == 0 ? CString("1") : CString((strIndex + ".5").c_str())), 0);
        ASSERT_EQ(pRecord->m_strNodeIndex.GetString(), n == 0 ? strIndex : strIndex + ".1");
        strIndex = pRecord->m_strNodeIndex.GetString();
    }
}

TEST(TreeNodeModel, LongChain)
{
    // Each append walks the chain; the removal renumbers every node after the first.
    constexpr int kLong = 10000;
    CKivoraTreeObject longTree;
    // Index 999999999 lies past the end, so each append lands last and gets n + 1.
    for (int n = 0; n < kLong; ++n)
        ASSERT_EQ(Insert(longTree, "999999999", "x"), std::to_string(n + 1));
    EXPECT_EQ(longTree.GetChildCount("0"), kLong);
    // Removing the first node renumbers the other 9999 down by one; the node now found at 9999
    // must also carry 9999 in its record.
    EXPECT_EQ(longTree.RemoveNode("1"), true);
    const std::string strLast = std::to_string(kLong - 1);
    EXPECT_EQ(longTree.FindNodeByIndex(strLast.c_str())->m_pData->m_strNodeIndex.GetString(), strLast);
}

}  // namespace
