// The Tree script library: the nodes of the tree objects (insert, remove, read and change them,
// their children, the selection, expanding and collapsing, searching by text or data, scrolling a
// node into view), the property table and the common functions. Every node function works on the
// object's control while it has a window and on its node model otherwise; both hold the same nodes
// (the control reads its items back into the model when it goes). Every function reports 1100 for
// a name that no tree of the script's container bears.
#include "scriptlib/objects/TreeLibrary.h"

#include <windows.h>

#include <cstdint>
#include <memory>
#include <vector>

#include <lua.hpp>

#include "core/LibraryCall.h"
#include "objects/QelTreeCtrl_win.h"
#include "objects/TreeObject.h"
#include "scriptlib/objects/ObjectLibraryFrame.h"
#include "scriptlib/objects/TreeNodeTable.h"

namespace {

using Common = CommonFunctions<kKindTree, true>;

// Resolves the name to a tree object of the tree kind. Every function below hands the result to
// OnObject or tests it for null.
CKivoraTreeObject* FindTree(CScriptArgs args, const char* pszName)
{
    return args.Object<CKivoraTreeObject>(pszName, kKindTree);
}

// The record at the index on either path: 0, 3400 or 3504.
int FindRecord(CKivoraTreeObject& tree, const CString& strIndex, CQelTreeData*& pRecord)
{
    // Cleared first, so a failed lookup never leaves a stale pointer in the caller's variable.
    pRecord = nullptr;
    // With a window, the index is resolved through the control's items; otherwise it goes through
    // the node model. A missing node reports not found, and a node found without a record reports
    // no record.
    if (CQelTreeCtrl* pControl = tree.GetControl()) {
        HTREEITEM hItem = pControl->FindItemByIndex(strIndex);
        if (hItem == nullptr)
            return kTreeStatusNotFound;
        pRecord = pControl->GetRecord(hItem);
    } else {
        const CQelTreeNode* pNode = tree.FindNodeByIndex(strIndex);
        if (pNode == nullptr)
            return kTreeStatusNotFound;
        pRecord = pNode->m_pData;
    }
    return pRecord != nullptr ? kStatusSuccess : kTreeStatusNoRecord;
}

int InsertNode(lua_State* L, CScriptArgs args)
{
    const char* pszName = args.Text(1);
    const char* pszIndex = args.Text(2);
    const int nTable = args.Table(3);
    // Builds a record from the node table and stamps the requested index over any NodeIndex the
    // table held. On success it pushes the index read back from the record after insertion, rather
    // than the argument.
    return OnObject(FindTree(args, pszName), [&](CKivoraTreeObject& tree) {
        auto record = std::make_unique<CQelTreeData>();
        // Checked is forced to 0 unless the tree shows check boxes.
        ReadTreeNodeTable(L, nTable, *record, tree.m_nShowCheckBoxes != 0);
        record->m_strNodeIndex = pszIndex;
        CQelTreeCtrl* pControl = tree.GetControl();
        // Both inserts receive a raw pointer while the unique_ptr still owns the record, so a
        // failed insert frees it on return.
        const int nStatus = pControl != nullptr ? pControl->InsertNode(record.get(), pszIndex)
                                                : tree.InsertNode(record.get(), pszIndex);
        if (nStatus != kStatusSuccess)
            return nStatus;  // the record goes
        // The tree owns the record now.
        lua_pushstring(L, record.release()->m_strNodeIndex.GetString());
        return kStatusSuccess;
    });
}

int RemoveNode(lua_State*, CScriptArgs args)
{
    const char* pszName = args.Text(1);
    const char* pszIndex = args.Text(2);
    return OnObject(FindTree(args, pszName), [&](CKivoraTreeObject& tree) {
        // An empty index is rejected before either path is tried, and it reports no record rather
        // than not found.
        if (*pszIndex == '\0')
            return kTreeStatusNoRecord;
        // The control returns its own status. The node model only answers yes or no, and no maps
        // to not found.
        if (CQelTreeCtrl* pControl = tree.GetControl())
            return pControl->RemoveNode(pszIndex);
        return tree.RemoveNode(pszIndex) ? kStatusSuccess : kTreeStatusNotFound;
    });
}

int GetChildCount(lua_State* L, CScriptArgs args)
{
    const char* pszName = args.Text(1);
    const char* pszIndex = args.Text(2);
    return OnObject(FindTree(args, pszName), [&](CKivoraTreeObject& tree) {
        const CQelTreeCtrl* pControl = tree.GetControl();
        const int nCount = pControl != nullptr ? pControl->GetChildCount(pszIndex) : tree.GetChildCount(pszIndex);
        // The count is pushed before the check, so a negative count from either path reaches the
        // script together with the not-found status.
        lua_pushnumber(L, nCount);
        return nCount < 0 ? kTreeStatusNotFound : kStatusSuccess;
    });
}

int GetChildren(lua_State* L, CScriptArgs args)
{
    const char* pszName = args.Text(1);
    const char* pszIndex = args.Text(2);
    return OnObject(FindTree(args, pszName), [&](CKivoraTreeObject& tree) {
        std::vector<CQelTreeData*> records;
        bool bFound = false;
        const CQelTreeCtrl* pControl = tree.GetControl();
        if (pControl != nullptr) {
            bFound = pControl->GetChildRecords(pszIndex, records);
        } else {
            CQelTreeNode* pChild = nullptr;
            // The node model rejects an empty index up front. GetFirstChildOf yields the first
            // child, and the m_pNext chain walks its siblings, skipping nodes that carry no
            // record.
            bFound = *pszIndex != '\0' && tree.GetFirstChildOf(pszIndex, pChild);
            for (; pChild != nullptr; pChild = pChild->m_pNext) {
                if (pChild->m_pData != nullptr)
                    records.push_back(pChild->m_pData);
            }
        }
        // No children give nil: a leaf is no failure for the control; the node model reports it as one.
        if (records.empty())
            return bFound && pControl != nullptr ? kStatusSuccess : kTreeStatusNotFound;
        // The array counts from 1 and holds one node table per child, in sibling order.
        lua_createtable(L, static_cast<int>(records.size()), 0);
        for (size_t n = 0; n < records.size(); ++n) {
            PushTreeNodeTable(L, *records[n]);
            lua_rawseti(L, -2, static_cast<int>(n + 1));
        }
        return kStatusSuccess;
    });
}

int GetNode(lua_State* L, CScriptArgs args)
{
    const char* pszName = args.Text(1);
    const char* pszIndex = args.Text(2);
    return OnObject(FindTree(args, pszName), [&](CKivoraTreeObject& tree) {
        CQelTreeData* pRecord = nullptr;
        const int nStatus = FindRecord(tree, pszIndex, pRecord);
        // A node table is pushed only when the record was found; on failure only the status goes
        // back.
        if (nStatus == kStatusSuccess)
            PushTreeNodeTable(L, *pRecord);
        return nStatus;
    });
}

int SetNode(lua_State* L, CScriptArgs args)
{
    const char* pszName = args.Text(1);
    const char* pszIndex = args.Text(2);
    const int nTable = args.Table(3);
    return OnObject(FindTree(args, pszName), [&](CKivoraTreeObject& tree) {
        CQelTreeData* pRecord = nullptr;
        const int nStatus = FindRecord(tree, pszIndex, pRecord);
        if (nStatus != kStatusSuccess)
            return nStatus;
        // The node keeps its position, and so its index.
        const CString strOwnIndex = pRecord->m_strNodeIndex;
        // A NodeIndex key in the table could overwrite the index, so the saved index is put back
        // right after the read.
        ReadTreeNodeTable(L, nTable, *pRecord, tree.m_nShowCheckBoxes != 0);
        pRecord->m_strNodeIndex = strOwnIndex;
        // With a window, the item is looked up again by the same index and refreshed from the
        // changed record. Without a window, the model's record already holds the change.
        if (CQelTreeCtrl* pControl = tree.GetControl()) {
            if (!pControl->UpdateItemFromNode(pControl->FindItemByIndex(pszIndex)))
                return kTreeStatusUpdateFailed;
        }
        return kStatusSuccess;
    });
}

int GetSelectedNode(lua_State* L, CScriptArgs args)
{
    return OnObject(FindTree(args, args.Text(1)), [&](CKivoraTreeObject& tree) {
        const CQelTreeData* pRecord = nullptr;
        if (const CQelTreeCtrl* pControl = tree.GetControl())
            pRecord = pControl->GetRecord(pControl->GetSelectedItem());
        else
            pRecord = tree.FindNode("0", "", TreeFindMode::Selected);
        // No selection still reports success, but pushes an empty string.
        lua_pushstring(L, pRecord != nullptr ? pRecord->m_strNodeIndex.GetString() : "");
        return kStatusSuccess;
    });
}

int SetSelectedNode(lua_State*, CScriptArgs args)
{
    const char* pszName = args.Text(1);
    const char* pszIndex = args.Text(2);
    return OnObject(FindTree(args, pszName), [&](CKivoraTreeObject& tree) {
        // The control's selection runs "On Select" before the status is reported.
        if (CQelTreeCtrl* pControl = tree.GetControl())
            return pControl->SetSelectedNode(pszIndex);
        // Without a window, the model's own status is returned as is.
        return tree.SetSelectedNode(pszIndex);
    });
}

template <bool bExpand>
int ExpandOrCollapse(lua_State*, CScriptArgs args)
{
    const char* pszName = args.Text(1);
    const char* pszIndex = args.Text(2);
    // Absent recurse is false.
    const bool bRecurse = args.BooleanIfPresent(3, false);
    return OnObject(FindTree(args, pszName), [&](CKivoraTreeObject& tree) {
        // The control opens or closes the whole subtree whatever recurse says.
        if (CQelTreeCtrl* pControl = tree.GetControl())
            return pControl->ExpandNode(bExpand, pszIndex);
        // The model stores the expanded flag, and its status is returned unchanged.
        return tree.SetNodeExpandedFlag(bExpand, pszIndex, bRecurse);
    });
}

template <TreeFindMode mode>
int FindBy(lua_State* L, CScriptArgs args)
{
    const char* pszName = args.Text(1);
    const char* pszStart = args.Text(2);
    const char* pszText = args.Text(3);
    return OnObject(FindTree(args, pszName), [&](CKivoraTreeObject& tree) {
        const CQelTreeCtrl* pControl = tree.GetControl();
        // FindNodeByText and FindNodeByData share this body. The mode goes to the control as an
        // int and to the model as the enum, and the search starts from the given index.
        const CQelTreeData* pRecord = pControl != nullptr
                                          ? pControl->FindNode(pszStart, pszText, static_cast<int>(mode))
                                          : tree.FindNode(pszStart, pszText, mode);
        // A miss pushes nothing here; the wrapper's fallback supplies the result.
        if (pRecord == nullptr)
            return kTreeStatusNotFound;
        lua_pushstring(L, pRecord->m_strNodeIndex.GetString());
        return kStatusSuccess;
    });
}

// Gives back the index it was given, whatever the status.
int EnsureVisible(lua_State* L, CScriptArgs args)
{
    const char* pszName = args.Text(1);
    const char* pszIndex = args.Text(2);
    const int nStatus = OnObject(FindTree(args, pszName), [&](CKivoraTreeObject& tree) {
        CQelTreeCtrl* pControl = tree.GetControl();
        // Without a window there is nothing to scroll, so the status is kTreeStatusNoControl, yet
        // the index is still pushed below.
        return pControl != nullptr ? pControl->EnsureNodeVisible(pszIndex) : kTreeStatusNoControl;
    });
    lua_pushstring(L, pszIndex);
    return nStatus;
}

int GetProperties(lua_State* L, CScriptArgs args)
{
    return OnObject(FindTree(args, args.Text(1)), [&](CKivoraTreeObject& tree) {
        lua_newtable(L);
        // The font keys come first, then the flags as booleans and the colours and modes as
        // numbers.
        PushFontProperties(L, tree.m_font);
        SetTableBoolean(L, "ShowCheckBoxes", tree.m_nShowCheckBoxes != 0);
        SetTableBoolean(L, "HasLines", tree.m_nHasLines != 0);
        SetTableBoolean(L, "LinesAtRoot", tree.m_nLinesAtRoot != 0);
        SetTableBoolean(L, "HasButtons", tree.m_nHasButtons != 0);
        SetTableBoolean(L, "EditLabels", tree.m_nEditLabels != 0);
        SetTableBoolean(L, "AlwaysShowSelection", tree.m_nAlwaysShowSelection != 0);
        SetTableNumber(L, "BackgroundColor", tree.m_crBackgroundColor);
        SetTableNumber(L, "TextColor", tree.m_crTextColor);
        SetTableNumber(L, "BorderMode", tree.m_nBorderMode);
        SetTableNumber(L, "ReadOrder", tree.m_nReadOrder);
        SetTableBoolean(L, "UseImageList", tree.m_nUseImageList != 0);
        // The stored image list path is resolved before it is reported.
        SetTableString(L, "ImageList", ResolveRelativePath(tree.m_strImageList).GetString());
        SetTableNumber(L, "ImageListTransColor", tree.m_crImageListTransColor);
        PushCommonProperties(L, &tree, kKeysVisible | kKeysTooltip);
        const CQelTreeCtrl* pControl = tree.GetControl();
        // The control pointer is passed as is, and it is null while the tree has no window.
        SetTableWindowHandle(L, pControl);
        return kStatusSuccess;
    });
}

int SetProperties(lua_State* L, CScriptArgs args)
{
    const char* pszName = args.Text(1);
    const int nTable = args.Table(2);
    CKivoraTreeObject* pTree = FindTree(args, pszName);
    if (pTree == nullptr)
        return kStatusObjectNotFound;
    const bool bRedraw = IsObjectRedrawEnabled(*pTree);
    const CRect rectBefore = pTree->m_rect;
    bool bChanged = false;
    {
        CCommonPropertyWriter writer(pTree, kKeysVisible | kKeysTooltip, nullptr, nullptr);
        // Walks the table in its own order. Each entry goes first to the common writer, and only
        // the entries it declines reach the tree's own keys.
        ForEachTableEntry(L, nTable, [&](const char* pszKey, int nValue) {
            if (!writer.Apply(L, pszKey, nValue))
                ApplyTreePropertyKey(L, *pTree, pszKey, nValue, bChanged);
        });
        // A moved or resized tree records its layout once, after all entries have been applied.
        if (writer.IsRectChanged())
            pTree->RememberLayout();
    }
    // With redrawing off for the object, nothing is repainted or rebuilt; the settings stay
    // stored.
    if (bRedraw) {
        // The old rect is repainted only when it changed, to clear the area the tree left.
        if (rectBefore != pTree->m_rect)
            RedrawObjectRect(*pTree, rectBefore);
        // The next paint makes the control again from the new settings; the nodes are kept.
        if (bChanged)
            pTree->ReleaseWindow();
        else if (CQelTreeCtrl* pControl = pTree->GetControl())
            pControl->PlaceAt(pTree->m_rect);
        RedrawObjectRect(*pTree, pTree->m_rect);
    }
    // Always success once the tree exists. Unknown keys and values of the wrong type are dropped
    // without a status.
    return kStatusSuccess;
}

}  // namespace

