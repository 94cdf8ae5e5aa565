// The tree-view control of the Tree object.
#include "objects/QelTreeCtrl_win.h"

#include <cstdio>
#include <memory>
#include <utility>

#include "objects/TreeNodeIndex.h"
#include "objects/TreeObject.h"
#include "util/EventPrefix.h"

namespace {

// The control's own posted messages: an accepted label edit's event (lParam: the prefix) and a
// click to look at for a check box (lParam: the client point).
constexpr UINT kLabelEditedMessage = WM_APP + 0x118;
constexpr UINT kCheckClickMessage = WM_APP + 0x119;

constexpr const char* kSelectPrefix = "local e_NodeIndex=\"%s\";local this=\"%s\";";
constexpr const char* kExpandedPrefix = "local e_NodeIndex=\"%s\";local e_Expanded=%s;local this=\"%s\";";
constexpr const char* kCheckPrefix = "local e_NodeIndex=\"%s\";local e_Checked=%s;local this=\"%s\";";
constexpr const char* kEditLabelPrefix =
    "local e_NodeIndex=\"%s\";local e_NewText=\"%s\";local e_OldText =\"%s\";local this=\"%s\";";
constexpr const char* kKeyPrefix =
    "local e_Key=%d;local e_Modifiers = {};e_Modifiers.ctrl=%s;e_Modifiers.alt=%s;e_Modifiers.shift=%s;"
    "local this=\"%s\";";

// These are the state image indexes of a check-box tree view: 1 shows the empty box and 2 the
// checked one. The item state holds the index from bit 12 up.
constexpr int kStateUnchecked = 1;
constexpr int kStateChecked = 2;

// Keeps the control's own notices from running events while it changes its items itself.
class CQuietScope {
public:
    // The scope holds a reference to m_nQuiet, so nested scopes stack and notices stay quiet until
    // the outermost scope ends.
    explicit CQuietScope(int& nQuiet) : m_nQuiet(nQuiet) { ++m_nQuiet; }
    ~CQuietScope() { --m_nQuiet; }
    CQuietScope(const CQuietScope&) = delete;
    CQuietScope& operator=(const CQuietScope&) = delete;

private:
    int& m_nQuiet;
};

}  // namespace

CQelTreeCtrl::CQelTreeCtrl(CKivoraTreeObject* pOwner) : CKoControlWnd(pOwner), m_pTree(pOwner) {}

CQelTreeCtrl::~CQelTreeCtrl()
{
    // Destroyed here, while OnDestroy is still this class's, so that the records go back.
    if (m_hWnd != nullptr)
        DestroyWindow();
    // The image list is freed only here, after the window that showed it is gone.
    if (m_hImageList != nullptr)
        ImageList_Destroy(m_hImageList);
}

// The tree-view class must be registered before CreateControl can make a window of it.
BOOL CQelTreeCtrl::Create(DWORD dwStyle, DWORD dwExStyle, const CRect& rect, CWnd* pParent, CUniqueWindowIDMgr* pPool)
{
    INITCOMMONCONTROLSEX init{sizeof(init), ICC_TREEVIEW_CLASSES};
    ::InitCommonControlsEx(&init);
    return CreateControl(WC_TREEVIEWA, "", dwStyle, rect, pParent, pPool, dwExStyle);
}

