// The ListBox script library: the items of the list box objects (texts, data strings, check
// states, selection, wildcard search), the list type, held-back updates, the property table and
// the common functions. The item list is what every function works on; the control is rebuilt
// from it while it exists and updates are on. Every function reports 1100 for a name that no list
// box of the script's container bears.
#include "scriptlib/objects/ListBoxLibrary.h"

#include <windows.h>

#include <cstdint>

#include <lua.hpp>

#include "core/LibraryCall.h"
#include "objects/ListBoxObject.h"
#include "objects/QelListBox_win.h"
#include "scriptlib/objects/ObjectLibraryFrame.h"

namespace {

using Common = CommonFunctions<kKindListBox, true>;

// AddItem reports this status when the item list's AddItem returns -1.
constexpr int kStatusAddFailed = 1700;
// InsertItem reports this status when either the add or the insert returns -1.
constexpr int kStatusInsertFailed = 1701;
// Reported for an index that IsIndexInRange rejects.
constexpr int kStatusBadIndex = 1702;
// SetType reports this for any type other than 0 or 1.
constexpr int kStatusBadType = 1703;
// SetItemCheck reports this for a state outside 0 to 2.
constexpr int kStatusBadCheckState = 1704;

CKivoraListBoxObject* FindList(CScriptArgs args, const char* pszName)
{
    // Gives null when no list box of the container bears the name. OnObject is handed that null,
    // and the caller does not check it.
    return args.Object<CKivoraListBoxObject>(pszName, kKindListBox);
}

// The control while updates reach it.
CQelListBox* UpdatedControl(const CKivoraListBoxObject& list)
{
    // Null both while updates are held back (SetUpdate false) and while there is no control yet.
    // Callers then change only the item list.
    return list.m_bUpdate ? list.GetControl() : nullptr;
}

// Rebuilds the control from the item list without flicker, at the top row it showed.
void RefreshControl(CKivoraListBoxObject& list)
{
    CQelListBox* pControl = UpdatedControl(list);
    if (pControl == nullptr)
        return;
    // Drawing stays off from before the refill until the old top row is set back, so the single
    // repaint shows the old scroll position.
    const int nTop = pControl->GetTopIndex();
    pControl->SetRedraw(false);
    list.RefillControl();
    pControl->SetTopIndex(nTop);
    pControl->SetRedraw(true);
}

int AddItem(lua_State* L, CScriptArgs args)
{
    const char* pszName = args.Text(1);
    const char* pszText = args.Text(2);
    const char* pszData = args.TextIfGiven(3, "");
    const int nCheck = args.IntegerIfGiven(4, 0);
    return OnObject(FindList(args, pszName), [&](CKivoraListBoxObject& list) {
        // A sorted list places the item at its sorted position. The index is pushed even when it
        // is -1, alongside status 1700.
        const int nIndex = list.m_ItemList.AddItem(pszText, pszData, nCheck, list.m_nSort != 0);
        RefreshControl(list);
        lua_pushnumber(L, nIndex);
        return nIndex == -1 ? kStatusAddFailed : kStatusSuccess;
    });
}

int InsertItem(lua_State* L, CScriptArgs args)
{
    const char* pszName = args.Text(1);
    const int nIndex = args.Integer(2);
    const char* pszText = args.Text(3);
    const char* pszData = args.TextIfGiven(4, "");
    const int nCheck = args.IntegerIfGiven(5, 0);
    return OnObject(FindList(args, pszName), [&](CKivoraListBoxObject& list) {
        // In a sorted list the index argument is ignored, and the item goes to its sorted place as
        // with AddItem.
        const int nNew = list.m_nSort ? list.m_ItemList.AddItem(pszText, pszData, nCheck, true)
                                      : list.m_ItemList.InsertItem(nIndex, pszText, pszData, nCheck);
        RefreshControl(list);
        lua_pushnumber(L, nNew);
        return nNew == -1 ? kStatusInsertFailed : kStatusSuccess;
    });
}

int DeleteItem(lua_State*, CScriptArgs args)
{
    const char* pszName = args.Text(1);
    const int nIndex = args.Integer(2);
    return OnObject(FindList(args, pszName), [&](CKivoraListBoxObject& list) {
        // The range check comes before the delete, so a bad index leaves both the items and the
        // control untouched.
        if (!list.m_ItemList.IsIndexInRange(nIndex))
            return kStatusBadIndex;
        list.m_ItemList.DeleteItem(nIndex);
        RefreshControl(list);
        return kStatusSuccess;
    });
}

int GetCount(lua_State* L, CScriptArgs args)
{
    return OnObject(FindList(args, args.Text(1)), [&](CKivoraListBoxObject& list) {
        lua_pushnumber(L, list.m_ItemList.GetCount());
        return kStatusSuccess;
    });
}

// A read of one item: the index must name an item or be -1 (the last item).
template <class Read>
int ReadItem(CScriptArgs args, Read read)
{
    const char* pszName = args.Text(1);
    const int nIndex = args.Integer(2);
    return OnObject(FindList(args, pszName), [&](CKivoraListBoxObject& list) {
        if (!list.m_ItemList.IsIndexInRange(nIndex))
            return kStatusBadIndex;
        // read is called only for an index in range, and pushes exactly one value.
        read(list.m_ItemList, nIndex);
        return kStatusSuccess;
    });
}

int GetItemText(lua_State* L, CScriptArgs args)
{
    return ReadItem(args, [L](const CListBoxList& items, int nIndex) {
        // Pushes the item's text as stored in the item list, not as read from the control.
        lua_pushstring(L, items.GetItemText(nIndex).GetString());
    });
}

int GetItemData(lua_State* L, CScriptArgs args)
{
    return ReadItem(args, [L](const CListBoxList& items, int nIndex) {
        lua_pushstring(L, items.GetItemData(nIndex).GetString());
    });
}

int GetItemCheck(lua_State* L, CScriptArgs args)
{
    return ReadItem(args, [L](const CListBoxList& items, int nIndex) {
        lua_pushnumber(L, items.GetItemCheck(nIndex));
    });
}

int IsItemSelected(lua_State* L, CScriptArgs args)
{
    return ReadItem(args, [L](const CListBoxList& items, int nIndex) {
        lua_pushboolean(L, items.IsItemSelected(nIndex) != 0);
    });
}

int SetItemText(lua_State*, CScriptArgs args)
{
    const char* pszName = args.Text(1);
    const int nIndex = args.Integer(2);
    const char* pszText = args.Text(3);
    return OnObject(FindList(args, pszName), [&](CKivoraListBoxObject& list) {
        if (!list.m_ItemList.IsIndexInRange(nIndex))
            return kStatusBadIndex;
        // The rows show the text they have already: nothing to rebuild.
        if (list.m_ItemList.SetItemText(nIndex, pszText))
            RefreshControl(list);
        return kStatusSuccess;
    });
}

int SetItemData(lua_State*, CScriptArgs args)
{
    const char* pszName = args.Text(1);
    const int nIndex = args.Integer(2);
    const char* pszData = args.Text(3);
    return OnObject(FindList(args, pszName), [&](CKivoraListBoxObject& list) {
        if (!list.m_ItemList.IsIndexInRange(nIndex))
            return kStatusBadIndex;
        // The rows refer to the item's data string: the control needs nothing.
        list.m_ItemList.SetItemData(nIndex, pszData);
        return kStatusSuccess;
    });
}

int SetItemCheck(lua_State*, CScriptArgs args)
{
    const char* pszName = args.Text(1);
    const int nIndex = args.Integer(2);
    const int nState = args.Integer(3);
    return OnObject(FindList(args, pszName), [&](CKivoraListBoxObject& list) {
        // An index of -2 skips the range check and is passed to SetItemCheck as it stands.
        if (nIndex != -2 && !list.m_ItemList.IsIndexInRange(nIndex))
            return kStatusBadIndex;
        // The index is checked before the state. A bad index together with a bad state therefore
        // reports 1702.
        if (nState < 0 || nState > 2)
            return kStatusBadCheckState;
        list.m_ItemList.SetItemCheck(nIndex, nState);
        // A plain list keeps the state in its items only.
        CQelListBox* pControl = UpdatedControl(list);
        if (pControl == nullptr || !pControl->IsCheckList())
            return kStatusSuccess;
        RefreshControl(list);
        // The control is told of the check change after the refill, and only when it is a check
        // list reached by updates.
        static_cast<CQelCheckListBox*>(pControl)->NotifyCheckChange();
        return kStatusSuccess;
    });
}

int SelectItem(lua_State*, CScriptArgs args)
{
    const char* pszName = args.Text(1);
    const int nIndex = args.Integer(2);
    return OnObject(FindList(args, pszName), [&](CKivoraListBoxObject& list) {
        if (!list.m_ItemList.IsIndexInRange(nIndex))
            return kStatusBadIndex;
        // Without multiple selection, DeselectItem is called with -1 before the new item is
        // selected.
        if (!list.m_nMultipleSelection)
            list.m_ItemList.DeselectItem(-1);
        list.m_ItemList.SelectItem(nIndex);
        CQelListBox* pControl = UpdatedControl(list);
        if (pControl == nullptr)
            return kStatusSuccess;
        // The top row is not kept: a single selection scrolls to its row.
        pControl->SetRedraw(false);
        list.RefillControl();
        pControl->SetRedraw(true);
        // The selection change is announced after drawing is back on, and only when the control
        // exists and updates are on.
        pControl->NotifySelChange();
        return kStatusSuccess;
    });
}

int DeselectItem(lua_State*, CScriptArgs args)
{
    const char* pszName = args.Text(1);
    const int nIndex = args.Integer(2);
    return OnObject(FindList(args, pszName), [&](CKivoraListBoxObject& list) {
        if (!list.m_ItemList.IsIndexInRange(nIndex))
            return kStatusBadIndex;
        // Deselects the item in the list and then rebuilds the control at the same top row.
        list.m_ItemList.DeselectItem(nIndex);
        RefreshControl(list);
        return kStatusSuccess;
    });
}

// An array of the positions of the items that match, built at the first match: nil for none.
template <class Matches>
void PushPositions(lua_State* L, const CListBoxList& items, Matches matches)
{
    int nPosition = 0;
    int nFound = 0;
    // Positions count from 1 over every node, including a null one. For example, selected items at
    // nodes 2 and 4 give the table {2, 4}.
    for (POSITION pos = items.GetHeadPosition(); pos != nullptr;) {
        const auto* pItem = static_cast<const CListBoxItem*>(items.GetNext(pos));
        ++nPosition;
        if (pItem == nullptr || !matches(*pItem))
            continue;
        if (nFound == 0)
            lua_newtable(L);
        lua_pushnumber(L, nPosition);
        // The table sits under the number just pushed, hence index -2.
        lua_rawseti(L, -2, ++nFound);
    }
    if (nFound == 0)
        lua_pushnil(L);
}

int GetSelected(lua_State* L, CScriptArgs args)
{
    return OnObject(FindList(args, args.Text(1)), [&](CKivoraListBoxObject& list) {
        PushPositions(L, list.m_ItemList, [](const CListBoxItem& item) { return item.m_nSelected != 0; });
        return kStatusSuccess;
    });
}

int GetSelectedCount(lua_State* L, CScriptArgs args)
{
    return OnObject(FindList(args, args.Text(1)), [&](CKivoraListBoxObject& list) {
        lua_pushnumber(L, list.m_ItemList.GetSelectedCount());
        return kStatusSuccess;
    });
}

// The state GetChecked and GetCheckedCount look for: 1 unless a state 0 to 2 is given.
int CheckStateArg(CScriptArgs args, int n)
{
    const int nState = args.IntegerIfGiven(n, 1);
    // A missing state means 1. An out-of-range state also falls back to 1, so 5 counts items in
    // state 1 rather than failing.
    return nState >= 0 && nState <= 2 ? nState : 1;
}

int GetChecked(lua_State* L, CScriptArgs args)
{
    const char* pszName = args.Text(1);
    const int nState = CheckStateArg(args, 2);
    return OnObject(FindList(args, pszName), [&](CKivoraListBoxObject& list) {
        PushPositions(L, list.m_ItemList, [nState](const CListBoxItem& item) { return item.m_nChecked == nState; });
        return kStatusSuccess;
    });
}

int GetCheckedCount(lua_State* L, CScriptArgs args)
{
    const char* pszName = args.Text(1);
    const int nState = CheckStateArg(args, 2);
    return OnObject(FindList(args, pszName), [&](CKivoraListBoxObject& list) {
        lua_pushnumber(L, list.m_ItemList.GetCheckedCount(nState));
        return kStatusSuccess;
    });
}

int FindItem(lua_State* L, CScriptArgs args)
{
    const char* pszName = args.Text(1);
    const int nStart = args.Integer(2);
    const int nMode = args.Integer(3);
    const char* pszPattern = args.Text(4);
    return OnObject(FindList(args, pszName), [&](CKivoraListBoxObject& list) {
        // On a bad start index, -1 is pushed here as well as returning 1702.
        if (!list.m_ItemList.IsIndexInRange(nStart)) {
            lua_pushnumber(L, -1);
            return kStatusBadIndex;
        }
        // The mode and pattern go to FindItemMatch as they stand, and its result is pushed as it
        // stands.
        lua_pushnumber(L, list.m_ItemList.FindItemMatch(nStart, nMode, pszPattern));
        return kStatusSuccess;
    });
}

int GetType(lua_State* L, CScriptArgs args)
{
    return OnObject(FindList(args, args.Text(1)), [&](CKivoraListBoxObject& list) {
        lua_pushnumber(L, list.m_nListBoxType);
        return kStatusSuccess;
    });
}

int SetType(lua_State*, CScriptArgs args)
{
    const char* pszName = args.Text(1);
    const int nType = args.Integer(2);
    return OnObject(FindList(args, pszName), [&](CKivoraListBoxObject& list) {
        if (nType != 0 && nType != 1)
            return kStatusBadType;
        // The same type returns at once, so the control is neither released nor repainted.
        if (nType == list.m_nListBoxType)
            return kStatusSuccess;
        const CQelListBox* pOld = list.GetControl();
        const bool bHadControl = pOld != nullptr;
        // The top row is read before the release. With no control it is -1 and is never used.
        const int nTop = bHadControl ? pOld->GetTopIndex() : -1;
        list.m_nListBoxType = nType;
        // The type is stored first, so that the control built after the release is of the new
        // kind.
        list.ReleaseWindow();
        if (bHadControl) {
            // The new control is made hidden, placed at the old top row, then shown.
            const int nVisible = list.m_nVisible;
            // The first repaint runs while m_nVisible is 0, and the flag is restored before the
            // final repaint.
            list.m_nVisible = 0;
            RedrawObjectRect(list, list.m_rect);
            list.m_nVisible = nVisible;
            // The new control may still be missing after the hidden repaint. The top row is set
            // back only when one exists.
            if (CQelListBox* pNew = list.GetControl()) {
                pNew->SetRedraw(false);
                pNew->SetTopIndex(nTop);
                pNew->SetRedraw(true);
            }
        }
        // This repaint runs whether or not a control existed before.
        RedrawObjectRect(list, list.m_rect);
        return kStatusSuccess;
    });
}

int SetUpdate(lua_State*, CScriptArgs args)
{
    const char* pszName = args.Text(1);
    // A missing second argument means true. Turning updates on rebuilds the control from the item
    // list, showing changes held back meanwhile. Turning them off makes RefreshControl do nothing.
    const bool bUpdate = args.BooleanIfGiven(2, true);
    return OnObject(FindList(args, pszName), [&](CKivoraListBoxObject& list) {
        list.m_bUpdate = bUpdate;
        RefreshControl(list);
        return kStatusSuccess;
    });
}

int GetProperties(lua_State* L, CScriptArgs args)
{
    return OnObject(FindList(args, args.Text(1)), [&](CKivoraListBoxObject& list) {
        lua_newtable(L);
        PushFontProperties(L, list.m_font);
        SetTableBoolean(L, "MultipleSelection", list.m_nMultipleSelection != 0);
        SetTableBoolean(L, "Sort", list.m_nSort != 0);
        SetTableBoolean(L, "VScrollbar", list.m_nVScrollbar != 0);
        SetTableBoolean(L, "HScrollbar", list.m_nHScrollbar != 0);
        SetTableNumber(L, "BackgroundColor", list.m_crBackgroundColor);
        SetTableNumber(L, "TextColor", list.m_crTextColor);
        SetTableNumber(L, "Border", list.m_nBorder);
        SetTableNumber(L, "ReadOrder", list.m_nReadOrder);
        PushCommonProperties(L, &list, kKeysVisible | kKeysTooltip);
        // The type follows the common keys. It is the value SetType and the ListBoxType key store.
        SetTableNumber(L, "ListBoxType", list.m_nListBoxType);
        const CQelListBox* pControl = list.GetControl();
        // The control may be null before the first paint.
        SetTableWindowHandle(L, pControl);
        return kStatusSuccess;
    });
}

// The list's own keys; false for another key. bChanged tells that the control must be made again.
bool ApplyListKey(lua_State* L, CKivoraListBoxObject& list, const CString& strKey, int nValue, bool& bChanged)
{
    bool bFlag = false;
    int nNumber = 0;
    struct FlagKey {
        const char* pszKey;
        int* pField;
    };
    const FlagKey flags[] = {{"MultipleSelection", &list.m_nMultipleSelection},
                             {"VScrollbar", &list.m_nVScrollbar},
                             {"HScrollbar", &list.m_nHScrollbar},
                             {"Sort", &list.m_nSort}};
    // Each on-off key returns true once matched, even when its value is not a boolean and nothing
    // changes.
    for (const FlagKey& key : flags) {
        if (strKey != key.pszKey)
            continue;
        if (ReadBooleanValue(L, nValue, bFlag)) {
            *key.pField = bFlag ? 1 : 0;
            // Turning Sort on sorts the items at once. Turning it off leaves their present order.
            if (bFlag && key.pField == &list.m_nSort)
                SortListItems(list.m_ItemList);
            bChanged = true;
        }
        return true;
    }
    if (strKey == "BackgroundColor" || strKey == "TextColor") {
        // The key picks the field: TextColor writes the text colour, and BackgroundColor writes
        // the background.
        if (ReadColourValue(L, nValue, strKey == "TextColor" ? list.m_crTextColor : list.m_crBackgroundColor))
            bChanged = true;
        return true;
    }
    if (strKey == "Border") {
        // Only 0 to 2 are taken. Any other border value is dropped without marking a change.
        if (ReadNumberValue(L, nValue, nNumber) && nNumber >= 0 && nNumber <= 2) {
            list.m_nBorder = nNumber;
            bChanged = true;
        }
        return true;
    }
    if (strKey == "ReadOrder") {
        // Any number is stored, with no range check.
        if (ReadNumberValue(L, nValue, nNumber)) {
            list.m_nReadOrder = nNumber;
            bChanged = true;
        }
        return true;
    }
    if (strKey == "ListBoxType") {
        // The next paint replaces a control of the other kind.
        if (ReadNumberValue(L, nValue, nNumber))
            list.m_nListBoxType = nNumber;
        return true;
    }
    return false;
}

int SetProperties(lua_State* L, CScriptArgs args)
{
    const char* pszName = args.Text(1);
    const int nTable = args.Table(2);
    CKivoraListBoxObject* pList = FindList(args, pszName);
    if (pList == nullptr)
        return kStatusObjectNotFound;
    const bool bRedraw = IsObjectRedrawEnabled(*pList);
    const CRect rectBefore = pList->m_rect;
    bool bChanged = false;
    {
        // The braces end the writer's lifetime before the repaint below.
        CCommonPropertyWriter writer(pList, kKeysVisible | kKeysTooltip, nullptr, nullptr);
        ForEachTableEntry(L, nTable, [&](const char* pszKey, int nValue) {
            // Keys are tried in order: the common writer, then the font keys, then the list's own
            // keys. Only a font key that really changed the font marks bChanged.
            if (writer.Apply(L, pszKey, nValue))
                return;
            bool bFontChanged = false;
            if (CCommonPropertyWriter::ApplyFontKey(L, pszKey, nValue, pList->m_font, bFontChanged))
                bChanged = bChanged || bFontChanged;
            else
                ApplyListKey(L, *pList, pszKey, nValue, bChanged);
        });
        if (writer.IsRectChanged())
            pList->RememberLayout();
    }
    // With redraw off, this still runs when settings changed. The control is then released so the
    // next paint makes it again.
    if (bRedraw || bChanged) {
        // A moved list has its old rectangle repainted first, so nothing of it is left behind.
        if (rectBefore != pList->m_rect)
            RedrawObjectRect(*pList, rectBefore);
        // The next paint makes the control again from the new settings and the item list.
        if (bChanged)
            pList->ReleaseWindow();
        else if (CQelListBox* pControl = pList->GetControl())
            pControl->PlaceAt(pList->m_rect);
        // The new rectangle is repainted in both cases: after a release, or after the existing
        // control was moved into place.
        RedrawObjectRect(*pList, pList->m_rect);
    }
    return kStatusSuccess;
}

}  // namespace

