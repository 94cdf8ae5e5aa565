// The Tree object's node model in the archive: its stored form, trees deep and long enough to
// exhaust a recursive walk, the other walks' view of the nodes, and truncated data.
#include <gtest/gtest.h>
#include <pthread.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "objects/TreeObject.h"
#include "platform/classlib/archive.h"
#include "platform/classlib/file.h"
#include "tests/support/RecordTestSupport.h"

namespace {

CQelTreeNode* NewNode(const std::string& text)
{
    auto* pData = new CQelTreeData;
    pData->m_strText = text.c_str();
    pData->m_strNodeIndex = "1";
    return new CQelTreeNode(pData);
}

void Append(CQelTreeNode* pPrev, CQelTreeNode* pNext)
{
    pPrev->m_pNext = pNext;
    pNext->m_pPrev = pPrev;
}

// The node count and the greatest depth (1 for top-level nodes), walked without recursion.
std::pair<int, int> Measure(const CQelTreeNode* pFirst)
{
    int nNodes = 0, nDepth = 0;
    std::vector<std::pair<const CQelTreeNode*, int>> pending;
    if (pFirst)
        pending.emplace_back(pFirst, 1);
    while (!pending.empty()) {
        auto [pNode, nLevel] = pending.back();
        pending.pop_back();
        ++nNodes;
        nDepth = std::max(nDepth, nLevel);
        if (pNode->m_pNext)
            pending.emplace_back(pNode->m_pNext, nLevel);
        if (pNode->m_pFirstChild)
            pending.emplace_back(pNode->m_pFirstChild, nLevel + 1);
    }
    return {nNodes, nDepth};
}

// A walk other than the archive's that hands the node list back unchanged.
class CPassVisitor : public CRecordVisitor {
public:
    INT_PTR nListed = -1;
    void Version() override {}
    void Int(const char*, int&) override {}
    void DWord(const char*, DWORD&) override {}
    void Word(const char*, WORD&) override {}
    void Byte(const char*, BYTE&) override {}
    void Bool(const char*, bool&) override {}
    void Double(const char*, double&) override {}
    void Text(const char*, CString&) override {}
    void Time(const char*, CTime&) override {}
    void Rect(const char*, CRect&) override {}
    void Size(const char*, CSize&) override {}
    void Record(const char*, CKoRecord&) override {}
    void List(const char*, CObList& list, CRuntimeClass*) override { nListed = list.GetCount(); }
    void TextList(const char*, CStringList&) override {}
    void Bytes(const char*, CByteArray&) override {}
};

// The bytes that a storing archive writes.
template <typename F>
std::vector<BYTE> StoreBytes(F write)
{
    return recordtest::Stored([&](CArchive& ar) {
        write(ar);
    });
}

std::vector<BYTE> StoreTree(const CKivoraTreeObject& tree)
{
    return StoreBytes([&](CArchive& ar) { ar.WriteObject(&tree); });
}

// Runs the work on a thread with a stack of 256 KB, which a walk that recursed once per node of
// the trees below would overflow.
void RunOnSmallStack(const std::function<void()>& work)
{
    pthread_attr_t attr;
    ASSERT_EQ(pthread_attr_init(&attr), 0);
    ASSERT_EQ(pthread_attr_setstacksize(&attr, 256 * 1024), 0);
    pthread_t thread;
    auto run = [](void* pWork) -> void* {
        (*static_cast<const std::function<void()>*>(pWork))();
        return nullptr;
    };
    ASSERT_EQ(pthread_create(&thread, &attr, run, const_cast<std::function<void()>*>(&work)), 0);
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attr);
}

