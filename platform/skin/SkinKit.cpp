/*
 * Parses skin and theme colour texts and keeps the process's skin state. ParseColourSection scans
 * an INI text line by line and gathers colours into scratch arrays. It writes them out only when
 * the whole section passes. ParseSkinText uses it for the menu colours and fills in a derived
 * grey. LoadSkin activates the skin only after a successful parse. The colour queries then check
 * the active flag, the set of windows given the skin, the two options and the apply bits.
 */
#include "platform/skin/SkinKit.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

namespace {

// Files of more than this many bytes are refused; LoadSkin reads one byte past this size to detect
// that.
constexpr std::streamoff kLargestSkinFile = 64 * 1024;

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string Trim(const std::string& text)
{
    const size_t nFirst = text.find_first_not_of(" \t\r");
    if (nFirst == std::string::npos)
        return std::string();
    return text.substr(nFirst, text.find_last_not_of(" \t\r") - nFirst + 1);
}

// "r,g,b" with parts from 0 to 255 (spaces around the parts allowed) as 0x00BBGGRR.
bool ParseColour(const std::string& text, uint32_t& colour)
{
    uint32_t parts[3] = {};
    size_t nStart = 0;
    for (int i = 0; i < 3; ++i) {
        // The first two parts end at a comma and the third at the end of the text. So "1,2,3,4"
        // fails, because its third part "3,4" is not all digits.
        const size_t nEnd = i < 2 ? text.find(',', nStart) : text.size();
        if (nEnd == std::string::npos)
            return false;
        const std::string part = Trim(text.substr(nStart, nEnd - nStart));
        const bool bDigits =
            std::all_of(part.begin(), part.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
        // Allowing at most three digits keeps stoi far from overflow, and 999 then fails the range
        // check below.
        if (part.empty() || part.size() > 3 || !bDigits)
            return false;
        parts[i] = static_cast<uint32_t>(std::stoi(part));
        if (parts[i] > 255)
            return false;
        nStart = nEnd + 1;
    }
    // For example "49,106,197" gives 0x00C56A31.
    colour = parts[0] | parts[1] << 8 | parts[2] << 16;
    return true;
}

}  // namespace

bool ParseColourSection(const std::string& text, const std::string& section, const ColourKey* pKeys, size_t nKeys)
{
    const std::string wanted = Lower(section);
    // Colours go into read first and reach pKeys only after every check below has passed, so a
    // refused text writes nothing.
    std::vector<uint32_t> read(nKeys, 0);
    std::vector<bool> found(nKeys, false);
    bool bInSection = false;
    bool bSectionSeen = false;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        line = Trim(line);
        if (line.empty() || line[0] == ';' || line[0] == '#')
            continue;
        if (line.front() == '[') {
            // A malformed header refuses the whole text, even when it is outside the wanted
            // section.
            if (line.back() != ']')
                return false;
            bInSection = Lower(Trim(line.substr(1, line.size() - 2))) == wanted;
            // A section may appear more than once; every occurrence is read, and a later value of
            // a key replaces an earlier one.
            bSectionSeen = bSectionSeen || bInSection;
            continue;
        }
        // Lines of other sections are never checked.
        if (!bInSection)
            continue;
        const size_t nEquals = line.find('=');
        if (nEquals == std::string::npos)
            return false;
        const std::string key = Lower(Trim(line.substr(0, nEquals)));
        size_t i = 0;
        // A linear scan compares the key in lower case; a key not in the list refuses the text.
        while (i < nKeys && key != Lower(pKeys[i].pszKey))
            ++i;
        if (i == nKeys || !ParseColour(line.substr(nEquals + 1), read[i]))
            return false;
        found[i] = true;
    }
    if (!bSectionSeen)
        return false;
    for (size_t i = 0; i < nKeys; ++i)
        if (!found[i] && !pKeys[i].bOptional)
            return false;
    for (size_t i = 0; i < nKeys; ++i)
        if (found[i])
            *pKeys[i].pColour = read[i];
    return true;
}

