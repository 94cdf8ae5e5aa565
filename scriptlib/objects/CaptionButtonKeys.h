// What the CheckBox and RadioButton libraries share: the checked state and the caption of their
// objects, and the property keys of the caption, its font, its four state colours and its sounds.
// Windows build only.
#pragma once

#include <lua.hpp>

#include "core/ScriptBinding.h"
#include "platform/classlib/text.h"
#include "scriptlib/objects/ObjectLibraryFrame.h"
#include "scriptlib/objects/ObjectPropertyValues.h"

class CKoRadioButton;

// The colour fields of a check box or radio button object in key order.
struct CaptionColours {
    DWORD* pNormal;
    DWORD* pHighlight;
    DWORD* pDisabled;
    DWORD* pDown;
};

template <class TButton>
CaptionColours ColoursOf(TButton* pButton)
{
    return {&pButton->m_crColorNormal, &pButton->m_crColorHighlight, &pButton->m_crColorDisabled,
            &pButton->m_crColorDown};
}

// The four keys ColorNormal, ColorHighlight, ColorDisabled and ColorDown on the table on top of
// the stack.
void PushCaptionColours(lua_State* L, const CaptionColours& colours);
// The colour key's entry: stored and given to the control when there is one. True when the key
// is one of the four.
bool ApplyCaptionColour(lua_State* L, const char* pszKey, int nValue, const CaptionColours& colours,
                        CKoRadioButton* pControl);

// GetChecked (name): the object's checked state; false with 1100 for a missing object.
template <class TButton, int Kind>
int GetCaptionButtonChecked(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 1);
    const TButton* pButton = FindObjectOf<TButton>(L, GetStringArg(L, 1), Kind);
    lua_pushboolean(L, pButton != nullptr && pButton->GetChecked());
    CallAppSetLastError(L, pButton != nullptr ? kStatusSuccess : kStatusObjectNotFound);
    return 1;
}

// SetText (name, text): stored, and given to the control, which repaints while redraw is on.
template <class TButton, int Kind>
int SetCaptionButtonText(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 2);
    const char* pszName = GetStringArg(L, 1);
    const char* pszText = GetStringArg(L, 2);
    TButton* pButton = FindObjectOf<TButton>(L, pszName, Kind);
    if (pButton == nullptr) {
        CallAppSetLastError(L, kStatusObjectNotFound);
        return 0;
    }
    pButton->m_strText = pszText;
    if (auto* pControl = pButton->GetControl())
        pControl->SetText(pButton->m_strText, IsObjectRedrawEnabled(*pButton));
    CallAppSetLastError(L, kStatusSuccess);
    return 0;
}

// The keys from Checked to the sounds, in the order both tables give them, on the table on top of
// the stack.
template <class TButton>
void PushCaptionButtonProperties(lua_State* L, TButton* pButton)
{
    SetTableBoolean(L, "Checked", pButton->GetChecked());
    SetTableString(L, "Text", pButton->m_strText);
    PushFontProperties(L, pButton->m_font);
    SetTableNumber(L, "TextAlignment", pButton->m_nTextAlignment);
    SetTableNumber(L, "ButtonAlignment", pButton->m_nButtonAlignment);
    SetTableNumber(L, "ReadOrder", pButton->m_nReadOrder);
    PushCaptionColours(L, ColoursOf(pButton));
    PushCommonProperties(L, pButton, kKeysVisible | kKeysTooltip | kKeysCursor);
    PushSoundProperties(L, pButton->m_nHighlightSound, pButton->m_strHighlightSoundFile, pButton->m_nClickSound,
                        pButton->m_strClickSoundFile);
}