// The first 14 bytes, a bitmap file header, must start with "BM" before the file is loaded. The
// bitmap is cut into 16×16 images with crMask's colour as transparent, so a 64-pixel-wide strip
// gives four. The bitmap is deleted once its images are in the list. The old list is freed only
// after the control holds the new one.
bool CQelTreeCtrl::LoadImageList(const CString& strPath, COLORREF crMask)
{
    FILE* pFile = std::fopen(strPath.GetString(), "rb");
    if (pFile == nullptr)
        return false;
    unsigned char header[14] = {};
    const size_t nRead = std::fread(header, 1, sizeof(header), pFile);
    std::fclose(pFile);
    if (nRead != sizeof(header) || header[0] != 'B' || header[1] != 'M')
        return false;
    auto hBitmap = static_cast<HBITMAP>(
        ::LoadImageA(nullptr, strPath.GetString(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION));
    if (hBitmap == nullptr)
        return false;
    HIMAGELIST hList = ImageList_Create(16, 16, ILC_COLOR32 | ILC_MASK, 2, 1);
    if (hList != nullptr && ImageList_AddMasked(hList, hBitmap, crMask) < 0) {
        ImageList_Destroy(hList);
        hList = nullptr;
    }
    ::DeleteObject(hBitmap);
    if (hList == nullptr)
        return false;
    SendMessage(TVM_SETIMAGELIST, TVSIL_NORMAL, reinterpret_cast<LPARAM>(hList));
    if (m_hImageList != nullptr)
        ImageList_Destroy(m_hImageList);
    m_hImageList = hList;
    return true;
}

// nullptr comes back when the item has no such relative.
HTREEITEM CQelTreeCtrl::GetItem(HTREEITEM hItem, UINT nCode) const
{
    return reinterpret_cast<HTREEITEM>(
        ::SendMessageA(m_hWnd, TVM_GETNEXTITEM, nCode, reinterpret_cast<LPARAM>(hItem)));
}

HTREEITEM CQelTreeCtrl::GetSelectedItem() const
{
    return GetItem(nullptr, TVGN_CARET);
}

// Each item's lParam holds its record's address, set by FillItem. A null handle or a failed query
// gives nullptr.
CQelTreeData* CQelTreeCtrl::GetRecord(HTREEITEM hItem) const
{
    if (hItem == nullptr)
        return nullptr;
    TVITEMA item{};
    item.mask = TVIF_PARAM | TVIF_HANDLE;
    item.hItem = hItem;
    if (!::SendMessageA(m_hWnd, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item)))
        return nullptr;
    return reinterpret_cast<CQelTreeData*>(item.lParam);
}

// This is a preorder step kept within hTop's subtree: the first child, else the next sibling of
// the item or of its nearest ancestor below hTop. For item 1 with children 1.1 and 1.2, the step
// from 1.2 climbs to 1, which is hTop, and ends. With hTop null the walk covers the whole tree.
HTREEITEM CQelTreeCtrl::NextInSubtree(HTREEITEM hItem, HTREEITEM hTop) const
{
    if (HTREEITEM hChild = GetItem(hItem, TVGN_CHILD))
        return hChild;
    while (hItem != nullptr && hItem != hTop) {
        if (HTREEITEM hNext = GetItem(hItem, TVGN_NEXT))
            return hNext;
        hItem = GetItem(hItem, TVGN_PARENT);
    }
    return nullptr;
}

// Each component is a 1-based position among siblings: "2.3" is the second top-level item's third
// child. A component below 1, a missing item or an index with no components gives nullptr.
HTREEITEM CQelTreeCtrl::FindItemByIndex(const CString& strIndex) const
{
    const std::vector<int> components = CQelTreeNodeIndex(strIndex).GetComponents();
    HTREEITEM hItem = nullptr;
    for (size_t n = 0; n < components.size(); ++n) {
        if (components[n] < 1)
            return nullptr;
        hItem = n == 0 ? GetItem(nullptr, TVGN_ROOT) : GetItem(hItem, TVGN_CHILD);
        for (int nPosition = 1; hItem != nullptr && nPosition < components[n]; ++nPosition)
            hItem = GetItem(hItem, TVGN_NEXT);
        if (hItem == nullptr)
            return nullptr;
    }
    return hItem;
}

// FillItem adds to the caller's mask, so a handle flag set there survives. pszText points into the
// record's own string.
void CQelTreeCtrl::FillItem(TVITEMA& item, CQelTreeData& record) const
{
    const int nImages = m_hImageList != nullptr ? ImageList_GetImageCount(m_hImageList) : 0;
    item.mask |= TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM | TVIF_STATE;
    item.pszText = const_cast<char*>(record.m_strText.GetString());
    // -1 is one past the list's images: no image is drawn.
    item.iImage = record.m_nImageIndex == -1 ? nImages : record.m_nImageIndex;
    // A selected image of -1 uses the normal image.
    item.iSelectedImage = record.m_nSelectedImageIndex == -1 ? item.iImage : record.m_nSelectedImageIndex;
    item.lParam = reinterpret_cast<LPARAM>(&record);
    item.state = 0;
    item.stateMask = 0;
    if (record.m_nExpanded) {
        item.state |= TVIS_EXPANDED;
        item.stateMask |= TVIS_EXPANDED;
    }
    if (record.m_nSelected) {
        item.state |= TVIS_SELECTED;
        item.stateMask |= TVIS_SELECTED;
    }
    // The state image is set only when the tree shows check boxes; otherwise the record's check is
    // left out of the item.
    if ((::GetWindowLongA(m_hWnd, GWL_STYLE) & TVS_CHECKBOXES) != 0) {
        item.state |= INDEXTOSTATEIMAGEMASK(record.m_nChecked ? kStateChecked : kStateUnchecked);
        item.stateMask |= TVIS_STATEIMAGEMASK;
    }
}

