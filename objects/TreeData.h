// The Tree object's node model: nodes linked to their next and previous siblings and to their
// first child, each carrying a node record. There is no parent link.
#pragma once

#include "util/RecordVisitor.h"

// A tree node's record.
class CQelTreeData : public CKoRecord {
    DECLARE_DYNCREATE(CQelTreeData)
public:
    CQelTreeData() = default;
    CQelTreeData(const CQelTreeData&) = default;
    CQelTreeData& operator=(const CQelTreeData&) = default;

    void Exchange(CRecordVisitor& visitor) override;

    CString m_strText;
    CString m_strData;
    int m_nSelected = 0;
    int m_nExpanded = 0;
    int m_nChecked = 0;
    CString m_strNodeIndex;  // dotted position path: "1", "1.2", "1.2.3"
    int m_nImageIndex = -1;
    int m_nSelectedImageIndex = -1;
};

// A node owns its record, its first child and its next sibling: deleting a node deletes
// everything it leads to, so a node is unlinked before it is deleted on its own.
template <class T>
class CKoTemplateTreeNode {
public:
    CKoTemplateTreeNode() = default;
    explicit CKoTemplateTreeNode(T* pData) : m_pData(pData) {}
    CKoTemplateTreeNode(const CKoTemplateTreeNode&) = delete;
    CKoTemplateTreeNode& operator=(const CKoTemplateTreeNode&) = delete;
    ~CKoTemplateTreeNode();

    CKoTemplateTreeNode* m_pNext = nullptr;
    CKoTemplateTreeNode* m_pPrev = nullptr;
    CKoTemplateTreeNode* m_pFirstChild = nullptr;
    T* m_pData = nullptr;

private:
    static void DeleteNodes(CKoTemplateTreeNode* pNode);
};

template <class T>
CKoTemplateTreeNode<T>::~CKoTemplateTreeNode()
{
    delete m_pData;
    DeleteNodes(m_pFirstChild);
    DeleteNodes(m_pNext);
}

// Deletes a node with its children and following siblings in constant stack space, however
// deep or long the tree: a node with a child is rotated behind that child (as the child's next
// sibling, taking over the child's old siblings as its children), a node without one is
// detached and deleted alone.
template <class T>
void CKoTemplateTreeNode<T>::DeleteNodes(CKoTemplateTreeNode* pNode)
{
    while (pNode) {
        if (CKoTemplateTreeNode* pChild = pNode->m_pFirstChild) {
            pNode->m_pFirstChild = pChild->m_pNext;
            pChild->m_pNext = pNode;
            pNode = pChild;
        } else {
            CKoTemplateTreeNode* pNext = pNode->m_pNext;
            pNode->m_pNext = nullptr;
            delete pNode;
            pNode = pNext;
        }
    }
}

using CQelTreeNode = CKoTemplateTreeNode<CQelTreeData>;