bool ParseSkinText(const std::string& text, const std::string& section, SkinColours& colours)
{
    // No parsed colour can equal this value because its top byte is always zero, so the value
    // marks a GrayText that was not given.
    constexpr uint32_t kUnset = 0xFFFFFFFF;
    SkinColours read;
    read.nGrayText = kUnset;
    const ColourKey keys[] = {
        {"MenuFace", &read.nMenuFace},
        {"MenuText", &read.nMenuText},
        {"Highlight", &read.nHighlight},
        {"HighlightText", &read.nHighlightText},
        {"GrayText", &read.nGrayText, true},
    };
    if (!ParseColourSection(text, section, keys, std::size(keys)))
        return false;
    if (read.nGrayText == kUnset) {
        read.nGrayText = 0;
        // Each channel is averaged on its own, rounding down. Face 236,233,216 with text 0,0,0
        // gives grey 118,116,108.
        for (int nShift : {0, 8, 16}) {
            const uint32_t nFace = read.nMenuFace >> nShift & 0xFF, nText = read.nMenuText >> nShift & 0xFF;
            read.nGrayText |= (nFace + nText) / 2 << nShift;
        }
    }
    colours = read;
    return true;
}

void CSkinManager::ExcludeModule(const std::string& strModule)
{
    m_excluded.insert(Lower(strModule));
}

bool CSkinManager::IsModuleExcluded(const std::string& strModule) const
{
    return m_excluded.count(Lower(strModule)) != 0;
}

bool CSkinManager::LoadSkin(const std::string& strPath, const std::string& strSettingsName)
{
    // Deactivating and dropping the windows before the read means any refusal leaves no skin
    // active. The old colours stay in m_colours, but the window queries return nothing for them.
    m_bActive = false;
    m_windows.clear();
    std::ifstream file(strPath, std::ios::binary);
    if (!file)
        return false;
    std::string text;
    text.resize(static_cast<size_t>(kLargestSkinFile) + 1);
    file.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (file.gcount() > kLargestSkinFile)
        return false;
    text.resize(static_cast<size_t>(file.gcount()));
    m_bActive = ParseSkinText(text, strSettingsName.empty() ? "Default" : strSettingsName, m_colours);
    return m_bActive;
}

void CSkinManager::SetOption(SkinOption nOption, bool bOn)
{
    // An out-of-range option is ignored, and GetOption answers false for it.
    if (nOption >= 0 && nOption < kSkinOptionCount)
        m_options[nOption] = bOn;
}

bool CSkinManager::GetOption(SkinOption nOption) const
{
    return nOption >= 0 && nOption < kSkinOptionCount && m_options[nOption];
}

bool CSkinManager::ApplyWindow(const void* pWindow)
{
    if (!m_bActive || pWindow == nullptr)
        return false;
    m_windows.insert(pWindow);
    return true;
}

void CSkinManager::ForgetWindow(const void* pWindow)
{
    m_windows.erase(pWindow);
}

bool CSkinManager::IsWindowSkinned(const void* pWindow) const
{
    return m_bActive && m_windows.count(pWindow) != 0;
}

const SkinColours* CSkinManager::GetMenuColours(const void* pWindow) const
{
    // Either menu bit is enough.
    const unsigned nMenus = kSkinApplyMenuBar | kSkinApplyPopupMenus;
    if (!IsWindowSkinned(pWindow) || !GetOption(kSkinOptionMenus) || (m_nApplyOptions & nMenus) == 0)
        return nullptr;
    return &m_colours;
}

const SkinColours* CSkinManager::GetControlColours(const void* pWindow) const
{
    if (!IsWindowSkinned(pWindow) || !GetOption(kSkinOptionColours) || (m_nApplyOptions & kSkinApplyControls) == 0)
        return nullptr;
    return &m_colours;
}

CSkinManager& GetSkinManager()
{
    // Built on the first call; the language makes this initialization thread-safe.
    static CSkinManager manager;
    return manager;
}
