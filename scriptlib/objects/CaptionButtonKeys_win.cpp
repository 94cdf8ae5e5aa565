/*
 * Writes and reads the four caption colour keys that check box and radio button objects share.
 * PushCaptionColours copies the colours stored in the object into the table on top of the stack.
 * ApplyCaptionColour matches one key against the four, stores the read colour in the object's
 * field and then passes it to the control when one is given.
 */
#include "scriptlib/objects/CaptionButtonKeys.h"

#include <cstring>

#include "controls/KoRadioButton.h"
#include "scriptlib/objects/ObjectPropertyValues.h"

void PushCaptionColours(lua_State* L, const CaptionColours& colours)
{
    SetTableNumber(L, "ColorNormal", *colours.pNormal);
    SetTableNumber(L, "ColorHighlight", *colours.pHighlight);
    SetTableNumber(L, "ColorDisabled", *colours.pDisabled);
    SetTableNumber(L, "ColorDown", *colours.pDown);
}

bool ApplyCaptionColour(lua_State* L, const char* pszKey, int nValue, const CaptionColours& colours,
                        CKoRadioButton* pControl)
{
    struct Key {
        const char* pszKey;
        DWORD* pField;
        void (CKoRadioButton::*pfnSet)(COLORREF);
    };
    const Key keys[] = {
        {"ColorNormal", colours.pNormal, &CKoRadioButton::SetColorNormal},
        {"ColorHighlight", colours.pHighlight, &CKoRadioButton::SetColorHighlight},
        {"ColorDisabled", colours.pDisabled, &CKoRadioButton::SetColorDisabled},
        {"ColorDown", colours.pDown, &CKoRadioButton::SetColorDown},
    };
    for (const Key& key : keys) {
        if (std::strcmp(pszKey, key.pszKey) != 0)
            continue;
        // When the value cannot be read as a colour, neither the field nor the control changes,
        // yet the key still counts as taken, so the caller offers it to no other writer.
        if (ReadColourValue(L, nValue, *key.pField) && pControl != nullptr)
            (pControl->*key.pfnSet)(*key.pField);
        return true;
    }
    return false;
}