// hItem gets strIndex, and then the walk goes in preorder through its subtree and each later
// sibling's subtree, deriving every index from the one before. From "2.3", a child becomes "2.3.1"
// and the next sibling "2.4". nDepth stops the walk from climbing above the starting level.
void CQelTreeCtrl::RenumberNodes(HTREEITEM hItem, const CString& strIndex)
{
    CString strCurrent = strIndex;
    int nDepth = 0;  // below the first item
    while (hItem != nullptr) {
        if (CQelTreeData* pRecord = GetRecord(hItem))
            pRecord->m_strNodeIndex = strCurrent;
        if (HTREEITEM hChild = GetItem(hItem, TVGN_CHILD)) {
            hItem = hChild;
            strCurrent = CQelTreeNodeIndex(strCurrent).GetFirstChild();
            ++nDepth;
            continue;
        }
        for (;;) {
            if (HTREEITEM hNext = GetItem(hItem, TVGN_NEXT)) {
                hItem = hNext;
                strCurrent = CQelTreeNodeIndex(strCurrent).GetNextSibling();
                break;
            }
            if (nDepth == 0)
                return;
            hItem = GetItem(hItem, TVGN_PARENT);
            strCurrent = CQelTreeNodeIndex(strCurrent).GetParent();
            --nDepth;
        }
    }
}

// Items are built from the linked node model without recursion: a stack holds each pending node
// with its parent item and index. The child is pushed after the sibling and so pops first, which
// makes insertion depth-first, and every item goes after its earlier siblings.
void CQelTreeCtrl::InsertNodeTree(CQelTreeNode* pNodes)
{
    if (m_hWnd == nullptr || pNodes == nullptr)
        return;
    // Inserting items, selected ones among them, can raise notices, and the scope keeps them from
    // running events.
    CQuietScope quiet(m_nQuiet);
    struct Pending {
        CQelTreeNode* pNode;
        HTREEITEM hParent;
        CString strIndex;
    };
    std::vector<Pending> pending{{pNodes, TVI_ROOT, "1"}};  // at most one next sibling per level
    HTREEITEM hSelect = nullptr;
    while (!pending.empty()) {
        Pending current = std::move(pending.back());
        pending.pop_back();
        CQelTreeData* pRecord = current.pNode->m_pData;
        TVINSERTSTRUCTA insert{};
        insert.hParent = current.hParent;
        insert.hInsertAfter = TVI_LAST;
        if (pRecord != nullptr) {
            pRecord->m_strNodeIndex = current.strIndex;
            // The control shows one selection: the first selected node's.
            if (hSelect != nullptr)
                pRecord->m_nSelected = 0;
            FillItem(insert.item, *pRecord);
        } else {
            // A node without a record becomes an empty item with no lParam, so GetRecord gives
            // nullptr for it later.
            insert.item.mask = TVIF_TEXT;
            insert.item.pszText = const_cast<char*>("");
        }
        const auto hItem = reinterpret_cast<HTREEITEM>(SendMessage(TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&insert)));
        const CQelTreeNodeIndex index(current.strIndex);
        if (current.pNode->m_pNext != nullptr) {
            // A refused node leaves its place to the next one.
            pending.push_back({current.pNode->m_pNext, current.hParent,
                               hItem != nullptr ? index.GetNextSibling() : current.strIndex});
        }
        if (hItem == nullptr)
            continue;
        current.pNode->m_pData = nullptr;  // the item owns the record now
        if (pRecord != nullptr && pRecord->m_nSelected && hSelect == nullptr)
            hSelect = hItem;
        if (current.pNode->m_pFirstChild != nullptr)
            pending.push_back({current.pNode->m_pFirstChild, hItem, index.GetFirstChild()});
    }
    // The first selected record's item becomes the caret item only once every item is in.
    if (hSelect != nullptr)
        SendMessage(TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(hSelect));
}

