/*
 * Gives a new radio button its default events, size and font, and exchanges its stored settings
 * with a record visitor. On Windows, changes to the check state and to the alignments are also
 * applied to the live control. Values out of range there are only stored.
 */
#include "objects/RadioButtonObject.h"

#include <iterator>

#include "objects/ControlStyles.h"
#include "platform/classlib/archive.h"

IMPLEMENT_SERIAL(CKivoraRadioButtonObject, CKivoraBaseObject, VERSIONABLE_SCHEMA | 1)

namespace {
// Each default event is listed with an empty script.
constexpr KoDefaultEvent kDefaultEvents[] = {
    {"On Click", ""}, {"On Right-Click", ""}, {"On Enter", ""}, {"On Leave", ""}};
// 10 points at the standard 96 pixels per inch.
constexpr int kDefaultFontHeight = -13;
}  // namespace

CKivoraRadioButtonObject::CKivoraRadioButtonObject()
    : CKivoraBaseObject(kKindRadioButton, kDefaultEvents, static_cast<int>(std::size(kDefaultEvents)))
{
    // Both the current and the layout rectangle start at 200 by 17 pixels at the origin.
    m_rect = m_LayoutRect = CRect(0, 0, 200, 17);
    m_font.m_nHeight = kDefaultFontHeight;
}

CKivoraRadioButtonObject::~CKivoraRadioButtonObject()
{
#ifdef _WIN32
    ReleaseWindow();
#endif
}

// For example, an enabled button with ButtonAlignment 1 and TextAlignment 2 gets kControlStyle,
// kStyleLeftText and the right-alignment bits.
DWORD CKivoraRadioButtonObject::GetWindowStyle() const
{
    DWORD dwStyle = kControlStyle;
    if (!m_nEnabled)
        dwStyle |= kStyleDisabled;
    if (m_nButtonAlignment == 1)
        dwStyle |= kStyleLeftText;
    dwStyle |= AlignmentStyle(m_nTextAlignment);
    return dwStyle;
}

void CKivoraRadioButtonObject::Exchange(CRecordVisitor& visitor)
{
    CKivoraBaseObject::Exchange(visitor);
    // The version mark comes before the fields, and the fields must keep this order for records
    // written earlier to read back.
    visitor.Version();
    visitor.Text("GroupID", m_strGroupID);
    visitor.Text("Value", m_strValue);
    visitor.Int("Checked", m_nChecked);
    visitor.Text("Text", m_strText);
    visitor.Record("Font", m_font);
    visitor.Int("TextAlignment", m_nTextAlignment);
    visitor.Int("ButtonAlignment", m_nButtonAlignment);
    visitor.Int("ReadOrder", m_nReadOrder);
    visitor.DWord("ColorNormal", m_crColorNormal);
    visitor.DWord("ColorHighlight", m_crColorHighlight);
    visitor.DWord("ColorDown", m_crColorDown);
    visitor.DWord("ColorDisabled", m_crColorDisabled);
    visitor.Int("HighlightSound", m_nHighlightSound);
    visitor.Text("HighlightSoundFile", m_strHighlightSoundFile);
    visitor.Int("ClickSound", m_nClickSound);
    visitor.Text("ClickSoundFile", m_strClickSoundFile);
}

void CKivoraRadioButtonObject::SetChecked(bool bChecked)
{
    m_nChecked = bChecked ? 1 : 0;
#ifdef _WIN32
    SendCheckToControl();
#endif
}

void CKivoraRadioButtonObject::SetTextAlignment(int nAlignment)
{
    m_nTextAlignment = nAlignment;
#ifdef _WIN32
    // The mask clears the old alignment bits before the new ones are set, so only one alignment
    // stays on the window.
    if (nAlignment >= 0 && nAlignment <= 2)
        SetControlStyleBits(kStyleAlignmentMask, AlignmentStyle(nAlignment));
#endif
}

void CKivoraRadioButtonObject::SetButtonAlignment(int nAlignment)
{
    m_nButtonAlignment = nAlignment;
#ifdef _WIN32
    // Values other than 0 and 1 are stored but leave the window's style as it was.
    if (nAlignment == 0 || nAlignment == 1)
        SetControlStyleBits(kStyleLeftText, nAlignment == 1 ? kStyleLeftText : 0);
#endif
}
