/*
 * Stores a text object's text, four state colours, font, alignment, orientation, auto-size and
 * sounds, and exchanges them with a record visitor by name. The remaining helpers do the geometry
 * of turned text: they swap a rectangle's width and height when the text turns between flat (0 or
 * 180) and upright (90 or 270). Each helper keeps a different corner fixed.
 */
#include "objects/TextObject.h"

#include "objects/ClickEvents.h"
#include "platform/classlib/archive.h"

IMPLEMENT_SERIAL(CKivoraTextObject, CKivoraBaseObject, VERSIONABLE_SCHEMA | 1)

CKivoraTextObject::CKivoraTextObject()
    : CKivoraBaseObject(kKindLabel, kClickObjectEvents, kClickObjectEventCount)
{
    m_nReserved4 = 1;
    m_font.m_nHeight = -21;
    // FitRect starts as a copy of the rectangle here and again after every load.
    m_FitRect = m_rect;
}

void CKivoraTextObject::Exchange(CRecordVisitor& visitor)
{
    CKivoraBaseObject::Exchange(visitor);
    // The base's fields come first, then this class's version mark, then its own fields.
    visitor.Version();
    visitor.Text("Text", m_strText);
    visitor.DWord("ColorNormal", m_crColorNormal);
    visitor.DWord("ColorHighlight", m_crColorHighlight);
    visitor.DWord("ColorDown", m_crColorDown);
    visitor.DWord("ColorDisabled", m_crColorDisabled);
    visitor.Record("Font", m_font);
    visitor.Int("Alignment", m_nAlignment);
    visitor.Int("Orientation", m_nOrientation);
    visitor.Int("AutoSize", m_nAutoSize);
    visitor.Text("HighlightSoundFile", m_strHighlightSoundFile);
    visitor.Int("HighlightSound", m_nHighlightSound);
    visitor.Text("ClickSoundFile", m_strClickSoundFile);
    visitor.Int("ClickSound", m_nClickSound);
}

void CKivoraTextObject::AfterLoad()
{
    CKivoraBaseObject::AfterLoad();
    m_FitRect = m_rect;
}

void CKivoraTextObject::SetOrientation(int nFrom, int nTo)
{
    // Width and height swap only across flat and upright. For example, 0 to 90 on (10,10,110,40)
    // gives (10,-60,40,40), keeping the bottom-left corner, and 90 to 270 then gives
    // (10,10,40,110). Any other pair leaves the rectangle as it is.
    CRect& r = m_rect;
    const int w = r.Width();
    const int h = r.Height();
    const bool bFromFlat = nFrom == 0 || nFrom == 180;
    const bool bToFlat = nTo == 0 || nTo == 180;
    if (bFromFlat && nTo == 90) {
        r.top = r.bottom - w;
        r.right = r.left + h;
    } else if (bFromFlat && nTo == 270) {
        r.bottom = r.top + w;
        r.right = r.left + h;
    } else if (nFrom == 90 && bToFlat) {
        r.top = r.bottom - w;
        r.right = r.left + h;
    } else if (nFrom == 90 && nTo == 270) {
        r.top = r.bottom - w;
        r.bottom = r.top + h;
    } else if (nFrom == 270 && bToFlat) {
        r.bottom = r.top + w;
        r.right = r.left + h;
    } else if (nFrom == 270 && nTo == 90) {
        r.bottom = r.top + w;
        r.top = r.bottom - h;
    }
    m_nOrientation = nTo;
}

// The block grows up from the bottom at 90 and down from the top at 270, with its width and height
// swapped. Angles other than the four leave the rectangle unchanged.
CRect CKivoraTextObject::TextRectFor(const CRect& rect, int nOrientation, CSize sizeBlock)
{
    CRect r = rect;
    switch (nOrientation) {
    case 0:
    case 180:
        r.right = r.left + sizeBlock.cx;
        r.bottom = r.top + sizeBlock.cy;
        break;
    case 90:
        r.top = r.bottom - sizeBlock.cx;
        r.right = r.left + sizeBlock.cy;
        break;
    case 270:
        r.bottom = r.top + sizeBlock.cx;
        r.right = r.left + sizeBlock.cy;
        break;
    default:
        break;
    }
    return r;
}

// Unlike TextRectFor, 90 grows down from the top, and 180 and 270 keep the right edge. For
// example, 180 on (10,10,110,40) with block (80,20) gives (30,10,110,30).
CRect CKivoraTextObject::FittedRectFor(const CRect& rect, int nOrientation, CSize sizeBlock)
{
    CRect r = rect;
    switch (nOrientation) {
    case 0:
        r.right = r.left + sizeBlock.cx;
        r.bottom = r.top + sizeBlock.cy;
        break;
    case 90:
        r.bottom = r.top + sizeBlock.cx;
        r.right = r.left + sizeBlock.cy;
        break;
    case 180:
        r.bottom = r.top + sizeBlock.cy;
        r.left = r.right - sizeBlock.cx;
        break;
    case 270:
        r.bottom = r.top + sizeBlock.cx;
        r.left = r.right - sizeBlock.cy;
        break;
    default:
        break;
    }
    return r;
}

// An upright rectangle keeps its top-left corner and swaps its sides, so (10,-60,40,40) becomes
// (10,-60,110,-30).
CRect CKivoraTextObject::UnturnedRect(const CRect& rect, int nOrientation)
{
    if (nOrientation != 90 && nOrientation != 270)
        return rect;
    return CRect(rect.left, rect.top, rect.left + rect.Height(), rect.top + rect.Width());
}
