// The UI kit's shared theme image set: the colour set its themed parts are drawn in, one of the
// six text resources of the program, each an INI text in the skin file's form (see SkinKit.h) with
// two sections: [Default] holds the menu colours (the skin file's keys), [Button] the colours of
// the kit's themed button:
//
//   [Button]
//   Face=200,228,245     ; the face at rest (it lightens towards its top)
//   Border=90,150,190    ; its border and focus mark
//   Hot=150,215,245      ; the face while the pointer is over the button
//   Pressed=90,180,230   ; the face while held down or toggled down
//
// The project's theme index picks the resource; the owner-drawn menus take their colours from the
// set when no skin colours them, and the markup button's theme 6 is drawn in its button colours.
#pragma once

#include <cstdint>
#include <string>

#include "platform/skin/SkinKit.h"

// Colours as 0x00BBGGRR.
struct ThemeButtonColours {
    uint32_t nFace = 0;
    uint32_t nBorder = 0;
    uint32_t nHot = 0;
    uint32_t nPressed = 0;
};

// Reads the [Button] section of a theme text; false (colours untouched) when it is refused.
bool ParseThemeButtonText(const std::string& text, ThemeButtonColours& colours);

class COffice2007Images {
public:
    // Points the set at the program's text resource of that name (type "TEXTFILE") and loads its
    // colours; false, and no colours, when the resource is missing or refused. The host build has
    // no program resources: there the set keeps only the name.
    bool SetHandle(const char* pszResourceName);
    // Loads the colours from the resource's text; false (and no colours) when either section is
    // refused.
    bool LoadText(const std::string& strName, const std::string& text);
    const std::string& GetResourceName() const { return m_strName; }
    // The colours, null while none are loaded.
    const SkinColours* GetColours() const { return m_bLoaded ? &m_colours : nullptr; }
    const ThemeButtonColours* GetButtonColours() const { return m_bLoaded ? &m_buttons : nullptr; }

private:
    std::string m_strName;
    SkinColours m_colours;
    ThemeButtonColours m_buttons;
    bool m_bLoaded = false;
};

// The process's theme image set.
COffice2007Images& GetOffice2007Images();

// The resource name of a theme index: 0 Aqua, 1 Black, 2 Blue, 3 Scenic, 4 Silver, any other White.
const char* ThemeResourceName(int nIndex);
