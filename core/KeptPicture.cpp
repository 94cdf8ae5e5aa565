/*
 * Remembers the last whole in-place paint; NotePaint records or drops it, and IsCurrent compares
 * page, rectangle and script count.
 */
#include "core/KeptPicture.h"

void CKeptPicture::NotePaint(const CKivoraMenuPage* pPage, const CRect& rectClient, const CRect& area, bool bInPlace,
                             bool bObjectsDrawn, unsigned nScripts)
{
    const bool bDrawnInPlace = bInPlace && bObjectsDrawn && pPage != nullptr;
    // A partial in-place paint keeps a whole picture only while IsCurrent holds, so a script count
    // of 5 then 6 resets it.
    if (bDrawnInPlace && area == rectClient) {
        m_bWhole = true;
        m_pPage = pPage;
        m_rectClient = rectClient;
        m_nScripts = nScripts;
    } else if (!bDrawnInPlace || !IsCurrent(pPage, rectClient, nScripts)) {
        *this = CKeptPicture();
    }
}

bool CKeptPicture::IsCurrent(const CKivoraMenuPage* pPage, const CRect& rectClient, unsigned nScripts) const
{
    return m_bWhole && pPage == m_pPage && rectClient == m_rectClient && nScripts == m_nScripts;
}
