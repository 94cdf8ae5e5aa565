// The one road of every event script.
#include "core/EventRoad.h"

#include "core/LuaEngine.h"
#include "core/ScriptRunner.h"
#include "objects/BaseObject.h"
#include "objects/MenuPage.h"
#include "objects/ProjectInfo.h"
#include "util/EventPrefix.h"
#include "util/ScriptText.h"

#include <utility>

namespace {

// Whether the event may run: not while the events queued before Application.Exit are dropped.
// The rule goes by when the event was queued, never by its name: the close scripts run from the
// frame's close sequence after that, and what they open (a dialog asking the user) runs its events.
bool MayRun(const CLUAEngine& engine) { return !engine.DropsQueuedEvents(); }

}  // namespace

int RunEvent(CLUAEngine& engine, const CKivoraMenuPage& container, const CKivoraBaseObject* pObject,
             const char* pszEvent, const CEventPrefix& prefix)
{
    if (!MayRun(engine))
        return 0;
    const CString strScript =
        pObject != nullptr ? pObject->GetEventScript(pszEvent) : container.GetEventScript(pszEvent);
    if (strScript.IsEmpty())
        return 0;
    CString strLocation = LocationPart(container.m_strPageName) + " -> ";
    if (pObject != nullptr)
        strLocation += LocationPart(pObject->m_strObjectName) + " -> ";
    strLocation += LocationPart(pszEvent);
    CScriptOwner owner;
    owner.kind = CScriptOwner::Kind::Container;
    owner.pContainer = &container;
    owner.bObjectEvent = pObject != nullptr;
    owner.strEvent = pszEvent;
    return RunScript(engine, strScript, strLocation, prefix.GetText(), std::move(owner));
}

int RunProjectEvent(CLUAEngine& engine, const CKivoraProjectInfo& info, const char* pszEvent,
                    const CEventPrefix& prefix)
{
    if (!MayRun(engine))
        return 0;
    CScriptOwner owner;
    owner.kind = CScriptOwner::Kind::Project;
    owner.strEvent = pszEvent;
    return RunScript(engine, info.GetEventScript(pszEvent), "Project -> " + LocationPart(pszEvent),
                     prefix.GetText(), std::move(owner));
}