// The items are turned back into a linked node model without recursion. Each node is made from its
// item's record pointer, links to its previous sibling, and is hooked in through the address of
// the field that should point to it. After this, m_bHandedBack makes notices, check clicks and
// posted label events be ignored.
CQelTreeNode* CQelTreeCtrl::ReadNodeTree()
{
    CQelTreeNode* pFirst = nullptr;
    struct Pending {
        HTREEITEM hItem;
        CQelTreeNode** ppLink;
        CQelTreeNode* pPrev;
    };
    std::vector<Pending> pending;  // at most one next sibling per level
    if (HTREEITEM hRoot = GetItem(nullptr, TVGN_ROOT))
        pending.push_back({hRoot, &pFirst, nullptr});
    while (!pending.empty()) {
        const Pending current = pending.back();
        pending.pop_back();
        auto* pNode = new CQelTreeNode(GetRecord(current.hItem));
        *current.ppLink = pNode;
        pNode->m_pPrev = current.pPrev;
        if (HTREEITEM hNext = GetItem(current.hItem, TVGN_NEXT))
            pending.push_back({hNext, &pNode->m_pNext, pNode});
        if (HTREEITEM hChild = GetItem(current.hItem, TVGN_CHILD))
            pending.push_back({hChild, &pNode->m_pFirstChild, nullptr});
    }
    m_bHandedBack = true;
    return pFirst;
}

// The parent comes from the canonical index's parent, and the last component is the 1-based
// position among its children. A position past the end appends: "1.5" under an item with two
// children ends with nPosition at 3, so the new item becomes "1.3". The result is 0 or a
// kTreeStatus code.
int CQelTreeCtrl::InsertNode(CQelTreeData* pRecord, const CString& strIndex)
{
    const std::vector<int> components = CQelTreeNodeIndex(strIndex).GetComponents();
    if (pRecord == nullptr || components.empty())
        return kTreeStatusNoRecord;
    HTREEITEM hParent = TVI_ROOT;
    HTREEITEM hChain = GetItem(nullptr, TVGN_ROOT);
    const CString strParent = CQelTreeNodeIndex(CQelTreeNodeIndex(strIndex).GetCanonical()).GetParent();
    if (!strParent.IsEmpty()) {
        hParent = FindItemByIndex(strParent);
        if (hParent == nullptr)
            return kTreeStatusNotFound;
        hChain = GetItem(hParent, TVGN_CHILD);
    }
    const int nWanted = components.back();
    if (nWanted < 1)
        return kTreeStatusNotFound;
    // Before the item at the wanted position, or after the last one.
    HTREEITEM hAfter = TVI_FIRST;
    int nPosition = 1;
    for (; hChain != nullptr && nPosition < nWanted; ++nPosition) {
        hAfter = hChain;
        hChain = GetItem(hChain, TVGN_NEXT);
    }
    CQuietScope quiet(m_nQuiet);
    TVINSERTSTRUCTA insert{};
    insert.hParent = hParent;
    insert.hInsertAfter = hAfter;
    FillItem(insert.item, *pRecord);
    const auto hItem = reinterpret_cast<HTREEITEM>(SendMessage(TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&insert)));
    if (hItem == nullptr)
        return kTreeStatusInsertFailed;
    // The new item and each later sibling's subtree are renumbered, shifted by one.
    RenumberNodes(hItem, CQelTreeNodeIndex::ChildOf(strParent, nPosition));
    if (pRecord->m_nSelected)
        SendMessage(TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(hItem));
    return 0;
}

// "0" removes every item; any other index removes the item and its subtree. Records are gathered
// by walking the subtree first and deleted only after TVM_DELETEITEM. The next sibling then takes
// the removed index, so removing "2.1" makes "2.2" become "2.1".
int CQelTreeCtrl::RemoveNode(const CString& strIndex)
{
    if (strIndex.IsEmpty())
        return kTreeStatusNoRecord;
    const bool bAll = strIndex == "0";
    HTREEITEM hItem = bAll ? nullptr : FindItemByIndex(strIndex);
    if (!bAll && hItem == nullptr)
        return kTreeStatusNotFound;
    // The records go once their items are gone, so that no notice meets a freed one.
    std::vector<CQelTreeData*> records;
    for (HTREEITEM h = bAll ? GetItem(nullptr, TVGN_ROOT) : hItem; h != nullptr; h = NextInSubtree(h, hItem)) {
        if (CQelTreeData* pRecord = GetRecord(h))
            records.push_back(pRecord);
    }
    CQuietScope quiet(m_nQuiet);
    // The next sibling is read before the delete, while hItem is still valid.
    const HTREEITEM hNext = bAll ? nullptr : GetItem(hItem, TVGN_NEXT);
    SendMessage(TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(bAll ? TVI_ROOT : hItem));
    for (CQelTreeData* pRecord : records)
        delete pRecord;
    if (hNext != nullptr)
        RenumberNodes(hNext, CQelTreeNodeIndex(strIndex).GetCanonical());
    return 0;
}

