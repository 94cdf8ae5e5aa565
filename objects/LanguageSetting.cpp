/*
 * Reads and writes the three reserved values after the version, in the order Reserved1, Reserved2,
 * Reserved3.
 */
#include "objects/LanguageSetting.h"

#include "platform/classlib/archive.h"

IMPLEMENT_SERIAL(CKivoraLanguageSetting, CKoRecord, VERSIONABLE_SCHEMA | 1)

void CKivoraLanguageSetting::Exchange(CRecordVisitor& visitor)
{
    visitor.Version();
    visitor.Int("Reserved1", m_nReserved1);
    visitor.Text("Reserved2", m_strReserved2);
    visitor.Int("Reserved3", m_nReserved3);
}
