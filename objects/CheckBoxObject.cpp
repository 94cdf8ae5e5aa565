/*
 * Sets up, styles and stores the CheckBox object. The constructor gives it a default rectangle and
 * font, and GetControlStyle turns its enabled, box-alignment and text-alignment settings into
 * window style bits. Exchange reads or writes its fields in a fixed order after the base object's.
 * On Windows builds the destructor releases the control window.
 */
#include "objects/CheckBoxObject.h"

#include "objects/ClickEvents.h"
#include "objects/ControlStyles.h"
#include "platform/classlib/archive.h"

// The class is serialized as versionable schema 1 under the base object.
IMPLEMENT_SERIAL(CKivoraCheckBoxObject, CKivoraBaseObject, VERSIONABLE_SCHEMA | 1)

CKivoraCheckBoxObject::CKivoraCheckBoxObject()
    : CKivoraBaseObject(kKindCheckBox, kClickObjectEvents, kClickObjectEventCount)
{
    // The current rectangle and the layout rectangle both start as 200 by 17 pixels at the origin.
    m_rect = m_LayoutRect = CRect(0, 0, 200, 17);
    m_font.m_nHeight = -13;  // 10 points at 96 pixels per inch
}

CKivoraCheckBoxObject::~CKivoraCheckBoxObject()
{
#ifdef _WIN32
    // Only the Windows build has a control window to destroy.
    ReleaseWindow();
#endif
}

DWORD CKivoraCheckBoxObject::GetControlStyle() const
{
    DWORD dwStyle = kControlStyle;
    if (!m_nEnabled)
        dwStyle |= kStyleDisabled;
    // Only ButtonAlignment 1 adds the left-text bit; any other value leaves the box on the left.
    if (m_nButtonAlignment == 1)
        dwStyle |= kStyleLeftText;
    // A TextAlignment outside 0 to 2 adds no alignment bits.
    dwStyle |= AlignmentStyle(m_nTextAlignment);
    return dwStyle;
}

void CKivoraCheckBoxObject::Exchange(CRecordVisitor& visitor)
{
    CKivoraBaseObject::Exchange(visitor);
    // The field order from here on is the record's layout, so reordering these calls breaks
    // records that already exist.
    visitor.Version();
    visitor.Text("Text", m_strText);
    visitor.DWord("ColorNormal", m_crColorNormal);
    visitor.DWord("ColorHighlight", m_crColorHighlight);
    visitor.DWord("ColorDown", m_crColorDown);
    visitor.DWord("ColorDisabled", m_crColorDisabled);
    visitor.Int("TextAlignment", m_nTextAlignment);
    visitor.Int("ButtonAlignment", m_nButtonAlignment);
    visitor.Int("ReadOrder", m_nReadOrder);
    visitor.Int("Checked", m_nChecked);
    visitor.Text("HighlightSoundFile", m_strHighlightSoundFile);
    visitor.Text("ClickSoundFile", m_strClickSoundFile);
    visitor.Int("HighlightSound", m_nHighlightSound);
    visitor.Int("ClickSound", m_nClickSound);
    // The font closes the record.
    visitor.Record("Font", m_font);
}
