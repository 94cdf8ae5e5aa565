/*
 * Holds the project-wide settings and events. The constructor and ResetDefaults set every field to
 * its default and rebuild the four default project events. Exchange reads or writes the fields in
 * a fixed named order, with nested records for the intro, music, globals and menu. After a load,
 * AfterLoad pushes the tooltip style, theme and reading order out to state used beyond this
 * object. Event scripts are looked up by name in the owned event list.
 */
#include "objects/ProjectInfo.h"

#include <iterator>

#include "objects/EventDefaults.h"
#include "objects/NewObjectReadOrder.h"
#include "platform/classlib/archive.h"
#include "platform/classlib/tooltipinfo.h"
#include "platform/skin/ThemeImages.h"
#include "util/ListObjects.h"

IMPLEMENT_SERIAL(CKivoraProjectInfo, CKoRecord, VERSIONABLE_SCHEMA | 1)

namespace {

// These are the events every project starts with, each with its name and the script arguments it
// receives; only On Size and On Menu take arguments.
const KoCompletedEvent kProjectEvents[] = {
    {"On Startup", "", false},
    {"On Shutdown", "", false},
    {"On Size", "number e_WindowWidth, number e_WindowHeight, number e_PageWidth, number e_PageHeight, number e_Type", true},
    {"On Menu", "number e_ID, table e_ItemInfo", true},
};

}  // namespace

CKivoraProjectInfo::CKivoraProjectInfo()
{
    ResetDefaults();
}

CKivoraProjectInfo::~CKivoraProjectInfo()
{
    // The event records are owned, so they are deleted with the project info.
    DeleteListObjects(m_Events);
}

void CKivoraProjectInfo::ResetDefaults()
{
    m_strTitle = "Kivora";
    m_nWindowStyle = kStyleCaption;
    m_BackgroundColor = 0;
    m_nMovable = 1;
    m_nTopMost = 0;
    m_nResizable = 0;
    m_nMinWidth = 790;
    m_nMinHeight = 545;
    m_nUseCustomIcon = 0;
    m_nTaskbarMode = kTaskbarButton;
    m_strIconFile.Empty();
    m_strMaskImageFile.Empty();
    m_nStretchMask = 1;
    m_nWindowWidth = 790;
    m_nWindowHeight = 545;
    m_bUseSkin = false;
    m_strSkinFile.Empty();
    m_strSkinIni.Empty();
    m_strStartPage = "_PageFirst";
    m_strDefaultHighlightSound.Empty();
    m_strDefaultClickSound.Empty();
    m_nObjectRetentionMode = 0;
    m_nProjectValue1 = 4;
    m_strProjectText1 = "0";
    m_nProjectValue2 = 0;
    m_nRightToLeft = 0;
    m_nTooltipStyle = 0;
    m_nThemeIndex = kThemeWhite;
    // All five project flags go back to false.
    for (bool& bFlag : m_bProjectFlag)
        bFlag = false;

    // The old event records are deleted before the defaults are added, so a reset neither keeps
    // old events nor doubles the default ones.
    DeleteListObjects(m_Events);
    CompleteEvents(m_Events, kProjectEvents, static_cast<int>(std::size(kProjectEvents)));
    m_IntroVideo.Reset();
    m_BackgroundMusic.Reset();
    m_Globals.Reset();
    m_ActionPlugins.RemoveAll();
    m_MenuManager.Reset();
}

