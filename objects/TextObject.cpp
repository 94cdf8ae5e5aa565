#include "objects/TextObject.h"

#include "objects/ClickEvents.h"
#include "platform/classlib/archive.h"

IMPLEMENT_SERIAL(CKivoraTextObject, CKivoraBaseObject, VERSIONABLE_SCHEMA | 1)

CKivoraTextObject::CKivoraTextObject()
    : CKivoraBaseObject(kKindLabel, kClickObjectEvents, kClickObjectEventCount)
{
    m_nReserved4 = 1;
    m_font.m_nHeight = -21;
    m_FitRect = m_rect;
}

void CKivoraTextObject::Exchange(CRecordVisitor& visitor)
{
    CKivoraBaseObject::Exchange(visitor);
    visitor.Version();
    visitor.Text("Text", m_strText);
    visitor.DWord("ColorNormal", m_crColorNormal);
    visitor.DWord("ColorHighlight", m_crColorHighlight);
    visitor.DWord("ColorDown", m_crColorDown);
    visitor.DWord("ColorDisabled", m_crColorDisabled);
    visitor.Record("Font", m_font);
    visitor.Int("Alignment", m_nAlignment);
    visitor.Int("Orientation", m_nOrientation);
    visitor.Int("AutoSize", m_nAutoSize);
    visitor.Text("HighlightSoundFile", m_strHighlightSoundFile);
    visitor.Int("HighlightSound", m_nHighlightSound);
    visitor.Text("ClickSoundFile", m_strClickSoundFile);
    visitor.Int("ClickSound", m_nClickSound);
}

void CKivoraTextObject::AfterLoad()
{
    CKivoraBaseObject::AfterLoad();
    m_FitRect = m_rect;
}
