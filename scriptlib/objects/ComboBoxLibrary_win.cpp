// The ComboBox script library: the rows of the combo box objects (texts, data strings, selection,
// wildcard search), the text of the selection field, held-back repainting, the property table and
// the common functions. The item functions work on the control's rows, which are the items while
// the control exists; before it exists (as in "On Preload") they do nothing, report 0 and return
// their failure result. Every function reports 1100 for a name that no combo box of the script's
// container bears.
#include "scriptlib/objects/ComboBoxLibrary.h"

#include <windows.h>

#include <climits>
#include <cstdint>

#include <lua.hpp>

#include "core/LibraryCall.h"
#include "objects/ComboBoxObject.h"
#include "objects/KoComboBox_win.h"
#include "scriptlib/objects/ObjectLibraryFrame.h"

namespace {

using Common = CommonFunctions<kKindComboBox, true>;

// Status codes besides the shared ones, one for each refusal or bad position that the item
// functions report.
constexpr int kStatusAddRefused = 77001;
constexpr int kStatusDataRefused = 77002;
constexpr int kStatusDeleteRefused = 77003;
constexpr int kStatusBadIndex = 77004;
constexpr int kStatusTextUnreadable = 77005;
constexpr int kStatusInsertRefused = 77006;
constexpr int kStatusReplaceRefused = 77007;
constexpr int kStatusSelectRefused = 77008;

CKivoraComboBoxObject* FindCombo(CScriptArgs args, const char* pszName)
{
    return args.Object<CKivoraComboBoxObject>(pszName, kKindComboBox);
}

// The work of an item function on the combo's control: without one it reports 0 with the failure
// result.
template <class Work>
int OnControl(CScriptArgs args, const char* pszName, Work work)
{
    // The object may be null here, in which case OnObject handles it. When there is no control,
    // the work does not run, so it pushes nothing and the status is 0.
    return OnObject(FindCombo(args, pszName), [&](CKivoraComboBoxObject& combo) {
        CKoComboBox* pControl = combo.GetControl();
        return pControl != nullptr ? work(combo, *pControl) : kStatusSuccess;
    });
}

// The row of an item position that names an existing row: -1 is the last row (-1 itself when
// there is none); any other row must exist. False for a row out of range.
bool ExistingRow(const CKoComboBox& control, int nIndex, int& nRow)
{
    // When ComboRowFromIndex gives -1, the last row is taken: with 3 rows that is row 2, while an
    // empty combo yields row -1 together with true, which callers must be ready for.
    nRow = ComboRowFromIndex(nIndex);
    if (nRow == -1) {
        nRow = control.GetCount() - 1;
        return true;
    }
    // Any other negative row, or a row equal to or above the count, fails; with 3 rows, row 3 is
    // out of range.
    return nRow >= 0 && nRow < control.GetCount();
}

int AddItem(lua_State* L, CScriptArgs args)
{
    const char* pszName = args.Text(1);
    const char* pszText = args.Text(2);
    const char* pszData = args.TextIfGiven(3, "");
    return OnControl(args, pszName, [&](CKivoraComboBoxObject& combo, CKoComboBox& control) {
        const int nRow = control.AddRow(pszText);
        // A negative row from AddRow is a refusal: -1 is pushed with status 77001.
        if (nRow < 0) {
            lua_pushnumber(L, -1);
            return kStatusAddRefused;
        }
        // Empty data skips SetRowData. When the data is refused, the row stays and its position is
        // still pushed, but the status is 77002; for example, a first row 0 pushes 1.
        const bool bDataTaken = *pszData == '\0' || control.SetRowData(nRow, pszData);
        // The stored line count is applied again after every add.
        combo.SetLinesToDisplay(combo.m_nLinesToDisplay);
        lua_pushnumber(L, nRow + 1);
        return bDataTaken ? kStatusSuccess : kStatusDataRefused;
    });
}

int InsertItem(lua_State* L, CScriptArgs args)
{
    const char* pszName = args.Text(1);
    const int nIndex = args.Integer(2);
    const char* pszText = args.Text(3);
    const char* pszData = args.TextIfGiven(4, "");
    return OnControl(args, pszName, [&](CKivoraComboBoxObject& combo, CKoComboBox& control) {
        int nRow = ComboRowFromIndex(nIndex);
        // A row equal to the count means an append: with 3 rows a mapped row of 3 becomes -1, and
        // InsertRow is handed -1. A row of -1 from ComboRowFromIndex also passes the check below.
        if (nRow == control.GetCount())
            nRow = -1;
        // Any other row outside 0 to count-1 pushes -1 and reports 77004 before the control is
        // touched.
        if (nRow != -1 && (nRow < 0 || nRow >= control.GetCount())) {
            lua_pushnumber(L, -1);
            return kStatusBadIndex;
        }
        const int nNew = control.InsertRow(nRow, pszText);
        if (nNew < 0) {
            lua_pushnumber(L, -1);
            return kStatusInsertRefused;
        }
        // Data follows the same rule as in AddItem: the row stays even when its data is refused.
        const bool bDataTaken = *pszData == '\0' || control.SetRowData(nNew, pszData);
        combo.SetLinesToDisplay(combo.m_nLinesToDisplay);
        lua_pushnumber(L, nNew + 1);
        return bDataTaken ? kStatusSuccess : kStatusDataRefused;
    });
}

int DeleteItem(lua_State*, CScriptArgs args)
{
    const char* pszName = args.Text(1);
    const int nIndex = args.Integer(2);
    return OnControl(args, pszName, [&](CKivoraComboBoxObject&, CKoComboBox& control) {
        int nRow = 0;
        if (!ExistingRow(control, nIndex, nRow))
            return kStatusBadIndex;
        // DeleteRow's result alone decides between 0 and 77003.
        return control.DeleteRow(nRow) ? kStatusSuccess : kStatusDeleteRefused;
    });
}

int ResetContent(lua_State*, CScriptArgs args)
{
    return OnControl(args, args.Text(1), [&](CKivoraComboBoxObject&, CKoComboBox& control) {
        control.ResetRows();
        return kStatusSuccess;
    });
}

int GetCount(lua_State* L, CScriptArgs args)
{
    return OnControl(args, args.Text(1), [&](CKivoraComboBoxObject&, CKoComboBox& control) {
        lua_pushnumber(L, control.GetCount());
        return kStatusSuccess;
    });
}

int GetItemText(lua_State* L, CScriptArgs args)
{
    const char* pszName = args.Text(1);
    const int nIndex = args.Integer(2);
    return OnControl(args, pszName, [&](CKivoraComboBoxObject&, CKoComboBox& control) {
        int nRow = 0;
        CString strText;
        // The bad position is checked first, then the read; on either failure an empty string is
        // pushed, so the function always leaves a string.
        const int nStatus = !ExistingRow(control, nIndex, nRow)     ? kStatusBadIndex
                            : !control.GetRowText(nRow, strText) ? kStatusTextUnreadable
                                                                  : kStatusSuccess;
        lua_pushstring(L, nStatus == kStatusSuccess ? strText.GetString() : "");
        return nStatus;
    });
}

int GetItemData(lua_State* L, CScriptArgs args)
{
    const char* pszName = args.Text(1);
    const int nIndex = args.Integer(2);
    return OnControl(args, pszName, [&](CKivoraComboBoxObject&, CKoComboBox& control) {
        int nRow = 0;
        if (!ExistingRow(control, nIndex, nRow)) {
            lua_pushstring(L, "");
            return kStatusBadIndex;
        }
        const CString* pData = control.GetRowData(nRow);
        // A row without data is no error: it gives an empty string with status 0.
        lua_pushstring(L, pData != nullptr ? pData->GetString() : "");
        return kStatusSuccess;
    });
}

int SetItemText(lua_State*, CScriptArgs args)
{
    const char* pszName = args.Text(1);
    const int nIndex = args.Integer(2);
    const char* pszText = args.Text(3);
    return OnControl(args, pszName, [&](CKivoraComboBoxObject&, CKoComboBox& control) {
        int nRow = 0;
        // The last row of an empty combo is no row to replace.
        if (!ExistingRow(control, nIndex, nRow) || nRow < 0)
            return kStatusBadIndex;
        return control.ReplaceRowText(nRow, pszText) ? kStatusSuccess : kStatusReplaceRefused;
    });
}

int SetItemData(lua_State*, CScriptArgs args)
{
    const char* pszName = args.Text(1);
    const int nIndex = args.Integer(2);
    const char* pszData = args.Text(3);
    return OnControl(args, pszName, [&](CKivoraComboBoxObject&, CKoComboBox& control) {
        int nRow = 0;
        if (!ExistingRow(control, nIndex, nRow))
            return kStatusBadIndex;
        // -1 names the last row here as well; with an empty combo, row -1 goes to SetRowData,
        // whose refusal gives 77002.
        return control.SetRowData(nRow, pszData) ? kStatusSuccess : kStatusDataRefused;
    });
}

int GetSelected(lua_State* L, CScriptArgs args)
{
    return OnControl(args, args.Text(1), [&](CKivoraComboBoxObject&, CKoComboBox& control) {
        const int nRow = control.GetCurSel();
        // The control's row is 0-based and the script's position 1-based: row 0 pushes 1, and no
        // selection pushes -1.
        lua_pushnumber(L, nRow < 0 ? -1 : nRow + 1);
        return kStatusSuccess;
    });
}

int SetSelected(lua_State*, CScriptArgs args)
{
    const char* pszName = args.Text(1);
    const int nIndex = args.Integer(2);
    return OnControl(args, pszName, [&](CKivoraComboBoxObject&, CKoComboBox& control) {
        // The position goes to SetCurSel through ComboRowFromIndex without a range check here; a
        // refusal reports 77008 and fires no event.
        if (!control.SetCurSel(ComboRowFromIndex(nIndex)))
            return kStatusSelectRefused;
        // Its script runs before the call returns, and may change what this call found.
        control.FireSelect();
        return kStatusSuccess;
    });
}

int GetText(lua_State* L, CScriptArgs args)
{
    return OnControl(args, args.Text(1), [&](CKivoraComboBoxObject&, CKoComboBox& control) {
        lua_pushstring(L, control.GetWindowText().GetString());
        return kStatusSuccess;
    });
}

int SetText(lua_State* L, CScriptArgs args)
{
    const char* pszName = args.Text(1);
    const char* pszText = args.Text(2);
    // The text argument comes back in every case.
    lua_pushstring(L, pszText);
    return OnControl(args, pszName, [&](CKivoraComboBoxObject&, CKoComboBox& control) {
        control.SetWindowText(pszText);
        return kStatusSuccess;
    });
}

int FindItem(lua_State* L, CScriptArgs args)
{
    const char* pszName = args.Text(1);
    const int nStart = args.Integer(2);
    const int nMode = args.Integer(3);
    const char* pszPattern = args.Text(4);
    return OnControl(args, pszName, [&](CKivoraComboBoxObject&, CKoComboBox& control) {
        // The search begins after the script position start, at the first row for -1 and 0.
        const long long nAfter = nStart == -1 ? -1 : static_cast<long long>(nStart) - 1;
        const int nRow = control.FindRow(nAfter, nMode, pszPattern);
        // Same mapping as GetSelected: a negative row means no match and pushes -1.
        lua_pushnumber(L, nRow < 0 ? -1 : nRow + 1);
        return kStatusSuccess;
    });
}

int SetUpdate(lua_State*, CScriptArgs args)
{
    const char* pszName = args.Text(1);
    // Holds back or resumes repainting; a call with only the name turns repainting back on.
    const bool bUpdate = args.BooleanIfGiven(2, true);
    return OnControl(args, pszName, [&](CKivoraComboBoxObject&, CKoComboBox& control) {
        control.SetRedraw(bUpdate);
        return kStatusSuccess;
    });
}

int SetSize(lua_State* L, CScriptArgs args)
{
    const char* pszName = args.Text(1);
    const int nWidth = args.Integer(2);
    // The height follows the lines to display: the object keeps its own.
    const CKivoraComboBoxObject* pCombo = FindCombo(args, pszName);
    if (pCombo == nullptr)
        return kStatusObjectNotFound;
    // Passes the object's current height, so only the width changes.
    return SetObjectSize(L, pszName, kKindComboBox, nWidth, pCombo->m_rect.Height(), true);
}

int GetProperties(lua_State* L, CScriptArgs args)
{
    return OnObject(FindCombo(args, args.Text(1)), [&](CKivoraComboBoxObject& combo) {
        lua_newtable(L);
        PushFontProperties(L, combo.m_font);
        SetTableNumber(L, "ComboStyle", combo.m_nComboStyle);
        // Sort is stored as a number and reported as a boolean: any nonzero value gives true.
        SetTableBoolean(L, "Sort", combo.m_nSort != 0);
        SetTableNumber(L, "LinesToDisplay", combo.m_nLinesToDisplay);
        SetTableNumber(L, "ReadOrder", combo.m_nReadOrder);
        SetTableNumber(L, "BackgroundColor", combo.m_crBackgroundColor);
        SetTableNumber(L, "TextColor", combo.m_crTextColor);
        PushCommonProperties(L, &combo, kKeysVisible | kKeysTooltip);
        const CWnd* pControl = combo.GetWnd(false);
        SetTableWindowHandle(L, pControl);
        return kStatusSuccess;
    });
}

// The combo's own keys; false for another key. bChanged tells that the control must be made again.
bool ApplyComboKey(lua_State* L, CKivoraComboBoxObject& combo, const CString& strKey, int nValue, bool& bChanged)
{
    bool bFlag = false;
    int nNumber = 0;
    if (strKey == "Sort") {
        if (ReadBooleanValue(L, nValue, bFlag)) {
            // Any readable Sort marks the control for a rebuild, even when the value is unchanged.
            combo.m_nSort = bFlag ? 1 : 0;
            // Turning sorting off keeps the order the items have.
            if (bFlag)
                SortListItems(combo.m_ItemList);
            bChanged = true;
        }
        return true;
    }
    if (strKey == "BackgroundColor" || strKey == "TextColor") {
        // One check serves both keys: TextColor reads into the text colour and BackgroundColor
        // into the background; any readable colour marks a rebuild.
        if (ReadColourValue(L, nValue, strKey == "TextColor" ? combo.m_crTextColor : combo.m_crBackgroundColor))
            bChanged = true;
        return true;
    }
    struct NumberKey {
        const char* pszKey;
        int* pField;
        int nMin, nMax;
    };
    // Ranges: ComboStyle 0 to 1, LinesToDisplay 0 or more, ReadOrder any int. For example,
    // ComboStyle 2 is read and dropped, yet the key is still handled and bChanged stays as it was.
    const NumberKey numbers[] = {{"ComboStyle", &combo.m_nComboStyle, 0, 1},
                                 {"LinesToDisplay", &combo.m_nLinesToDisplay, 0, INT_MAX},
                                 {"ReadOrder", &combo.m_nReadOrder, INT_MIN, INT_MAX}};
    for (const NumberKey& key : numbers) {
        if (strKey != key.pszKey)
            continue;
        if (ReadNumberValue(L, nValue, nNumber) && nNumber >= key.nMin && nNumber <= key.nMax) {
            *key.pField = nNumber;
            bChanged = true;
        }
        return true;
    }
    return false;
}

int SetProperties(lua_State* L, CScriptArgs args)
{
    const char* pszName = args.Text(1);
    const int nTable = args.Table(2);
    CKivoraComboBoxObject* pCombo = FindCombo(args, pszName);
    if (pCombo == nullptr)
        return kStatusObjectNotFound;
    // Read before any key is applied.
    const bool bRedraw = IsObjectRedrawEnabled(*pCombo);
    const CRect rectBefore = pCombo->m_rect;
    bool bChanged = false;
    {
        CCommonPropertyWriter writer(pCombo, kKeysVisible | kKeysTooltip, nullptr, nullptr);
        // Unlike the check box, this visits the entries in table order; a key that no writer
        // matches is ignored.
        ForEachTableEntry(L, nTable, [&](const char* pszKey, int nValue) {
            const CString strKey(pszKey);
            // The height follows the lines to display.
            if (strKey == "Height" || writer.Apply(L, pszKey, nValue))
                return;
            bool bFontChanged = false;
            // A font key marks a rebuild only when ApplyFontKey reports a change, unlike the check
            // box, which rebuilds for every font key given.
            if (CCommonPropertyWriter::ApplyFontKey(L, pszKey, nValue, pCombo->m_font, bFontChanged))
                bChanged = bChanged || bFontChanged;
            else
                ApplyComboKey(L, *pCombo, strKey, nValue, bChanged);
        });
        if (writer.IsRectChanged())
            pCombo->RememberLayout();
    }
    // A changed setting rebuilds and repaints even with redraw off. For example, Sort with redraw
    // off still sets bChanged and releases the control.
    if (bRedraw || bChanged) {
        // The old area is repainted only when the rect moved or changed size.
        if (rectBefore != pCombo->m_rect)
            RedrawObjectRect(*pCombo, rectBefore);
        // Releasing keeps the rows in the item list; the next paint makes the control again from
        // them with the new settings.
        if (bChanged)
            pCombo->ReleaseWindow();
        else
            pCombo->PlaceControl();
        // The new area is repainted in every case that reaches here.
        RedrawObjectRect(*pCombo, pCombo->m_rect);
    }
    return kStatusSuccess;
}

}  // namespace

