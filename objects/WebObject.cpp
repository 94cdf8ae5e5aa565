/*
 * Registers the Web object for versioned serialization at schema 1, gives new objects the events
 * "On Navigate" and "On Loaded" and a 400x300 rectangle, and exchanges the URL, two reserved
 * fields and both display flags after the base object's fields.
 */
#include "objects/WebObject.h"

#include <iterator>

#include "platform/classlib/archive.h"

IMPLEMENT_SERIAL(CKivoraWebObject, CKivoraBaseObject, VERSIONABLE_SCHEMA | 1)

namespace {

constexpr KoDefaultEvent kDefaultEvents[] = {{"On Navigate", "string e_URL"}, {"On Loaded", "string e_URL"}};

}  // namespace

CKivoraWebObject::CKivoraWebObject()
    : CKivoraBaseObject(kKindWeb, kDefaultEvents, static_cast<int>(std::size(kDefaultEvents)))
{
    m_rect = CRect(0, 0, 400, 300);
    m_LayoutRect = m_rect;
}

void CKivoraWebObject::Exchange(CRecordVisitor& visitor)
{
    CKivoraBaseObject::Exchange(visitor);
    visitor.Version();
    visitor.Text("URL", m_strURL);
    visitor.Int("Reserved6", m_nReserved6);
    visitor.Text("Reserved7", m_strReserved7);
    visitor.Bool("ShowBorder", m_bShowBorder);
    visitor.Bool("ShowScrollbars", m_bShowScrollbars);
}
