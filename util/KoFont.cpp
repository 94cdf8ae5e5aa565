#include "util/KoFont.h"

#include "platform/classlib/archive.h"

IMPLEMENT_SERIAL(CKoFont, CKoRecord, VERSIONABLE_SCHEMA | 1)

void CKoFont::Exchange(CRecordVisitor& visitor)
{
    visitor.Version();
    visitor.Int("Height", m_nHeight);
    visitor.Int("Weight", m_nWeight);
    visitor.Byte("Italic", m_bItalic);
    visitor.Byte("Underline", m_bUnderline);
    visitor.Byte("StrikeOut", m_bStrikeOut);
    visitor.Byte("CharSet", m_nCharSet);
    visitor.Text("FaceName", m_strFaceName);
    visitor.Int("Antialias", m_nAntialias);
}
