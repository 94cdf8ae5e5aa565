#include "objects/ListBoxObject.h"

#include <iterator>

#include "platform/classlib/archive.h"

IMPLEMENT_SERIAL(CKivoraListBoxObject, CKivoraBaseObject, VERSIONABLE_SCHEMA | 1)

namespace {
constexpr KoDefaultEvent kListBoxEvents[] = {
    {"On Select", ""},
    {"On Double-Click", ""},
    {"On Key", "number e_Key, table e_Modifiers"},
    {"On Focus", ""},
    {"On Check", ""},
};
}  // namespace

CKivoraListBoxObject::CKivoraListBoxObject()
    : CKivoraBaseObject(kKindListBox, kListBoxEvents, static_cast<int>(std::size(kListBoxEvents)))
{
    m_rect = m_LayoutRect = CRect(0, 0, 275, 69);
}

void CKivoraListBoxObject::Exchange(CRecordVisitor& visitor)
{
    CKivoraBaseObject::Exchange(visitor);
    visitor.Version();
    visitor.DWord("TextColor", m_crTextColor);
    visitor.DWord("BackgroundColor", m_crBackgroundColor);
    visitor.Record("Font", m_font);
    visitor.Int("Border", m_nBorder);
    visitor.Int("VScrollbar", m_nVScrollbar);
    visitor.Int("HScrollbar", m_nHScrollbar);
    visitor.Int("Sort", m_nSort);
    visitor.Int("MultipleSelection", m_nMultipleSelection);
    visitor.Int("Reserved6", m_nReserved6);
    visitor.Int("ReadOrder", m_nReadOrder);
    visitor.Int("ListBoxType", m_nListBoxType);
    visitor.List("ItemList", m_ItemList, RUNTIME_CLASS(CListBoxItem));
}