// SetUpdate needs only the name. Functions that return a value register a failure value: -1, an
// empty text, false or nil.
const luaL_Reg g_ListBoxLibrary[] = {
    {"AddItem", LibraryFunction<AddItem, 2, PushMinusOne>},
    {"InsertItem", LibraryFunction<InsertItem, 3, PushMinusOne>},
    {"DeleteItem", LibraryFunction<DeleteItem, 2>},
    {"GetCount", LibraryFunction<GetCount, 1, PushMinusOne>},
    {"GetItemText", LibraryFunction<GetItemText, 2, PushEmptyText>},
    {"GetItemData", LibraryFunction<GetItemData, 2, PushEmptyText>},
    {"GetItemCheck", LibraryFunction<GetItemCheck, 2, PushMinusOne>},
    {"SetItemText", LibraryFunction<SetItemText, 3>},
    {"SetItemData", LibraryFunction<SetItemData, 3>},
    {"SetItemCheck", LibraryFunction<SetItemCheck, 3>},
    {"SelectItem", LibraryFunction<SelectItem, 2>},
    {"DeselectItem", LibraryFunction<DeselectItem, 2>},
    {"IsItemSelected", LibraryFunction<IsItemSelected, 2, PushFalse>},
    {"GetSelected", LibraryFunction<GetSelected, 1, PushNil>},
    {"GetSelectedCount", LibraryFunction<GetSelectedCount, 1, PushMinusOne>},
    {"GetChecked", LibraryFunction<GetChecked, 1, PushNil>},
    {"GetCheckedCount", LibraryFunction<GetCheckedCount, 1, PushMinusOne>},
    {"FindItem", LibraryFunction<FindItem, 4, PushMinusOne>},
    {"GetType", LibraryFunction<GetType, 1, PushMinusOne>},
    {"SetType", LibraryFunction<SetType, 2>},
    {"SetUpdate", LibraryFunction<SetUpdate, 1>},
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
