/*
 * Stores the global script as one versioned text field and puts the default line back on reset.
 */
#include "objects/ProjectGlobals.h"

#include "platform/classlib/archive.h"

IMPLEMENT_SERIAL(CProjectGlobals, CKoRecord, VERSIONABLE_SCHEMA | 1)

void CProjectGlobals::Exchange(CRecordVisitor& visitor)
{
    visitor.Version();
    visitor.Text("Script", m_strScript);
}

void CProjectGlobals::Reset()
{
    m_strScript = kDefaultScript;
}
