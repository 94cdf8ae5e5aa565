/*
 * Sets up the Progress object's stored side. It registers the class for serial storage, gives the
 * object one default "On Click" event and a 355 by 15 starting rectangle, and exchanges its
 * settings field by field after the base object's fields.
 */
#include "objects/ProgressObject.h"

#include <iterator>

#include "platform/classlib/archive.h"

IMPLEMENT_SERIAL(CKivoraProgressObject, CKivoraBaseObject, VERSIONABLE_SCHEMA | 1)

namespace {
constexpr KoDefaultEvent kDefaultEvents[] = {{"On Click", ""}};
}

CKivoraProgressObject::CKivoraProgressObject()
    : CKivoraBaseObject(kKindProgress, kDefaultEvents, static_cast<int>(std::size(kDefaultEvents)))
{
    m_rect = m_LayoutRect = CRect(0, 0, 355, 15);
}

CKivoraProgressObject::~CKivoraProgressObject()
{
#ifdef _WIN32
    // The bar window exists only in the Windows build, so only there does the destructor delete
    // it.
    ReleaseWindow();
#endif
}

void CKivoraProgressObject::Exchange(CRecordVisitor& visitor)
{
    CKivoraBaseObject::Exchange(visitor);
    // The base object's fields come before this class's version mark and its own fields, and the
    // order of these calls is the stored order.
    visitor.Version();
    visitor.Int("Orientation", m_nOrientation);
    visitor.Int("Style", m_nStyle);
    visitor.Int("MaxRange", m_nMaxRange);
    visitor.Int("MinRange", m_nMinRange);
    visitor.Int("Step", m_nStep);
    visitor.DWord("BarColor", m_crBarColor);
    visitor.DWord("BackgroundColor", m_crBackgroundColor);
    visitor.DWord("TextColor", m_crTextColor);
    visitor.Text("Text", m_strText);
    visitor.Int("XPStyle", m_nXPStyle);
    visitor.Bool("UseCustomColors", m_bUseCustomColors);
    visitor.Record("Font", m_font);
}
