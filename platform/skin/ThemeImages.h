// The UI kit's shared theme image set: the colour set its themed parts are drawn in, one of the
// six text resources of the program (each an INI text in the skin file's form, section [Default],
// see SkinKit.h). The project's theme index picks the resource; the owner-drawn menus take their
// colours from the set when no skin colours them.
#pragma once

#include <string>

#include "platform/skin/SkinKit.h"

class COffice2007Images {
public:
    // Points the set at the program's text resource of that name (type "TEXTFILE") and loads its
    // colours; false, and no colours, when the resource is missing or refused. The host build has
    // no program resources: there the set keeps only the name.
    bool SetHandle(const char* pszResourceName);
    // Loads the colours from the resource's text; false (and no colours) when it is refused.
    bool LoadText(const std::string& strName, const std::string& text);
    const std::string& GetResourceName() const { return m_strName; }
    // The colours, null while none are loaded.
    const SkinColours* GetColours() const { return m_bLoaded ? &m_colours : nullptr; }

private:
    std::string m_strName;
    SkinColours m_colours;
    bool m_bLoaded = false;
};

// The process's theme image set.
COffice2007Images& GetOffice2007Images();

// The resource name of a theme index: 0 Aqua, 1 Black, 2 Blue, 3 Scenic, 4 Silver, any other White.
const char* ThemeResourceName(int nIndex);
