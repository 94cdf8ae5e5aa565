// The Tree object's node model operations and its control styles. Every walk is iterative, so
// that neither deep nor long trees exhaust the call stack.
#include <utility>
#include <vector>

#include "objects/TreeNodeIndex.h"
#include "objects/TreeObject.h"

namespace {

// The tree-view styles (TVS_*) and the window styles the control adds.
constexpr DWORD kTreeHasButtons = 0x1;
constexpr DWORD kTreeHasLines = 0x2;
constexpr DWORD kTreeLinesAtRoot = 0x4;
constexpr DWORD kTreeEditLabels = 0x8;
constexpr DWORD kTreeShowSelAlways = 0x20;
constexpr DWORD kStyleChildClipSiblings = 0x44000000;  // WS_CHILD, WS_CLIPSIBLINGS
constexpr DWORD kStyleDisabled = 0x08000000;          // WS_DISABLED
constexpr DWORD kStyleBorder = 0x00800000;            // WS_BORDER
constexpr DWORD kExStyleClientEdge = 0x200;           // WS_EX_CLIENTEDGE
constexpr DWORD kExStyleRtlReading = 0x2000;          // WS_EX_RTLREADING

// The node at the 1-based position of the chain; null past its end or for a position below 1.
CQelTreeNode* NthNode(CQelTreeNode* pFirst, int nPosition)
{
    // Positions are 1-based, so a component of 0 or below names no node, and any lookup through it
    // fails.
    if (nPosition < 1)
        return nullptr;
    CQelTreeNode* pNode = pFirst;
    // Position 3 steps twice, from the first node to the third. In a chain of two nodes it runs
    // off the end and gives null.
    for (int n = 1; pNode != nullptr && n < nPosition; ++n)
        pNode = pNode->m_pNext;
    return pNode;
}

// Calls visit(node) for the chain's nodes and their subtrees, depth first (a node, its children,
// then its next sibling), until visit gives true; that node, or null.
template <class Visit>
CQelTreeNode* FindInChain(CQelTreeNode* pFirst, Visit visit)
{
    std::vector<CQelTreeNode*> pending;  // at most one next sibling per level
    if (pFirst != nullptr)
        pending.push_back(pFirst);
    while (!pending.empty()) {
        CQelTreeNode* pNode = pending.back();
        pending.pop_back();
        // A true result returns at once and leaves the rest of pending unvisited. Callers that
        // must reach every node make visit return false.
        if (visit(*pNode))
            return pNode;
        // The sibling is pushed before the first child, so the child is popped next. For A with
        // children A1, A2 and next sibling B, the order is A, A1 and its subtree, A2, B.
        if (pNode->m_pNext != nullptr)
            pending.push_back(pNode->m_pNext);
        if (pNode->m_pFirstChild != nullptr)
            pending.push_back(pNode->m_pFirstChild);
    }
    return nullptr;
}

}  // namespace

// Each nonzero setting adds its flag. With the defaults (lines, lines at root, buttons, selection
// shown) the result is 0x2|0x4|0x1|0x20 = 0x27.
DWORD CKivoraTreeObject::GetTreeStyle() const
{
    DWORD dwStyle = 0;
    if (m_nHasLines)
        dwStyle |= kTreeHasLines;
    if (m_nLinesAtRoot)
        dwStyle |= kTreeLinesAtRoot;
    if (m_nHasButtons)
        dwStyle |= kTreeHasButtons;
    if (m_nEditLabels)
        dwStyle |= kTreeEditLabels;
    if (m_nAlwaysShowSelection)
        dwStyle |= kTreeShowSelAlways;
    return dwStyle;
}

DWORD CKivoraTreeObject::GetControlStyle() const
{
    DWORD dwStyle = GetTreeStyle() | kStyleChildClipSiblings;
    if (!m_nEnabled)
        dwStyle |= kStyleDisabled;
    // BorderMode 0, or any value other than 1 and 2, adds no border.
    if (m_nBorderMode == 1 || m_nBorderMode == 2)
        dwStyle |= kStyleBorder;
    return dwStyle;
}

DWORD CKivoraTreeObject::GetControlExStyle() const
{
    DWORD dwExStyle = 0;
    // Only mode 2 gets the sunken edge; mode 1 keeps just the plain border from GetControlStyle.
    if (m_nBorderMode == 2)
        dwExStyle |= kExStyleClientEdge;
    if (m_nReadOrder != 0)
        dwExStyle |= kExStyleRtlReading;
    return dwExStyle;
}

void CKivoraTreeObject::TakeNodes(CQelTreeNode* pNodes)
{
    // The old nodes and their records are deleted first; the model then owns the chain passed in.
    DeleteNodes();
    m_pNodes = pNodes;
}

