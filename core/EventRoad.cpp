// The one road of every event script.
#include "core/EventRoad.h"

#include "core/ScriptRunner.h"
#include "objects/BaseObject.h"
#include "objects/MenuPage.h"
#include "objects/ProjectInfo.h"
#include "util/EventPrefix.h"
#include "util/ScriptText.h"

int RunEvent(CLUAEngine& engine, const CKivoraMenuPage& container, const CKivoraBaseObject* pObject,
             const char* pszEvent, const CEventPrefix& prefix)
{
    const CString strScript =
        pObject != nullptr ? pObject->GetEventScript(pszEvent) : container.GetEventScript(pszEvent);
    if (strScript.IsEmpty())
        return 0;
    CString strLocation = LocationPart(container.m_strPageName) + " -> ";
    if (pObject != nullptr)
        strLocation += LocationPart(pObject->m_strObjectName) + " -> ";
    strLocation += LocationPart(pszEvent);
    return RunScript(engine, strScript, strLocation, prefix.GetText(), pszEvent);
}

int RunProjectEvent(CLUAEngine& engine, const CKivoraProjectInfo& info, const char* pszEvent,
                    const CEventPrefix& prefix)
{
    return RunScript(engine, info.GetEventScript(pszEvent), "Project -> " + LocationPart(pszEvent),
                     prefix.GetText(), pszEvent);
}
