// The Tree object's control: a tree-view window whose items each carry (and own) a node record
// of the object. It is filled from the object's node model and hands the records back as a new
// model when its window goes; meanwhile the node operations change items and records together.
// It runs the object's "On Focus", "On Select", "On Double-Click", "On Key", "On Expanded",
// "On Check" and "On EditLabel"; the last two run from messages the control posts itself, so
// that they see the state after the control handled the input. The release of a right click,
// which the control's own mouse tracking takes, is posted back to it so that the page sees it.
// Every walk over the items is iterative. Windows build only.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <vector>

#include "controls/KoControlWnd.h"
#include "objects/TreeData.h"

class CKivoraTreeObject;
class CUniqueWindowIDMgr;

class CQelTreeCtrl : public CKoControlWnd {
public:
    explicit CQelTreeCtrl(CKivoraTreeObject* pOwner);
    ~CQelTreeCtrl() override;  // destroys the window here, so that the records go back

    // Creates the tree-view window (see CreateControl).
    BOOL Create(DWORD dwStyle, DWORD dwExStyle, const CRect& rect, CWnd* pParent, CUniqueWindowIDMgr* pPool);
    // Loads a bitmap file (starting with "BM") cut into 16 x 16 images, the mask colour drawn
    // transparent, as the items' image list; false, leaving the tree without images, otherwise.
    bool LoadImageList(const CString& strPath, COLORREF crMask);

    // Inserts the chain of stored nodes with their subtrees at the top level, numbered from "1":
    // the items take the records (the nodes keep those the control refused) and the first
    // selected record's item becomes the selection. No event runs meanwhile.
    void InsertNodeTree(CQelTreeNode* pNodes);
    // The items as a chain of stored nodes holding their records, which the control no longer
    // owns; null for an empty control.
    CQelTreeNode* ReadNodeTree();

    // The node operations, as the node model's (Tree object); status 0 or the model's codes and
    // 3402 when the control refused an item, 3505 when it refused to expand.
    int InsertNode(CQelTreeData* pRecord, const CString& strIndex);
    int RemoveNode(const CString& strIndex);
    HTREEITEM FindItemByIndex(const CString& strIndex) const;
    CQelTreeData* GetRecord(HTREEITEM hItem) const;
    // The records of the children ("0": the top level); false when the index names no item.
    bool GetChildRecords(const CString& strIndex, std::vector<CQelTreeData*>& records) const;
    int GetChildCount(const CString& strIndex) const;
    // Brings the item in line with its record (expanded state, selection, text, images, check);
    // the control's answer, FALSE for an item without record.
    BOOL UpdateItemFromNode(HTREEITEM hItem);
    int SetSelectedNode(const CString& strIndex);
    int ExpandNode(bool bExpand, const CString& strIndex);
    int EnsureNodeVisible(const CString& strIndex);
    CQelTreeData* FindNode(const CString& strStart, const CString& strText, int nMode) const;
    HTREEITEM GetSelectedItem() const;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnDestroy() override;
    void OnSetFocus(CWnd* pOldWnd) override;
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
    HTREEITEM GetItem(HTREEITEM hItem, UINT nCode) const;
    // The next item after hItem in depth-first order that stays below hTop (null: the whole tree).
    HTREEITEM NextInSubtree(HTREEITEM hItem, HTREEITEM hTop) const;
    // The item from a record: text, images, record, expanded, selected and check states.
    void FillItem(TVITEMA& item, CQelTreeData& record) const;
    // Gives the item, its subtree and its following siblings with their subtrees consecutive
    // indexes from the given one.
    void RenumberNodes(HTREEITEM hItem, const CString& strIndex);
    void NotifySelChanged(const NMTREEVIEWA& notice);
    void NotifyExpanded(HTREEITEM hItem);
    // Takes the new text into the record and posts "On EditLabel" with the old and new texts.
    void OnLabelEdited(HTREEITEM hItem, const CString& strText);
    void OnCheckClick(CPoint point);
    void OnKey(UINT message, WPARAM wParam, LPARAM lParam);
    void OnDoubleClick(WPARAM wParam, LPARAM lParam);
    // The item hit at the client point in one of the ways of the flags (TVHT_*); null for none.
    HTREEITEM HitItem(CPoint point, UINT nFlags) const;
    void FireNodeEvent(const char* pszEvent, const char* pszFormat, HTREEITEM hItem, int nFlag = -1);
    bool IsQuiet() const { return m_nQuiet > 0 || m_bHandedBack; }

    CKivoraTreeObject* const m_pTree;
    HIMAGELIST m_hImageList = nullptr;
    CPoint m_ptLastPress;        // the last left or right button press, for the click notices
    int m_nQuiet = 0;           // events held back while the control changes its items itself
    bool m_bHandedBack = false;  // the records went back to the model: the items are left alone
};
