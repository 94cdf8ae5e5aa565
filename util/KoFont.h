// The font description that every text object carries and stores in place in its record.
#pragma once

#include "util/RecordVisitor.h"

#ifdef _WIN32
class CFont;
#endif

class CKoFont : public CKoRecord {
    DECLARE_SERIAL(CKoFont)
public:
    CKoFont() = default;
    CKoFont(const CKoFont&) = default;
    CKoFont& operator=(const CKoFont&) = default;

    void Exchange(CRecordVisitor& visitor) override;

#ifdef _WIN32
    // Makes the GDI font of the description in pFont (deleting the font it held); false when the
    // system refused and for a null pFont. The text-measuring operations are in KoFontMeasure.h.
    static BOOL CreateCFont(CFont* pFont, const CKoFont& font);
    // The same with the quality given (GetQuality's).
    static BOOL CreateCFont(CFont* pFont, const CKoFont& font, BYTE nQuality);
    // The GDI quality the description asks for: no antialiasing, or the system's font smoothing.
    static BYTE GetQuality(const CKoFont& font);
#endif
    // True when every field of the two descriptions, the escapement included, is the same.
    bool IsSameFont(const CKoFont& other) const;

    int m_nHeight = -16;  // logical units; negative: the character height
    int m_nWeight = 400;
    BYTE m_bItalic = 0;
    BYTE m_bUnderline = 0;
    BYTE m_bStrikeOut = 0;
    BYTE m_nCharSet = 0;
    CString m_strFaceName = "Arial";
    int m_nAntialias = 1;
    int m_nEscapement = 0;  // tenths of a degree; not stored
};

// The lines of a text as the measuring operations see them: the text split at every "\n", a "\r"
// that ends a line dropped; every piece is a line, empty ones included ("a\r\nb\r\n" has three).
void SplitTextLines(const CString& text, CStringArray& lines);
