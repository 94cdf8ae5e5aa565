// The Tree object (kind 12): a tree view of text nodes addressed by dotted node indexes. While no
// tree window exists (and in the project data) the nodes live in the object's own node model;
// while its page is shown they live in the items of its tree control (QelTreeCtrl_win.h), which
// hands them back when it goes.
#pragma once

#include <vector>

#include "objects/BaseObject.h"
#include "objects/NewObjectReadOrder.h"
#include "objects/TreeData.h"
#include "util/KoFont.h"

class CArchive;
class CQelTreeCtrl;

// The status codes of the node operations.
constexpr int kTreeStatusNotFound = 3400;       // no node at the index, or no place for one
constexpr int kTreeStatusUpdateFailed = 3401;   // the control refused to update an item
constexpr int kTreeStatusInsertFailed = 3402;   // the control refused an item
constexpr int kTreeStatusNoControl = 3403;      // the object has no control window
constexpr int kTreeStatusNoRecord = 3504;       // a missing index or node record
constexpr int kTreeStatusExpandFailed = 3505;   // the control refused to expand or collapse

// How FindNode compares a node with the text sought.
enum class TreeFindMode { Index = 0, Text = 1, Data = 2, Selected = 3 };

class CKivoraTreeObject : public CKivoraBaseObject {
    DECLARE_SERIAL(CKivoraTreeObject)
public:
    CKivoraTreeObject();
    ~CKivoraTreeObject() override;

    void Exchange(CRecordVisitor& visitor) override;

    // Deletes the node model with its records.
    void DeleteNodes();
    // The model becomes the given chain of nodes (the control's items read back); the old nodes go.
    void TakeNodes(CQelTreeNode* pNodes);

    // The tree-view styles of the settings (lines, buttons, label editing, selection shown), and
    // the control's window styles: a clipped child, disabled with the object, with a border for
    // BorderMode 1 and 2; the extended styles add the sunken edge and right-to-left reading. The
    // check boxes are added once the window exists, as the tree-view control needs.
    DWORD GetTreeStyle() const;
    DWORD GetControlStyle() const;
    DWORD GetControlExStyle() const;

    // The node model's operations, used while no control window exists. Indexes are dotted
    // positions; "0" names the tree itself where an operation takes a parent. All walks are
    // iterative.
    //
    // Inserts the record at the index: before the node that has that position now, or after the
    // last child when the position lies past it; the parent (the index without its last part)
    // must exist. On success (0) the model owns the record, whose index is the one it got, and
    // the following nodes are renumbered; on failure (3400 no parent or a component below 1, 3504
    // no record or index) the caller keeps the record.
    int InsertNode(CQelTreeData* pRecord, const CString& strIndex);
    // Removes the node with its subtree and renumbers the nodes after it; "0" removes every node.
    // False when the index names no node.
    bool RemoveNode(const CString& strIndex);
    // The node at the index, or null; its parent (null at the top level) through the out argument.
    CQelTreeNode* FindNodeByIndex(const CString& strIndex, CQelTreeNode** ppParent = nullptr) const;
    // The first child of the node ("0": the first top-level node); false when the index names no
    // node.
    bool GetFirstChildOf(const CString& strIndex, CQelTreeNode*& pFirstChild) const;
    // The number of children ("0": of top-level nodes); -1 when the index names no node.
    int GetChildCount(const CString& strIndex) const;
    // Sets Expanded on the node's record and, with recurse, on every descendant's: 0, 3400, 3504.
    int SetNodeExpandedFlag(bool bExpanded, const CString& strIndex, bool bRecurse);
    // Sets Selected on the node's record (the others keep theirs); the empty index clears it on
    // every node: 0, 3400, 3504.
    int SetSelectedNode(const CString& strIndex);
    // The first record below the start ("0": the whole tree), depth first, that matches; null for
    // none, an empty start or a start that names no node.
    CQelTreeData* FindNode(const CString& strStart, const CString& strText, TreeFindMode mode) const;
    // Gives every node of the chain that starts at the node (with their subtrees) consecutive
    // indexes from the given one.
    static void RenumberNodes(CQelTreeNode* pNode, const CString& strIndex);
    static bool Matches(const CQelTreeData& record, const CString& strText, TreeFindMode mode);

#ifdef _WIN32
    // The first draw creates the control from the settings and pours the model into it; later
    // ones move it to the rectangle. Both show or hide it by Visible.
    void Draw(CWnd* pParent, CDC* pDC, CToolTipCtrl* pToolTip, int nReserved) override;
    // The control goes with its ID; its items are read back into the model first.
    void ReleaseWindow() override;
    CWnd* GetWnd(bool bMustExist) override;
    void OnPageResized(int nPageWidth, int nPageHeight) override;
    // The control while it is a window; null otherwise.
    CQelTreeCtrl* GetControl() const;
#endif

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
#ifdef _WIN32
    CQelTreeCtrl* m_pControl = nullptr;
#endif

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
