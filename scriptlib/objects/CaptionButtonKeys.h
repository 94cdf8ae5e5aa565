// What the CheckBox and RadioButton libraries share: the checked state and the caption of their
// objects, and the property keys of the caption, its font, its four state colours and its sounds.
// Windows build only.
#pragma once

#include <lua.hpp>

#include "core/LibraryCall.h"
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
int GetCaptionButtonCheckedBody(lua_State* L, CScriptArgs args)
{
    const TButton* pButton = args.Object<TButton>(args.Text(1), Kind);
    if (pButton == nullptr)
        return kStatusObjectNotFound;
    lua_pushboolean(L, pButton->GetChecked());
    return kStatusSuccess;
}
template <class TButton, int Kind>
int GetCaptionButtonChecked(lua_State* L)
{
    return LibraryFunction<GetCaptionButtonCheckedBody<TButton, Kind>, 1, PushFalse>(L);
}

// SetText (name, text): stored, and given to the control, which repaints while redraw is on.
template <class TButton, int Kind>
int SetCaptionButtonTextBody(lua_State*, CScriptArgs args)
{
    const char* pszName = args.Text(1);
    const char* pszText = args.Text(2);
    TButton* pButton = args.Object<TButton>(pszName, Kind);
    if (pButton == nullptr)
        return kStatusObjectNotFound;
    pButton->m_strText = pszText;
    if (auto* pControl = pButton->GetControl())
        pControl->SetText(pButton->m_strText, IsObjectRedrawEnabled(*pButton));
    return kStatusSuccess;
}
template <class TButton, int Kind>
int SetCaptionButtonText(lua_State* L)
{
    return LibraryFunction<SetCaptionButtonTextBody<TButton, Kind>, 2>(L);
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