// The records of the direct children, or of the top level for "0", are appended to records without
// clearing it. Items without a record are skipped. The result is false when the index names no
// item.
bool CQelTreeCtrl::GetChildRecords(const CString& strIndex, std::vector<CQelTreeData*>& records) const
{
    HTREEITEM hChild = nullptr;
    if (strIndex == "0") {
        hChild = GetItem(nullptr, TVGN_ROOT);
    } else {
        HTREEITEM hItem = FindItemByIndex(strIndex);
        if (hItem == nullptr)
            return false;
        hChild = GetItem(hItem, TVGN_CHILD);
    }
    for (; hChild != nullptr; hChild = GetItem(hChild, TVGN_NEXT)) {
        if (CQelTreeData* pRecord = GetRecord(hChild))
            records.push_back(pRecord);
    }
    return true;
}

// Direct children are counted, or the top-level items for "0", and items without records count
// too. An empty or unknown index gives -1.
int CQelTreeCtrl::GetChildCount(const CString& strIndex) const
{
    HTREEITEM hChild = nullptr;
    if (strIndex == "0") {
        hChild = GetItem(nullptr, TVGN_ROOT);
    } else {
        HTREEITEM hItem = strIndex.IsEmpty() ? nullptr : FindItemByIndex(strIndex);
        if (hItem == nullptr)
            return -1;
        hChild = GetItem(hItem, TVGN_CHILD);
    }
    int nCount = 0;
    for (; hChild != nullptr; hChild = GetItem(hChild, TVGN_NEXT))
        ++nCount;
    return nCount;
}

// The record's state is pushed into its item: expanded or collapsed when the two differ, selected
// when the record says so, then text, images, state and lParam are set. An item without a record
// gives FALSE.
BOOL CQelTreeCtrl::UpdateItemFromNode(HTREEITEM hItem)
{
    CQelTreeData* pRecord = GetRecord(hItem);
    if (pRecord == nullptr)
        return FALSE;
    CQuietScope quiet(m_nQuiet);
    const bool bExpanded = (SendMessage(TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(hItem), TVIS_EXPANDED) &
                            TVIS_EXPANDED) != 0;
    if (bExpanded != (pRecord->m_nExpanded != 0))
        SendMessage(TVM_EXPAND, pRecord->m_nExpanded ? TVE_EXPAND : TVE_COLLAPSE, reinterpret_cast<LPARAM>(hItem));
    if (pRecord->m_nSelected)
        SendMessage(TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(hItem));
    TVITEMA item{};
    FillItem(item, *pRecord);
    item.mask |= TVIF_HANDLE;
    item.hItem = hItem;
    return static_cast<BOOL>(SendMessage(TVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&item)));
}

// An empty index marks the selected record unselected and sets the caret to no item. Any other
// index marks the record selected, scrolls it into view and makes it the caret. The scope is not
// quiet here, so NotifySelChanged also updates the old record.
int CQelTreeCtrl::SetSelectedNode(const CString& strIndex)
{
    HTREEITEM hItem = nullptr;
    if (strIndex.IsEmpty()) {
        HTREEITEM hSelected = GetSelectedItem();
        if (hSelected == nullptr)
            return kTreeStatusNotFound;
        CQelTreeData* pRecord = GetRecord(hSelected);
        if (pRecord == nullptr)
            return kTreeStatusNoRecord;
        pRecord->m_nSelected = 0;
    } else {
        hItem = FindItemByIndex(strIndex);
        if (hItem == nullptr)
            return kTreeStatusNotFound;
        CQelTreeData* pRecord = GetRecord(hItem);
        if (pRecord == nullptr)
            return kTreeStatusNoRecord;
        pRecord->m_nSelected = 1;
        SendMessage(TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(hItem));
    }
    // "On Select" may run: nothing of the control is used afterwards.
    SendMessage(TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(hItem));
    return 0;
}

// The subtree is walked in preorder, skipping records already in the wanted state. A record
// changes only when the control accepts the change, and failures count as errors only for the item
// itself.
int CQelTreeCtrl::ExpandNode(bool bExpand, const CString& strIndex)
{
    if (strIndex.IsEmpty())
        return kTreeStatusNoRecord;
    HTREEITEM hItem = FindItemByIndex(strIndex);
    if (hItem == nullptr)
        return kTreeStatusNotFound;
    CQuietScope quiet(m_nQuiet);
    const int nFlag = bExpand ? 1 : 0;
    // The item itself, then every descendant; a descendant the control refuses is passed over.
    for (HTREEITEM h = hItem; h != nullptr; h = NextInSubtree(h, hItem)) {
        CQelTreeData* pRecord = GetRecord(h);
        if (pRecord == nullptr) {
            if (h == hItem)
                return kTreeStatusNoRecord;
            continue;
        }
        if (pRecord->m_nExpanded == nFlag)
            continue;
        if (!SendMessage(TVM_EXPAND, bExpand ? TVE_EXPAND : TVE_COLLAPSE, reinterpret_cast<LPARAM>(h))) {
            if (h == hItem)
                return kTreeStatusExpandFailed;
            continue;
        }
        pRecord->m_nExpanded = nFlag;
    }
    return 0;
}

