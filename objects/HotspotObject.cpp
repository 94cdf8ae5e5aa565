/*
 * Stores the Hotspot object: the constructor gives it the click events, a 200 by 100 rectangle and
 * cursor 1, and Exchange adds its two sounds after the base part's fields.
 */
#include "objects/HotspotObject.h"

#include "objects/ClickEvents.h"
#include "platform/classlib/archive.h"

IMPLEMENT_SERIAL(CKivoraHotspotObject, CKivoraBaseObject, VERSIONABLE_SCHEMA | 1)

CKivoraHotspotObject::CKivoraHotspotObject()
    : CKivoraBaseObject(kKindHotspot, kClickObjectEvents, kClickObjectEventCount)
{
    // Both rectangles start equal.
    m_rect = m_LayoutRect = CRect(0, 0, 200, 100);
    m_nCursor = 1;
}

void CKivoraHotspotObject::Exchange(CRecordVisitor& visitor)
{
    CKivoraBaseObject::Exchange(visitor);
    visitor.Version();
    // Each sound's file comes before its kind.
    visitor.Text("HighlightSoundFile", m_strHighlightSoundFile);
    visitor.Int("HighlightSound", m_nHighlightSound);
    visitor.Text("ClickSoundFile", m_strClickSoundFile);
    visitor.Int("ClickSound", m_nClickSound);
}
