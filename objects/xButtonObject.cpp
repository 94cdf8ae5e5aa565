/*
 * Defines the serializable xButton object. The constructor passes the five default events to the
 * base object and sets a 75 by 23 rectangle and a font of height -11 and weight 700. Exchange
 * hands the base object's fields and then each button setting to the visitor under its record
 * name. AfterLoad then clamps the loaded alignments, image-text relation, theme and style to their
 * allowed values. AlignmentStyleBits turns an alignment into window style bits.
 */
#include "objects/xButtonObject.h"

#include <iterator>

#include "platform/classlib/archive.h"

IMPLEMENT_SERIAL(CKivoraxButtonObject, CKivoraBaseObject, VERSIONABLE_SCHEMA | 1)

namespace {
// Only the hyperlink event declares a parameter, the string e_Hyperlink; the others take none. The
// table's size is passed to the base constructor as the event count.
constexpr KoDefaultEvent kDefaultEvents[] = {{"On Click", ""},
                                             {"On Right-Click", ""},
                                             {"On Enter", ""},
                                             {"On Leave", ""},
                                             {"On Hyperlink", "string e_Hyperlink"}};
}

CKivoraxButtonObject::CKivoraxButtonObject()
    : CKivoraBaseObject(kKindxButton, kDefaultEvents, static_cast<int>(std::size(kDefaultEvents)))
{
    m_rect = m_LayoutRect = CRect(0, 0, 75, 23);
    m_font.m_strFaceName = "Microsoft Sans Serif";
    m_font.m_nHeight = -11;
    m_font.m_nWeight = 700;
}

#ifndef _WIN32
CKivoraxButtonObject::~CKivoraxButtonObject() = default;
#endif

void CKivoraxButtonObject::Exchange(CRecordVisitor& visitor)
{
    CKivoraBaseObject::Exchange(visitor);
    visitor.Version();
    visitor.Text("Text", m_strText);
    visitor.DWord("TextColor", m_crTextColor);
    visitor.Bool("EnableMarkup", m_bEnableMarkup);
    visitor.Text("ButtonImage", m_strButtonImage);
    visitor.Int("TextAlignment", m_nTextAlignment);
    visitor.Int("ImageAlignment", m_nImageAlignment);
    visitor.Int("ImageTextRelation", m_nImageTextRelation);
    visitor.Int("Theme", m_nTheme);
    visitor.Int("Style", m_nStyle);
    visitor.Int("ToggleState", m_nToggleState);
    visitor.Record("Font", m_font);
    visitor.Text("HighlightSoundFile", m_strHighlightSoundFile);
    visitor.Text("ClickSoundFile", m_strClickSoundFile);
    visitor.Int("HighlightSound", m_nHighlightSound);
    visitor.Int("ClickSound", m_nClickSound);
}

void CKivoraxButtonObject::AfterLoad()
{
    CKivoraBaseObject::AfterLoad();
    // Loaded values can lie outside their ranges, so each is clamped. AlignmentStyleBits relies on
    // the clamp to keep its table indices within 0 to 2.
    m_nTextAlignment = NormalizeAlignment(m_nTextAlignment);
    m_nImageAlignment = NormalizeAlignment(m_nImageAlignment);
    m_nImageTextRelation = NormalizeImageTextRelation(m_nImageTextRelation);
    m_nTheme = NormalizeTheme(m_nTheme);
    m_nStyle = NormalizeStyle(m_nStyle);
}

int CKivoraxButtonObject::NormalizeAlignment(int nAlignment)
{
    // For example, 9 or -1 becomes 2, and 5 stays 5.
    return nAlignment >= 0 && nAlignment <= 8 ? nAlignment : 2;
}

int CKivoraxButtonObject::NormalizeImageTextRelation(int nRelation)
{
    return nRelation == 0 || nRelation == 2 || nRelation == 3 || nRelation == 4 ? nRelation : 1;
}

int CKivoraxButtonObject::NormalizeTheme(int nTheme)
{
    return nTheme >= 1 && nTheme <= 6 ? nTheme : 0;
}

int CKivoraxButtonObject::NormalizeStyle(int nStyle)
{
    return nStyle == 1 ? 1 : 0;
}

unsigned CKivoraxButtonObject::AlignmentStyleBits(int nAlignment)
{
    // Rows: vertical centre, top, bottom; columns: left, right, centre.
    constexpr unsigned kRows[] = {0xC00, 0x400, 0x800};
    constexpr unsigned kColumns[] = {0x100, 0x200, 0x300};
    const int n = NormalizeAlignment(nAlignment);
    // For example, alignment 5 gives row 5 / 3 = 1 (0x400) and column 5 % 3 = 2 (0x300), so 0x700.
    // Alignment 12 is first clamped to 2, giving 0xC00 | 0x300 = 0xF00.
    return kRows[n / 3] | kColumns[n % 3];
}
