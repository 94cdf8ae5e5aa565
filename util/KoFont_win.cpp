// The GDI font of a font description.
#include "util/KoFont.h"

#include "platform/classlib/gdiobj.h"

BYTE CKoFont::GetQuality(const CKoFont& font)
{
    // A value of 0 turns antialiasing off; any other value follows the system: ClearType when it
    // is the smoothing type, otherwise standard antialiasing, which is also used when the setting
    // cannot be read.
    if (font.m_nAntialias == 0)
        return NONANTIALIASED_QUALITY;
    UINT nSmoothing = 0;
    const bool bClearType =
        ::SystemParametersInfoA(SPI_GETFONTSMOOTHINGTYPE, 0, &nSmoothing, 0) && nSmoothing == FE_FONTSMOOTHINGCLEARTYPE;
    return bClearType ? CLEARTYPE_QUALITY : ANTIALIASED_QUALITY;
}

BOOL CKoFont::CreateCFont(CFont* pFont, const CKoFont& font)
{
    return CreateCFont(pFont, font, GetQuality(font));
}

BOOL CKoFont::CreateCFont(CFont* pFont, const CKoFont& font, BYTE nQuality)
{
    if (pFont == nullptr)
        return FALSE;
    // The old font is deleted so the CFont can take the new handle. A width of 0 lets GDI choose
    // it, and the escapement also serves as the orientation.
    pFont->DeleteObject();
    return pFont->CreateFont(font.m_nHeight, 0, font.m_nEscapement, font.m_nEscapement,
                             font.m_nWeight, font.m_bItalic, font.m_bUnderline, font.m_bStrikeOut,
                             font.m_nCharSet, OUT_DEFAULT_PRECIS, CLIP_EMBEDDED, nQuality, 0,
                             font.m_strFaceName);
}