int CQelTreeCtrl::EnsureNodeVisible(const CString& strIndex)
{
    if (strIndex.IsEmpty())
        return kTreeStatusNoRecord;
    HTREEITEM hItem = FindItemByIndex(strIndex);
    if (hItem == nullptr)
        return kTreeStatusNotFound;
    // The scope keeps any notices raised while scrolling and opening from running events.
    CQuietScope quiet(m_nQuiet);
    SendMessage(TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(hItem));
    // Opening the ancestors changed their state: their records follow.
    for (HTREEITEM hParent = GetItem(hItem, TVGN_PARENT); hParent != nullptr; hParent = GetItem(hParent, TVGN_PARENT)) {
        if (CQelTreeData* pRecord = GetRecord(hParent))
            pRecord->m_nExpanded = 1;
    }
    return 0;
}

// The search covers the subtree below strStart, not the item itself, or the whole tree for "0", in
// preorder. It returns the first record that Matches accepts for nMode. An empty or unknown start,
// or no match, gives nullptr.
CQelTreeData* CQelTreeCtrl::FindNode(const CString& strStart, const CString& strText, int nMode) const
{
    if (strStart.IsEmpty())
        return nullptr;
    HTREEITEM hTop = nullptr;
    HTREEITEM hFirst = nullptr;
    if (strStart == "0") {
        hFirst = GetItem(nullptr, TVGN_ROOT);
    } else {
        hTop = FindItemByIndex(strStart);
        if (hTop == nullptr)
            return nullptr;
        hFirst = GetItem(hTop, TVGN_CHILD);
    }
    for (HTREEITEM h = hFirst; h != nullptr; h = NextInSubtree(h, hTop)) {
        CQelTreeData* pRecord = GetRecord(h);
        if (pRecord != nullptr && CKivoraTreeObject::Matches(*pRecord, strText, static_cast<TreeFindMode>(nMode)))
            return pRecord;
    }
    return nullptr;
}

