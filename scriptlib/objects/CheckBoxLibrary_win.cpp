// The CheckBox script library: the checked state, the caption and the property table of the check
// box objects, and the common functions. Every function reports 1100 for a name that no check box
// of the script's container bears.
#include "scriptlib/objects/CheckBoxLibrary.h"

#include <cstdint>
#include <iterator>

#include <lua.hpp>

#include "core/LibraryCall.h"
#include "objects/CheckBoxObject.h"
#include "objects/QelCheckBox_win.h"
#include "scriptlib/objects/CaptionButtonKeys.h"
#include "scriptlib/objects/ObjectLibraryFrame.h"

namespace {

using Common = CommonFunctions<kKindCheckBox, true>;

// The flag defaults to true when the second argument is not given, so a call with only the name
// checks the box.
int SetChecked(lua_State*, CScriptArgs args)
{
    const char* pszName = args.Text(1);
    const bool bChecked = args.BooleanIfGiven(2, true);
    CKivoraCheckBoxObject* pBox = args.Object<CKivoraCheckBoxObject>(pszName, kKindCheckBox);
    if (pBox == nullptr)
        return kStatusObjectNotFound;
    pBox->SetChecked(bChecked);
    return kStatusSuccess;
}

// Builds the table in the key order shared with the radio button, then adds the window handle
// taken from whatever pointer GetControl returns.
int GetProperties(lua_State* L, CScriptArgs args)
{
    CKivoraCheckBoxObject* pBox = args.Object<CKivoraCheckBoxObject>(args.Text(1), kKindCheckBox);
    if (pBox == nullptr)
        return kStatusObjectNotFound;
    lua_newtable(L);
    PushCaptionButtonProperties(L, pBox);
    const CQelCheckBox* pControl = pBox->GetControl();
    SetTableWindowHandle(L, pControl);
    return kStatusSuccess;
}

// The keys in the order the table is read.
constexpr const char* kKeyOrder[] = {
    "Checked", "Text", "FontName", "FontSize", "FontStrikeout", "FontUnderline", "FontItalic", "FontAntiAlias",
    "FontWeight", "FontScript", "TextAlignment", "ButtonAlignment", "ReadOrder", "ColorNormal", "ColorHighlight",
    "ColorDisabled", "ColorDown", "Enabled", "Visible", "X", "Y", "Width", "Height", "TooltipText", "Cursor",
    "HighlightSound", "HighlightSoundFile", "ClickSound", "ClickSoundFile", "ResizeLeft", "ResizeRight",
    "ResizeTop", "ResizeBottom",
};

// The check box's own keys; false for another key. Marks what the end of SetProperties redraws.
bool ApplyCheckBoxKey(lua_State* L, CKivoraCheckBoxObject* pBox, const CString& strKey, int nValue,
                      bool& bFontChanged, bool& bTextApplied)
{
    CQelCheckBox* pControl = pBox->GetControl();
    bool bFlag = false;
    int nNumber = 0;
    CString strText;
    bool bChanged = false;
    // Each branch returns true once the key matches, even when its value cannot be read, so
    // SetProperties passes only the unmatched keys to the common writer.
    if (strKey == "Checked") {
        if (ReadBooleanValue(L, nValue, bFlag))
            pBox->SetChecked(bFlag);
        return true;
    }
    if (strKey == "Text") {
        if (ReadTextValue(L, nValue, strText)) {
            pBox->m_strText = strText;
            if (pControl != nullptr) {
                // No repaint here; bTextApplied lets SetProperties repaint the box once at the
                // end. Without a control the text is only stored, and the flag stays false.
                pControl->SetText(strText, false);
                bTextApplied = true;
            }
        }
        return true;
    }
    if (CCommonPropertyWriter::ApplyFontKey(L, strKey, nValue, pBox->m_font, bChanged)) {
        // Every font key given builds the control again, an unchanged value too.
        bFontChanged = true;
        return true;
    }
    if (strKey == "TextAlignment" || strKey == "ButtonAlignment") {
        // TextAlignment accepts 0 to 2 and ButtonAlignment 0 to 1; for example, TextAlignment 3 or
        // ButtonAlignment 2 is read but dropped, and the key still counts as handled.
        const int nLast = strKey == "TextAlignment" ? 2 : 1;
        if (ReadNumberValue(L, nValue, nNumber) && nNumber >= 0 && nNumber <= nLast)
            (strKey == "TextAlignment" ? pBox->m_nTextAlignment : pBox->m_nButtonAlignment) = nNumber;
        return true;
    }
    if (strKey == "ReadOrder") {
        // ReadOrder is not range-checked here; any readable number goes to SetReadOrder.
        if (ReadNumberValue(L, nValue, nNumber))
            pBox->SetReadOrder(nNumber);
        return true;
    }
    // The colours come last; ApplyCaptionColour returns false for any key that is none of the
    // four, so that false is what ApplyCheckBoxKey reports for keys that are not its own.
    return ApplyCaptionColour(L, strKey, nValue, ColoursOf(pBox), pControl);
}

int SetProperties(lua_State* L, CScriptArgs args)
{
    const char* pszName = args.Text(1);
    const int nTable = args.Table(2);
    CKivoraCheckBoxObject* pBox = args.Object<CKivoraCheckBoxObject>(pszName, kKindCheckBox);
    if (pBox == nullptr)
        return kStatusObjectNotFound;
    // Kept so that a move or resize can repaint the area the box has left.
    const CRect rectBefore = pBox->m_rect;
    bool bFontChanged = false;
    bool bTextApplied = false;
    // The writer is handed the two sound number fields, so the sound keys go to it, while the
    // sound file names are applied after the loop.
    CCommonPropertyWriter writer(pBox, kKeysVisible | kKeysTooltip | kKeysCursor, &pBox->m_nHighlightSound,
                                 &pBox->m_nClickSound);
    // Keys are read in kKeyOrder, not in table order, so Checked is applied before Text and the
    // font before the colours; table entries under any other key are ignored, and a nil entry is
    // skipped.
    for (const char* pszKey : kKeyOrder) {
        PushField(L, nTable, pszKey);
        if (!lua_isnil(L, -1) && !ApplyCheckBoxKey(L, pBox, pszKey, lua_gettop(L), bFontChanged, bTextApplied))
            writer.Apply(L, pszKey, lua_gettop(L));
        lua_pop(L, 1);
    }
    writer.ApplySoundFiles(pBox->m_strHighlightSoundFile, pBox->m_strClickSoundFile);
    const bool bRectChanged = writer.IsRectChanged();
    // With redraw off there is no repaint and the control is not released, so a new font stays
    // only in the object's font field.
    if (IsObjectRedrawEnabled(*pBox)) {
        if (bRectChanged)
            RedrawObjectRect(*pBox, rectBefore);
        // The next paint builds the control again with the new font.
        if (bFontChanged)
            pBox->ReleaseWindow();
        if (bTextApplied || bRectChanged)
            RedrawObjectRect(*pBox, pBox->m_rect);
    }
    // The layout is remembered after any move or resize, with redraw on or off.
    if (bRectChanged)
        pBox->RememberLayout();
    return kStatusSuccess;
}

}  // namespace

const luaL_Reg g_CheckBoxLibrary[] = {
    {"GetPos", Common::GetPos},
    {"SetPos", Common::SetPos},
    {"GetSize", Common::GetSize},
    {"SetSize", Common::SetSize},
    {"IsVisible", Common::IsVisible},
    {"SetVisible", Common::SetVisibleNilAbsent},
    {"IsEnabled", Common::IsEnabled},
    {"SetEnabled", Common::SetEnabled},
    {"GetChecked", GetCaptionButtonChecked<CKivoraCheckBoxObject, kKindCheckBox>},
    {"SetChecked", LibraryFunction<SetChecked, 1>},
    {"GetText", Common::GetText},
    {"SetText", SetCaptionButtonText<CKivoraCheckBoxObject, kKindCheckBox>},
    {"GetProperties", LibraryFunction<GetProperties, 1, PushNil>},
    {"SetProperties", LibraryFunction<SetProperties, 2>},
    {nullptr, nullptr},
};
