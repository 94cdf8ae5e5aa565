/*
 * Implements the Tree object's storage: its properties go through a record visitor, and its nodes
 * are stored either as a flag-driven archive stream or as a flat list of entries tagged with their
 * level. In the stream each node writes its head and a child flag, and once its subtree is done,
 * next flags for itself and for each ancestor whose subtree ends there. Loading replays the same
 * flags with an explicit parent stack, so neither direction recurses. Without an archive the tree
 * is flattened depth-first into entries and rebuilt from the list the visitor leaves.
 */
#include "objects/TreeObject.h"

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

#include "platform/classlib/archive.h"
#include "util/ListObjects.h"

IMPLEMENT_SERIAL(CKivoraTreeObject, CKivoraBaseObject, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_DYNCREATE(CKoTreeNodeEntry, CKoRecord)

namespace {
constexpr KoDefaultEvent kDefaultEvents[] = {
    {"On Select", "string e_NodeIndex"},
    {"On Double-Click", "string e_NodeIndex"},
    {"On Key", "number e_Key, table e_Modifiers"},
    {"On Focus", ""},
    {"On EditLabel", "string e_NodeIndex, string e_NewText, string e_OldText"},
    {"On Check", "string e_NodeIndex, boolean e_Checked"},
    {"On Expanded", "string e_NodeIndex, boolean e_Expanded"}};
// 9 points at the standard 96 pixels per inch.
constexpr int kDefaultFontHeight = -12;

int ReadInt(CArchive& ar)
{
    int value = 0;
    ar >> value;
    return value;
}

// Reads a node's version and record; the node owns the record before it is read.
void LoadNodeHead(CArchive& ar, CQelTreeNode& node)
{
    ReadInt(ar);
    // The first int is the node's version and is ignored. The second says whether a record
    // follows.
    if (ReadInt(ar) != 0) {
        node.m_pData = new CQelTreeData;
        node.m_pData->Serialize(ar);
    }
}

void StoreNodeHead(CArchive& ar, const CQelTreeNode& node)
{
    // Version 1, then the record flag that LoadNodeHead reads.
    ar << 1;
    ar << (node.m_pData ? 1 : 0);
    if (node.m_pData)
        node.m_pData->Serialize(ar);
}
}  // namespace

void CKoTreeNodeEntry::Exchange(CRecordVisitor& visitor)
{
    visitor.Int("Level", m_nLevel);
    visitor.Int("HasRecord", m_nHasRecord);
    visitor.Record("Record", m_data);
}

CKivoraTreeObject::CKivoraTreeObject()
    : CKivoraBaseObject(kKindTree, kDefaultEvents, static_cast<int>(std::size(kDefaultEvents)))
{
    m_rect = m_LayoutRect = CRect(0, 0, 225, 115);
    m_font.m_nHeight = kDefaultFontHeight;
}

CKivoraTreeObject::~CKivoraTreeObject()
{
#ifdef _WIN32
    ReleaseWindow();
#endif
    // Deleting the head node deletes the whole model through the node destructors.
    DeleteNodes();
}

void CKivoraTreeObject::DeleteNodes()
{
    delete m_pNodes;
    m_pNodes = nullptr;
}

void CKivoraTreeObject::Exchange(CRecordVisitor& visitor)
{
    CKivoraBaseObject::Exchange(visitor);
    visitor.Version();
    visitor.Text("ImageList", m_strImageList);
    visitor.DWord("BackgroundColor", m_crBackgroundColor);
    visitor.DWord("TextColor", m_crTextColor);
    visitor.DWord("ImageListTransColor", m_crImageListTransColor);
    visitor.Int("ShowCheckBoxes", m_nShowCheckBoxes);
    visitor.Int("HasLines", m_nHasLines);
    visitor.Int("LinesAtRoot", m_nLinesAtRoot);
    visitor.Int("HasButtons", m_nHasButtons);
    visitor.Int("EditLabels", m_nEditLabels);
    visitor.Int("AlwaysShowSelection", m_nAlwaysShowSelection);
    visitor.Int("UseImageList", m_nUseImageList);
    visitor.Int("ReadOrder", m_nReadOrder);
    visitor.Int("Reserved6", m_nReserved6);
    visitor.Int("BorderMode", m_nBorderMode);
    visitor.Record("Font", m_font);

    // A visitor without an archive exchanges the nodes as a named list. With an archive, a flag
    // for a non-empty tree comes before the stream.
    CArchive* pArchive = visitor.GetArchive();
    if (!pArchive) {
        ExchangeNodeList(visitor);
    } else if (pArchive->IsStoring()) {
        *pArchive << (m_pNodes ? 1 : 0);
        if (m_pNodes)
            StoreNodes(*pArchive);
    } else {
        // The old model is freed first, so a load replaces the nodes rather than adding to them.
        DeleteNodes();
        if (ReadInt(*pArchive) != 0)
            LoadNodes(*pArchive);
    }
}

void CKivoraTreeObject::LoadNodes(CArchive& ar)
{
    // Every node is linked into the model as soon as it exists, so a failed read leaves a
    // model that the object deletes.
    CQelTreeNode* pNode = m_pNodes = new CQelTreeNode;
    std::vector<CQelTreeNode*> parents;  // nodes whose next flag follows their children
    for (;;) {
        LoadNodeHead(ar, *pNode);
        // A set child flag keeps the node as an open parent, and the next head read becomes its
        // first child.
        if (ReadInt(ar) != 0) {
            parents.push_back(pNode);
            pNode = pNode->m_pFirstChild = new CQelTreeNode;
            continue;
        }
        // The node's subtree is complete: its next flag, or its parent's, follows.
        for (;;) {
            // Each zero next flag closes one level, and the popped parent then reads its own next
            // flag. For A with a single child B the stream is head A, 1, head B, 0, 0, 0.
            if (ReadInt(ar) != 0) {
                CQelTreeNode* pNext = pNode->m_pNext = new CQelTreeNode;
                pNext->m_pPrev = pNode;
                pNode = pNext;
                break;
            }
            // With no open parent left, the top level is finished and loading ends.
            if (parents.empty())
                return;
            pNode = parents.back();
            parents.pop_back();
        }
    }
}

void CKivoraTreeObject::StoreNodes(CArchive& ar) const
{
    const CQelTreeNode* pNode = m_pNodes;
    std::vector<const CQelTreeNode*> parents;
    for (;;) {
        // Writes in the order LoadNodes reads: head, child flag, then the next flags after the
        // subtree.
        StoreNodeHead(ar, *pNode);
        ar << (pNode->m_pFirstChild ? 1 : 0);
        if (pNode->m_pFirstChild) {
            parents.push_back(pNode);
            pNode = pNode->m_pFirstChild;
            continue;
        }
        for (;;) {
            ar << (pNode->m_pNext ? 1 : 0);
            if (pNode->m_pNext) {
                pNode = pNode->m_pNext;
                break;
            }
            if (parents.empty())
                return;
            pNode = parents.back();
            parents.pop_back();
        }
    }
}

void CKivoraTreeObject::ExchangeNodeList(CRecordVisitor& visitor)
{
    // The entry list deletes its objects when it goes out of scope, on every way out of the
    // method.
    struct CEntryList : CObList {
        ~CEntryList() { DeleteListObjects(*this); }
    } entries;

    // The nodes in stored order: a node, its children, then its next sibling.
    std::vector<std::pair<const CQelTreeNode*, int>> pending;  // node and level
    if (m_pNodes)
        pending.emplace_back(m_pNodes, 0);
    while (!pending.empty()) {
        // The next sibling is pushed before the first child, so the child pops first. Each node is
        // thus followed by its whole subtree, then by its sibling.
        const auto [pNode, nLevel] = pending.back();
        pending.pop_back();
        auto* pEntry = new CKoTreeNodeEntry;
        entries.AddTail(pEntry);
        pEntry->m_nLevel = nLevel;
        pEntry->m_nHasRecord = pNode->m_pData ? 1 : 0;
        if (pNode->m_pData)
            pEntry->m_data = *pNode->m_pData;
        if (pNode->m_pNext)
            pending.emplace_back(pNode->m_pNext, nLevel);
        if (pNode->m_pFirstChild)
            pending.emplace_back(pNode->m_pFirstChild, nLevel + 1);
    }

    // The model is rebuilt from the entries whether they were written or read, so after writing it
    // is a copy of what was listed.
    visitor.List("Nodes", entries, RUNTIME_CLASS(CKoTreeNodeEntry));

    // The model becomes the listed nodes, with records of their own; a level more than one
    // below the node before is taken as one below it.
    DeleteNodes();
    std::vector<CQelTreeNode*> lastAtLevel;  // the last node of each level on the current path
    for (POSITION pos = entries.GetHeadPosition(); pos;) {
        const auto* pEntry = static_cast<const CKoTreeNodeEntry*>(entries.GetNext(pos));
        // After a node at level 1 the path depth is 2: level 5 becomes 2, and a negative level
        // becomes 0.
        const auto nLevel = static_cast<size_t>(std::clamp(pEntry->m_nLevel, 0, static_cast<int>(lastAtLevel.size())));
        auto* pNode = new CQelTreeNode;
        // A level equal to the path depth makes the node the first child of the path's last node,
        // or the root when the path is empty.
        if (nLevel == lastAtLevel.size()) {
            if (lastAtLevel.empty())
                m_pNodes = pNode;
            else
                lastAtLevel.back()->m_pFirstChild = pNode;
        } else {
            // A shallower level makes the node the next sibling of that level's last node and
            // drops the deeper part of the path.
            lastAtLevel[nLevel]->m_pNext = pNode;
            pNode->m_pPrev = lastAtLevel[nLevel];
            lastAtLevel.resize(nLevel);
        }
        lastAtLevel.push_back(pNode);
        if (pEntry->m_nHasRecord != 0)
            pNode->m_pData = new CQelTreeData(pEntry->m_data);
    }
}
