// What a text-drawing object's paint measures, kept between paints: the GDI font of its font
// description, the font's character table and the layouts of its text. The font is taken again
// only when the description (or the system's font smoothing it asks for) changes; the character
// table is measured again when the font or the device's resolution changes; the layouts are
// measured again only when the text, the font or the device's resolution changes, or when they
// are asked for another box or format. Layouts do not depend on where the box lies, so they are
// kept for a box at 0,0.
#pragma once

#include <windows.h>

#include <memory>
#include <vector>

#include "platform/classlib/gdiobj.h"
#include "platform/classlib/geometry.h"
#include "platform/classlib/text.h"
#include "util/KoFont.h"
#include "util/TextLineBreaker.h"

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
    // The character table of the font last given to GetFont, as selected in the device context
    // (util/KoFontMeasure.h), with the text's double-byte characters measured.
    const CTextCharTable& GetCharTable(HDC hDC);
    // The text broken into lines (util/TextLineBreaker.h) in that font: with bKeepLines the lines
    // themselves, else only their number and the widest one's width.
    std::shared_ptr<const TextLineLayout> BreakLines(HDC hDC, const TextLineFormat& format, bool bKeepLines);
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

    struct LineEntry {
        TextLineFormat format;
        bool bKeepLines;
        std::shared_ptr<const TextLineLayout> pLayout;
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
    std::vector<LineEntry> m_lineEntries;
    // The character table of the font and resolution (null until measured), and whether the
    // text's double-byte characters are in it.
    std::unique_ptr<CTextCharTable> m_pChars;
    bool m_bTextPairsMeasured = false;
};
