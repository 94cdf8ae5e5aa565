// What a text-drawing object's paint measures, kept between paints: the GDI font of its font
// description and the layouts of its text. The font is taken again only when the description (or
// the system's font smoothing it asks for) changes; the layouts are measured again only when the
// text, the font or the device's resolution changes, or when they are asked for another box or
// format. Layouts do not depend on where the box lies, so they are kept for a box at 0,0.
#pragma once

#include <windows.h>

#include <memory>
#include <vector>

#include "platform/classlib/gdiobj.h"
#include "platform/classlib/geometry.h"
#include "platform/classlib/text.h"
#include "util/KoFont.h"

class CTextLayoutCache {
public:
    // A measured layout: the rectangle of the text in a box at 0,0 and DrawText's height.
    struct Layout {
        CRect rect;
        int nHeight = 0;
    };

    CTextLayoutCache() = default;
    CTextLayoutCache(const CTextLayoutCache&) = delete;
    CTextLayoutCache& operator=(const CTextLayoutCache&) = delete;

    // The font of the description, shared with the other objects of the same description; null
    // when the system refuses it.
    HFONT GetFont(const CKoFont& font);
    // Forgets the layouts when the text, the font last given to GetFont or the resolution and
    // mapping of the device context differ from those they were measured for. Called once per
    // paint, with the font selected, before the layouts are asked for.
    void Prepare(HDC hDC, const CString& strText);
    // The text laid out by DrawText with DT_CALCRECT added to the format in a box of the size.
    Layout Measure(HDC hDC, CSize box, UINT nFormat);
    // A layout the caller measures itself (fnMeasure() gives it), kept under the tag (not 0, which
    // is Measure's), the index, the box and the format.
    template <class Measurer>
    Layout Remember(int nTag, int nIndex, CSize box, UINT nFormat, Measurer fnMeasure)
    {
        if (const Layout* pKept = Find(nTag, nIndex, box, nFormat))
            return *pKept;
        const Layout layout = fnMeasure();
        Keep(nTag, nIndex, box, nFormat, layout);
        return layout;
    }

private:
    struct Entry {
        int nTag;
        int nIndex;
        CSize box;
        UINT nFormat;
        Layout layout;
    };

    const Layout* Find(int nTag, int nIndex, CSize box, UINT nFormat) const;
    void Keep(int nTag, int nIndex, CSize box, UINT nFormat, const Layout& layout);

    // The font and what it was made from.
    std::shared_ptr<CFont> m_pFont;  // null until made, and while the system refuses it
    CKoFont m_fontMade;
    BYTE m_nQualityMade = 0;
    // What the layouts were measured for, and the layouts.
    CString m_strText;
    int m_nResolutionX = 0;
    int m_nResolutionY = 0;
    int m_nMapMode = 0;
    bool m_bPrepared = false;
    std::vector<Entry> m_entries;
};