void CKivoraProjectInfo::Exchange(CRecordVisitor& visitor)
{
    // The fields follow the version mark in this fixed order, and the order of the calls is the
    // stored order.
    visitor.Version();
    visitor.Int("WindowWidth", m_nWindowWidth);
    visitor.Int("WindowHeight", m_nWindowHeight);
    visitor.Text("Title", m_strTitle);
    visitor.Int("WindowStyle", m_nWindowStyle);
    visitor.DWord("BackgroundColor", m_BackgroundColor);
    visitor.Int("Movable", m_nMovable);
    visitor.Int("TopMost", m_nTopMost);
    visitor.Int("Resizable", m_nResizable);
    visitor.Int("MinWidth", m_nMinWidth);
    visitor.Int("MinHeight", m_nMinHeight);
    visitor.Int("UseCustomIcon", m_nUseCustomIcon);
    visitor.Int("TaskbarMode", m_nTaskbarMode);
    visitor.Text("IconFile", m_strIconFile);
    visitor.Text("MaskImageFile", m_strMaskImageFile);
    visitor.Int("StretchMask", m_nStretchMask);
    visitor.Record("IntroVideo", m_IntroVideo);
    visitor.Record("BackgroundMusic", m_BackgroundMusic);
    visitor.Record("Globals", m_Globals);
    visitor.Text("StartPage", m_strStartPage);
    visitor.Text("DefaultHighlightSound", m_strDefaultHighlightSound);
    visitor.Text("DefaultClickSound", m_strDefaultClickSound);
    visitor.Int("ObjectRetentionMode", m_nObjectRetentionMode);
    visitor.Int("ProjectValue1", m_nProjectValue1);
    visitor.Text("ProjectText1", m_strProjectText1);
    visitor.Int("ProjectValue2", m_nProjectValue2);
    visitor.TextList("ActionPlugins", m_ActionPlugins);
    visitor.Record("MenuManager", m_MenuManager);
    // The stored list replaces the default events entirely.
    visitor.List("Events", m_Events, RUNTIME_CLASS(CKoEvent));
    visitor.Int("RightToLeft", m_nRightToLeft);
    visitor.Int("TooltipStyle", m_nTooltipStyle);
    visitor.Int("ThemeIndex", m_nThemeIndex);
    visitor.Bool("UseSkin", m_bUseSkin);
    visitor.Text("SkinFile", m_strSkinFile);
    visitor.Text("SkinIni", m_strSkinIni);
    // The five flags are stored as ProjectFlag1 to ProjectFlag5, in index order.
    static const char* const kFlagNames[] = {"ProjectFlag1", "ProjectFlag2", "ProjectFlag3", "ProjectFlag4", "ProjectFlag5"};
    for (int i = 0; i < 5; ++i)
        visitor.Bool(kFlagNames[i], m_bProjectFlag[i]);
}

void CKivoraProjectInfo::AfterLoad()
{
    // A stored tooltip style other than 1 or 2 becomes 0, and an unknown theme index becomes the
    // White set; for example, a stored 9 becomes 5.
    SetTooltipStyle(m_nTooltipStyle);
    SetTheme(m_nThemeIndex);
    // Objects made from here on (the pages' objects, run-time creation) read as the project does.
    SetNewObjectReadOrder(m_nRightToLeft);
}

void CKivoraProjectInfo::GetTooltipParams(CMFCToolTipInfo& params) const
{
    // Style 0, or any other value, only turns on the theme look; every other parameter keeps the
    // value the caller gave it.
    params.m_bVislManagerTheme = true;
    if (m_nTooltipStyle == 1) {
        params.m_bBalloonTooltip = true;
        params.m_bDrawDescription = true;
    } else if (m_nTooltipStyle == 2) {
        params.m_bDrawDescription = true;
        params.m_bRoundedCorners = true;
        params.m_bBoldLabel = true;
        params.m_bDrawSeparator = true;
    }
}

void CKivoraProjectInfo::SetTheme(int nIndex)
{
    // The index is normalised before it is stored and loaded, so the field and the loaded images
    // agree; for example, -1 becomes 5.
    m_nThemeIndex = NormalizeThemeIndex(nIndex);
    GetOffice2007Images().SetHandle(ThemeResourceName(m_nThemeIndex));
}

CString CKivoraProjectInfo::GetEventScript(const char* pszEventName) const
{
    const CKoEvent* pEvent = FindEvent(pszEventName);
    // An event that is not in the list gives an empty script.
    return pEvent ? pEvent->m_strScript : CString();
}

CKoEvent* CKivoraProjectInfo::FindEvent(const char* pszEventName) const
{
    // The global FindEvent searches the owned list.
    return ::FindEvent(m_Events, pszEventName);
}
