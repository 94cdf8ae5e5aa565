// The font description that every text object carries and stores in place in its record.
#pragma once

#include "util/RecordVisitor.h"

class CKoFont : public CKoRecord {
    DECLARE_SERIAL(CKoFont)
public:
    CKoFont() = default;
    CKoFont(const CKoFont&) = default;
    CKoFont& operator=(const CKoFont&) = default;

    void Exchange(CRecordVisitor& visitor) override;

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
