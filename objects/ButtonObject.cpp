#include "objects/ButtonObject.h"

#include "objects/ClickEvents.h"
#include "platform/classlib/archive.h"

IMPLEMENT_SERIAL(CKivoraButtonObject, CKivoraBaseObject, VERSIONABLE_SCHEMA | 1)

CKivoraButtonObject::CKivoraButtonObject()
    : CKivoraBaseObject(kKindButton, kClickObjectEvents, kClickObjectEventCount)
{
    m_rect = m_LayoutRect = CRect(0, 0, 175, 50);
    m_nCursor = 1;
}

void CKivoraButtonObject::Exchange(CRecordVisitor& visitor)
{
    CKivoraBaseObject::Exchange(visitor);
    visitor.Version();
    visitor.Text("ButtonFile", m_strButtonFile);
    visitor.Int("Style", m_nStyle);
    visitor.Int("ToggleState", m_nToggleState);
    visitor.Text("Text", m_strText);
    visitor.Int("Alignment", m_nAlignment);
    visitor.DWord("ColorNormal", m_crColorNormal);
    visitor.DWord("ColorDown", m_crColorDown);
    visitor.DWord("ColorHighlight", m_crColorHighlight);
    visitor.DWord("ColorDisabled", m_crColorDisabled);
    visitor.Record("Font", m_font);
    visitor.Int("XOffset", m_nXOffset);
    visitor.Int("YOffset", m_nYOffset);
    visitor.Int("LeftMargin", m_nLeftMargin);
    visitor.Int("RightMargin", m_nRightMargin);
    visitor.Int("HighlightSound", m_nHighlightSound);
    visitor.Text("HighlightSoundFile", m_strHighlightSoundFile);
    visitor.Int("ClickSound", m_nClickSound);
    visitor.Text("ClickSoundFile", m_strClickSoundFile);
}
