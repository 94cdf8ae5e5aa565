/*
 * Serialises event records behind a version mark, and looks records up or adds defaults in an
 * event list by name, comparing length and then letters without regard to case.
 */
#include "objects/KoEvent.h"

#include <cstring>

#include "platform/classlib/archive.h"

IMPLEMENT_SERIAL(CKoEvent, CKoRecord, VERSIONABLE_SCHEMA | 1)

CKoEvent::CKoEvent(const char* pszArguments, const char* pszEventName, const char* pszScript)
    : m_strArguments(pszArguments), m_strEventName(pszEventName), m_strScript(pszScript)
{
}

void CKoEvent::Exchange(CRecordVisitor& visitor)
{
    visitor.Version();
    visitor.Text("ArgumentDescription", m_strArguments);
    visitor.Text("EventName", m_strEventName);
    visitor.Text("Script", m_strScript);
}

CKoEvent* FindEvent(const CObList& events, const char* pszEventName)
{
    // Case folding keeps every byte a byte: names of another length never match.
    const int nLength = pszEventName != nullptr ? static_cast<int>(std::strlen(pszEventName)) : 0;
    for (POSITION pos = events.GetHeadPosition(); pos;) {
        auto* pEvent = static_cast<CKoEvent*>(events.GetNext(pos));
        if (pEvent->m_strEventName.GetLength() == nLength && pEvent->m_strEventName.CompareNoCase(pszEventName) == 0)
            return pEvent;
    }
    return nullptr;
}

void AddDefaultEvents(CObList& events, const KoDefaultEvent* pDefaults, int nCount)
{
    for (int i = 0; i < nCount; ++i) {
        // A default already in the list under any case is skipped; a name given twice in the
        // defaults is added once, as the second lookup finds the first copy just appended.
        if (!FindEvent(events, pDefaults[i].pszEventName))
            events.AddTail(new CKoEvent(pDefaults[i].pszArguments, pDefaults[i].pszEventName, ""));
    }
}
