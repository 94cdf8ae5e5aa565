/*
 * Defines the ComboBox object's events, window styles and stored form. ComboRowFromIndex maps a
 * script's item position to a control row. GetControlStyle and GetControlExStyle build the
 * control's window styles from Sort, ComboStyle, Enabled and ReadOrder. Exchange reads or writes
 * the settings after the base object's, with the item list last.
 */
#include "objects/ComboBoxObject.h"

#include <iterator>

#include "objects/ControlStyles.h"
#include "platform/classlib/archive.h"

IMPLEMENT_SERIAL(CKivoraComboBoxObject, CKivoraBaseObject, VERSIONABLE_SCHEMA | 1)

namespace {
// The three events and the parameter lists their scripts receive.
constexpr KoDefaultEvent kComboBoxEvents[] = {
    {"On Select", "number e_Selection"},
    {"On Key", "number e_Key, table e_Modifiers"},
    {"On Focus", ""},
};
}  // namespace

int ComboRowFromIndex(int nIndex)
{
    // For example, 3 gives row 2, 1 and 0 both give row 0, and -1 stays -1. A value below -1, such
    // as -5, gives -6.
    return nIndex == -1 || nIndex == 0 ? nIndex : nIndex - 1;
}

CKivoraComboBoxObject::CKivoraComboBoxObject()
    : CKivoraBaseObject(kKindComboBox, kComboBoxEvents, static_cast<int>(std::size(kComboBoxEvents)))
{
}

CKivoraComboBoxObject::~CKivoraComboBoxObject()
{
#ifdef _WIN32
    ReleaseWindow();
#endif
}

DWORD CKivoraComboBoxObject::GetControlStyle() const
{
    DWORD dwStyle = kComboStyle;
    if (m_nSort)
        dwStyle |= kComboStyleSort;
    // Only ComboStyle 1 is editable; for example, 2 gives a drop-down list.
    dwStyle |= m_nComboStyle == 1 ? kComboStyleDropDown : kComboStyleDropDownList;
    if (!m_nEnabled)
        dwStyle |= kStyleDisabled;
    return dwStyle;
}

DWORD CKivoraComboBoxObject::GetControlExStyle() const
{
    // Any non-zero reading order adds right-to-left reading.
    return m_nReadOrder != 0 ? kComboExStyleRightToLeft : 0;
}

void CKivoraComboBoxObject::ClearItems()
{
    m_ItemList.DeleteItem(-1);
}

void CKivoraComboBoxObject::Exchange(CRecordVisitor& visitor)
{
    CKivoraBaseObject::Exchange(visitor);
    // The field order is the record's layout. The item list is read last, as CListBoxItem objects.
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
