// The one road of every event script: the project's, a page's, a dialog's or an object's. It finds
// the script by the event's name without regard to case, locates it ("Project -> <event>",
// "<container> -> <event>" or "<container> -> <object> -> <event>", each name made fit for the
// location line), records the event as the engine's context and its container as the owner whose
// objects the script's library calls address, and runs it with the prefix, whose texts its builder
// has escaped. Nothing runs, and the context stays, when there is no script.
#pragma once

class CEventPrefix;
class CKivoraBaseObject;
class CKivoraMenuPage;
class CKivoraProjectInfo;
class CLUAEngine;

// An event of the container (a page or a dialog definition; pObject null) or of one of its
// objects. The result is the runner's: 0 on success, without a script and on a silent stop.
int RunEvent(CLUAEngine& engine, const CKivoraMenuPage& container, const CKivoraBaseObject* pObject,
             const char* pszEvent, const CEventPrefix& prefix);
int RunProjectEvent(CLUAEngine& engine, const CKivoraProjectInfo& info, const char* pszEvent,
                    const CEventPrefix& prefix);
