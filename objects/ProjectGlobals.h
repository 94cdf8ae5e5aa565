// The project's global-functions script: one text that the document runs once at start, before
// any event. The project information holds it and stores it in place.
#pragma once

#include "util/RecordVisitor.h"

class CProjectGlobals : public CKoRecord {
    DECLARE_SERIAL(CProjectGlobals)
public:
    void Exchange(CRecordVisitor& visitor) override;
    // Back to the default script.
    void Reset();

    static constexpr const char* kDefaultScript = "-- Enter global functions here...\r\n";
    CString m_strScript = kDefaultScript;
};
