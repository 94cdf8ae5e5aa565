/*
 * Constructs the Video object with its seven default event names and with panel and text colours
 * taken from the system. It exchanges its settings with a record visitor, after the base object's
 * fields. On Windows the destructor releases the player window.
 */
#include "objects/VideoObject.h"

#include <iterator>

#include "objects/SystemColors.h"
#include "platform/classlib/archive.h"
#ifdef _WIN32
#include "util/ShapedWindowRgn.h"
#endif

IMPLEMENT_SERIAL(CKivoraVideoObject, CKivoraBaseObject, VERSIONABLE_SCHEMA | 1)

namespace {

constexpr KoDefaultEvent kDefaultEvents[] = {
    {"On Click", ""}, {"On Enter", ""}, {"On Leave", ""}, {"On Play", ""},
    {"On Pause", ""}, {"On Stop", ""}, {"On Finish", ""},
};

}  // namespace

CKivoraVideoObject::CKivoraVideoObject()
    : CKivoraBaseObject(kKindVideo, kDefaultEvents, static_cast<int>(std::size(kDefaultEvents))),
      m_crPanelColor(GetSystemColor(KoSysColor::ButtonFace)),
      m_crTextColor(GetSystemColor(KoSysColor::ButtonText))
{
}

CKivoraVideoObject::~CKivoraVideoObject()
{
#ifdef _WIN32
    ReleaseWindow();
#endif
}

void CKivoraVideoObject::Exchange(CRecordVisitor& visitor)
{
    // The base object's fields are exchanged first, then a version mark, then each Video setting
    // by name. A new setting must be added both here and to the header's fields.
    CKivoraBaseObject::Exchange(visitor);
    visitor.Version();
    visitor.Text("VideoFile", m_strVideoFile);
    visitor.Int("AutoStart", m_nAutoStart);
    visitor.Int("HighlightSound", m_nHighlightSound);
    visitor.Text("HighlightSoundFile", m_strHighlightSoundFile);
    visitor.Int("ClickSound", m_nClickSound);
    visitor.Text("ClickSoundFile", m_strClickSoundFile);
    visitor.Int("Loop", m_nLoop);
    visitor.Int("CPStyle", m_nCPStyle);
    visitor.Text("SkinFile", m_strSkinFile);
    visitor.Int("ScalingMode", m_nScalingMode);
    visitor.Int("ControlButtons", m_nControlButtons);
    visitor.Int("Slider", m_nSlider);
    visitor.Int("CPTime", m_nCPTime);
    visitor.DWord("StageColor", m_crStageColor);
    visitor.DWord("PanelColor", m_crPanelColor);
    visitor.DWord("TextColor", m_crTextColor);
    visitor.Int("Border", m_nBorder);
    visitor.Text("MaskFile", m_strMaskFile);
    visitor.Int("FitToObject", m_nFitToObject);
    visitor.Int("ApplyCustomMask", m_nApplyCustomMask);
}
