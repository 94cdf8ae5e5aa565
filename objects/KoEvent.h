// An event record: the description of the event's e_ arguments, the event name ("On Click") and
// the script. Pages, dialogs and objects keep lists of them and look them up by name without
// regard to case.
#pragma once

#include "util/RecordVisitor.h"

class CKoEvent : public CKoRecord {
    DECLARE_SERIAL(CKoEvent)
public:
    CKoEvent() = default;
    CKoEvent(const char* pszArguments, const char* pszEventName, const char* pszScript);

    void Exchange(CRecordVisitor& visitor) override;

    CString m_strArguments;
    CString m_strEventName;
    CString m_strScript;
};

// The first record of the list whose event name equals the name without regard to case; null
// when there is none.
CKoEvent* FindEvent(const CObList& events, const char* pszEventName);
// Appends a record with an empty script for each default event the list lacks, in the order
// given; each default is an event name and its argument description.
struct KoDefaultEvent {
    const char* pszEventName;
    const char* pszArguments;
};
void AddDefaultEvents(CObList& events, const KoDefaultEvent* pDefaults, int nCount);
