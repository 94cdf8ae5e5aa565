// The Tree object (kind 12): a tree view of text nodes addressed by dotted node indexes. While no
// tree window exists (and in the project data) the nodes live in the object's own node model.
#pragma once

#include "objects/BaseObject.h"
#include "objects/NewObjectReadOrder.h"
#include "objects/TreeData.h"
#include "util/KoFont.h"

class CArchive;

class CKivoraTreeObject : public CKivoraBaseObject {
    DECLARE_SERIAL(CKivoraTreeObject)
public:
    CKivoraTreeObject();
    ~CKivoraTreeObject() override;

    void Exchange(CRecordVisitor& visitor) override;

    // Deletes the node model with its records.
    void DeleteNodes();

    CQelTreeNode* m_pNodes = nullptr;  // the first top-level node; null for an empty tree
    DWORD m_crBackgroundColor = 0xFFFFFF;
    DWORD m_crTextColor = 0;
    DWORD m_crImageListTransColor = 0xFFFFFF;
    CKoFont m_font;  // 9 points
    int m_nBorderMode = 2;  // 0 none, 1 thin border, 2 sunken border
    CString m_strImageList;  // path of the image list bitmap
    int m_nShowCheckBoxes = 0;
    int m_nHasLines = 1;
    int m_nLinesAtRoot = 1;
    int m_nHasButtons = 1;
    int m_nEditLabels = 0;
    int m_nAlwaysShowSelection = 1;
    int m_nUseImageList = 0;
    int m_nReadOrder = GetNewObjectReadOrder();  // right to left when not 0; the project's by default
    int m_nReserved6 = 0;

private:
    // The stored node model: each node holds a version, a record flag and the record, a child
    // flag and the child's nodes, a next flag and the next sibling's nodes. Walked with an
    // explicit stack, so that neither deep nor long trees exhaust the call stack.
    void LoadNodes(CArchive& ar);
    void StoreNodes(CArchive& ar) const;
    // Other walks (the project builder, the tests) see the model as a list of nodes in stored
    // order, each with its depth; they replace the nodes and records with the listed ones.
    void ExchangeNodeList(CRecordVisitor& visitor);
};

// One node of the model as other walks than the archive's see it.
class CKoTreeNodeEntry : public CKoRecord {
    DECLARE_DYNCREATE(CKoTreeNodeEntry)
public:
    void Exchange(CRecordVisitor& visitor) override;

    // 0 for a top-level node; a node one level deeper than the entry before it is that entry's
    // first child, otherwise it follows the last node of its level.
    int m_nLevel = 0;
    int m_nHasRecord = 1;
    CQelTreeData m_data;
};
