/*
 * Exchanges font records through the record visitor: each info passes its three texts under fixed
 * names, and the manager passes its list, whose items it owns.
 */
#include "core/FontManager.h"

#include "platform/classlib/archive.h"
#include "util/ListObjects.h"

IMPLEMENT_SERIAL(CFontManagerInfo, CKoRecord, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CFontManager, CKoRecord, VERSIONABLE_SCHEMA | 1)

void CFontManagerInfo::Exchange(CRecordVisitor& visitor)
{
    visitor.Text("Reserved1", m_strReserved1);
    visitor.Text("Reserved2", m_strReserved2);
    visitor.Text("Reserved3", m_strReserved3);
}

CFontManager::~CFontManager()
{
    // The manager owns the list's items, so it frees them here.
    DeleteListObjects(m_fonts);
}

void CFontManager::Exchange(CRecordVisitor& visitor)
{
    visitor.List("Fonts", m_fonts, RUNTIME_CLASS(CFontManagerInfo));
}
