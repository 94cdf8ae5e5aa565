// The skin kit: our stand-in for the UI kit's skin manager. It loads a skin file, keeps the
// options the player sets on it and knows which windows the skin was applied to; the player's
// owner-drawn menus ask it for their colours. Portable (no window system calls).
//
// A skin file is an INI text: sections of colours, each "r,g,b" with parts from 0 to 255. The
// settings name picks the section (a skin file holds one section per settings file name, for
// example [Blue.ini]); without a settings name the section [Default] is used. Section and key
// names are compared without regard to case; ';' and '#' start comment lines. Every key below but
// the last must be given, in the section used:
//
//   [Default]
//   MenuFace=236,233,216       ; the menu bar's and pop-up menus' background
//   MenuText=0,0,0             ; their text
//   Highlight=49,106,197       ; the item under the mouse; skinned control windows' border
//   HighlightText=255,255,255  ; its text
//   GrayText=128,128,128       ; greyed items' text (without it: halfway between face and text)
//
// A file that is missing, larger than 64 KB, lacks the section or a key, or holds a line in that
// section that is no key=colour, is refused: no skin is then active.
//
// A skinned window's menus are drawn by the skin's "MENU" class (SkinMenuMetrics, and on Windows
// SkinKit_win.h); its control windows take the skin's border (SkinKit_win.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>

// Colours as 0x00BBGGRR.
struct SkinColours {
    uint32_t nMenuFace = 0;
    uint32_t nMenuText = 0;
    uint32_t nHighlight = 0;
    uint32_t nHighlightText = 0;
    uint32_t nGrayText = 0;
};

// The sizes by which the skin's "MENU" class lays out a pop-up menu item, in pixels: the content
// margins of the check mark, of its background and of the item, the border sizes of the menu's
// background and of the item, the check mark's size and the separator's height.
struct SkinMargins {
    int nLeft, nRight, nTop, nBottom;
};
struct SkinMenuMetrics {
    SkinMargins check{2, 2, 2, 2};
    SkinMargins checkBackground{1, 1, 1, 1};
    SkinMargins item{2, 2, 0, 0};
    int nBackgroundBorder = 4;
    int nItemBorder = 8;
    int nCheckWidth = 16;
    int nCheckHeight = 16;
    int nSeparatorHeight = 6;
};

// One key of a colour section and where its colour goes. An optional key may be left out; its
// colour is then left as it was.
struct ColourKey {
    const char* pszKey;
    uint32_t* pColour;
    bool bOptional = false;
};

// Reads a section of an INI text in the skin file's form whose keys are exactly those given (each
// once or more, the last one counting; no other key). False, and no colour written, when the
// section is missing, a key is missing or unknown, or a line is no key=colour.
bool ParseColourSection(const std::string& text, const std::string& section, const ColourKey* pKeys, size_t nKeys);

// Reads the section of a skin file's text; false (colours untouched) when it is refused.
bool ParseSkinText(const std::string& text, const std::string& section, SkinColours& colours);

// The two options a player turns on: menus drawn in the skin's colours, and the colours of
// skinned windows answered by the skin.
enum SkinOption : int { kSkinOptionMenus = 0, kSkinOptionColours = 1, kSkinOptionCount = 2 };

// Bits of the apply options: what of a skinned window takes the skin.
enum : unsigned {
    kSkinApplyFrame = 0x1,
    kSkinApplyMenuBar = 0x2,
    kSkinApplyPopupMenus = 0x4,
    kSkinApplyControls = 0x8,
};

class CSkinManager {
public:
    // Modules whose windows are never skinned (compared without regard to case).
    void ExcludeModule(const std::string& strModule);
    bool IsModuleExcluded(const std::string& strModule) const;

    // Loads the skin file's section for the settings name (empty: [Default]); the windows skinned
    // before lose their skin. False when the file is refused: no skin is active then.
    bool LoadSkin(const std::string& strPath, const std::string& strSettingsName);
    bool IsSkinActive() const { return m_bActive; }
    const SkinColours& GetColours() const { return m_colours; }
    const SkinMenuMetrics& GetMenuMetrics() const { return m_menuMetrics; }

    void SetOption(SkinOption nOption, bool bOn);
    bool GetOption(SkinOption nOption) const;
    void SetApplyOptions(unsigned nOptions) { m_nApplyOptions = nOptions; }
    unsigned GetApplyOptions() const { return m_nApplyOptions; }

    // Gives the active skin to a window (a window handle); false without an active skin.
    bool ApplyWindow(const void* pWindow);
    // The window no longer exists: its handle may name another window later.
    void ForgetWindow(const void* pWindow);
    // True when the window was given the active skin.
    bool IsWindowSkinned(const void* pWindow) const;
    // The colours a skinned control window is drawn in: null unless the window is skinned, the
    // colour option is on and the apply options include the controls.
    const SkinColours* GetControlColours(const void* pWindow) const;
    // The colours a skinned window's menus are drawn in: null unless the window is skinned, the
    // menu option is on and the apply options include the menus.
    const SkinColours* GetMenuColours(const void* pWindow) const;

private:
    std::set<std::string> m_excluded;  // lower case
    std::set<const void*> m_windows;
    SkinColours m_colours;
    SkinMenuMetrics m_menuMetrics;
    bool m_bActive = false;
    bool m_options[kSkinOptionCount] = {};
    unsigned m_nApplyOptions = 0;
};

// The process's skin manager.
CSkinManager& GetSkinManager();
