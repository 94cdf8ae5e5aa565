/*
 * Deletes and creates the GDI handle that a CGdiObject holds.
 */
#include "platform/classlib/gdiobj.h"

BOOL CGdiObject::DeleteObject()
{
    if (m_hObject == nullptr)
        return FALSE;
    const BOOL bDeleted = ::DeleteObject(m_hObject);
    // Cleared even when the system refused the deletion, so the destructor does not try again.
    m_hObject = nullptr;
    return bDeleted;
}

BOOL CFont::CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight,
                       BYTE bItalic, BYTE bUnderline, BYTE bStrikeOut, BYTE nCharSet,
                       BYTE nOutPrecision, BYTE nClipPrecision, BYTE nQuality,
                       BYTE nPitchAndFamily, LPCSTR lpszFaceName)
{
    // Overwrites m_hObject without deleting it; a font already held must be deleted first.
    m_hObject = ::CreateFontA(nHeight, nWidth, nEscapement, nOrientation, nWeight, bItalic,
                              bUnderline, bStrikeOut, nCharSet, nOutPrecision, nClipPrecision,
                              nQuality, nPitchAndFamily, lpszFaceName);
    return m_hObject != nullptr;
}