// nFlags chooses which parts of an item count as a hit. A point on another part, or beside every
// item, gives nullptr.
HTREEITEM CQelTreeCtrl::HitItem(CPoint point, UINT nFlags) const
{
    TVHITTESTINFO hit{};
    hit.pt = {point.x, point.y};
    const auto hItem = reinterpret_cast<HTREEITEM>(::SendMessageA(m_hWnd, TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
    return (hit.flags & nFlags) != 0 ? hItem : nullptr;
}

// A negative nFlag builds the two-value prefix of index and object name. Otherwise the flag goes
// in as a boolean between them, as kExpandedPrefix and kCheckPrefix expect. A missing record gives
// an empty index.
void CQelTreeCtrl::FireNodeEvent(const char* pszEvent, const char* pszFormat, HTREEITEM hItem, int nFlag)
{
    const CQelTreeData* pRecord = GetRecord(hItem);
    const CString strIndex = pRecord != nullptr ? pRecord->m_strNodeIndex : CString();
    if (nFlag < 0)
        FireControlEvent(pszEvent, CEventPrefix(pszFormat, {strIndex, m_pTree->m_strObjectName}));
    else
        FireControlEvent(pszEvent, CEventPrefix(pszFormat, {strIndex, nFlag != 0, m_pTree->m_strObjectName}));
}

// The records follow the selection even while quiet; only the event is held back.
void CQelTreeCtrl::NotifySelChanged(const NMTREEVIEWA& notice)
{
    if (auto* pOld = reinterpret_cast<CQelTreeData*>(notice.itemOld.lParam))
        pOld->m_nSelected = 0;
    if (auto* pNew = reinterpret_cast<CQelTreeData*>(notice.itemNew.lParam))
        pNew->m_nSelected = 1;
    if (!IsQuiet())
        FireNodeEvent("On Select", kSelectPrefix, notice.itemNew.hItem);
}

// The expanded state is read back from the control after the change, then copied to the record and
// passed on as e_Expanded.
void CQelTreeCtrl::NotifyExpanded(HTREEITEM hItem)
{
    CQelTreeData* pRecord = GetRecord(hItem);
    const bool bExpanded =
        (SendMessage(TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(hItem), TVIS_EXPANDED) & TVIS_EXPANDED) != 0;
    if (pRecord != nullptr)
        pRecord->m_nExpanded = bExpanded ? 1 : 0;
    if (!IsQuiet())
        FireNodeEvent("On Expanded", kExpandedPrefix, hItem, bExpanded ? 1 : 0);
}

// This runs from the message posted on NM_CLICK, after the control has toggled the box. A point
// off a state icon, an item without a record or a handed-back control does nothing.
void CQelTreeCtrl::OnCheckClick(CPoint point)
{
    HTREEITEM hItem = HitItem(point, TVHT_ONITEMSTATEICON);
    CQelTreeData* pRecord = GetRecord(hItem);
    if (pRecord == nullptr || m_bHandedBack)
        return;
    const UINT nState = static_cast<UINT>(SendMessage(TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(hItem), TVIS_STATEIMAGEMASK));
    // The state image index sits from bit 12 up: 0x2000 shifts to 2, checked, and 0x1000 to 1,
    // unchecked.
    pRecord->m_nChecked = (nState >> 12) == kStateChecked ? 1 : 0;
    const CEventPrefix prefix(kCheckPrefix, {pRecord->m_strNodeIndex, pRecord->m_nChecked != 0, m_pTree->m_strObjectName});
    // The selection's "On Select" may change the nodes: the check's event was built before it.
    SendMessage(TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(hItem));
    FireControlEvent("On Check", prefix);
}

// The record takes the new text at once. The event goes out as a posted message, so it runs after
// the control has finished the edit, and the message owns the prefix until WindowProc or OnDestroy
// frees it.
void CQelTreeCtrl::OnLabelEdited(HTREEITEM hItem, const CString& strText)
{
    CQelTreeData* pRecord = GetRecord(hItem);
    if (pRecord == nullptr)
        return;
    // The texts a person typed go into the prefix escaped, as every text does.
    auto* pPrefix = new CEventPrefix(kEditLabelPrefix, {pRecord->m_strNodeIndex, strText, pRecord->m_strText,
                                                        m_pTree->m_strObjectName});
    pRecord->m_strText = strText;
    if (!PostMessage(kLabelEditedMessage, 0, reinterpret_cast<LPARAM>(pPrefix)))
        delete pPrefix;
}

// Unlike the list box, this control runs "On Key" for Tab too, after Tab has moved the focus.
void CQelTreeCtrl::OnKey(UINT message, WPARAM wParam, LPARAM lParam)
{
    DefWindowProc(message, wParam, lParam);
    const KoModifierWords words = GetModifierWords();
    if (wParam == VK_TAB)
        HandleTabKey(words.bShift);
    FireControlEvent("On Key", CEventPrefix(kKeyPrefix, {static_cast<int>(wParam), words.bCtrl, words.bAlt,
                                                         words.bShift, m_pTree->m_strObjectName}));
}

// The control handles the double-click first. The event then names the item under the point, or
// gives an empty index when the point is beside every item.
void CQelTreeCtrl::OnDoubleClick(WPARAM wParam, LPARAM lParam)
{
    DefWindowProc(WM_LBUTTONDBLCLK, wParam, lParam);
    const CPoint point(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
    FireNodeEvent("On Double-Click", kSelectPrefix, HitItem(point, TVHT_ONITEM));
}

LRESULT CQelTreeCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        OnKey(message, wParam, lParam);
        return 0;
    // Tab's character is dropped because its key down has already moved the focus.
    case WM_CHAR:
        if (wParam == VK_TAB)
            return 0;  // Tab moves the focus instead
        break;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
        // Press points are kept for NM_CLICK and NM_RCLICK, whose notices carry no position.
        m_ptLastPress = CPoint(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
        break;
    case WM_LBUTTONDBLCLK:
        OnDoubleClick(wParam, lParam);
        return 0;
    case kLabelEditedMessage: {
        // The unique_ptr frees the prefix whether the event runs or not.
        std::unique_ptr<CEventPrefix> prefix(reinterpret_cast<CEventPrefix*>(lParam));
        if (prefix != nullptr && !m_bHandedBack)
            FireControlEvent("On EditLabel", *prefix);
        return 0;
    }
    case kCheckClickMessage:
        OnCheckClick(CPoint(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))));
        return 0;
    default:
        break;
    }
    return CKoControlWnd::WindowProc(message, wParam, lParam);
}

