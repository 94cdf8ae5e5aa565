// The Tree object's control on a host of the test: the node model poured into the items and read
// back when the window goes, with tens of thousands of nodes; the node operations on the items;
// a label edit whose texts reach "On EditLabel" escaped; the selection's flags and event; a click on
// a check box; the image list from a bitmap file.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <utility>
#include <memory>
#include <string>
#include <vector>

#include "objects/QelTreeCtrl_win.h"
#include "objects/TreeObject.h"
#include "platform/classlib/wnd.h"
#include "tests/support/MessagePump_win.h"
#include "tests/support/TestObjectHost.h"

namespace {

// Host window of the tests; each test builds its Tree object through Tree() and draws it onto this
// host.
class CHostWindow : public CTestHostWindow {
public:
    // Builds a Tree object named T, so every event string below reads Page -> T -> ..., with label
    // editing on, a 200 x 200 rectangle and the host's page as its container.
    std::unique_ptr<CKivoraTreeObject> Tree()
    {
        auto pTree = std::make_unique<CKivoraTreeObject>();
        pTree->m_strObjectName = "T";
        pTree->m_rect = CRect(10, 10, 210, 210);
        pTree->m_nReadOrder = 0;
        pTree->m_nEditLabels = 1;
        pTree->SetContainer(&m_page);
        return pTree;
    }
};

// Hands a new record to the model at the index and does not free it, so the tree owns the record
// once the status is 0. The ASSERT returns only from this helper, so a failed insertion is
// reported with its index while the test goes on.
void Insert(CKivoraTreeObject& tree, const char* pszIndex, const char* pszText, int nSelected = 0)
{
    auto* pRecord = new CQelTreeData;
    pRecord->m_strText = pszText;
    pRecord->m_nSelected = nSelected;
    ASSERT_EQ(tree.InsertNode(pRecord, pszIndex), 0) << pszIndex;
}

// "index text flags" of every node of the model, depth first.
std::string Dump(const CKivoraTreeObject& tree)
{
    std::string text;
    std::vector<const CQelTreeNode*> pending;
    if (tree.m_pNodes != nullptr)
        pending.push_back(tree.m_pNodes);
    // The stack is a plain vector, so a chain 500 levels deep costs no recursion. The next sibling
    // is pushed before the first child so the child pops first, giving each node, then its
    // subtree, then its next sibling.
    while (!pending.empty()) {
        const CQelTreeNode* pNode = pending.back();
        pending.pop_back();
        const CQelTreeData& record = *pNode->m_pData;
        // Each entry ends with the selected and expanded flags as two digits, e.g. "3.2 chosen
        // 10," for a selected node that is not expanded.
        text += std::string(record.m_strNodeIndex.GetString()) + " " + record.m_strText.GetString() + " " +
                std::to_string(record.m_nSelected) + std::to_string(record.m_nExpanded) + ",";
        if (pNode->m_pNext != nullptr)
            pending.push_back(pNode->m_pNext);
        if (pNode->m_pFirstChild != nullptr)
            pending.push_back(pNode->m_pFirstChild);
    }
    return text;
}


TEST(TreeControl, TensOfThousandsOfNodesGoIntoTheItemsAndBack)
{
    CHostWindow host;
    auto pTree = host.Tree();
    // 100 top-level nodes of 300 children each; one of them a chain 500 levels deep.
    for (int nTop = 1; nTop <= 100; ++nTop) {
        const std::string strTop = std::to_string(nTop);
        // Index 999 lies past the end of the top level, so each node is appended and gets index
        // nTop; 999 under strTop likewise appends each child as strTop.1 up to strTop.300.
        Insert(*pTree, "999", ("n" + strTop).c_str());
        for (int nChild = 1; nChild <= 300; ++nChild)
            Insert(*pTree, (strTop + ".999").c_str(), ("c" + std::to_string(nChild)).c_str());
    }
    std::string strPath = "7.1";
    for (int nLevel = 0; nLevel < 500; ++nLevel) {
        Insert(*pTree, (strPath + ".1").c_str(), "deep");
        strPath += ".1";
    }
    // Inserting at 3.2 moves the former 3.2 onward to 3.3, giving node 3 its 301 children. It also
    // marks the new node selected, so the control must show it as the selected item.
    Insert(*pTree, "3.2", "chosen", 1);
    // Expands node 3 alone; the last argument false leaves its children's flags at 0.
    ASSERT_EQ(pTree->SetNodeExpandedFlag(true, "3", false), 0);
    const std::string before = Dump(*pTree);

    // Drawing onto the host creates the control and fills it from the model.
    pTree->Draw(&host, nullptr, nullptr, 0);
    CQelTreeCtrl* pControl = pTree->GetControl();
    ASSERT_NE(pControl, nullptr);
    EXPECT_EQ(pTree->m_pNodes, nullptr);  // the items hold the records
    // Index 0 names the root, so this counts the 100 top-level items.
    EXPECT_EQ(pControl->GetChildCount("0"), 100);
    EXPECT_EQ(pControl->GetChildCount("3"), 301);
    EXPECT_STREQ(pControl->GetRecord(pControl->GetSelectedItem())->m_strNodeIndex.GetString(), "3.2");
    EXPECT_EQ(host.m_player.events.size(), 0u);  // filling runs no event

    // Releasing the window reads the items back into a node model. The dump must then match the
    // snapshot in index, text and both flags for all 30,601 nodes.
    pTree->ReleaseWindow();
    EXPECT_EQ(Dump(*pTree), before);
    EXPECT_EQ(host.m_player.m_pool.AllocateID(), 5000);  // the ID went back
}

TEST(TreeControl, NodeOperationsOnTheItems)
{
    CHostWindow host;
    auto pTree = host.Tree();
    // Six nodes whose texts equal their indexes: top level 1, 2 and 3, with 1.1 and 1.2 under 1
    // and 3.1 under 3.
    for (const char* pszIndex : {"1", "2", "3", "1.1", "1.2", "3.1"})
        Insert(*pTree, pszIndex, pszIndex);
    pTree->Draw(&host, nullptr, nullptr, 0);
    CQelTreeCtrl* pControl = pTree->GetControl();
    ASSERT_NE(pControl, nullptr);

    struct Case {
        const char* pszIndex;
        int nStatus;
    };
    for (const Case& c : {Case{"2", 0}, {"1.9", 0}, {"5.1", kTreeStatusNotFound}, {"1.1.1.1", kTreeStatusNotFound},
                          {"0", kTreeStatusNotFound}, {"", kTreeStatusNoRecord}}) {
        auto pRecord = std::make_unique<CQelTreeData>();
        pRecord->m_strText = "new";
        const int nStatus = pControl->InsertNode(pRecord.get(), c.pszIndex);
        EXPECT_EQ(nStatus, c.nStatus) << c.pszIndex;
        // Only a successful insertion hands the record to the control; on any failure the
        // unique_ptr still deletes it.
        if (nStatus == 0)
            pRecord.release();
    }
    EXPECT_EQ(pControl->RemoveNode("3"), 0);  // the former 2
    EXPECT_EQ(pControl->RemoveNode("9"), kTreeStatusNotFound);
    // Node 1 has children, so expanding it succeeds; node 2 is now the inserted leaf and cannot
    // expand.
    EXPECT_EQ(pControl->ExpandNode(true, "1"), 0);
    EXPECT_EQ(pControl->ExpandNode(true, "2"), kTreeStatusExpandFailed);  // a leaf
    // On the control the empty index is not found, while the model's SetSelectedNode accepts it.
    EXPECT_EQ(pControl->SetSelectedNode(""), kTreeStatusNotFound);
    EXPECT_EQ(pControl->SetSelectedNode("1.3"), 0);
    EXPECT_EQ(pControl->SetSelectedNode("3.1"), 0);
    ASSERT_FALSE(host.m_player.events.empty());
    // The last recorded event must be the On Select for 3.1, with the node index and the object
    // name as local variables.
    EXPECT_EQ(host.m_player.events.back(), "Page -> T -> On Select | local e_NodeIndex=\"3.1\";local this=\"T\";");
    // Searches by text below node 1 and finds the node that was asked for at 1.9.
    const CQelTreeData* pFound = pControl->FindNode("1", "new", static_cast<int>(TreeFindMode::Text));
    ASSERT_NE(pFound, nullptr);
    EXPECT_STREQ(pFound->m_strNodeIndex.GetString(), "1.3");

    pTree->ReleaseWindow();
    // Selecting 3.1 opened its parent to show it.
    EXPECT_EQ(Dump(*pTree), "1 1 01,1.1 1.1 00,1.2 1.2 00,1.3 new 00,2 new 00,3 3 01,3.1 3.1 10,");
}

TEST(TreeControl, LabelEditTextsReachTheEventEscaped)
{
    CHostWindow host;
    auto pTree = host.Tree();
    // The old text holds a quote, which must come back escaped as e_OldText.
    Insert(*pTree, "1", "old \" text");
    pTree->Draw(&host, nullptr, nullptr, 0);
    CQelTreeCtrl* pControl = pTree->GetControl();
    ASSERT_NE(pControl, nullptr);
    HTREEITEM hItem = pControl->FindItemByIndex("1");

    // The notice of an accepted edit, as the control sends it to its parent.
    char szText[] = "a\"]] x\\";
    // The notice goes to the host, not the control, as a notification from the control's window
    // with the control's ID. The host must route it to the control for the record to change.
    NMTVDISPINFOA notice{};
    notice.hdr.hwndFrom = pControl->GetSafeHwnd();
    notice.hdr.idFrom = static_cast<UINT_PTR>(pControl->GetControlID());
    notice.hdr.code = TVN_ENDLABELEDITA;
    notice.item.hItem = hItem;
    notice.item.pszText = szText;
    // A non-null text is an accepted edit: the handler returns TRUE and writes the text into the
    // record at once, while the event is checked only after pumping messages.
    EXPECT_EQ(::SendMessageA(host.GetSafeHwnd(), WM_NOTIFY, notice.hdr.idFrom, reinterpret_cast<LPARAM>(&notice)), TRUE);
    EXPECT_STREQ(pControl->GetRecord(hItem)->m_strText.GetString(), "a\"]] x\\");
    PumpMessages();
    ASSERT_FALSE(host.m_player.events.empty());
    EXPECT_EQ(host.m_player.events.back(),
              "Page -> T -> On EditLabel | local e_NodeIndex=\"1\";local e_NewText=\"a\\\"]] x\\\\\";"
              "local e_OldText =\"old \\\" text\";local this=\"T\";");

    // A cancelled edit changes nothing and runs nothing.
    const size_t nEvents = host.m_player.events.size();
    // A null text is a cancelled edit: the handler returns FALSE and no event is added, even after
    // pumping.
    notice.item.pszText = nullptr;
    EXPECT_EQ(::SendMessageA(host.GetSafeHwnd(), WM_NOTIFY, notice.hdr.idFrom, reinterpret_cast<LPARAM>(&notice)), FALSE);
    PumpMessages();
    EXPECT_EQ(host.m_player.events.size(), nEvents);
}

TEST(TreeControl, AClickOnACheckBoxRunsOnCheckWithTheNewState)
{
    CHostWindow host;
    auto pTree = host.Tree();
    // Turns check boxes on before Draw creates the control.
    pTree->m_nShowCheckBoxes = 1;
    Insert(*pTree, "1", "one");
    Insert(*pTree, "2", "two");
    pTree->Draw(&host, nullptr, nullptr, 0);
    CQelTreeCtrl* pControl = pTree->GetControl();
    ASSERT_NE(pControl, nullptr);
    HTREEITEM hItem = pControl->FindItemByIndex("2");
    // The request names the item in the rectangle's first bytes.
    RECT rcText{};
    // TVM_GETITEMRECT takes the item handle in the RECT it fills; with wParam TRUE the returned
    // rectangle covers only the label text.
    std::memcpy(&rcText, &hItem, sizeof(hItem));
    ASSERT_TRUE(::SendMessageA(pControl->GetSafeHwnd(), TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&rcText)));
    // The check box stands left of the label; the control looks for the release while it handles
    // the press.
    const LPARAM point = MAKELPARAM(rcText.left - 8, (rcText.top + rcText.bottom) / 2);
    ::PostMessageA(pControl->GetSafeHwnd(), WM_LBUTTONUP, 0, point);
    ::SendMessageA(pControl->GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, point);
    // Pumping lets the queued work of the click run before the state and the events are checked.
    PumpMessages();
    // Item 2 started unchecked, so one click leaves it checked.
    EXPECT_EQ(pControl->GetRecord(hItem)->m_nChecked, 1);
    // Searched among all events, since the click may record others as well, with e_Checked true
    // for the new state.
    EXPECT_TRUE(std::find(host.m_player.events.begin(), host.m_player.events.end(),
                          "Page -> T -> On Check | local e_NodeIndex=\"2\";local e_Checked=true;local this=\"T\";") !=
                host.m_player.events.end());
    pTree->ReleaseWindow();
    // Releasing the window keeps the checked state in the model's record.
    EXPECT_EQ(pTree->FindNodeByIndex("2")->m_pData->m_nChecked, 1);
}

