// The RadioButton script library: the checked state with its group, the caption and the property
// table of the radio button objects, and the common functions. Every function reports 1100 for a
// name that no radio button of the script's container bears.
#include "scriptlib/objects/RadioButtonLibrary.h"

#include <lua.hpp>

#include "core/LibraryCall.h"
#include "objects/MenuPage.h"
#include "objects/QelRadioButton_win.h"
#include "objects/RadioButtonObject.h"
#include "scriptlib/objects/CaptionButtonKeys.h"
#include "scriptlib/objects/ObjectLibraryFrame.h"

namespace {

using Common = CommonFunctions<kKindRadioButton, true>;

// Checked: the button alone in its group (its container checks it and unchecks the others);
// unchecked: only this button.
void CheckRadio(CKivoraRadioButtonObject* pRadio, bool bChecked)
{
    // Unchecking touches only this button, so its group can be left with no button checked.
    if (!bChecked) {
        pRadio->SetChecked(false);
        return;
    }
    // Without a container, a request to check changes nothing, not even this button's own state.
    if (CKivoraMenuPage* pContainer = pRadio->GetContainer()) {
        const CString strGroup = pRadio->m_strGroupID;
        const CString strName = pRadio->m_strObjectName;
        // The group and name are copied into CStrings before the call, which goes by the group and
        // name and not by the object pointer.
        pContainer->CheckRadioInGroup(strGroup, strName, 1);
    }
}

int SetChecked(lua_State*, CScriptArgs args)
{
    const char* pszName = args.Text(1);
    // Without argument 2 the button is checked, so SetChecked("Name") checks it.
    const bool bChecked = args.BooleanIfGiven(2, true);
    CKivoraRadioButtonObject* pRadio = args.Object<CKivoraRadioButtonObject>(pszName, kKindRadioButton);
    if (pRadio == nullptr)
        return kStatusObjectNotFound;
    CheckRadio(pRadio, bChecked);
    return kStatusSuccess;
}

int GetProperties(lua_State* L, CScriptArgs args)
{
    CKivoraRadioButtonObject* pRadio = args.Object<CKivoraRadioButtonObject>(args.Text(1), kKindRadioButton);
    if (pRadio == nullptr)
        return kStatusObjectNotFound;
    lua_newtable(L);
    // GroupID and Value come first; PushCaptionButtonProperties adds the caption button keys to
    // the same table.
    SetTableString(L, "GroupID", pRadio->m_strGroupID);
    SetTableString(L, "Value", pRadio->m_strValue);
    PushCaptionButtonProperties(L, pRadio);
    return kStatusSuccess;
}

// The radio button's own keys; false for another key.
bool ApplyRadioKey(lua_State* L, CKivoraRadioButtonObject* pRadio, const CString& strKey, int nValue,
                   bool& bFontChanged)
{
    // The control may be null. Text is then still stored on the object, while the colour keys
    // receive the null control.
    CQelRadioButton* pControl = pRadio->GetControl();
    bool bFlag = false;
    int nNumber = 0;
    CString strText;
    bool bChanged = false;
    if (strKey == "GroupID" || strKey == "Value") {
        if (ReadTextValue(L, nValue, strText))
            (strKey == "GroupID" ? pRadio->m_strGroupID : pRadio->m_strValue) = strText;
        return true;
    }
    if (strKey == "Checked") {
        if (ReadBooleanValue(L, nValue, bFlag))
            CheckRadio(pRadio, bFlag);  // with the group the button has now
        return true;
    }
    if (strKey == "Text") {
        if (ReadTextValue(L, nValue, strText)) {
            pRadio->m_strText = strText;
            if (pControl != nullptr)
                pControl->SetText(strText, false);
        }
        return true;
    }
    if (CCommonPropertyWriter::ApplyFontKey(L, strKey, nValue, pRadio->m_font, bChanged)) {
        // A font key never releases the window itself; it only raises bFontChanged for
        // SetProperties.
        bFontChanged = bFontChanged || bChanged;
        return true;
    }
    if (strKey == "TextAlignment") {
        // A TextAlignment outside 0 to 2 is read, then ignored.
        if (ReadNumberValue(L, nValue, nNumber) && nNumber >= 0 && nNumber <= 2)
            pRadio->SetTextAlignment(nNumber);
        return true;
    }
    if (strKey == "ButtonAlignment" || strKey == "ReadOrder") {
        if (ReadNumberValue(L, nValue, nNumber) && (nNumber == 0 || nNumber == 1)) {
            if (strKey == "ButtonAlignment")
                pRadio->SetButtonAlignment(nNumber);
            else
                pRadio->SetReadOrder(nNumber);
        }
        return true;
    }
    // Any remaining key goes to the caption colours; their result decides whether the common
    // writer still gets the key.
    return ApplyCaptionColour(L, strKey, nValue, ColoursOf(pRadio), pControl);
}

int SetProperties(lua_State* L, CScriptArgs args)
{
    const char* pszName = args.Text(1);
    const int nTable = args.Table(2);
    CKivoraRadioButtonObject* pRadio = args.Object<CKivoraRadioButtonObject>(pszName, kKindRadioButton);
    if (pRadio == nullptr)
        return kStatusObjectNotFound;
    const CRect rectBefore = pRadio->m_rect;
    const bool bRedraw = IsObjectRedrawEnabled(*pRadio);
    bool bFontChanged = false;
    // Besides the visible and tooltip keys, this writer handles cursor keys and writes the two
    // sound numbers directly.
    CCommonPropertyWriter writer(pRadio, kKeysVisible | kKeysTooltip | kKeysCursor, &pRadio->m_nHighlightSound,
                                 &pRadio->m_nClickSound);
    ForEachTableEntry(L, nTable, [&](const char* pszKey, int nValue) {
        // Here the radio's own keys are tried before the common keys.
        if (!ApplyRadioKey(L, pRadio, pszKey, nValue, bFontChanged))
            writer.Apply(L, pszKey, nValue);
    });
    // The sound files are applied after every entry, so the sound numbers set by the table are
    // already in place.
    writer.ApplySoundFiles(pRadio->m_strHighlightSoundFile, pRadio->m_strClickSoundFile);
    const bool bRectChanged = writer.IsRectChanged();
    if (bRedraw) {
        if (rectBefore != pRadio->m_rect)
            RedrawObjectRect(*pRadio, rectBefore);
        // The next paint builds the control again with the new font.
        if (bFontChanged)
            pRadio->ReleaseWindow();
        RedrawObjectRect(*pRadio, pRadio->m_rect);
    }
    // Unlike the progress bar, the layout is remembered after the redraw.
    if (bRectChanged)
        pRadio->RememberLayout();
    return kStatusSuccess;
}

}  // namespace

const luaL_Reg g_RadioButtonLibrary[] = {
    {"GetPos", Common::GetPos},
    {"SetPos", Common::SetPos},
    {"GetSize", Common::GetSize},
    {"SetSize", Common::SetSize},
    {"IsVisible", Common::IsVisible},
    {"SetVisible", Common::SetVisible},
    {"IsEnabled", Common::IsEnabled},
    {"SetEnabled", Common::SetEnabled},
    {"GetChecked", GetCaptionButtonChecked<CKivoraRadioButtonObject, kKindRadioButton>},
    {"SetChecked", LibraryFunction<SetChecked, 1>},
    {"GetText", Common::GetText},
    {"SetText", SetCaptionButtonText<CKivoraRadioButtonObject, kKindRadioButton>},
    {"GetProperties", LibraryFunction<GetProperties, 1, PushNil>},
    {"SetProperties", LibraryFunction<SetProperties, 2>},
    {nullptr, nullptr},
};