void CQelTreeCtrl::OnDestroy()
{
    // The items still exist: their records go back to the object as its node model.
    if (!m_bHandedBack)
        m_pTree->TakeNodes(ReadNodeTree());
    // Label edits still on their way are dropped with their prefixes.
    MSG msg;
    while (::PeekMessageA(&msg, m_hWnd, kLabelEditedMessage, kLabelEditedMessage, PM_REMOVE))
        delete reinterpret_cast<CEventPrefix*>(msg.lParam);
    CKoControlWnd::OnDestroy();
}

void CQelTreeCtrl::OnSetFocus(CWnd* pOldWnd)
{
    CKoControlWnd::OnSetFocus(pOldWnd);
    FireControlEvent("On Focus");
}

BOOL CQelTreeCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // Once the records have been handed back, every notice goes to the base and no record is
    // touched.
    if (message != WM_NOTIFY || lParam == 0 || m_bHandedBack)
        return CKoControlWnd::OnChildNotify(message, wParam, lParam, pResult);
    const auto& header = *reinterpret_cast<const NMHDR*>(lParam);
    switch (header.code) {
    case TVN_SELCHANGEDA:
    case TVN_SELCHANGEDW:
        // The item fields the handler reads lie alike in both forms.
        NotifySelChanged(*reinterpret_cast<const NMTREEVIEWA*>(lParam));
        *pResult = 0;
        return TRUE;
    case TVN_ITEMEXPANDEDA:
    case TVN_ITEMEXPANDEDW:
        NotifyExpanded(reinterpret_cast<const NMTREEVIEWA*>(lParam)->itemNew.hItem);
        *pResult = 0;
        return TRUE;
    case TVN_ENDLABELEDITA:
    case TVN_ENDLABELEDITW: {
        const TVITEMA& item = reinterpret_cast<const NMTVDISPINFOA*>(lParam)->item;
        if (item.pszText == nullptr) {
            *pResult = FALSE;  // cancelled
            return TRUE;
        }
        CString strText;
        if (header.code == TVN_ENDLABELEDITA) {
            strText = item.pszText;
        } else {
            const auto* pszWide = reinterpret_cast<const wchar_t*>(item.pszText);
            // The wide text is converted in two passes. The first pass asks for the length
            // including the terminator, so 1 means empty text and strText stays empty.
            // ReleaseBuffer then drops the terminator.
            const int nLength = ::WideCharToMultiByte(CP_ACP, 0, pszWide, -1, nullptr, 0, nullptr, nullptr);
            if (nLength > 1) {
                char* pBuffer = strText.GetBuffer(nLength);
                ::WideCharToMultiByte(CP_ACP, 0, pszWide, -1, pBuffer, nLength, nullptr, nullptr);
                strText.ReleaseBuffer(nLength - 1);
            }
        }
        OnLabelEdited(item.hItem, strText);
        *pResult = TRUE;  // the control keeps the text
        return TRUE;
    }
    case NM_CLICK: {
        // A click beside every item clears the selection; one on a check box is looked at once
        // the control toggled it.
        PostMessage(kCheckClickMessage, 0, MAKELPARAM(m_ptLastPress.x, m_ptLastPress.y));
        // The item's indent, button and the space right of its label all count as the item, so
        // only a press off every row clears the selection.
        if (HitItem(m_ptLastPress, TVHT_ONITEM | TVHT_ONITEMINDENT | TVHT_ONITEMBUTTON | TVHT_ONITEMRIGHT) == nullptr &&
            GetSelectedItem() != nullptr)
            SendMessage(TVM_SELECTITEM, TVGN_CARET, 0);
        *pResult = 0;
        return TRUE;
    }
    case NM_RCLICK: {
        // The control's own mouse tracking took the release; the page and the system's context
        // menu get it as if it had come.
        const WPARAM nKeys =
            (::GetKeyState(VK_CONTROL) < 0 ? MK_CONTROL : 0) | (::GetKeyState(VK_SHIFT) < 0 ? MK_SHIFT : 0);
        // Ctrl and Shift are read from the keyboard now. The button flag is left out because the
        // button is already up.
        PostMessage(WM_RBUTTONUP, nKeys, MAKELPARAM(m_ptLastPress.x, m_ptLastPress.y));
        *pResult = 0;
        return TRUE;
    }
    default:
        return CKoControlWnd::OnChildNotify(message, wParam, lParam, pResult);
    }
}
