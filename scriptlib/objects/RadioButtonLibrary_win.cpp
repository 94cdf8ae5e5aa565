// The RadioButton script library: the checked state with its group, the caption and the property
// table of the radio button objects, and the common functions. Every function reports 1100 for a
// name that no radio button of the script's container bears.
#include "scriptlib/objects/RadioButtonLibrary.h"

#include <lua.hpp>

#include "core/ScriptBinding.h"
#include "objects/MenuPage.h"
#include "objects/QelRadioButton_win.h"
#include "objects/RadioButtonObject.h"
#include "scriptlib/objects/CaptionButtonKeys.h"
#include "scriptlib/objects/ObjectLibraryFrame.h"

namespace {

using Common = CommonFunctions<kKindRadioButton, true>;

CKivoraRadioButtonObject* FindRadio(lua_State* L, const char* pszName)
{
    return FindObjectOf<CKivoraRadioButtonObject>(L, pszName, kKindRadioButton);
}

// Checked: the button alone in its group (its container checks it and unchecks the others);
// unchecked: only this button.
void CheckRadio(CKivoraRadioButtonObject* pRadio, bool bChecked)
{
    if (!bChecked) {
        pRadio->SetChecked(false);
        return;
    }
    if (CKivoraMenuPage* pContainer = pRadio->GetContainer()) {
        const CString strGroup = pRadio->m_strGroupID;
        const CString strName = pRadio->m_strObjectName;
        pContainer->CheckRadioInGroup(strGroup, strName, 1);
    }
}

int SetChecked(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 1);
    const char* pszName = GetStringArg(L, 1);
    const bool bChecked = lua_gettop(L) >= 2 ? GetBooleanArg(L, 2) : true;
    CKivoraRadioButtonObject* pRadio = FindRadio(L, pszName);
    if (pRadio != nullptr)
        CheckRadio(pRadio, bChecked);
    CallAppSetLastError(L, pRadio != nullptr ? kStatusSuccess : kStatusObjectNotFound);
    return 0;
}

int GetProperties(lua_State* L)
{
    CKivoraRadioButtonObject* pRadio = BeginGetProperties(L, FindRadio);
    if (pRadio == nullptr)
        return 1;
    lua_newtable(L);
    SetTableString(L, "GroupID", pRadio->m_strGroupID);
    SetTableString(L, "Value", pRadio->m_strValue);
    PushCaptionButtonProperties(L, pRadio);
    CallAppSetLastError(L, kStatusSuccess);
    return 1;
}

// The radio button's own keys; false for another key.
bool ApplyRadioKey(lua_State* L, CKivoraRadioButtonObject* pRadio, const CString& strKey, int nValue,
                   bool& bFontChanged)
{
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
        bFontChanged = bFontChanged || bChanged;
        return true;
    }
    if (strKey == "TextAlignment") {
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
    return ApplyCaptionColour(L, strKey, nValue, ColoursOf(pRadio), pControl);
}

int SetProperties(lua_State* L)
{
    CKivoraRadioButtonObject* pRadio = BeginSetProperties(L, FindRadio);
    if (pRadio == nullptr)
        return 0;
    const CRect rectBefore = pRadio->m_rect;
    const bool bRedraw = IsObjectRedrawEnabled(*pRadio);
    bool bFontChanged = false;
    bool bRectChanged = false;
    {
        CCommonPropertyWriter writer(pRadio, kKeysVisible | kKeysTooltip | kKeysCursor, &pRadio->m_nHighlightSound,
                                     &pRadio->m_nClickSound);
        ForEachTableEntry(L, 2, [&](const char* pszKey, int nValue) {
            if (!ApplyRadioKey(L, pRadio, pszKey, nValue, bFontChanged))
                writer.Apply(L, pszKey, nValue);
        });
        writer.ApplySoundFiles(pRadio->m_strHighlightSoundFile, pRadio->m_strClickSoundFile);
        bRectChanged = writer.IsRectChanged();
    }
    if (bRedraw) {
        if (rectBefore != pRadio->m_rect)
            RedrawObjectRect(*pRadio, rectBefore);
        // The next paint builds the control again with the new font.
        if (bFontChanged)
            pRadio->ReleaseWindow();
        RedrawObjectRect(*pRadio, pRadio->m_rect);
    }
    if (bRectChanged)
        pRadio->RememberLayout();
    CallAppSetLastError(L, kStatusSuccess);
    return 0;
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
    {"SetChecked", SetChecked},
    {"GetText", Common::GetText},
    {"SetText", SetCaptionButtonText<CKivoraRadioButtonObject, kKindRadioButton>},
    {"GetProperties", GetProperties},
    {"SetProperties", SetProperties},
    {nullptr, nullptr},
};