// Stores the tree, loads it back and checks the loaded model stores the same bytes, then passes
// the loaded model through the other walks' node list and checks it once more.
void ExpectTreeSurvivesEveryWalk(const CKivoraTreeObject& tree, int nNodes, int nDepth)
{
    const std::vector<BYTE> bytes = StoreTree(tree);
    std::unique_ptr<CObject> pLoaded(recordtest::LoadObject(bytes));
    auto* pTree = dynamic_cast<CKivoraTreeObject*>(pLoaded.get());
    ASSERT_NE(pTree, nullptr);
    EXPECT_EQ(Measure(pTree->m_pNodes), std::make_pair(nNodes, nDepth));
    EXPECT_EQ(StoreTree(*pTree), bytes);

    CPassVisitor visitor;
    pTree->Exchange(visitor);
    EXPECT_EQ(visitor.nListed, nNodes);
    EXPECT_EQ(Measure(pTree->m_pNodes), std::make_pair(nNodes, nDepth));
    EXPECT_EQ(StoreTree(*pTree), bytes);
}

TEST(TreeObject, StoresEachNodeBeforeItsChildrenAndTheseBeforeItsNextSibling)
{
    // a (with a child that has no record), then c.
    CKivoraTreeObject tree;
    tree.m_pNodes = NewNode("a");
    tree.m_pNodes->m_pData->m_strData = "d";
    tree.m_pNodes->m_pData->m_nSelected = 1;
    tree.m_pNodes->m_pData->m_nExpanded = 2;
    tree.m_pNodes->m_pData->m_nImageIndex = 3;
    tree.m_pNodes->m_pData->m_nSelectedImageIndex = 4;
    tree.m_pNodes->m_pData->m_nChecked = 5;
    tree.m_pNodes->m_pFirstChild = new CQelTreeNode;
    Append(tree.m_pNodes, NewNode("c"));

    std::vector<BYTE> expected;
    auto I = [&](int32_t n) {
        for (int i = 0; i < 4; ++i)
            expected.push_back(static_cast<BYTE>(static_cast<uint32_t>(n) >> (8 * i)));
    };
    auto S = [&](const char* psz) {
        expected.push_back(static_cast<BYTE>(std::string(psz).size()));
        expected.insert(expected.end(), psz, psz + std::string(psz).size());
    };
    I(1);                                                                  // a model follows
    I(1), I(1), I(1), S("a"), S("d"), I(1), I(2), S("1"), I(3), I(4), I(5);  // a and its record
    I(1), I(1), I(0), I(0), I(0);                                          // a's child: no record, child, next
    I(1), I(1), I(1), I(1), S("c"), S(""), I(0), I(0), S("1"), I(-1), I(-1), I(0), I(0), I(0);  // a's next: c
    const std::vector<BYTE> bytes = recordtest::StoreObject(tree);
    ASSERT_GE(bytes.size(), expected.size());
    EXPECT_EQ(std::vector<BYTE>(bytes.end() - static_cast<long>(expected.size()), bytes.end()), expected);

    std::unique_ptr<CObject> pLoaded(recordtest::LoadObject(bytes));
    const CQelTreeNode* pNodes = static_cast<CKivoraTreeObject*>(pLoaded.get())->m_pNodes;
    ASSERT_NE(pNodes, nullptr);
    ASSERT_NE(pNodes->m_pFirstChild, nullptr);
    EXPECT_EQ(pNodes->m_pFirstChild->m_pData, nullptr);
    ASSERT_NE(pNodes->m_pNext, nullptr);
    EXPECT_EQ(pNodes->m_pNext->m_pPrev, pNodes);
    EXPECT_EQ(pNodes->m_pNext->m_pData->m_strText, CString("c"));
    EXPECT_EQ(pNodes->m_pFirstChild->m_pPrev, nullptr);
}

TEST(TreeObject, EmptyTreeStoresNoModelAndLoadingReplacesAnyModel)
{
    CKivoraTreeObject empty;
    std::vector<BYTE> bytes = StoreBytes([&](CArchive& ar) { empty.Serialize(ar); });
    EXPECT_EQ(std::vector<BYTE>(bytes.end() - 4, bytes.end()), std::vector<BYTE>(4, 0));

    CKivoraTreeObject tree;
    tree.m_pNodes = NewNode("old");
    Append(tree.m_pNodes, NewNode("older"));
    CMemFile in(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&in, CArchive::load);
    tree.Serialize(ar);
    EXPECT_EQ(tree.m_pNodes, nullptr);
}