// A 24-bit bitmap file of two 16 x 16 images.
std::vector<char> BitmapFile()
{
    // Two 16 x 16 images side by side make a strip 32 pixels wide. At 3 bytes a pixel each row is
    // 96 bytes, already a multiple of 4, so rows need no padding. 54 header bytes plus 96 x 16
    // pixel bytes make 1590 bytes, all pixels black.
    constexpr int kWidth = 32, kHeight = 16, kRow = kWidth * 3;
    std::vector<char> file(54 + kRow * kHeight, 0);
    auto put32 = [&](size_t nAt, uint32_t nValue) { std::memcpy(&file[nAt], &nValue, 4); };
    // BM signature, file size at offset 2 and pixel data offset 54 at offset 10. Then a 40-byte
    // info header: width at 18, positive height at 22 for bottom-up rows, 1 plane at 26 and 24
    // bits per pixel at 28. The rest stays zero, which means no compression.
    file[0] = 'B';
    file[1] = 'M';
    put32(2, static_cast<uint32_t>(file.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, kWidth);
    put32(22, kHeight);
    file[26] = 1;
    file[28] = 24;
    return file;
}

TEST(TreeControl, TheImageListComesFromABitmapFileOnly)
{
    char szFolder[MAX_PATH] = {};
    ::GetTempPathA(MAX_PATH, szFolder);
    const std::string strBitmap = std::string(szFolder) + "kivora-tree-images.bmp";
    const std::string strOther = std::string(szFolder) + "kivora-tree-images.txt";
    const std::vector<char> bitmap = BitmapFile();
    std::vector<char> other = bitmap;
    // The same bytes with the signature broken and a .txt name, so the loader must turn it away
    // though its size and headers otherwise match.
    other[0] = 'P';
    for (const auto& [strPath, data] : {std::pair{strBitmap, bitmap}, {strOther, other}}) {
        FILE* pFile = std::fopen(strPath.c_str(), "wb");
        ASSERT_NE(pFile, nullptr);
        std::fwrite(data.data(), 1, data.size(), pFile);
        std::fclose(pFile);
    }
    CHostWindow host;
    auto pTree = host.Tree();
    pTree->Draw(&host, nullptr, nullptr, 0);
    CQelTreeCtrl* pControl = pTree->GetControl();
    ASSERT_NE(pControl, nullptr);
    // A missing file and the non-bitmap both fail, and after them the control still has no normal
    // image list.
    EXPECT_FALSE(pControl->LoadImageList((std::string(szFolder) + "kivora-no-such-file.bmp").c_str(), 0xFFFFFF));
    EXPECT_FALSE(pControl->LoadImageList(strOther.c_str(), 0xFFFFFF));
    EXPECT_EQ(::SendMessageA(pControl->GetSafeHwnd(), TVM_GETIMAGELIST, TVSIL_NORMAL, 0), 0);
    // The valid file loads, and the control's normal image list holds two images cut from the
    // 32-pixel strip.
    ASSERT_TRUE(pControl->LoadImageList(strBitmap.c_str(), 0xFFFFFF));
    const auto hList = reinterpret_cast<HIMAGELIST>(::SendMessageA(pControl->GetSafeHwnd(), TVM_GETIMAGELIST, TVSIL_NORMAL, 0));
    EXPECT_EQ(ImageList_GetImageCount(hList), 2);
    ::DeleteFileA(strBitmap.c_str());
    ::DeleteFileA(strOther.c_str());
}

}  // namespace