bool ApplyTreePropertyKey(lua_State* L, CKivoraTreeObject& tree, const char* pszKey, int nValueIndex, bool& bChanged)
{
    const CString strKey = pszKey;
    bool bFontChanged = false;
    // Font keys are tried first. The font reader reports separately whether it matched the key and
    // whether the font changed.
    if (CCommonPropertyWriter::ApplyFontKey(L, pszKey, nValueIndex, tree.m_font, bFontChanged)) {
        // bChanged only ever turns on, so it gathers over every entry of one SetProperties call.
        bChanged = bChanged || bFontChanged;
        return true;
    }
    struct FlagKey {
        const char* pszKey;
        int* pField;
    };
    const FlagKey flags[] = {{"ShowCheckBoxes", &tree.m_nShowCheckBoxes},
                             {"HasLines", &tree.m_nHasLines},
                             {"LinesAtRoot", &tree.m_nLinesAtRoot},
                             {"HasButtons", &tree.m_nHasButtons},
                             {"EditLabels", &tree.m_nEditLabels},
                             {"AlwaysShowSelection", &tree.m_nAlwaysShowSelection},
                             {"UseImageList", &tree.m_nUseImageList}};
    bool bFlag = false;
    for (const FlagKey& key : flags) {
        if (strKey != key.pszKey)
            continue;
        // A matched flag key returns true even when its value is not a boolean, so the entry
        // counts as handled, with no change.
        if (ReadBooleanValue(L, nValueIndex, bFlag)) {
            *key.pField = bFlag ? 1 : 0;
            bChanged = true;
        }
        return true;
    }
    struct ColourKey {
        const char* pszKey;
        DWORD* pField;
    };
    const ColourKey colours[] = {{"BackgroundColor", &tree.m_crBackgroundColor},
                                 {"TextColor", &tree.m_crTextColor},
                                 {"ImageListTransColor", &tree.m_crImageListTransColor}};
    for (const ColourKey& key : colours) {
        if (strKey != key.pszKey)
            continue;
        // The colour reader writes straight into the tree's field through the pointer held in the
        // table.
        if (ReadColourValue(L, nValueIndex, *key.pField))
            bChanged = true;
        return true;
    }
    int nNumber = 0;
    if (strKey == "BorderMode") {
        // Only 0 to 2 are accepted, so 3 or -1 is consumed but ignored.
        if (ReadNumberValue(L, nValueIndex, nNumber) && nNumber >= 0 && nNumber <= 2) {
            tree.m_nBorderMode = nNumber;
            bChanged = true;
        }
        return true;
    }
    if (strKey == "ReadOrder") {
        // ReadOrder takes any number, with no range check.
        if (ReadNumberValue(L, nValueIndex, nNumber)) {
            tree.m_nReadOrder = nNumber;
            bChanged = true;
        }
        return true;
    }
    if (strKey == "ImageList") {
        CString strPath;
        if (ReadTextValue(L, nValueIndex, strPath)) {
            // The path is stored as given; GetProperties resolves it on the way out.
            tree.m_strImageList = strPath;
            bChanged = true;
        }
        return true;
    }
    // False lets the caller know the key belongs to no tree property.
    return false;
}

