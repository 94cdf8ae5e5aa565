// The property keys that the CheckBox and RadioButton libraries share: the caption's four state
// colours. Windows build only.
#pragma once

#include "platform/classlib/text.h"

struct lua_State;
class CKoRadioButton;

// The colour fields of a check box or radio button object in key order.
struct CaptionColours {
    DWORD* pNormal;
    DWORD* pHighlight;
    DWORD* pDisabled;
    DWORD* pDown;
};

// The four keys ColorNormal, ColorHighlight, ColorDisabled and ColorDown on the table on top of
// the stack.
void PushCaptionColours(lua_State* L, const CaptionColours& colours);
// The colour key's entry: stored and given to the control when there is one. True when the key
// is one of the four.
bool ApplyCaptionColour(lua_State* L, const char* pszKey, int nValue, const CaptionColours& colours,
                        CKoRadioButton* pControl);
