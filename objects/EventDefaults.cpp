/*
 * Completes an event list from a table of defaults, adding missing events and, where flagged,
 * resetting the argument descriptions of existing ones.
 */
#include "objects/EventDefaults.h"

void CompleteEvents(CObList& events, const KoCompletedEvent* pDefaults, int nCount)
{
    for (int i = 0; i < nCount; ++i) {
        const KoCompletedEvent& event = pDefaults[i];
        if (CKoEvent* pEvent = FindEvent(events, event.pszEventName)) {
            if (event.bSetArguments)
                pEvent->m_strArguments = event.pszArguments;
        } else {
            // Appended at the tail, after any existing records.
            events.AddTail(new CKoEvent(event.pszArguments, event.pszEventName, ""));
        }
    }
}
