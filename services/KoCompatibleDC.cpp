// A memory device context with a bitmap selected for its life (see KoCompatibleDC.h).
#include "services/KoCompatibleDC.h"

CKoCompatibleDC::CKoCompatibleDC(HDC hCompatibleTo, HBITMAP hBitmap)
{
    if (hCompatibleTo == nullptr || hBitmap == nullptr)
        return;
    m_hDC = ::CreateCompatibleDC(hCompatibleTo);
    if (m_hDC != nullptr)
        m_hOldBitmap = ::SelectObject(m_hDC, hBitmap);
}

CKoCompatibleDC::~CKoCompatibleDC()
{
    if (m_hDC == nullptr)
        return;
    if (m_hOldBitmap != nullptr)
        ::SelectObject(m_hDC, m_hOldBitmap);
    ::DeleteDC(m_hDC);
}
