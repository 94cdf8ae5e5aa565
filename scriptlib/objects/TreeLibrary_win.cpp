// The Tree script library. Every node function works on the object's control while it has a
// window and on its node model otherwise; both hold the same nodes (the control reads its items
// back into the model when it goes). Every function reports 1100 for a name that no tree of the
// script's container bears.
#include "scriptlib/objects/TreeLibrary.h"

#include <windows.h>

#include <cstdint>
#include <memory>
#include <vector>

#include <lua.hpp>

#include "core/ScriptBinding.h"
#include "objects/QelTreeCtrl_win.h"
#include "objects/TreeObject.h"
#include "scriptlib/objects/ObjectLibraryFrame.h"
#include "scriptlib/objects/TreeNodeTable.h"

namespace {

using Common = CommonFunctions<kKindTree, true>;

CKivoraTreeObject* FindTree(lua_State* L, const char* pszName)
{
    return FindObjectOf<CKivoraTreeObject>(L, pszName, kKindTree);
}

// The record at the index on either path: 0, 3400 or 3504.
int FindRecord(CKivoraTreeObject& tree, const CString& strIndex, CQelTreeData*& pRecord)
{
    pRecord = nullptr;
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

int InsertNode(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 3);
    const char* pszName = GetStringArg(L, 1);
    const CString strIndex = GetStringArg(L, 2);
    CheckTableArg(L, 3);
    return OnFoundObjectOf(L, FindTree(L, pszName), PushEmptyText, [&](CKivoraTreeObject& tree) {
        auto record = std::make_unique<CQelTreeData>();
        ReadTreeNodeTable(L, 3, *record, tree.m_nShowCheckBoxes != 0);
        record->m_strNodeIndex = strIndex;
        CQelTreeCtrl* pControl = tree.GetControl();
        const int nStatus = pControl != nullptr ? pControl->InsertNode(record.get(), strIndex)
                                                : tree.InsertNode(record.get(), strIndex);
        if (nStatus != kStatusSuccess) {
            lua_pushstring(L, "");
            return nStatus;  // the record goes
        }
        // The tree owns the record now.
        lua_pushstring(L, record.release()->m_strNodeIndex.GetString());
        return kStatusSuccess;
    });
}

int RemoveNode(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 2);
    const char* pszName = GetStringArg(L, 1);
    const CString strIndex = GetStringArg(L, 2);
    return OnFoundObjectOf(L, FindTree(L, pszName), nullptr, [&](CKivoraTreeObject& tree) {
        if (strIndex.IsEmpty())
            return kTreeStatusNoRecord;
        if (CQelTreeCtrl* pControl = tree.GetControl())
            return pControl->RemoveNode(strIndex);
        return tree.RemoveNode(strIndex) ? kStatusSuccess : kTreeStatusNotFound;
    });
}

int GetChildCount(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 2);
    const char* pszName = GetStringArg(L, 1);
    const CString strIndex = GetStringArg(L, 2);
    return OnFoundObjectOf(L, FindTree(L, pszName), PushMinusOne, [&](CKivoraTreeObject& tree) {
        const CQelTreeCtrl* pControl = tree.GetControl();
        const int nCount = pControl != nullptr ? pControl->GetChildCount(strIndex) : tree.GetChildCount(strIndex);
        lua_pushnumber(L, nCount);
        return nCount < 0 ? kTreeStatusNotFound : kStatusSuccess;
    });
}

int GetChildren(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 2);
    const char* pszName = GetStringArg(L, 1);
    const CString strIndex = GetStringArg(L, 2);
    return OnFoundObjectOf(L, FindTree(L, pszName), PushNil, [&](CKivoraTreeObject& tree) {
        std::vector<CQelTreeData*> records;
        bool bFound = false;
        const CQelTreeCtrl* pControl = tree.GetControl();
        if (pControl != nullptr) {
            bFound = pControl->GetChildRecords(strIndex, records);
        } else {
            CQelTreeNode* pChild = nullptr;
            bFound = !strIndex.IsEmpty() && tree.GetFirstChildOf(strIndex, pChild);
            for (; pChild != nullptr; pChild = pChild->m_pNext) {
                if (pChild->m_pData != nullptr)
                    records.push_back(pChild->m_pData);
            }
        }
        if (records.empty()) {
            lua_pushnil(L);
            // A leaf is no failure for the control; the node model reports it as one.
            return bFound && pControl != nullptr ? kStatusSuccess : kTreeStatusNotFound;
        }
        lua_createtable(L, static_cast<int>(records.size()), 0);
        for (size_t n = 0; n < records.size(); ++n) {
            PushTreeNodeTable(L, *records[n]);
            lua_rawseti(L, -2, static_cast<int>(n + 1));
        }
        return kStatusSuccess;
    });
}

