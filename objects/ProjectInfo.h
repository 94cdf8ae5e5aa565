// The project-wide settings: page and window, title, icon, taskbar, skin, start page, default
// sounds, intro, background music, global script, action plug-ins, menu bar, tooltips, theme,
// reading order and the project events. Stored in place after the project header.
#pragma once

#include "controls/KoMenuManager.h"
#include "objects/KoEvent.h"
#include "objects/ProjectGlobals.h"
#include "objects/IntroVideoSettings.h"
#include "objects/AudioBGMusic.h"
#include "util/RecordVisitor.h"

struct CMFCToolTipInfo;

class CKivoraProjectInfo : public CKoRecord {
    DECLARE_SERIAL(CKivoraProjectInfo)
public:
    // Window styles; any other value behaves as kStyleCaption.
    enum : int { kStyleCaption = 0, kStyleBorder = 1, kStyleFlat = 2, kStyleFullScreen = 3, kStyleShaped = 4 };
    // Taskbar modes.
    enum : int { kTaskbarButton = 0, kTaskbarTray = 1, kTaskbarNone = 2 };
    // Theme index of the White colour set, which every unknown index becomes.
    static constexpr int kThemeWhite = 5;

    CKivoraProjectInfo();
    ~CKivoraProjectInfo() override;

    void Exchange(CRecordVisitor& visitor) override;
    // Every field to its default, the default events only, the members reset.
    void ResetDefaults();

    CString GetEventScript(const char* pszEventName) const;
    CKoEvent* FindEvent(const char* pszEventName) const;

    int GetWindowWidth() const { return m_nWindowWidth; }
    int GetWindowHeight() const { return m_nWindowHeight; }
    void SetWindowWidth(int nWidth) { m_nWindowWidth = nWidth; }
    void SetWindowHeight(int nHeight) { m_nWindowHeight = nHeight; }
    int GetTooltipStyle() const { return m_nTooltipStyle; }
    // Keeps 1 and 2; any other style is 0.
    void SetTooltipStyle(int nStyle) { m_nTooltipStyle = (nStyle == 1 || nStyle == 2) ? nStyle : 0; }
    // Turns on what the tooltip style shows in the parameters, which start from their defaults:
    // the theme's look always, a balloon and the description in style 1, the description, rounded
    // corners, the bold label and the separator in style 2. Nothing is turned off.
    void GetTooltipParams(CMFCToolTipInfo& params) const;
    // Keeps 0 to 4; any other index is the White set.
    static int NormalizeThemeIndex(int nIndex) { return (nIndex >= 0 && nIndex < kThemeWhite) ? nIndex : kThemeWhite; }
    // Stores the normalised index and loads its colour set into the UI kit's theme image set.
    void SetTheme(int nIndex);

    // The window settings, also copied by the application's header pre-read.
    CString m_strTitle;
    int m_nWindowStyle;
    DWORD m_BackgroundColor;  // 0x00BBGGRR
    int m_nMovable;
    int m_nTopMost;
    int m_nResizable;
    int m_nMinWidth;
    int m_nMinHeight;
    int m_nUseCustomIcon;
    int m_nTaskbarMode;
    CString m_strIconFile;
    CString m_strMaskImageFile;  // shape of window style 4, relative to the project's source folder
    int m_nStretchMask;
    int m_nWindowWidth;  // the page size
    int m_nWindowHeight;
    bool m_bUseSkin;
    CString m_strSkinFile;
    CString m_strSkinIni;

    CString m_strStartPage;
    CString m_strDefaultHighlightSound;
    CString m_strDefaultClickSound;
    // 0 until the document chooses 1 or 2 by the page count; 1 keeps the windows of kinds 0, 1,
    // 2, 3 and 8 when a page is left, 2 releases every object's window.
    int m_nObjectRetentionMode;
    int m_nProjectValue1;  // carried; the player gives them no role
    CString m_strProjectText1;
    int m_nProjectValue2;
    int m_nRightToLeft;
    int m_nTooltipStyle;
    int m_nThemeIndex;
    bool m_bProjectFlag[5];  // ProjectFlag1 .. ProjectFlag5, carried

    CObList m_Events;  // owned CKoEvent records
    CIntroVideoSettings m_IntroVideo;
    CAudioBGMusic m_BackgroundMusic;
    CProjectGlobals m_Globals;
    CStringList m_ActionPlugins;  // file names in the project's plug-in folder
    CKoMenuManager m_MenuManager;

protected:
    void AfterLoad() override;
};
