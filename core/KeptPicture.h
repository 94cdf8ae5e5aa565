// What the page view's kept memory shows (see CSurfaceMemory): whether it holds a picture of the
// whole client area of a page, drawn with the page's objects, that a paint of that page would draw
// again as it is. Only scripts change objects without asking for a repaint, so the picture is
// current while no script has run since the last paint (and nothing asked for a repaint, which the
// view checks itself).
#pragma once

#include "platform/classlib/geometry.h"

class CKivoraMenuPage;

class CKeptPicture {
public:
    // After a paint of the page with the client rectangle: bInPlace when it drew in place in the
    // kept memory, bObjectsDrawn when it drew the objects, over the area; nScripts the script count
    // at its end. A whole picture is kept; a part drawn in place keeps it whole while no script has
    // run since the paint before; anything else leaves none.
    void NotePaint(const CKivoraMenuPage* pPage, const CRect& rectClient, const CRect& area, bool bInPlace,
                   bool bObjectsDrawn, unsigned nScripts);
    // Whether a paint of the page with the client rectangle at the script count would draw the
    // kept picture again.
    bool IsCurrent(const CKivoraMenuPage* pPage, const CRect& rectClient, unsigned nScripts) const;

private:
    bool m_bWhole = false;
    const CKivoraMenuPage* m_pPage = nullptr;
    CRect m_rectClient;
    unsigned m_nScripts = 0;
};