// The closing pair of nulls ends the list, as luaL_Reg arrays require. SetVisible here is the
// plain common setter.
const luaL_Reg g_TreeLibrary[] = {
    {"InsertNode", LibraryFunction<InsertNode, 3, PushEmptyText>},
    {"RemoveNode", LibraryFunction<RemoveNode, 2>},
    {"GetChildCount", LibraryFunction<GetChildCount, 2, PushMinusOne>},
    {"GetChildren", LibraryFunction<GetChildren, 2, PushNil>},
    {"GetNode", LibraryFunction<GetNode, 2, PushNil>},
    {"SetNode", LibraryFunction<SetNode, 3>},
    {"GetSelectedNode", LibraryFunction<GetSelectedNode, 1, PushEmptyText>},
    {"SetSelectedNode", LibraryFunction<SetSelectedNode, 2>},
    {"ExpandNode", LibraryFunction<ExpandOrCollapse<true>, 2>},
    {"CollapseNode", LibraryFunction<ExpandOrCollapse<false>, 2>},
    {"FindNodeByText", LibraryFunction<FindBy<TreeFindMode::Text>, 3, PushEmptyText>},
    {"FindNodeByData", LibraryFunction<FindBy<TreeFindMode::Data>, 3, PushEmptyText>},
    {"EnsureVisible", LibraryFunction<EnsureVisible, 2, PushEmptyText>},
    {"GetProperties", LibraryFunction<GetProperties, 1, PushNil>},
    {"SetProperties", LibraryFunction<SetProperties, 2>},
    {"GetPos", Common::GetPos},
    {"SetPos", Common::SetPos},
    {"GetSize", Common::GetSize},
    {"SetSize", Common::SetSize},
    {"IsVisible", Common::IsVisible},
    {"SetVisible", Common::SetVisible},
    {"IsEnabled", Common::IsEnabled},
    {"SetEnabled", Common::SetEnabled},
    {nullptr, nullptr},
};
