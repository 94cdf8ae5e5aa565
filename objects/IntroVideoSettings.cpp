/*
 * Hands each intro setting to the visitor under its own key, in a fixed order and with no version
 * mark, so reading and writing share one sequence.
 */
#include "objects/IntroVideoSettings.h"

IMPLEMENT_DYNAMIC(CIntroVideoSettings, CKoRecord)

void CIntroVideoSettings::Exchange(CRecordVisitor& visitor)
{
    visitor.Int("SkipOnClick", m_nSkipOnClick);
    visitor.Int("CustomWidth", m_nCustomWidth);
    visitor.Int("CustomHeight", m_nCustomHeight);
    visitor.Int("FixedWidth", m_nFixedWidth);
    visitor.Int("FixedHeight", m_nFixedHeight);
    visitor.DWord("BackgroundColor", m_BackgroundColor);
    visitor.Int("Scale", m_nScale);
    visitor.Int("SizeMode", m_nSizeMode);
    visitor.Text("MediaFile", m_strMediaFile);
    visitor.Int("Enabled", m_nEnabled);
    visitor.Int("MediaKind", m_nMediaKind);
    // The reserved values pass through unchanged for the intro window.
    visitor.Int("Reserved1", m_nReserved1);
    visitor.Int("Reserved2", m_nReserved2);
    visitor.Text("Reserved3", m_strReserved3);
}
