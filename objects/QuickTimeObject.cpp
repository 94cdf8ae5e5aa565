#include "objects/QuickTimeObject.h"

#include <iterator>

#include "platform/classlib/archive.h"

IMPLEMENT_SERIAL(CKivoraQuickTimeObject, CKivoraBaseObject, VERSIONABLE_SCHEMA | 1)

namespace {

constexpr char kMouseArguments[] =
    "number e_Button, table e_Modifiers, number e_XObject, number e_YObject, number e_X, number e_Y";
constexpr KoDefaultEvent kDefaultEvents[] = {
    {"On Mouse Button Down", kMouseArguments},
    {"On Mouse Button Up", kMouseArguments},
    {"On Mouse Move", kMouseArguments},
    {"On Rate Change", "number e_Rate"},
    {"On Movie End", ""},
    {"On Error", "number e_ErrorCode, number e_ErrorOrigin"},
};

}  // namespace

CKivoraQuickTimeObject::CKivoraQuickTimeObject()
    : CKivoraBaseObject(kKindQuickTime, kDefaultEvents, static_cast<int>(std::size(kDefaultEvents)))
{
    m_rect = CRect(0, 0, 370, 230);
    m_LayoutRect = m_rect;
}

void CKivoraQuickTimeObject::Exchange(CRecordVisitor& visitor)
{
    CKivoraBaseObject::Exchange(visitor);
    visitor.Version();
    visitor.Text("MovieFile", m_strMovieFile);
    visitor.Int("SizingMode", m_nSizingMode);
    visitor.Int("BorderStyle", m_nBorderStyle);
    visitor.Bool("Loop", m_bLoop);
    visitor.Bool("Autostart", m_bAutostart);
    visitor.Bool("ShowControls", m_bShowControls);
    visitor.Bool("FullScreen", m_bFullScreen);
    visitor.Int("FullScreenFlags", m_nFullScreenFlags);
    visitor.Int("FullScreenSizing", m_nFullScreenSizing);
    visitor.Int("FullScreenOption", m_nFullScreenOption);
    visitor.DWord("BackgroundColor", m_crBackgroundColor);
    visitor.Bool("UseBackgroundColor", m_bUseBackgroundColor);
    visitor.Text("HighlightSoundFile", m_strHighlightSoundFile);
    visitor.Text("ClickSoundFile", m_strClickSoundFile);
    visitor.Int("HighlightSound", m_nHighlightSound);
    visitor.Int("ClickSound", m_nClickSound);
}

void CKivoraQuickTimeObject::AfterLoad()
{
    CKivoraBaseObject::AfterLoad();
    m_nSizingMode = ValidSizingMode(m_nSizingMode);
    m_nBorderStyle = ValidBorderStyle(m_nBorderStyle);
    m_nFullScreenSizing = ValidFullScreenSizing(m_nFullScreenSizing);
}
