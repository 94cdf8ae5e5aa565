#include "objects/EditFieldObject.h"

#include <iterator>

#include "platform/classlib/archive.h"

IMPLEMENT_SERIAL(CKivoraEditFieldObject, CKivoraBaseObject, VERSIONABLE_SCHEMA | 1)

namespace {
constexpr KoDefaultEvent kInputEvents[] = {
    {"On Key", "number e_Key, table e_Modifiers"},
    {"On Focus", ""},
    {"On Char", "number e_Char, table e_Modifiers"},
};
}  // namespace

CKivoraEditFieldObject::CKivoraEditFieldObject()
    : CKivoraBaseObject(kKindInput, kInputEvents, static_cast<int>(std::size(kInputEvents)))
{
    m_rect = m_LayoutRect = CRect(0, 0, 200, 23);
}

void CKivoraEditFieldObject::Exchange(CRecordVisitor& visitor)
{
    CKivoraBaseObject::Exchange(visitor);
    visitor.Version();
    visitor.Text("Text", m_strText);
    visitor.DWord("FontColor", m_crFontColor);
    visitor.DWord("BackgroundColor", m_crBackgroundColor);
    visitor.Record("Font", m_font);
    visitor.Int("Alignment", m_nAlignment);
    visitor.Int("Border", m_nBorder);
    visitor.Int("VScrollbar", m_nVScrollbar);
    visitor.Int("HScrollbar", m_nHScrollbar);
    visitor.Int("ReadOrder", m_nReadOrder);
    visitor.Int("Multiline", m_nMultiline);
    visitor.Int("InputStyle", m_nInputStyle);
    visitor.Text("MaskText", m_strMaskText);
    visitor.Text("Placeholder", m_strPlaceholder);
    visitor.Int("MaskReturnMode", m_nMaskReturnMode);
    visitor.Int("ReadOnly", m_nReadOnly);
}