// Functions that return a number fall back to PushMinusOne, text getters to PushEmptyText, and
// GetProperties to PushNil. SetSize is the library's own version, which keeps the height.
const luaL_Reg g_ComboBoxLibrary[] = {
    {"AddItem", LibraryFunction<AddItem, 2, PushMinusOne>},
    {"InsertItem", LibraryFunction<InsertItem, 3, PushMinusOne>},
    {"DeleteItem", LibraryFunction<DeleteItem, 2>},
    {"ResetContent", LibraryFunction<ResetContent, 1>},
    {"GetCount", LibraryFunction<GetCount, 1, PushMinusOne>},
    {"GetItemText", LibraryFunction<GetItemText, 2, PushEmptyText>},
    {"GetItemData", LibraryFunction<GetItemData, 2, PushEmptyText>},
    {"SetItemText", LibraryFunction<SetItemText, 3>},
    {"SetItemData", LibraryFunction<SetItemData, 3>},
    {"GetSelected", LibraryFunction<GetSelected, 1, PushMinusOne>},
    {"SetSelected", LibraryFunction<SetSelected, 2>},
    {"GetText", LibraryFunction<GetText, 1, PushEmptyText>},
    {"SetText", LibraryFunction<SetText, 2, PushEmptyText>},
    {"FindItem", LibraryFunction<FindItem, 4, PushMinusOne>},
    {"SetUpdate", LibraryFunction<SetUpdate, 1>},
    {"GetProperties", LibraryFunction<GetProperties, 1, PushNil>},
    {"SetProperties", LibraryFunction<SetProperties, 2>},
    {"GetPos", Common::GetPos},
    {"SetPos", Common::SetPos},
    {"GetSize", Common::GetSize},
    {"SetSize", LibraryFunction<SetSize, 2>},
    {"IsVisible", Common::IsVisible},
    {"SetVisible", Common::SetVisible},
    {"IsEnabled", Common::IsEnabled},
    {"SetEnabled", Common::SetEnabled},
    {nullptr, nullptr},
};
