/*
 * Reads the button colours of a theme text and holds the process's single theme image set, which
 * LoadText fills.
 */
#include "platform/skin/ThemeImages.h"

#include <iterator>

bool ParseThemeButtonText(const std::string& text, ThemeButtonColours& colours)
{
    ThemeButtonColours read;
    const ColourKey keys[] = {
        {"Face", &read.nFace},
        {"Border", &read.nBorder},
        {"Hot", &read.nHot},
        {"Pressed", &read.nPressed},
    };
    // All four keys are required.
    if (!ParseColourSection(text, "Button", keys, std::size(keys)))
        return false;
    colours = read;
    return true;
}

bool COffice2007Images::LoadText(const std::string& strName, const std::string& text)
{
    m_strName = strName;
    SkinColours colours;
    ThemeButtonColours buttons;
    // Both sections must pass. On failure the colours are zeroed, but the name is still kept.
    m_bLoaded = ParseSkinText(text, "Default", colours) && ParseThemeButtonText(text, buttons);
    m_colours = m_bLoaded ? colours : SkinColours{};
    m_buttons = m_bLoaded ? buttons : ThemeButtonColours{};
    return m_bLoaded;
}

COffice2007Images& GetOffice2007Images()
{
    static COffice2007Images images;
    return images;
}

const char* ThemeResourceName(int nIndex)
{
    static const char* const kNames[] = {"OFFICE2007AQUA_INI",   "OFFICE2007BLACK_INI",  "OFFICE2007BLUE_INI",
                                         "OFFICE2007SCENIC_INI", "OFFICE2007SILVER_INI", "OFFICE2007WHITE_INI"};
    // Every index below 0 or above 4 maps to the last name.
    return (nIndex >= 0 && nIndex < 5) ? kNames[nIndex] : kNames[5];
}
