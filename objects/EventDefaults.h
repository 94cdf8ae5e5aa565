// Completing an event list with the default events of its owner (a page, a dialog definition,
// the project), where some defaults also fix the argument description of an existing record.
#pragma once

#include "objects/KoEvent.h"

struct KoCompletedEvent {
    const char* pszEventName;
    const char* pszArguments;
    // An existing record of this name takes the argument description above.
    bool bSetArguments;
};

// For each default in order: a record with that name (without regard to case) is appended with an
// empty script when the list has none; an existing one gets the description when bSetArguments.
void CompleteEvents(CObList& events, const KoCompletedEvent* pDefaults, int nCount);
