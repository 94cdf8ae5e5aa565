#include "objects/ImageObject.h"

#include "objects/ClickEvents.h"
#include "platform/classlib/archive.h"

IMPLEMENT_SERIAL(CKivoraImageObject, CKivoraBaseObject, VERSIONABLE_SCHEMA | 1)

CKivoraImageObject::CKivoraImageObject()
    : CKivoraBaseObject(kKindImage, kClickObjectEvents, kClickObjectEventCount)
{
    m_nCursor = 0;
    m_nReserved4 = 1;
}

void CKivoraImageObject::Exchange(CRecordVisitor& visitor)
{
    CKivoraBaseObject::Exchange(visitor);
    visitor.Version();
    visitor.Text("ImageFile", m_strImageFile);
    visitor.Int("UseTransColor", m_nUseTransColor);
    visitor.DWord("TransparentColor", m_crTransparentColor);
    visitor.Int("Tolerance", m_nTolerance);
    visitor.Int("Opacity", m_nOpacity);
    visitor.Int("HitTest", m_nHitTest);
    visitor.Int("HighlightSound", m_nHighlightSound);
    visitor.Text("HighlightSoundFile", m_strHighlightSoundFile);
    visitor.Int("ClickSound", m_nClickSound);
    visitor.Text("ClickSoundFile", m_strClickSoundFile);
}
