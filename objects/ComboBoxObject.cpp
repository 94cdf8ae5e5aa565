#include "objects/ComboBoxObject.h"

#include <iterator>

#include "platform/classlib/archive.h"

IMPLEMENT_SERIAL(CKivoraComboBoxObject, CKivoraBaseObject, VERSIONABLE_SCHEMA | 1)

namespace {
constexpr KoDefaultEvent kComboBoxEvents[] = {
    {"On Select", "number e_Selection"},
    {"On Key", "number e_Key, table e_Modifiers"},
    {"On Focus", ""},
};
}  // namespace

CKivoraComboBoxObject::CKivoraComboBoxObject()
    : CKivoraBaseObject(kKindComboBox, kComboBoxEvents, static_cast<int>(std::size(kComboBoxEvents)))
{
}

void CKivoraComboBoxObject::Exchange(CRecordVisitor& visitor)
{
    CKivoraBaseObject::Exchange(visitor);
    visitor.Version();
    visitor.Int("Sort", m_nSort);
    visitor.Int("LinesToDisplay", m_nLinesToDisplay);
    visitor.Int("ComboStyle", m_nComboStyle);
    visitor.DWord("TextColor", m_crTextColor);
    visitor.DWord("BackgroundColor", m_crBackgroundColor);
    visitor.Int("ReadOrder", m_nReadOrder);
    visitor.Text("Text", m_strText);
    visitor.Record("Font", m_font);
    visitor.List("ItemList", m_ItemList, RUNTIME_CLASS(CListBoxItem));
}