int GetNode(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 2);
    const char* pszName = GetStringArg(L, 1);
    const CString strIndex = GetStringArg(L, 2);
    return OnFoundObjectOf(L, FindTree(L, pszName), PushNil, [&](CKivoraTreeObject& tree) {
        CQelTreeData* pRecord = nullptr;
        const int nStatus = FindRecord(tree, strIndex, pRecord);
        if (nStatus != kStatusSuccess)
            lua_pushnil(L);
        else
            PushTreeNodeTable(L, *pRecord);
        return nStatus;
    });
}

int SetNode(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 3);
    const char* pszName = GetStringArg(L, 1);
    const CString strIndex = GetStringArg(L, 2);
    CheckTableArg(L, 3);
    return OnFoundObjectOf(L, FindTree(L, pszName), nullptr, [&](CKivoraTreeObject& tree) {
        CQelTreeData* pRecord = nullptr;
        const int nStatus = FindRecord(tree, strIndex, pRecord);
        if (nStatus != kStatusSuccess)
            return nStatus;
        // The node keeps its position, and so its index.
        const CString strOwnIndex = pRecord->m_strNodeIndex;
        ReadTreeNodeTable(L, 3, *pRecord, tree.m_nShowCheckBoxes != 0);
        pRecord->m_strNodeIndex = strOwnIndex;
        if (CQelTreeCtrl* pControl = tree.GetControl()) {
            if (!pControl->UpdateItemFromNode(pControl->FindItemByIndex(strIndex)))
                return kTreeStatusUpdateFailed;
        }
        return kStatusSuccess;
    });
}

int GetSelectedNode(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 1);
    return OnFoundObjectOf(L, FindTree(L, GetStringArg(L, 1)), PushEmptyText, [&](CKivoraTreeObject& tree) {
        const CQelTreeData* pRecord = nullptr;
        if (const CQelTreeCtrl* pControl = tree.GetControl())
            pRecord = pControl->GetRecord(pControl->GetSelectedItem());
        else
            pRecord = tree.FindNode("0", "", TreeFindMode::Selected);
        lua_pushstring(L, pRecord != nullptr ? pRecord->m_strNodeIndex.GetString() : "");
        return kStatusSuccess;
    });
}

int SetSelectedNode(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 2);
    const char* pszName = GetStringArg(L, 1);
    const CString strIndex = GetStringArg(L, 2);
    return OnFoundObjectOf(L, FindTree(L, pszName), nullptr, [&](CKivoraTreeObject& tree) {
        // The control's selection runs "On Select" before the status is reported.
        if (CQelTreeCtrl* pControl = tree.GetControl())
            return pControl->SetSelectedNode(strIndex);
        return tree.SetSelectedNode(strIndex);
    });
}

int ExpandOrCollapse(lua_State* L, bool bExpand)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 2);
    const char* pszName = GetStringArg(L, 1);
    const CString strIndex = GetStringArg(L, 2);
    const bool bRecurse = GetOptBooleanArg(L, 3, false);
    return OnFoundObjectOf(L, FindTree(L, pszName), nullptr, [&](CKivoraTreeObject& tree) {
        // The control opens or closes the whole subtree whatever recurse says.
        if (CQelTreeCtrl* pControl = tree.GetControl())
            return pControl->ExpandNode(bExpand, strIndex);
        return tree.SetNodeExpandedFlag(bExpand, strIndex, bRecurse);
    });
}

int ExpandNode(lua_State* L)
{
    return ExpandOrCollapse(L, true);
}

int CollapseNode(lua_State* L)
{
    return ExpandOrCollapse(L, false);
}

int FindBy(lua_State* L, TreeFindMode mode)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 3);
    const char* pszName = GetStringArg(L, 1);
    const CString strStart = GetStringArg(L, 2);
    const CString strText = GetStringArg(L, 3);
    return OnFoundObjectOf(L, FindTree(L, pszName), PushEmptyText, [&](CKivoraTreeObject& tree) {
        const CQelTreeCtrl* pControl = tree.GetControl();
        const CQelTreeData* pRecord = pControl != nullptr ? pControl->FindNode(strStart, strText, static_cast<int>(mode))
                                                          : tree.FindNode(strStart, strText, mode);
        lua_pushstring(L, pRecord != nullptr ? pRecord->m_strNodeIndex.GetString() : "");
        return pRecord != nullptr ? kStatusSuccess : kTreeStatusNotFound;
    });
}

int FindNodeByText(lua_State* L)
{
    return FindBy(L, TreeFindMode::Text);
}

int FindNodeByData(lua_State* L)
{
    return FindBy(L, TreeFindMode::Data);
}

int EnsureVisible(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 2);
    const char* pszName = GetStringArg(L, 1);
    const CString strIndex = GetStringArg(L, 2);
    CKivoraTreeObject* pTree = FindTree(L, pszName);
    int nStatus = kStatusObjectNotFound;
    if (pTree != nullptr) {
        CQelTreeCtrl* pControl = pTree->GetControl();
        nStatus = pControl != nullptr ? pControl->EnsureNodeVisible(strIndex) : kTreeStatusNoControl;
    }
    CallAppSetLastError(L, nStatus);
    lua_pushstring(L, strIndex.GetString());
    return 1;
}

