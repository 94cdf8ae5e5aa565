#include "objects/SlideShowObject.h"

#include <iterator>

#include "platform/classlib/archive.h"

IMPLEMENT_SERIAL(CKivoraSlideShowObject, CKivoraBaseObject, VERSIONABLE_SCHEMA | 1)

namespace {
constexpr KoDefaultEvent kDefaultEvents[] = {
    {"On Click", ""}, {"On Right-Click", ""}, {"On Enter", ""}, {"On Leave", ""},
    {"On Play", ""}, {"On Pause", ""}, {"On Finished", ""},
    {"On Slide Changed", "number e_Index, string e_FilePath"}};
}

CKivoraSlideShowObject::CKivoraSlideShowObject()
    : CKivoraBaseObject(kKindSlideShow, kDefaultEvents, static_cast<int>(std::size(kDefaultEvents)))
{
    m_rect = m_LayoutRect = CRect(0, 0, 350, 262);
}

void CKivoraSlideShowObject::Exchange(CRecordVisitor& visitor)
{
    CKivoraBaseObject::Exchange(visitor);
    visitor.Version();
    visitor.TextList("ImageFiles", m_ImageFiles);
    visitor.Int("BackgroundStyle", m_nBackgroundStyle);
    visitor.DWord("BackgroundColor", m_crBackgroundColor);
    visitor.Int("BorderStyle", m_nBorderStyle);
    visitor.DWord("BorderColor", m_crBorderColor);
    visitor.Int("ResizeMode", m_nResizeMode);
    visitor.Int("Interval", m_nInterval);
    visitor.Int("AutoStart", m_nAutoStart);
    visitor.Int("Loop", m_nLoop);
    visitor.Int("Shuffle", m_nShuffle);
    visitor.Int("Transitions", m_nTransitions);
    visitor.Int("NoEnlarge", m_nNoEnlarge);
    visitor.Text("HighlightSoundFile", m_strHighlightSoundFile);
    visitor.Text("ClickSoundFile", m_strClickSoundFile);
    visitor.Int("HighlightSound", m_nHighlightSound);
    visitor.Int("ClickSound", m_nClickSound);
}