void CKivoraTreeObject::RenumberNodes(CQelTreeNode* pNode, const CString& strIndex)
{
    std::vector<std::pair<CQelTreeNode*, CString>> pending;  // at most one next sibling per level
    if (pNode != nullptr)
        pending.emplace_back(pNode, strIndex);
    while (!pending.empty()) {
        auto [pCurrent, strCurrent] = std::move(pending.back());
        pending.pop_back();
        const CQelTreeNodeIndex index(strCurrent);
        // A node without a record still passes numbers on to its sibling and children, so the
        // nodes after it keep their positions.
        if (pCurrent->m_pData != nullptr)
            pCurrent->m_pData->m_strNodeIndex = strCurrent;
        // The sibling gets the next consecutive index and the child the first index below this
        // one. The child is pushed last, so a whole subtree is numbered before the next sibling.
        if (pCurrent->m_pNext != nullptr)
            pending.emplace_back(pCurrent->m_pNext, index.GetNextSibling());
        if (pCurrent->m_pFirstChild != nullptr)
            pending.emplace_back(pCurrent->m_pFirstChild, index.GetFirstChild());
    }
}

CQelTreeNode* CKivoraTreeObject::FindNodeByIndex(const CString& strIndex, CQelTreeNode** ppParent) const
{
    // Cleared first, so a failed lookup leaves the out argument null. The parent is written only
    // on success.
    if (ppParent != nullptr)
        *ppParent = nullptr;
    const std::vector<int> components = CQelTreeNodeIndex(strIndex).GetComponents();
    CQelTreeNode* pParent = nullptr;
    CQelTreeNode* pNode = nullptr;
    CQelTreeNode* pChain = m_pNodes;
    // Each component picks the Nth node of the current chain and then descends into that node's
    // children. For "2.3" this takes the second top-level node, then its third child, with the
    // second top-level node as the parent. An index with no components gives null.
    for (const int nPosition : components) {
        pParent = pNode;
        pNode = NthNode(pChain, nPosition);
        if (pNode == nullptr)
            return nullptr;
        pChain = pNode->m_pFirstChild;
    }
    if (ppParent != nullptr)
        *ppParent = pParent;
    return pNode;
}

int CKivoraTreeObject::InsertNode(CQelTreeData* pRecord, const CString& strIndex)
{
    const std::vector<int> components = CQelTreeNodeIndex(strIndex).GetComponents();
    // Checked before anything changes, so on this failure the caller still owns the record.
    if (pRecord == nullptr || components.empty())
        return kTreeStatusNoRecord;
    // The parent's chain: the model's first node, or the parent's first child.
    CQelTreeNode** ppChain = &m_pNodes;
    // Every component but the last must name an existing node. ppChain ends at the address of the
    // parent's child pointer, so an insert at the head can replace it.
    for (size_t n = 0; n + 1 < components.size(); ++n) {
        CQelTreeNode* pParent = NthNode(*ppChain, components[n]);
        if (pParent == nullptr)
            return kTreeStatusNotFound;
        ppChain = &pParent->m_pFirstChild;
    }
    // The parent's index comes from the canonical form of the index, so the new index is built on
    // that form rather than on the text as given.
    const CString strParent = CQelTreeNodeIndex(CQelTreeNodeIndex(strIndex).GetCanonical()).GetParent();
    const int nWanted = components.back();
    // Checked after the parent walk and before any allocation. An index such as "1.0" fails with
    // 3400 and changes nothing.
    if (nWanted < 1)
        return kTreeStatusNotFound;
    // Before the node at the wanted position, or after the last one.
    CQelTreeNode* pPrev = nullptr;
    CQelTreeNode* pNext = *ppChain;
    int nPosition = 1;
    // The walk stops at the wanted position or at the chain's end, and nPosition is where the node
    // lands. Wanting 9 in a chain of three gives 4, after the last node.
    for (; pNext != nullptr && nPosition < nWanted; ++nPosition) {
        pPrev = pNext;
        pNext = pNext->m_pNext;
    }
    auto* pNode = new CQelTreeNode(pRecord);
    pNode->m_pPrev = pPrev;
    pNode->m_pNext = pNext;
    if (pNext != nullptr)
        pNext->m_pPrev = pNode;
    if (pPrev != nullptr)
        pPrev->m_pNext = pNode;
    else
        *ppChain = pNode;
    // The record gets the index it actually landed at, which may differ from the one asked for.
    // Each following sibling moved one place down, so they and their subtrees are renumbered too.
    RenumberNodes(pNode, CQelTreeNodeIndex::ChildOf(strParent, nPosition));
    return 0;
}

