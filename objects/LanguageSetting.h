// A language setting of the authoring tool, carried in the project data: an int, a text and an
// int, of which the player uses none.
#pragma once

#include "util/RecordVisitor.h"

class CKivoraLanguageSetting : public CKoRecord {
    DECLARE_SERIAL(CKivoraLanguageSetting)
public:
    void Exchange(CRecordVisitor& visitor) override;

    int m_nReserved1 = 0;
    CString m_strReserved2;
    int m_nReserved3 = 0;
};