int GetProperties(lua_State* L)
{
    CKivoraTreeObject* pTree = BeginGetProperties(L, FindTree);
    if (pTree == nullptr)
        return 1;
    lua_newtable(L);
    PushFontProperties(L, pTree->m_font);
    SetTableBoolean(L, "ShowCheckBoxes", pTree->m_nShowCheckBoxes != 0);
    SetTableBoolean(L, "HasLines", pTree->m_nHasLines != 0);
    SetTableBoolean(L, "LinesAtRoot", pTree->m_nLinesAtRoot != 0);
    SetTableBoolean(L, "HasButtons", pTree->m_nHasButtons != 0);
    SetTableBoolean(L, "EditLabels", pTree->m_nEditLabels != 0);
    SetTableBoolean(L, "AlwaysShowSelection", pTree->m_nAlwaysShowSelection != 0);
    SetTableNumber(L, "BackgroundColor", pTree->m_crBackgroundColor);
    SetTableNumber(L, "TextColor", pTree->m_crTextColor);
    SetTableNumber(L, "BorderMode", pTree->m_nBorderMode);
    SetTableNumber(L, "ReadOrder", pTree->m_nReadOrder);
    SetTableBoolean(L, "UseImageList", pTree->m_nUseImageList != 0);
    SetTableString(L, "ImageList", ResolveRelativePath(pTree->m_strImageList).GetString());
    SetTableNumber(L, "ImageListTransColor", pTree->m_crImageListTransColor);
    PushCommonProperties(L, pTree, kKeysVisible | kKeysTooltip);
    const CQelTreeCtrl* pControl = pTree->GetControl();
    SetTableWindowHandle(L, pControl);
    CallAppSetLastError(L, kStatusSuccess);
    return 1;
}

int SetProperties(lua_State* L)
{
    CKivoraTreeObject* pTree = BeginSetProperties(L, FindTree);
    if (pTree == nullptr)
        return 0;
    const bool bRedraw = IsObjectRedrawEnabled(*pTree);
    const CRect rectBefore = pTree->m_rect;
    bool bChanged = false;
    {
        CCommonPropertyWriter writer(pTree, kKeysVisible | kKeysTooltip, nullptr, nullptr);
        ForEachTableEntry(L, 2, [&](const char* pszKey, int nValue) {
            if (!writer.Apply(L, pszKey, nValue))
                ApplyTreePropertyKey(L, *pTree, pszKey, nValue, bChanged);
        });
        if (writer.IsRectChanged())
            pTree->RememberLayout();
    }
    if (bRedraw) {
        if (rectBefore != pTree->m_rect)
            RedrawObjectRect(*pTree, rectBefore);
        // The next paint makes the control again from the new settings; the nodes are kept.
        if (bChanged)
            pTree->ReleaseWindow();
        else if (CQelTreeCtrl* pControl = pTree->GetControl())
            pControl->PlaceAt(pTree->m_rect);
        RedrawObjectRect(*pTree, pTree->m_rect);
    }
    CallAppSetLastError(L, kStatusSuccess);
    return 0;
}

}  // namespace

bool ApplyTreePropertyKey(lua_State* L, CKivoraTreeObject& tree, const char* pszKey, int nValueIndex, bool& bChanged)
{
    const CString strKey = pszKey;
    bool bFontChanged = false;
    if (CCommonPropertyWriter::ApplyFontKey(L, pszKey, nValueIndex, tree.m_font, bFontChanged)) {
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
        if (ReadColourValue(L, nValueIndex, *key.pField))
            bChanged = true;
        return true;
    }
    int nNumber = 0;
    if (strKey == "BorderMode") {
        if (ReadNumberValue(L, nValueIndex, nNumber) && nNumber >= 0 && nNumber <= 2) {
            tree.m_nBorderMode = nNumber;
            bChanged = true;
        }
        return true;
    }
    if (strKey == "ReadOrder") {
        if (ReadNumberValue(L, nValueIndex, nNumber)) {
            tree.m_nReadOrder = nNumber;
            bChanged = true;
        }
        return true;
    }
    if (strKey == "ImageList") {
        CString strPath;
        if (ReadTextValue(L, nValueIndex, strPath)) {
            tree.m_strImageList = strPath;
            bChanged = true;
        }
        return true;
    }
    return false;
}

const luaL_Reg g_TreeLibrary[] = {
    {"InsertNode", InsertNode},
    {"RemoveNode", RemoveNode},
    {"GetChildCount", GetChildCount},
    {"GetChildren", GetChildren},
    {"GetNode", GetNode},
    {"SetNode", SetNode},
    {"GetSelectedNode", GetSelectedNode},
    {"SetSelectedNode", SetSelectedNode},
    {"ExpandNode", ExpandNode},
    {"CollapseNode", CollapseNode},
    {"FindNodeByText", FindNodeByText},
    {"FindNodeByData", FindNodeByData},
    {"EnsureVisible", EnsureVisible},
    {"GetProperties", GetProperties},
    {"SetProperties", SetProperties},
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
