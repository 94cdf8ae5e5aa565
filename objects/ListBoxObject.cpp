/*
 * Builds the ListBox object with its five default events and a 275 by 69 rectangle, derives the
 * control's window styles from the object's settings, and exchanges those settings after the base
 * object's part.
 */
#include "objects/ListBoxObject.h"

#include <iterator>

#include "objects/ControlStyles.h"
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
    // The drawn rectangle and the layout rectangle start equal.
    m_rect = m_LayoutRect = CRect(0, 0, 275, 69);
}

CKivoraListBoxObject::~CKivoraListBoxObject()
{
#ifdef _WIN32
    ReleaseWindow();
#endif
}

DWORD CKivoraListBoxObject::GetControlStyle() const
{
    DWORD dwStyle = kListStyle;
    if (!m_nEnabled)
        dwStyle |= kStyleDisabled;
    if (m_nVScrollbar)
        dwStyle |= kListStyleVScroll;
    if (m_nHScrollbar)
        dwStyle |= kListStyleHScroll;
    // Both border settings 1 and 2 draw the border; 2 also gets the sunken client edge as an
    // extended style.
    if (m_nBorder == 1 || m_nBorder == 2)
        dwStyle |= kListStyleBorder;
    if (m_nMultipleSelection)
        dwStyle |= kListStyleExtendedSel;
    // Any nonzero ListBoxType makes the rows owner-drawn with check boxes.
    if (IsCheckList())
        dwStyle |= kListStyleCheckRows;
    return dwStyle;
}

DWORD CKivoraListBoxObject::GetControlExStyle() const
{
    DWORD dwExStyle = 0;
    if (m_nBorder == 2)
        dwExStyle |= kListExStyleClientEdge;
    if (m_nReadOrder != 0)
        dwExStyle |= kListExStyleRightToLeft;
    return dwExStyle;
}

void CKivoraListBoxObject::Exchange(CRecordVisitor& visitor)
{
    CKivoraBaseObject::Exchange(visitor);
    // The list box part's own version comes after the base part, then its settings in this fixed
    // order.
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
    // The items are exchanged as CListBoxItem records.
    visitor.List("ItemList", m_ItemList, RUNTIME_CLASS(CListBoxItem));
}
