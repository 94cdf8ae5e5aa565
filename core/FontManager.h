// Font records that an archive may hold: the player registers them so that such archives read,
// and neither makes nor uses them itself.
#pragma once

#include "util/RecordVisitor.h"

// Three texts, stored in order without a version in front.
class CFontManagerInfo : public CKoRecord {
    DECLARE_SERIAL(CFontManagerInfo)
public:
    CFontManagerInfo() = default;
    ~CFontManagerInfo() override = default;

    void Exchange(CRecordVisitor& visitor) override;

    CString m_strReserved1;
    CString m_strReserved2;
    CString m_strReserved3;
};

// A list of CFontManagerInfo; only the list is stored.
class CFontManager : public CKoRecord {
    DECLARE_SERIAL(CFontManager)
public:
    CFontManager() = default;
    CFontManager(const CFontManager&) = delete;
    CFontManager& operator=(const CFontManager&) = delete;
    ~CFontManager() override;

    void Exchange(CRecordVisitor& visitor) override;

    CObList m_fonts;  // owned CFontManagerInfo
};