TEST(TreeObject, LongSiblingChainWalksWithoutRecursion)
{
    CKivoraTreeObject tree;
    constexpr int kNodes = 100000;
    CQelTreeNode* pLast = tree.m_pNodes = NewNode("0");
    for (int i = 1; i < kNodes; ++i) {
        CQelTreeNode* pNode = NewNode(std::to_string(i));
        Append(pLast, pNode);
        pLast = pNode;
    }
    RunOnSmallStack([&] {
        ExpectTreeSurvivesEveryWalk(tree, kNodes, 1);
        tree.DeleteNodes();
    });
}

TEST(TreeObject, DeepNestingWithSiblingsAtEveryLevelWalksWithoutRecursion)
{
    // Each level: a node whose first child opens the next level, followed by a sibling, so that
    // every level's next flag comes after the whole deeper part.
    CKivoraTreeObject tree;
    constexpr int kDepth = 10000;
    CQelTreeNode* pNode = tree.m_pNodes = NewNode("0");
    for (int i = 1; i < kDepth; ++i) {
        Append(pNode, NewNode("after " + std::to_string(i)));
        pNode = pNode->m_pFirstChild = NewNode(std::to_string(i));
    }
    RunOnSmallStack([&] {
        ExpectTreeSurvivesEveryWalk(tree, 2 * kDepth - 1, kDepth);
        tree.DeleteNodes();
    });
}

TEST(TreeObject, TruncatedModelThrowsAndLeaksNothing)
{
    CKivoraTreeObject tree;
    CQelTreeNode* pNode = tree.m_pNodes = NewNode("root");
    for (int i = 0; i < 6; ++i) {
        Append(pNode, NewNode("s" + std::to_string(i)));
        pNode->m_pFirstChild = NewNode("c" + std::to_string(i));
        pNode = pNode->m_pFirstChild;
    }
    const std::vector<BYTE> bytes = recordtest::StoreObject(tree);
    CKivoraTreeObject empty;
    const size_t nModelStart = recordtest::StoreObject(empty).size() - 4;
    for (size_t cut = nModelStart; cut < bytes.size(); ++cut) {
        const std::vector<BYTE> part(bytes.begin(), bytes.begin() + static_cast<long>(cut));
        EXPECT_THROW(delete recordtest::LoadObject(part), CArchiveException) << cut;
    }
}

TEST(TreeObject, NodeListLevelsAreTakenAsAtMostOneBelowTheNodeBefore)
{
    class CLevelsVisitor : public CPassVisitor {
    public:
        void List(const char*, CObList& list, CRuntimeClass*) override
        {
            for (int nLevel : {-4, 3, 1, 0, 7}) {
                auto* pEntry = new CKoTreeNodeEntry;
                pEntry->m_nLevel = nLevel;
                pEntry->m_data.m_strText.Format("%d", nLevel);
                list.AddTail(pEntry);
            }
        }
    };
    CKivoraTreeObject tree;
    CLevelsVisitor visitor;
    tree.Exchange(visitor);
    // -4 at the top; 3 taken as its child; 1 that child's sibling; 0 after the top; 7 its child.
    const CQelTreeNode* pTop = tree.m_pNodes;
    ASSERT_NE(pTop, nullptr);
    EXPECT_EQ(pTop->m_pData->m_strText, CString("-4"));
    ASSERT_NE(pTop->m_pFirstChild, nullptr);
    EXPECT_EQ(pTop->m_pFirstChild->m_pData->m_strText, CString("3"));
    ASSERT_NE(pTop->m_pFirstChild->m_pNext, nullptr);
    EXPECT_EQ(pTop->m_pFirstChild->m_pNext->m_pData->m_strText, CString("1"));
    ASSERT_NE(pTop->m_pNext, nullptr);
    EXPECT_EQ(pTop->m_pNext->m_pData->m_strText, CString("0"));
    ASSERT_NE(pTop->m_pNext->m_pFirstChild, nullptr);
    EXPECT_EQ(pTop->m_pNext->m_pFirstChild->m_pData->m_strText, CString("7"));
    EXPECT_EQ(Measure(tree.m_pNodes), std::make_pair(5, 2));
}

}  // namespace