bool CKivoraTreeObject::RemoveNode(const CString& strIndex)
{
    // Only this exact text clears the whole model.
    if (strIndex == "0") {
        DeleteNodes();
        return true;
    }
    CQelTreeNode* pParent = nullptr;
    CQelTreeNode* pNode = strIndex.IsEmpty() ? nullptr : FindNodeByIndex(strIndex, &pParent);
    if (pNode == nullptr)
        return false;
    CQelTreeNode* const pPrev = pNode->m_pPrev;
    CQelTreeNode* const pNext = pNode->m_pNext;
    // The node's predecessor, the parent's first-child pointer or the model's head takes the next
    // sibling, depending on where the node sat.
    if (pPrev != nullptr)
        pPrev->m_pNext = pNext;
    else if (pParent != nullptr)
        pParent->m_pFirstChild = pNext;
    else
        m_pNodes = pNext;
    if (pNext != nullptr)
        pNext->m_pPrev = pPrev;
    // Cut before the delete, so it cannot reach the siblings through these links.
    pNode->m_pNext = nullptr;
    pNode->m_pPrev = nullptr;
    delete pNode;  // with its subtree and records
    // The next sibling takes over the removed node's canonical index, and the nodes after it
    // follow. With no next sibling there is nothing to renumber.
    RenumberNodes(pNext, CQelTreeNodeIndex(strIndex).GetCanonical());
    return true;
}

bool CKivoraTreeObject::GetFirstChildOf(const CString& strIndex, CQelTreeNode*& pFirstChild) const
{
    // "0" succeeds even for an empty tree, giving a null first child. An empty or unknown index
    // gives false with a null out value.
    if (strIndex == "0") {
        pFirstChild = m_pNodes;
        return true;
    }
    const CQelTreeNode* pNode = strIndex.IsEmpty() ? nullptr : FindNodeByIndex(strIndex);
    pFirstChild = pNode != nullptr ? pNode->m_pFirstChild : nullptr;
    return pNode != nullptr;
}

int CKivoraTreeObject::GetChildCount(const CString& strIndex) const
{
    CQelTreeNode* pChild = nullptr;
    if (!GetFirstChildOf(strIndex, pChild))
        return -1;
    int nCount = 0;
    // A node with three children gives 3, a leaf 0; an unknown index returned -1 above.
    for (; pChild != nullptr; pChild = pChild->m_pNext)
        ++nCount;
    return nCount;
}

int CKivoraTreeObject::SetNodeExpandedFlag(bool bExpanded, const CString& strIndex, bool bRecurse)
{
    // An empty index is 3504 here, not 3400.
    if (strIndex.IsEmpty())
        return kTreeStatusNoRecord;
    CQelTreeNode* pNode = FindNodeByIndex(strIndex);
    if (pNode == nullptr)
        return kTreeStatusNotFound;
    if (pNode->m_pData == nullptr)
        return kTreeStatusNoRecord;
    pNode->m_pData->m_nExpanded = bExpanded ? 1 : 0;
    if (bRecurse) {
        // The walk starts at the first child, so the node's own siblings stay untouched. The
        // visitor returns false, so every descendant is reached.
        FindInChain(pNode->m_pFirstChild, [bExpanded](CQelTreeNode& node) {
            if (node.m_pData != nullptr)
                node.m_pData->m_nExpanded = bExpanded ? 1 : 0;
            return false;
        });
    }
    return 0;
}

int CKivoraTreeObject::SetSelectedNode(const CString& strIndex)
{
    // Clearing walks the whole model. A non-empty index only sets one flag, so earlier selections
    // stay until they are cleared this way.
    if (strIndex.IsEmpty()) {
        FindInChain(m_pNodes, [](CQelTreeNode& node) {
            if (node.m_pData != nullptr)
                node.m_pData->m_nSelected = 0;
            return false;
        });
        return 0;
    }
    CQelTreeNode* pNode = FindNodeByIndex(strIndex);
    if (pNode == nullptr)
        return kTreeStatusNotFound;
    if (pNode->m_pData == nullptr)
        return kTreeStatusNoRecord;
    pNode->m_pData->m_nSelected = 1;
    return 0;
}

bool CKivoraTreeObject::Matches(const CQelTreeData& record, const CString& strText, TreeFindMode mode)
{
    // Text comparisons are exact CString equality. Selected ignores the text.
    switch (mode) {
    case TreeFindMode::Index:
        return record.m_strNodeIndex == strText;
    case TreeFindMode::Text:
        return record.m_strText == strText;
    case TreeFindMode::Data:
        return record.m_strData == strText;
    case TreeFindMode::Selected:
        return record.m_nSelected != 0;
    }
    // Reached only for a value outside the four enumerators.
    return false;
}

CQelTreeData* CKivoraTreeObject::FindNode(const CString& strStart, const CString& strText, TreeFindMode mode) const
{
    CQelTreeNode* pFirst = nullptr;
    // The search begins at the start's first child, so the start node itself is never tested. With
    // "0" the whole tree is searched.
    if (strStart.IsEmpty() || !GetFirstChildOf(strStart, pFirst))
        return nullptr;
    CQelTreeNode* pFound = FindInChain(pFirst, [&](const CQelTreeNode& node) {
        // Nodes without a record are passed over, never matched.
        return node.m_pData != nullptr && Matches(*node.m_pData, strText, mode);
    });
    return pFound != nullptr ? pFound->m_pData : nullptr;
}
